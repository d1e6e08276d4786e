// Messages that say what happened, in the reader's program (headless),
// each screen compared with its committed golden:
//   - a 24-bit BMP opened as a book: the picture's kind is not decoded
//     (it said "Not enough memory. Cannot display the image in full-screen
//     mode.");
//   - options stored with OK on a full device root: "Database ERROR 04:
//     could not save the database." and the cause in the system's words,
//     "There is not enough space on the disk.";
//   - a web link with no browser to hand it to (the test build never starts
//     one): "Could not open: http://example.com/" (it did nothing visible);
//   - a password field draws a mask for each character, while the value a
//     script reads (and the form submits) is the text itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

TEST(MessagesProgram, APictureOfAKindThatIsNotDecodedSaysSo) {
  ASSERT_TRUE(PrepareRoot());
  const std::string bmp = WorkPath("true_colour.bmp");
  ASSERT_EQ(std::system(("convert -size 60x40 xc:red -type TrueColor 'BMP3:" + bmp + "'").c_str()), 0)
      << "imagemagick failed";
  ASSERT_TRUE(CopyIntoRoot(bmp, "\\My Documents\\true_colour.bmp"));
  ASSERT_TRUE(Runs({"\\My Documents\\true_colour.bmp"}, "settle\n" + ShotLine("bmp.png") + "quit\n"));
  ExpectGolden("bmp.png", "picture_kind_not_decoded.png");
}

TEST(MessagesProgram, AFailedSaveGivesItsCauseInTheSystemsWords) {
  ASSERT_TRUE(PrepareRoot());
  ASSERT_TRUE(Runs({}, "settle\nquit\n"));  // a first run saves the defaults
  // The options flow's Display page, "Extra large" margins, then OK.
  const std::string input =
      "settle\ntap 60 307\nsettle\ntap 50 199\nsettle\ntap 232 284\nsettle\ntap 140 284\nsettle\n"
      "tap 170 38\nsettle\ntap 170 145\nsettle\nkey return\nsettle\n";
  ASSERT_TRUE(Runs({}, input + ShotLine("full.png") + "key return\nsettle\nquit\n", {{"TESSALYN_DISK_FULL", "1"}}));
  ExpectGolden("full.png", "failed_save_disk_full.png");
}

TEST(MessagesProgram, PasswordMasksAndAWebLinkThatCannotOpen) {
  ASSERT_TRUE(PrepareRoot());
  WriteHostFile("\\My Documents\\pw.html",
                "<html><head><title>Sign in</title></head><body><form name=\"f\">"
                "<input type=\"password\" name=\"pw\" value=\"PPPPabc\"><br>"
                "<input type=\"button\" value=\"Show\" onclick=\"alert(f.pw.value)\"></form>"
                "<p><a href=\"http://example.com/\">The web site</a></p></body></html>");
  ASSERT_TRUE(Runs({"\\My Documents\\pw.html"}, "settle\ntap 30 60\nsettle\n" + ShotLine("value.png") +
                                                    "key return\nsettle\ntap 40 85\nsettle\n" + ShotLine("web.png") +
                                                    "key return\nsettle\nquit\n"));
  ExpectGolden("value.png", "password_masked_value_kept.png");
  ExpectGolden("web.png", "web_link_not_opened.png");
}

}  // namespace
