// Turning the screen in software in the whole program (a platform whose
// display cannot turn itself), as far as the reading view lets it: the
// rotate button (the first hardware button set to turn the screen)
// does nothing while a picture is shown whole in its image view, and turns
// the book's page once back on it; a book left turned starts turned again,
// its orientation kept in the settings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace display_turn_program_test {

namespace {

using crawler::Session;
using namespace programtest;

const std::string kRotate = "key app1\nsettle\n";
// The picture bar's back button.
constexpr int kBackButton = 40089;
// A platform whose display cannot turn itself: the reader turns the page in
// software, asking the view whether it may.
const std::map<std::string, std::string> kSoftware = {{"TESSALYN_OS_VERSION", "4.20"}};

class DisplayTurnProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    SetFirstButtonAction(4);  // the rotate command
  }
};

}  // namespace

TEST_F(DisplayTurnProgram, APictureShownWholeStaysUprightABookTurnsAndStartsAgainTurned) {
  WritePictureBook("\\eBooks\\valley.corv");
  testpng::Picture kept;
  {
    Session session({"\\eBooks\\valley.corv"}, kSoftware);
    testpng::Picture before, after, upright, turned;
    // A tap on the picture shows it whole, in its image view.
    See(session, "settle\n");
    Look look = See(session, "tap 120 120\nsettle\n", &before);
    look = See(session, kRotate, &after);
    EXPECT_EQ(DifferingPixels(before, after), 0) << "the image view turned";
    // Closed by its bar's back button, back on the page, the button turns
    // it.
    ASSERT_FALSE(look.KeyTap(kBackButton).empty()) << look.dump;
    look = See(session, look.KeyTap(kBackButton), &upright);
    EXPECT_GT(DifferingPixels(before, upright), 1000) << "the image view did not close";
    look = See(session, kRotate, &turned);
    EXPECT_GT(DifferingPixels(upright, turned), 1000) << "the book's page did not turn";
    EXPECT_EQ(session.Finish(), 0) << session.Output();
    kept = turned;
  }
  // Started again, the book is shown turned.
  Session again({"\\eBooks\\valley.corv"}, kSoftware);
  testpng::Picture start;
  See(again, "settle\n", &start);
  EXPECT_EQ(DifferingPixels(kept, start), 0) << "the orientation was not kept";
  EXPECT_EQ(again.Finish(), 0) << again.Output();
}

}  // namespace display_turn_program_test
