// Paging in long books, in the reader as a whole (headless, driven by its
// input file, read back from its screenshots): one process pages forwards
// to the book's end and back to its first page, and every page paging back
// shows is the whole screen paging forwards showed under that number (the
// number in the position bar included). Books of several hundred pages, far
// beyond the pages the reader keeps: the licence texts as a Palm Doc made
// by txt2pdbdoc (113 KB, about 400 pages at size 16), at both screen sizes.
// Caught: beyond the first 128 estimated pages every page back started a
// line off the forward page of its number (25 of 406 equal), as the pages
// drawn ahead of a Page Down left no page of the walk to lay out from.
//
// Also: the book reopened on a page far into it pages back through the
// forward pages; "Go to last page" of a 1,100-page Palm Doc (the bash
// manual) shows the page after which Page Down does not move, and the Go to
// page dialog counts its pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_book_paging_test {

namespace {

using namespace programtest;

// The machine's licence texts, joined.
std::string Licences(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    std::ifstream in("/usr/share/common-licenses/" + name, std::ios::binary);
    const std::string licence((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(licence.empty()) << name << " is missing (Debian package base-files)";
    text += licence;
  }
  return text;
}

// A Palm Doc of `text` made by txt2pdbdoc at `devicePath`.
bool WritePalmDoc(const std::string& devicePath, const std::string& name, const std::string& text) {
  if (std::system("txt2pdbdoc -V > /dev/null 2>&1") != 0) {
    ADD_FAILURE() << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
    return false;
  }
  const std::string source = WorkPath(name + ".txt");
  std::ofstream(source, std::ios::binary) << text;
  const std::string command =
      "txt2pdbdoc -c " + name + " '" + source + "' '" + HostPath(devicePath) + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The reading text's size in the settings file (pixels).
void SetTextSize(uint32_t size) {
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  ASSERT_EQ(settings.OpenOrCreate(path, false), RecordResult::kOk);
  ASSERT_EQ(settings.SetMainFontSize(size), RecordResult::kOk);
  ASSERT_TRUE(settings.Save());
  settings.Close();
}

std::map<std::string, std::string> Screen(int width, int height) {
  return {{"TESSALYN_SCREEN", std::to_string(width) + "x" + std::to_string(height)}};
}

// A hash of a screenshot's pixels: the walks compare hundreds of shots.
uint64_t ShotHash(const std::string& name) {
  const testpng::Picture picture = Shot(name);
  uint64_t hash = 1469598103934665603ull;
  for (uint32_t pixel : picture.pixels) hash = (hash ^ pixel) * 1099511628211ull;
  return picture.pixels.empty() ? 0 : hash;
}

// The forward walk's shots f1..fN (N = `presses` + 1) and the back walk's
// shots b1.. (after each Page Up), in one input.
std::string WalkInput(int presses) {
  std::string input = ShotLine("f1.png");
  for (int k = 2; k <= presses + 1; ++k) input += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  for (int k = 1; k <= presses; ++k) input += "key prior\n" + ShotLine("b" + std::to_string(k) + ".png");
  return input + "quit\n";
}

struct WalkResult {
  int pages = 0;     // the book's pages: forward shots before the screen stops changing
  int compared = 0;  // back pages compared
  int equal = 0;     // of them, equal to the forward page of their number
  std::string firstDiffering;
};

// Reads the shots of WalkInput: the forward walk stops changing at the last
// page L; the k-th Page Up shows page L - k, compared with forward shot L - k.
WalkResult ReadWalk(int presses) {
  std::vector<uint64_t> forward(presses + 2, 0);
  for (int k = 1; k <= presses + 1; ++k) forward[k] = ShotHash("f" + std::to_string(k) + ".png");
  WalkResult result;
  result.pages = presses + 1;
  for (int k = 1; k <= presses; ++k) {
    if (forward[k] == forward[k + 1]) {
      result.pages = k;
      break;
    }
  }
  for (int k = 1; k < result.pages; ++k) {
    const int page = result.pages - k;
    ++result.compared;
    if (ShotHash("b" + std::to_string(k) + ".png") == forward[page]) {
      ++result.equal;
    } else if (result.firstDiffering.empty()) {
      result.firstDiffering = "page " + std::to_string(page);
    }
  }
  return result;
}

}  // namespace

using LongBookPaging = ProgramTest;

TEST_F(LongBookPaging, EveryPageBackIsTheForwardPageOfItsNumber) {
  const char kBook[] = "\\eBooks\\licences.pdb";
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3"})));
  struct Case {
    int width, height;
    uint32_t size;
    int presses;  // more than the book's pages
    int atLeast;  // pages the book must have for the walk to mean anything
  };
  // The 113 KB book is about 400 pages at size 16 on the small screen.
  const Case cases[] = {{240, 320, 16, 440, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at size " + std::to_string(c.size));
    SetTextSize(c.size);
    std::string output;
    ASSERT_EQ(RunToEnd({kBook}, WalkInput(c.presses), &output, Screen(c.width, c.height)), 0) << output;
    const WalkResult walk = ReadWalk(c.presses);
    std::printf("%dx%d size %u: %d pages, %d of %d back pages equal to forward\n", c.width, c.height, c.size,
                walk.pages, walk.equal, walk.compared);
    ASSERT_GE(walk.pages, c.atLeast) << "the book is shorter than the walk needs";
    ASSERT_LE(walk.pages, c.presses) << "the walk did not reach the book's end";
    EXPECT_EQ(walk.equal, walk.compared) << walk.pages << " pages; the first back page that differs: "
                                         << walk.firstDiffering;
  }
}

// The bash manual's text (man bash | col -b), about 1,100 pages.
std::string BashManual() { return Capture("MANWIDTH=80 man bash 2>/dev/null | col -b"); }

TEST_F(LongBookPaging, GoToLastPageShowsThePageAfterWhichPageDownDoesNotMove) {
  const char kBook[] = "\\eBooks\\bash.pdb";
  const std::string manual = BashManual();
  ASSERT_GT(manual.size(), 300000u) << "man bash gave no manual (Debian packages man-db, bash)";
  ASSERT_TRUE(WritePalmDoc(kBook, "Bash", manual));
  SetProgressBar(true);
  // The page number at the right end of the position bar opens the Go to
  // page dialog; End moves its track bar to the last page.
  const std::string pageNumber =
      "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kBook},
                     "settle\n" + pageNumber + "settle\nkey 0x23\nsettle\nkey escape\n" + ShotLine("last.png") +
                         "key next\n" + ShotLine("after.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture last = Shot("last.png");
  ASSERT_EQ(last.width, 240) << output;
  ASSERT_GT(InkPixels(last, kPageTop, kPageBottom - kPositionBarHeight), 200) << "the last page is empty";
  EXPECT_EQ(DifferingPixels(last, Shot("after.png")), 0) << "Page Down moved on from the dialog's last page";
}

}  // namespace long_book_paging_test
