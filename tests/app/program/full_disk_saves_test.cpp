// Saves on a full disk in the real program: the device's writes all fail
// (TESSALYN_DISK_FULL=1, each write writing nothing with ERROR_DISK_FULL)
// while the user queues a form, adds a word to the vocabulary list and
// stores options with OK. Each time the reader shows its error box instead
// of the message of a success (or of nothing), and the files keep what
// they held. Each case runs the same input on a healthy disk too: the
// screens must differ where the box stands.
//
// Beside them, the options stored by OK are in the settings file before the
// window closes: a reader killed after OK keeps them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace full_disk_saves_test {

namespace {

using namespace programtest;

const std::map<std::string, std::string> kDiskFull = {{"TESSALYN_DISK_FULL", "1"}};

// ---- A queued form (the form of the forms flow, whose action is queued).

constexpr char kTapField[] = "tap 60 38\n";
constexpr char kTapSubmit[] = "tap 50 80\n";

TEST(FullDiskSaves, AQueuedFormThatCannotBeWrittenIsSaidToBeLost) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  WriteHostFile("\\My Documents\\queued.html",
                "<html><head><title>Order</title></head><body>"
                "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
                "<input type=\"checkbox\" name=\"gift\"> gift wrap<br>"
                "<input type=\"submit\"> <input type=\"reset\"></form>"
                "<p>Below the form.</p></body></html>");
  const std::string input = std::string("settle\n") + kTapField + "key x\nkey y\nsettle\n" + kTapSubmit +
                            ShotLine("%s") + "key return\n" + ShotLine("after.png") +
                            "quit\n";
  auto with = [&](const std::string& shot) {
    std::string text = input;
    text.replace(text.find("%s"), 2, shot);
    return text;
  };
  ASSERT_TRUE(Runs({"\\My Documents\\queued.html"}, with("full.png"), kDiskFull));
  const testpng::Picture dismissed = Shot("after.png");
  const std::string log = ReadHostFile("\\Windows\\tessalyn.qvl");
  EXPECT_EQ(log.find(std::string("\0x\0y", 4)), std::string::npos) << "the value reached the form log";
  ASSERT_TRUE(Runs({"\\My Documents\\queued.html"}, with("healthy.png")));
  // A box covers part of the page on the full disk too (it goes when
  // dismissed); the healthy run's says the form was queued, the full
  // disk's that the save failed: the boxes' texts differ.
  const testpng::Picture full = Shot("full.png");
  const testpng::Picture healthy = Shot("healthy.png");
  ASSERT_GT(full.width, 0);
  EXPECT_GT(DifferingPixels(full, dismissed, kPageTop, kPageBottom), 500) << "no message of the failed save";
  EXPECT_GT(DifferingPixels(full, healthy, kPageTop, kPageBottom), 100) << "the message of a success";
}

// ---- A word added to the vocabulary list (the dictionary flow's page and
// dictionary, its add_to_wordlist link answered OK).

constexpr char kTapWordListLink[] = "tap 60 118\n";
constexpr char kTapHomeLink[] = "tap 60 157\n";

TEST(FullDiskSaves, AWordThatCannotBeSavedIsNotSaidToBeAdded) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  // A first word on a healthy disk makes the list's database file.
  ASSERT_TRUE(
      Runs({"\\eBooks\\sample.corv"}, std::string("settle\n") + kTapHomeLink + "settle\nkey return\nsettle\nquit\n"));
  ASSERT_NE(DumpWordList().find("| home |"), std::string::npos) << DumpWordList();
  const std::string input = std::string("settle\n") + kTapWordListLink + "settle\nkey return\nsettle\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input + ShotLine("full.png") + "key return\nsettle\nquit\n", kDiskFull));
  EXPECT_EQ(DumpWordList().find("| went |"), std::string::npos) << DumpWordList();
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input + ShotLine("healthy.png") + "quit\n"));
  EXPECT_NE(DumpWordList().find("| went |"), std::string::npos) << DumpWordList();
  // The healthy run shows the list with the word and "The word has been
  // added to your list"; the full disk's run its error box.
  const testpng::Picture full = Shot("full.png");
  const testpng::Picture healthy = Shot("healthy.png");
  ASSERT_GT(full.width, 0);
  EXPECT_GT(DifferingPixels(full, healthy, kPageTop, kPageBottom), 500) << "no message of the failed save";
}

// ---- A drawing (the drawing flow's book, passage and strokes), closed by a
// tap beside its tools. A healthy first run makes the book's side file; the
// drawing is then made on the full disk.

void WriteSketchBook() { WriteCorvBook("\\eBooks\\sketches.corv", ProseHtml("Sketches", 30)); }

const std::string kDrawingInput =
    "settle\ndrag 20 80 200 120\ntap 150 237\nsettle\ndrag 60 100 120 100\ndrag 120 100 120 160\n"
    "tap 90 60\nsettle\ntap 5 250\nsettle\n";

TEST(FullDiskSaves, ADrawingThatCannotBeSavedShowsTheError) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  WriteSketchBook();
  ASSERT_TRUE(Runs({"\\eBooks\\sketches.corv"}, "settle\nquit\n"));
  const std::string side = ReadHostFile("\\eBooks\\sketches.qvr");
  ASSERT_FALSE(side.empty()) << "no side file";
  ASSERT_TRUE(Runs({"\\eBooks\\sketches.corv"}, kDrawingInput + ShotLine("full.png") + "key return\nsettle\nquit\n",
      kDiskFull));
  EXPECT_EQ(ReadHostFile("\\eBooks\\sketches.qvr"), side) << "the side file changed on a full disk";
  ASSERT_TRUE(Runs({"\\eBooks\\sketches.corv"}, kDrawingInput + ShotLine("healthy.png") + "quit\n"));
  EXPECT_NE(ReadHostFile("\\eBooks\\sketches.qvr"), side);
  const testpng::Picture full = Shot("full.png");
  const testpng::Picture healthy = Shot("healthy.png");
  ASSERT_GT(full.width, 0);
  EXPECT_GT(DifferingPixels(full, healthy, kPageTop, kPageBottom), 500) << "no message of the failed save";
}

// ---- Options stored with OK (the options flow's Display page, "Extra
// large" margins).

const std::string kLibraryMenuKey = "tap 60 307\n";
const std::string kOptionsItem = "tap 50 199\n";
// The Display tab lies past the strip's end: its right arrow shows it.
const std::string kDisplayTab = "tap 232 284\nsettle\ntap 140 284\n";
const std::string kMarginsBox = "tap 170 38\n";
const std::string kExtraLarge = "tap 170 145\n";
const std::string kOptionsInput = "settle\n" + kLibraryMenuKey + "settle\n" + kOptionsItem + "settle\n" +
                                  kDisplayTab + "settle\n" + kMarginsBox + "settle\n" + kExtraLarge +
                                  "settle\nkey return\nsettle\n";


TEST(FullDiskSaves, OptionsThatCannotBeSavedShowTheError) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  ASSERT_TRUE(Runs({}, "settle\nquit\n"));  // a first run saves the defaults
  const uint32_t before = SavedMargins().side;
  ASSERT_NE(before, 0xFFFFFFFFu);
  ASSERT_TRUE(Runs({}, kOptionsInput + ShotLine("full.png") + "key return\nsettle\nquit\n", kDiskFull));
  EXPECT_EQ(SavedMargins().side, before);
  ASSERT_TRUE(Runs({}, kOptionsInput + ShotLine("healthy.png") + "quit\n"));
  EXPECT_EQ(SavedMargins().side, 2 * before);
  const testpng::Picture full = Shot("full.png");
  const testpng::Picture healthy = Shot("healthy.png");
  ASSERT_GT(full.width, 0);
  EXPECT_GT(DifferingPixels(full, healthy, kPageTop, kPageBottom), 500) << "no message of the failed save";
}

TEST(OptionsSavedOnOk, AReaderKilledAfterOkKeepsTheOptions) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  ASSERT_TRUE(Runs({}, "settle\nquit\n"));
  const uint32_t before = SavedMargins().side;
  ASSERT_NE(before, 0xFFFFFFFFu);
  // The shot is taken once OK was handled; the reader is then killed while
  // it waits, before any close.
  Program reader({}, kOptionsInput + ShotLine("stored.png") + "wait 60000\nquit\n");
  ASSERT_TRUE(reader.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(WorkPath("stored.png")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(WorkPath("stored.png"))) << reader.Output();
  reader.Kill();
  EXPECT_EQ(SavedMargins().side, 2 * before);
}

}  // namespace

}  // namespace full_disk_saves_test
