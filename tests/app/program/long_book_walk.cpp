// The long books of the paging walks and the walk (see long_book_walk.h).
#include "tests/app/program/long_book_walk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

namespace longbook {

using namespace programtest;

// Reads each named file from /usr/share/common-licenses in the order given and appends it whole. A
// file that can't be read adds a non-fatal failure and contributes nothing, so the test goes on
// with a shorter text.
std::string Licences(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    std::ifstream in("/usr/share/common-licenses/" + name, std::ios::binary);
    const std::string licence((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // EXPECT rather than ASSERT, so the function still returns whatever the other names supplied.
    EXPECT_FALSE(licence.empty()) << name << " is missing (Debian package base-files)";
    text += licence;
  }
  return text;
}

// The whole manual is produced by one shell pipeline run through Capture; groff's warnings go to
// /dev/null rather than into the pipeline's output.
std::string BashManual() {
  // groff (groff-base) sets the page the manual reader would at 80 columns;
  // -P-cbou leaves plain characters without backspaced overstrikes.
  return Capture("zcat /usr/share/man/man1/bash.1.gz | groff -t -man -Tascii -rLL=80n -rLT=80n -P-cbou 2>/dev/null");
}

// The same source as BashManual, but with -Thtml and none of the fixed-column registers or -P
// options.
std::string BashManualHtml() {
  return Capture("zcat /usr/share/man/man1/bash.1.gz | groff -t -man -Thtml 2>/dev/null");
}

// Whole paragraphs are appended until the size reaches `bytes`, so the text overruns it by at most
// one paragraph. The extra 512 bytes reserved cover that last paragraph. A `bytes` of 0 returns an
// empty string.
std::string HarbourParagraphs(size_t bytes) {
  static const char* const kPhrases[] = {
      "the boats come in at dusk", "nets lie out on the quay to dry", "the gulls wait on the harbour wall",
      "a bell rings twice from the chapel", "the tide turns under the bridge", "lamps are lit along the front",
      "the baker's cart climbs the hill", "children count the masts in the bay"};
  std::string text;
  text.reserve(bytes + 512);
  for (int n = 1; text.size() < bytes; ++n) {
    text += "Paragraph " + std::to_string(n) + ": ";
    for (int i = 0; i < 5; ++i) {
      // i*5 mod 8 runs 0, 5, 2, 7, 4, so a paragraph's five phrases are always distinct. For n = 1
      // the indices are 3, 0, 5, 2, 7. The n/7 term shifts the pattern once every seven
      // paragraphs.
      text += kPhrases[(n * 3 + i * 5 + n / 7) % 8];
      text += i == 4 ? ".\n\n" : ", and ";
    }
  }
  return text;
}

// Returns false with a failure when txt2pdbdoc can't be run, and otherwise returns whether the
// conversion exited with 0. Whether the source file was written is not checked.
bool WritePalmDoc(const std::string& devicePath, const std::string& name, const std::string& text) {
  if (std::system("txt2pdbdoc -V > /dev/null 2>&1") != 0) {
    ADD_FAILURE() << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
    return false;
  }
  const std::string source = WorkPath(name + ".txt");
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the command reads it.
  std::ofstream(source, std::ios::binary) << text;
  // The document name comes first, then the text in the work directory, then the device path as
  // HostPath maps it on the host.
  const std::string command =
      "txt2pdbdoc -c " + name + " '" + source + "' '" + HostPath(devicePath) + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

namespace {

// A width x height 8-bit BMP of colour bands, by the image converter
// (Debian package imagemagick); `seed` shifts the bands.
std::vector<uint8_t> BandPicture(int width, int height, int seed) {
  // Both work files have fixed names, so each call overwrites the previous picture. The bytes are
  // read back before returning, which lets callers make several pictures in turn.
  const std::string ppm = WorkPath("walk-bands.ppm");
  const std::string bmp = WorkPath("walk-bands.bmp");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6 " << width << " " << height << " 255\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Colour changes in 4x4 blocks. For x = 8, y = 4, seed = 1 the band is 2*7 + 1*13 + 29 =
        // 56.
        const int band = (x / 4 * 7 + y / 4 * 13 + seed * 29) & 0xFF;
        // Each pixel is three bytes. For band 56 they are 56, (56*37) & 0xFF = 24, and 255 - 56 =
        // 199.
        out.put(static_cast<char>(band)).put(static_cast<char>((band * 37) & 0xFF)).put(static_cast<char>(255 - band));
      }
    }
  }
  // The binary PPM (P6) is converted to an uncompressed palette BMP in the BMP3 form. The
  // converter's messages are merged into stdout.
  const std::string command = "convert '" + ppm + "' -type Palette -compress none 'BMP3:" + bmp + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "convert (Debian package imagemagick) failed";
  std::ifstream in(bmp, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Prose that differs from section to section, so that no two pages match
// by their text alone.
std::string Prose(int section, int paragraph) {
  // Each paragraph joins nine phrases over eight choices, so one phrase appears twice, nine steps
  // apart in the cycle. Section 1, paragraph 1 starts at index (3+5) % 8 = 0 and runs 0..7, then 0
  // again.
  static const char* const kPhrases[] = {
      "the boats come in at dusk", "nets lie out on the quay to dry", "the gulls wait on the harbour wall",
      "a bell rings twice from the chapel", "the tide turns under the bridge", "lamps are lit along the front",
      "the baker's cart climbs the hill", "children count the masts in the bay"};
  std::string text = "Section " + std::to_string(section) + ", paragraph " + std::to_string(paragraph) + ": ";
  for (int i = 0; i < 9; ++i) {
    text += kPhrases[(section * 3 + paragraph * 5 + i) % 8];
    // The separator after phrases 2 and 5 is "; ", after phrase 8 it is ".", and after the rest it
    // is ", and ".
    text += i == 8 ? "." : (i % 3 == 2 ? "; " : ", and ");
  }
  return text;
}

}  // namespace

// Each section is laid out as a heading, three paragraphs, a four-row table, a paragraph, a
// picture and a paragraph. The book is built with two resource records, which are then filled with
// pictures before the bytes are written.
void WriteTablesAndPicturesBook(const std::string& devicePath, int sections) {
  std::string html = "<html><head><title>Harbour</title></head><body><h1>The harbour book</h1>";
  for (int s = 1; s <= sections; ++s) {
    html += "<h2>Section " + std::to_string(s) + "</h2>";
    for (int p = 1; p <= 3; ++p) html += "<p>" + Prose(s, p) + "</p>";
    html += "<table border=\"1\"><tr><th>Boat</th><th>Crew</th><th>Catch</th></tr>";
    for (int r = 1; r <= 4; ++r) {
      // The catch column is s*7 + r*3; for example, section 2, row 1 has 17 crates.
      html += "<tr><td>Boat " + std::to_string(s) + "." + std::to_string(r) + "</td><td>" + std::to_string(2 + r) +
              " hands</td><td>" + std::to_string(s * 7 + r * 3) + " crates of herring</td></tr>";
    }
    html += "</table>";
    html += "<p>" + Prose(s, 4) + "</p>";
    // Odd sections name the first resource (the 120x80 picture) and even sections name the second
    // (the 600x400 one).
    html += "<p><img recindex=\"" + std::string(s % 2 ? "00001" : "00002") + "\"></p>";
    html += "<p>" + Prose(s, 5) + "</p>";
  }
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.resourceRecords = 2;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  book.Record(book.layout.firstResource) = BandPicture(120, 80, 1);
  book.Record(book.layout.firstResource + 1) = BandPicture(600, 400, 2);
  const std::vector<uint8_t> bytes = book.Bytes();
  WriteHostFile(devicePath, std::string(bytes.begin(), bytes.end()));
}

void WriteRichBook(const std::string& devicePath, int sections) {
  // Two passes: the links and the guide name where sections start, and
  // their positions have a fixed width, so the second pass moves nothing.
  std::vector<size_t> at(sections + 1, 0);
  // Offsets are zero-padded to ten digits, so 1234 becomes "0000001234". Pass 0 writes all zeros
  // and pass 1 writes the real offsets at the same width, so the two passes lay out the HTML byte
  // for byte alike. The offsets at[s] recorded in pass 0 therefore still hold in pass 1.
  auto position = [&](int s) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%010zu", at[s]);
    return std::string(buffer);
  };
  std::string html;
  for (int pass = 0; pass < 2; ++pass) {
    html = "<html><head><title>Rich</title><guide>";
    // The guide names sections 10, 20 and so on; with fewer than ten sections it is empty. For
    // sections = 10, the opening link goes to section 8. Below 2 sections it names at[0], which is
    // never set and stays 0.
    for (int s = 10; s <= sections; s += 10)
      html += "<reference type=\"chapter\" title=\"Section " + std::to_string(s) + "\" filepos=" + position(s) +
              " />";
    html += "</guide></head><body><p><a filepos=" + position(sections * 4 / 5) + ">To section " +
            std::to_string(sections * 4 / 5) + "</a></p><h1>The rich book</h1>";
    for (int s = 1; s <= sections; ++s) {
      const std::string n = std::to_string(s);
      // at[s] is the byte offset of this section's <h2> within the HTML.
      at[s] = html.size();
      html += "<h2>Section " + n + "</h2><p>" + Prose(s, 1) + "</p><pre>";
      for (int l = 1; l <= 20; ++l) {
        html += "  -o option" + std::to_string(l) + " " + n + "   set the option number " + std::to_string(l) +
                (l % 3 ? "" : " of section " + n + " with a longer line than the rest") + "\n";
      }
      html += "</pre><h3>Table " + n + "</h3><table border=\"1\"><tr><th>Row</th><th>Name</th></tr>";
      for (int r = 1; r <= 30; ++r)
        html += "<tr><td>" + n + "." + std::to_string(r) + "</td><td>row " + std::to_string(r) + " of table " + n +
                "</td></tr>";
      // The long word is 60 + s % 7 x's followed by the section number; section 3 gets 63 x's and
      // then "3".
      html += "</table><p>" + Prose(s, 2) + " Word" + std::string(60 + s % 7, 'x') + n + " ends it.</p>";
      html += "<p><img recindex=\"00001\"></p><p>" + Prose(s, 3) + "</p>";
      html += "<table border=\"1\"><tr><td>" + Prose(s, 6) + " " + Prose(s, 7) + " " + Prose(s, 8) + " " +
              Prose(s, 9) + "</td></tr></table>";
      // Only even sections end with the second picture (200x60). The first picture (100x700)
      // closes every section's third paragraph.
      if (s % 2 == 0) html += "<p><img recindex=\"00002\"></p>";
    }
    html += "</body></html>";
  }
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.resourceRecords = 2;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  book.Record(book.layout.firstResource) = BandPicture(100, 700, 3);
  book.Record(book.layout.firstResource + 1) = BandPicture(200, 60, 4);
  const std::vector<uint8_t> bytes = book.Bytes();
  WriteHostFile(devicePath, std::string(bytes.begin(), bytes.end()));
}

// Sets both font-size fields, saves and closes. An ASSERT failing on the way returns from this
// function only, leaving the settings file unsaved.
void SetTextSize(uint32_t size) {
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  ASSERT_EQ(settings.OpenOrCreate(path, false), RecordResult::kOk);
  // The reader starts on the system face, whose size is the alternative
  // font's field; the font file's size is set alike for a reader that
  // switches to it.
  ASSERT_EQ(settings.SetAltFontSize(size), RecordResult::kOk);
  ASSERT_EQ(settings.SetMainFontSize(size), RecordResult::kOk);
  ASSERT_TRUE(settings.Save());
  settings.Close();
}

// The run's environment gives the screen as "WxH", for example "240x320".
std::map<std::string, std::string> Screen(int width, int height) {
  return {{"TESSALYN_SCREEN", std::to_string(width) + "x" + std::to_string(height)}};
}

namespace {

// A hash of a screenshot file's bytes (the walks compare thousands of
// shots): the program writes equal screens as equal files, so comparing
// the files compares the pixels without decoding them. The shot is removed
// once read; a missing shot hashes to 0.
uint64_t ShotHash(const std::string& name) {
  const std::string path = WorkPath(name);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ignored;
  // The shot is removed once read. A later walk that fails to write the same name then hashes to
  // 0, rather than matching an earlier run's file.
  std::filesystem::remove(path, ignored);
  // FNV-1a style: each byte is xored in, then the hash is multiplied.
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return bytes.empty() ? 0 : hash;
}

// The forward walk's shots f1..fN (N = `presses` + 1) and the back walk's
// shots b1.. (after each Page Up), in one input.
std::string WalkInput(int presses, bool turned) {
  // For presses = 3 the shots are f1..f4 and then b1..b3. When turned, the first hardware button
  // is pressed before the first shot.
  std::string input = turned ? "key app1\nsettle\n" : "";
  input += ShotLine("f1.png");
  for (int k = 2; k <= presses + 1; ++k) input += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  for (int k = 1; k <= presses; ++k) input += "key prior\n" + ShotLine("b" + std::to_string(k) + ".png");
  return input + "quit\n";
}

// Reads the shots of WalkInput: the forward walk stops changing at the last
// page L; the k-th Page Up shows page L - k, compared with forward shot L - k.
void ReadWalk(int presses, WalkResult* result) {
  // Entries 1..presses+1 are used; index 0 is never used.
  std::vector<uint64_t> forward(presses + 2, 0);
  for (int k = 1; k <= presses + 1; ++k) forward[k] = ShotHash("f" + std::to_string(k) + ".png");
  result->pages = presses + 1;
  for (int k = 1; k <= presses; ++k) {
    // The last page is the first k whose next forward shot is the same. For a three-page book, f3
    // and f4 match, so pages = 3. Without a match, pages stays presses + 1, which the caller's
    // check on `presses` rejects.
    if (forward[k] == forward[k + 1]) {
      result->pages = k;
      break;
    }
  }
  for (int k = 1; k <= presses; ++k) {
    const uint64_t back = ShotHash("b" + std::to_string(k) + ".png");
    // Each back shot is hashed, and so removed, before this check. Only the Page Ups before the
    // first page are compared: with pages = 3, b1 is compared with f2, b2 with f1, and b3 onwards
    // are skipped.
    if (k >= result->pages) continue;
    const int page = result->pages - k;
    ++result->compared;
    if (back == forward[page]) {
      ++result->equal;
    } else if (result->firstDiffering.empty()) {
      // Only the first page that differs is named; later ones still lower `equal` against
      // `compared`.
      result->firstDiffering = "page " + std::to_string(page);
    }
  }
}

}  // namespace

WalkResult Walk(const std::string& book, int presses, bool turned, const std::map<std::string, std::string>& screen) {
  WalkResult result;
  if (turned) SetFirstButtonAction(4);  // the rotate command
  const auto start = std::chrono::steady_clock::now();
  Program program({book}, WalkInput(presses, turned), screen);
  // `seconds` covers starting and running the program, not hashing the shots afterwards.
  const int status = program.Wait(std::chrono::seconds(900));
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0 || !program.Clean()) {
    result.failure = "status " + std::to_string(status) + "\n" + program.Output();
    return result;
  }
  ReadWalk(presses, &result);
  return result;
}

// The walk uses two programs in turn. The second opens where the first quit, so a failed first run
// returns before the second starts.
WalkResult WalkBackAfterReopen(const std::string& book, int presses,
                               const std::map<std::string, std::string>& screen) {
  WalkResult result;
  const auto start = std::chrono::steady_clock::now();
  std::string forward = ShotLine("f1.png");
  for (int k = 2; k <= presses + 1; ++k) forward += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  std::string back = "settle\n" + ShotLine("r0.png");
  for (int k = 1; k <= presses; ++k) back += "key prior\n" + ShotLine("r" + std::to_string(k) + ".png");
  // For presses = 2: r0 is compared with f3, r1 with f2 and r2 with f1, giving presses + 1
  // comparisons. No end-of-book check is made, so `presses` must stay below the book's pages.
  for (const std::string* input : {&forward, &back}) {
    Program program({book}, *input + "quit\n", screen);
    const int status = program.Wait(std::chrono::seconds(900));
    if (status != 0 || !program.Clean()) {
      result.failure = "status " + std::to_string(status) + "\n" + program.Output();
      return result;
    }
  }
  // `seconds` spans both runs.
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.pages = presses + 1;
  std::vector<uint64_t> pages(presses + 2, 0);
  for (int k = 1; k <= presses + 1; ++k) pages[k] = ShotHash("f" + std::to_string(k) + ".png");
  for (int k = 0; k <= presses; ++k) {
    const int page = presses + 1 - k;
    ++result.compared;
    if (ShotHash("r" + std::to_string(k) + ".png") == pages[page]) {
      ++result.equal;
    } else if (result.firstDiffering.empty()) {
      result.firstDiffering = "page " + std::to_string(page);
    }
  }
  return result;
}

// The pixels are hashed from row kPageTop up to but not including kPageBottom, across the full
// width. A shot that decodes to width 0 counts as missing.
uint64_t PageHash(const std::string& shot) {
  const testpng::Picture picture = programtest::Shot(shot);
  if (picture.width == 0) return 0;
  uint64_t hash = 1469598103934665603ull;
  for (int y = programtest::kPageTop; y < programtest::kPageBottom; ++y)
    for (int x = 0; x < picture.width; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
  return hash;
}

uint64_t UnmarkedPageHash(const std::string& shot) {
  // The rows of the title bar along the top and of the soft-key bar along
  // the bottom, upright and turned.
  constexpr int kBarHeight = 26;
  const testpng::Picture picture = programtest::Shot(shot);
  if (picture.width == 0) return 0;
  // `bar` is the first row of the position bar, just above the soft-key bar.
  const int bar = picture.height - kBarHeight - programtest::kPositionBarHeight;
  uint64_t hash = 1469598103934665603ull;
  // From `bar` down, only the rightmost 40 columns (the page number) are hashed. The first 12 rows
  // under the title bar stop 12 columns short, which leaves out the corner at the top right.
  for (int y = kBarHeight; y < picture.height - kBarHeight; ++y)
    for (int x = y < bar ? 0 : picture.width - 40; x < (y < kBarHeight + 12 ? picture.width - 12 : picture.width); ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
  return hash;
}

// Takes `pages` shots with `pages` - 1 presses, with no settle or quit; `pages` = 1 shoots only
// f1.
std::string ForwardShots(int pages) {
  std::string input = programtest::ShotLine("f1.png");
  for (int k = 2; k <= pages; ++k) input += "key next\n" + programtest::ShotLine("f" + std::to_string(k) + ".png");
  return input;
}

// Maps each forward shot's hash to its page number. Because a failed emplace keeps the earlier
// page, `forward[h]` in the message names that earlier page.
std::map<uint64_t, int> ForwardPages(int pages, uint64_t (*hash)(const std::string& shot), const std::string& context) {
  std::map<uint64_t, int> forward;
  for (int k = 1; k <= pages; ++k) {
    const uint64_t h = hash("f" + std::to_string(k) + ".png");
    EXPECT_NE(h, 0u) << "no shot of page " << k << "\n" << context;
    EXPECT_TRUE(forward.emplace(h, k).second) << "pages " << forward[h] << " and " << k << " look alike";
  }
  return forward;
}

// A `count` of 0 gives a bare settle.
std::string Presses(const std::string& key, int count) {
  std::string input;
  for (int k = 0; k < count; ++k) input += "key " + key + "\n";
  return input + "settle\n";
}

// Shoots 16 pictures. The fifth forward press comes back to the arrival page, and the rest go five
// pages beyond it.
std::string BackAndOn(const std::string& prefix) {
  std::string input = programtest::ShotLine(prefix + "0.png");
  for (int k = 1; k <= kRoadBack; ++k)
    input += "key prior\n" + programtest::ShotLine(prefix + "b" + std::to_string(k) + ".png");
  for (int k = 1; k <= kRoadOn; ++k)
    input += "key next\n" + programtest::ShotLine(prefix + "n" + std::to_string(k) + ".png");
  return input;
}

// The names are listed in BackAndOn's order, so they line up with ExpectedRoadPages entry by
// entry.
std::vector<std::string> RoadShots(const std::string& prefix) {
  std::vector<std::string> shots{prefix + "0.png"};
  for (int k = 1; k <= kRoadBack; ++k) shots.push_back(prefix + "b" + std::to_string(k) + ".png");
  for (int k = 1; k <= kRoadOn; ++k) shots.push_back(prefix + "n" + std::to_string(k) + ".png");
  return shots;
}

// A shot missing from `forward`, including a missing shot whose hash is 0, is recorded as 0. A 0
// never matches an expected page of 1 or more.
std::vector<int> RoadPages(const std::string& prefix, const std::map<uint64_t, int>& forward,
                           uint64_t (*hash)(const std::string& shot)) {
  std::vector<int> pages;
  for (const std::string& shot : RoadShots(prefix)) {
    const auto found = forward.find(hash(shot));
    pages.push_back(found == forward.end() ? 0 : found->second);
  }
  return pages;
}

// For p = 340 the result is 340, then 339..335, then 336..345.
std::vector<int> ExpectedRoadPages(int p) {
  std::vector<int> pages{p};
  for (int k = 1; k <= kRoadBack; ++k) pages.push_back(p - k);
  for (int k = 1; k <= kRoadOn; ++k) pages.push_back(p - kRoadBack + k);
  return pages;
}

}  // namespace longbook
