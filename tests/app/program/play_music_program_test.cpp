// A book's "play_music" links in the real program: the book holds two
// small streams (1 and 2), and each link asks for a playlist of some of
// them. What a person sees is the box each refusal shows, and what is left
// in "\My Documents": the parts copied out and the list beside them.
//   - Refusals, each with its box and no list written: a part the book
//     lacks, a sound file that does not load, an over-long name, a part
//     that can be written under neither temporary prefix ("Music player not
//     found"), and a list that cannot be written ("Error while creating the
//     playlist").
//   - Where the device knows ".wma", an ASX list; a part that cannot be
//     written under the first prefix goes under the second, as do the parts
//     after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/testing/registry.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace play_music_program_test {

namespace {

using namespace programtest;

constexpr const char* kBook = "\\eBooks\\music.corv";
const std::string kPartOne = "the first part's bytes";
const std::string kPartTwo = "the second part's bytes, a little longer";

// The links, one a line, in the order of the taps.
const char* const kRequests[] = {
    "#1;7",        // part 7 is not in the book
    "gone.ogg#1",  // no such file
    "",            // the over-long name (filled in below)
    "#1;1;1;1",    // the fourth part: both prefixes refused
    "#2",          // the list's own name refused
    "#1;2;1",      // the second part: the first prefix refused
};

std::string LongName() { return std::string(260, 'n') + "#1"; }

std::string MusicPage() {
  std::string html = "<html><head><title>Music</title></head><body>\n";
  for (const char* request : kRequests) {
    const std::string text = *request != 0 ? request : LongName();
    html += "<p><a href=\"#\" onclick=\"window.play_music('" + text + "'); return false;\">Play " +
            text.substr(0, 12) + "</a></p>\n";
  }
  return html + "</body></html>\n";
}

// The link's line as the built-in font places the paragraphs.
std::string TapLink(int index) { return "tap 30 " + std::to_string(43 + 22 * index) + "\nwait 400\n"; }

void MakeFolder(const std::string& devicePath) { std::filesystem::create_directories(HostPath(devicePath)); }

class PlayMusicProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    testbuild::BookRecipe recipe;
    const std::string page = MusicPage();
    recipe.text.assign(page.begin(), page.end());
    const std::string title = "Music";
    recipe.fullName.assign(title.begin(), title.end());
    recipe.resourceRecords = 2;
    testbuild::BuiltBook built = testbuild::BuildBook(recipe);
    built.Record(built.layout.firstResource).assign(kPartOne.begin(), kPartOne.end());
    built.Record(built.layout.firstResource + 1).assign(kPartTwo.begin(), kPartTwo.end());
    const std::vector<uint8_t> bytes = built.Bytes();
    WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(PlayMusicProgram, RefusalsShowTheirBoxesAndAnAsxListTakesTheSecondPrefix) {
  // Run 1: the refusals. Index 3 can be written under neither prefix.
  MakeFolder("\\My Documents\\temp1_rec3.wma");
  MakeFolder("\\My Documents\\temp2_rec3.wma");
  const char* const boxes[] = {"play_music_missing_part.png", "play_music_no_such_file.png",
                               "play_music_long_name.png", "play_music_no_player.png"};
  std::string input = "wait 500\n";
  for (int link = 0; link < 4; ++link)
    input += TapLink(link) + ShotLine(boxes[link]) + "key return\nwait 200\n";
  input += "quit\n";
  ASSERT_TRUE(Runs({kBook}, input));
  for (const char* box : boxes) ExpectGolden(box, box);
  for (const char* list : {"\\My Documents\\playlist.pmp", "\\My Documents\\playlist.asx"})
    EXPECT_FALSE(std::filesystem::exists(HostPath(list))) << list;

  // Run 2: the device knows ".wma"; the list's own name is a folder.
  devtest::SeedRegistryKey(HKEY_CLASSES_ROOT, u".wma");
  MakeFolder("\\My Documents\\playlist.asx");
  ASSERT_TRUE(Runs({kBook}, "wait 500\n" + TapLink(4) + ShotLine("unwritten.png") + "key return\nwait 200\nquit\n"));
  ExpectGolden("unwritten.png", "play_music_list_unwritten.png");

  // Run 3: the list can be written; the part at index 1 cannot be under
  // the first prefix. The parts the refusals left are cleared first.
  std::filesystem::remove(HostPath("\\My Documents\\playlist.asx"));
  for (const auto& entry : std::filesystem::directory_iterator(HostPath("\\My Documents")))
    if (entry.is_regular_file() && entry.path().extension() == ".wma") std::filesystem::remove(entry.path());
  MakeFolder("\\My Documents\\temp1_rec1.wma");
  ASSERT_TRUE(Runs({kBook}, "wait 500\n" + TapLink(5) + "quit\n"));
  EXPECT_EQ(ReadHostFile("\\My Documents\\playlist.asx"),
            "<Asx><Entry>\n<Ref href=\"\\my documents\\temp1_rec0.wma\" />\n</Entry>\n"
            "<Entry>\n<Ref href=\"\\my documents\\temp2_rec1.wma\" />\n</Entry>\n"
            "<Entry>\n<Ref href=\"\\my documents\\temp2_rec2.wma\" />\n</Entry>\n</Asx>");
  EXPECT_EQ(ReadHostFile("\\My Documents\\temp1_rec0.wma"), kPartOne);
  EXPECT_EQ(ReadHostFile("\\My Documents\\temp2_rec1.wma"), kPartTwo);
  EXPECT_EQ(ReadHostFile("\\My Documents\\temp2_rec2.wma"), kPartOne);
  EXPECT_FALSE(std::filesystem::exists(HostPath("\\My Documents\\playlist.pmp")));
}

}  // namespace

}  // namespace play_music_program_test
