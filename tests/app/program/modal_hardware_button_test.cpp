// A hardware button pressed while a message box waits: its command does not
// run behind the box (the first button set to turn the screen leaves the
// screen upright), and once the box is answered the same button acts.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_runner.h"

namespace modal_hardware_button_test {

using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr char kSample[] = "\\eBooks\\sample.corv";

int Width(const State& state) { return state.Main() != nullptr ? state.Main()->rect.right : -1; }

class ModalHardwareButton : public programtest::ProgramTest {};

TEST_F(ModalHardwareButton, AButtonPressedBehindABoxDoesNothing) {
  programtest::SetFirstButtonAction(4);  // turns the screen
  Session session({kSample});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  ASSERT_EQ(Width(reading), 240);
  const State menu = session.Step(TapOnKey(reading, "Menu"));
  const State up = session.Step(TapOnItem(menu, "Annotations") + "settle\n");
  ASSERT_EQ(up.modal, 1) << crawler::Describe(up);

  const State pressed = session.Step("key app1\nsettle\n");
  EXPECT_EQ(pressed.modal, 1) << crawler::Describe(pressed);
  EXPECT_EQ(Width(pressed), 240) << "the screen turned behind the box: " << crawler::Describe(pressed);

  const State answered = session.Step("key return\nsettle\n");
  EXPECT_EQ(answered.modal, 0) << crawler::Describe(answered);
  EXPECT_EQ(Width(answered), 240);
  const State turned = session.Step("key app1\nsettle\n");
  EXPECT_EQ(Width(turned), 320) << "the button does not act once the box is gone: " << crawler::Describe(turned);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace modal_hardware_button_test
