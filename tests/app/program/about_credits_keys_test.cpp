// The About sheet's credits read from the keyboard: the Credits page
// (Control+Tab from the About page) gives its text the focus, and Page Down
// turns the text on to its foot. The text was no tab stop, so no key
// reached it and the names below the first screenful were out of reach
// without a stylus.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace about_credits_keys_test {

namespace {

using namespace programtest;

// The library's Menu by its soft key, "About" second from its foot.
const char kOpenCredits[] = "settle\nkey f2\nkey up\nkey up\nkey return\nsettle\nkey control+tab\nsettle\n";

}  // namespace

using AboutCreditsKeys = ProgramTest;

TEST_F(AboutCreditsKeys, TheCreditsTakeTheFocusAndPageDownTurnsThem) {
  crawler::Session session({});
  testpng::Picture before;
  Look look = See(session, kOpenCredits, &before);
  const crawler::WindowRecord* credits = look.Shown("EDIT");
  ASSERT_NE(credits, nullptr) << look.dump;
  EXPECT_EQ(look.state.focus, credits->handle) << look.dump;
  const crawler::Box box = credits->rect;

  testpng::Picture after;
  look = See(session, "key next\nsettle\n", &after);
  ASSERT_GT(after.width, 0);
  EXPECT_NE(PixelsIn(after, box), PixelsIn(before, box)) << "the credits did not turn";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace about_credits_keys_test
