// The reader brought forward while a message box waits (a second start
// without arguments, as from the shell's program list): the box comes
// forward with its owner, active and in front, its caption on the task bar,
// and takes the next key. Its owner is disabled behind it and stays so. Two
// real processes in one device root, the first driven step by step and read
// back from its state dumps.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_runner.h"

namespace modal_brought_forward_test {

using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr char kBoxClass[] = "TessalynMessageBox";

// The shown message box, or null.
const crawler::WindowRecord* ShownBox(const State& state) {
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == kBoxClass) return window;
  return nullptr;
}

class ModalBroughtForward : public programtest::ProgramTest {};

TEST_F(ModalBroughtForward, TheBoxComesForwardActiveAndTakesTheKeys) {
  Session session({kSample});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const State menu = session.Step(TapOnKey(reading, "Menu"));
  const State up = session.Step(TapOnItem(menu, "Annotations") + "settle\n");
  const crawler::WindowRecord* box = ShownBox(up);
  ASSERT_NE(box, nullptr) << crawler::Describe(up);
  ASSERT_EQ(up.active, box->handle) << crawler::Describe(up);

  // A second start without arguments brings the running reader forward
  // and ends.
  programtest::Program second({}, "wait 100\nquit\n");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.Wait(std::chrono::seconds(40)), 0) << second.Output();

  const State forward = session.Step("settle\n");
  ASSERT_EQ(forward.modal, 1) << crawler::Describe(forward);
  box = ShownBox(forward);
  ASSERT_NE(box, nullptr) << crawler::Describe(forward);
  EXPECT_EQ(forward.active, box->handle) << "the box was left inactive behind its owner: " << crawler::Describe(forward);
  EXPECT_EQ(forward.foreground, box->handle) << crawler::Describe(forward);
  EXPECT_TRUE(forward.Inside(forward.focus, box->handle)) << crawler::Describe(forward);
  EXPECT_TRUE(box->hit) << "the box is covered: " << crawler::Describe(forward);
  ASSERT_NE(forward.Main(), nullptr);
  EXPECT_FALSE(forward.Main()->enabled) << "the owner acts behind its box";

  const State answered = session.Step("key return\nsettle\n");
  EXPECT_EQ(answered.modal, 0) << "Enter did not reach the box: " << crawler::Describe(answered);
  ASSERT_NE(answered.Main(), nullptr);
  EXPECT_EQ(answered.active, answered.Main()->handle) << crawler::Describe(answered);
  EXPECT_TRUE(answered.Inside(answered.focus, answered.Main()->handle)) << crawler::Describe(answered);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace modal_brought_forward_test
