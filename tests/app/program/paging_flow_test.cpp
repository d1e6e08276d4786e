// Paging as a reader pages, in the reader as a whole (headless, driven by
// its input file, read back from its screenshots and side files):
//   - Page Down then Page Up shows the same page again, past the pages the
//     reader keeps, and after the book is reopened on a page in the middle;
//   - a page gone to by number (the book's own script) is the page paging
//     forwards shows;
//   - a tap on the position bar's track shows a page of the book's middle,
//     in a plain-text book, a Palm Doc, and an untagged text read as markup
//     at both screen sizes;
//   - a dictionary entry's page ends at the entry: the next entry is not
//     drawn at its foot;
//   - a tap on a single word opens the short menu (Lookup and Copy);
//   - a one-column table of prose fits a 240-pixel screen, and so does a
//     table of two wrapping columns whose words fit it;
//   - side margins from the settings file wider than the page still leave
//     a column of text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/settings_edit.h"
#include "tests/app/program/side_file_marks.h"
#include "tests/support/book_builder.h"
#include "tests/support/licence_prose.h"
#include "tests/support/position_directory_builder.h"

namespace {

using namespace programtest;

// The page area, less the position bar's band (it shows the page number).
constexpr int kTextBottom = kPageBottom - kPositionBarHeight;

using testbuild::EscapeMarkup;
using testbuild::HtmlParagraphs;
using testbuild::LicenceText;

void WriteCorv(const std::string& devicePath, const std::string& html) {
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.codePage = 65001;
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  WriteHostFile(devicePath, std::string(bytes.begin(), bytes.end()));
}

// The text position of the page saved in the book's side file; -1 without.
int64_t SavedStart(const std::string& book) {
  uint32_t number = 0, position = 0;
  return SavedPlaceWords(testbuild::Utf8ToUtf16(book), &number, &position) ? position : -1;
}

using PagingFlow = ProgramTest;

constexpr char kLicences[] = "\\eBooks\\licences.corv";

TEST_F(PagingFlow, PageDownThenPageUpShowsTheSamePageAgain) {
  WriteCorv(kLicences, "<html><body>" + HtmlParagraphs(LicenceText()) + "</body></html>");
  // Fourteen pages forwards, past the pages the reader keeps, and back.
  constexpr int kPages = 14;
  std::string input = ShotLine("f1.png");
  for (int k = 2; k <= kPages; ++k) input += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  for (int k = kPages - 1; k >= 1; --k)
    input += "key prior\n" + ShotLine("b" + std::to_string(k) + ".png");
  std::string output;
  ASSERT_EQ(RunToEnd({kLicences}, input + "quit\n", &output), 0) << output;
  for (int k = 1; k < kPages; ++k) {
    const testpng::Picture forward = Shot("f" + std::to_string(k) + ".png");
    ASSERT_GT(InkPixels(forward, kPageTop, kTextBottom), 500) << "page " << k << " is empty";
    EXPECT_EQ(DifferingPixels(forward, Shot("b" + std::to_string(k) + ".png"), kPageTop, kPageBottom), 0)
        << "page " << k << " paging back is not the page paging forwards showed";
  }
}

TEST_F(PagingFlow, AfterReopeningInTheMiddlePagingBackShowsTheForwardPages) {
  WriteCorv(kLicences, "<html><body>" + HtmlParagraphs(LicenceText()) + "</body></html>");
  constexpr int kPages = 13;
  std::string input = ShotLine("f1.png");
  for (int k = 2; k <= kPages; ++k) input += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  std::string output;
  ASSERT_EQ(RunToEnd({kLicences}, input + "quit\n", &output), 0) << output;
  std::string again = ShotLine("r" + std::to_string(kPages) + ".png");
  for (int k = kPages - 1; k >= 1; --k) again += "key prior\n" + ShotLine("r" + std::to_string(k) + ".png");
  ASSERT_EQ(RunToEnd({}, again + "quit\n", &output), 0) << output;
  for (int k = kPages; k >= 1; --k) {
    EXPECT_EQ(DifferingPixels(Shot("f" + std::to_string(k) + ".png"), Shot("r" + std::to_string(k) + ".png"),
                              kPageTop, kPageBottom),
              0)
        << "page " << k << " after reopening on page " << kPages;
  }
}

TEST_F(PagingFlow, PageThreeByNumberIsThePageTwoPageDownsShow) {
  // The first paragraph is a link to page 3 (the book's own script).
  WriteCorv(kLicences, "<html><body><p><a href=\"#\" onclick=\"document.goto_page(3); return false;\">Go to page "
                       "three. Go to page three. Go to page three. Go to page three.</a></p>" +
                           HtmlParagraphs(LicenceText()) + "</body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({kLicences}, ShotLine("first.png") + "key next\nsettle\nkey next\nsettle\n" +
                                      ShotLine("paged.png") + "key prior\nsettle\nkey prior\nsettle\n" +
                                      ShotLine("back.png") + "tap 60 40\n" + ShotLine("numbered.png") +
                                      "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture paged = Shot("paged.png");
  ASSERT_GT(InkPixels(paged, kPageTop, kTextBottom), 500) << output;
  EXPECT_EQ(DifferingPixels(Shot("first.png"), Shot("back.png"), kPageTop, kPageBottom), 0) << "not back on page 1";
  EXPECT_GT(DifferingPixels(Shot("first.png"), Shot("numbered.png"), kPageTop, kPageBottom), 1000)
      << "the link did not move";
  EXPECT_EQ(DifferingPixels(paged, Shot("numbered.png"), kPageTop, kPageBottom), 0)
      << "page 3 by number is not the page two Page Downs show";
}

// A book of 100,190 characters of prose without a single tag or angle
// bracket: the licence texts, each paragraph one line, repeated.
std::string UntaggedText() {
  std::string text, line;
  std::istringstream in(LicenceText());
  std::string paragraph;
  auto flush = [&] {
    if (!paragraph.empty()) text += paragraph + "\n\n";
    paragraph.clear();
  };
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      flush();
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + line.substr(line.find_first_not_of(" \t"));
    }
  }
  flush();
  for (char& c : text) {
    if (c == '<') c = '(';
    if (c == '>') c = ')';
  }
  std::string book;
  while (book.size() < 100190) book += text;
  book.resize(100190);
  return book;
}

TEST_F(PagingFlow, ATapOnThePositionBarShowsThePageOfThePosition) {
  // The licence texts as a plain-text book, as a Palm Doc made by
  // txt2pdbdoc, and an untagged text in a book read as markup (where the
  // page start is looked for at the next tag, and there is none).
  const std::string text = LicenceText();
  auto writeBook = [](const std::string& path, const std::string& content, uint32_t type) {
    testbuild::BookRecipe recipe;
    recipe.text.assign(content.begin(), content.end());
    recipe.codePage = 65001;
    recipe.bookType = type;
    const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
    WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
  };
  writeBook("\\eBooks\\plain.corv", text, 3);
  const std::string untagged = UntaggedText();
  // One copy per screen size: the book reopens where it was left.
  writeBook("\\eBooks\\untagged.corv", untagged, 2);
  writeBook("\\eBooks\\untagged-vga.corv", untagged, 2);
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  const std::string source = WorkPath("licences.txt");
  std::ofstream(source, std::ios::binary) << text;
  const std::string command =
      "txt2pdbdoc -c Licences '" + source + "' '" + HostPath("\\eBooks\\licences.pdb") + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  SetProgressBar(true);
  struct Case {
    const char* book;
    const std::string* content;
    int width, height;
    int x;  // of the tap
  };
  const Case cases[] = {
      {"\\eBooks\\plain.corv", &text, 240, 320, 120},
      {"\\eBooks\\licences.pdb", &text, 240, 320, 120},
      {"\\eBooks\\untagged.corv", &untagged, 240, 320, 120},
      {"\\eBooks\\untagged.corv", &untagged, 240, 320, 100},
      {"\\eBooks\\untagged.corv", &untagged, 240, 320, 140},
      {"\\eBooks\\untagged-vga.corv", &untagged, 480, 640, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.book) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                 ", tapped at x " + std::to_string(c.x));
    // The screen's page area ends above the menu bar (as tall at either
    // size); the bar's track is in the middle of its band.
    const int pageBottom = c.height - (320 - kPageBottom);
    const int trackMiddle = pageBottom - kPositionBarHeight + 2 + 4;
    std::string output;
    ASSERT_EQ(RunToEnd({c.book},
                       "settle\ntap " + std::to_string(c.x) + " " + std::to_string(trackMiddle) +
                           "\n" + ShotLine("tapped.png") + "key prior\nkey next\n" + ShotLine("again.png") +
                           "quit\n",
                       &output, {{"TESSALYN_SCREEN", std::to_string(c.width) + "x" + std::to_string(c.height)}}),
              0)
        << output;
    const testpng::Picture tapped = Shot("tapped.png");
    ASSERT_EQ(tapped.width, c.width) << output;
    EXPECT_GT(InkPixels(tapped, kPageTop, pageBottom - kPositionBarHeight), 500) << "the page shown is empty";
    // The page holds the middle of the book's text, not its end.
    const int64_t start = SavedStart(c.book);
    const size_t length = c.content->size();
    EXPECT_GT(start, static_cast<int64_t>(length * 30 / 100)) << "the page shown is not the tapped position's";
    EXPECT_LT(start, static_cast<int64_t>(length * 85 / 100)) << "the page shown is not the tapped position's";
    // The page is the one of paging that holds the position: a Page Up and
    // a Page Down come back to it.
    const bool paged = DifferingPixels(tapped, Shot("again.png"), kPageTop, pageBottom) == 0;
    EXPECT_TRUE(paged) << "the page tapped to is not a page of paging";
    // And it starts with a whole word, not the tail of one, unless it is
    // that page of paging, which may begin with the tail of a word the page
    // before broke with a hyphen.
    if (start > 0 && static_cast<size_t>(start) < length && !paged) {
      auto blank = [](char ch) { return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t'; };
      EXPECT_TRUE(blank((*c.content)[static_cast<size_t>(start) - 1]) || blank((*c.content)[static_cast<size_t>(start)]))
          << "the page starts inside a word: \"" << c.content->substr(static_cast<size_t>(start) - 1, 20) << "\"";
    }
  }
}

TEST_F(PagingFlow, ADictionaryEntrysPageEndsAtTheEntry) {
  // A short first entry (flag bit 0 set: a unit of its own), then a long
  // one: the first page shows the short entry and nothing below it.
  std::string html = "<html><head><title>Words</title></head><body>";
  std::vector<uint32_t> starts;
  for (int entry = 0; entry < 3; ++entry) {
    starts.push_back(static_cast<uint32_t>(html.size()));
    html += "<p><b>headword" + std::to_string(entry) + "</b>";
    for (int w = 0; w < (entry == 0 ? 20 : 300); ++w) html += " word" + std::to_string((w * 7 + entry) % 31);
    html += ".</p>";
  }
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.codePage = 65001;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::AddUnitDirectory(book, starts);
  const std::vector<uint8_t> bytes = book.Bytes();
  WriteHostFile("\\eBooks\\words.corv", std::string(bytes.begin(), bytes.end()));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\words.corv"}, ShotLine("entry.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture entry = Shot("entry.png");
  ASSERT_GT(InkPixels(entry, kPageTop, kPageTop + 40), 100) << output;
  // Twenty words take the top half; the rest of the page is empty.
  EXPECT_EQ(InkPixels(entry, kPageTop + 160, kTextBottom - 20), 0) << "the next entry is drawn below the first";
}

// The rows of the page that differ between two shots: the bounding band.
int DifferingRows(const testpng::Picture& a, const testpng::Picture& b) {
  int top = -1, bottom = -1;
  for (int y = 0; y < a.height && a.height == b.height && a.width == b.width; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
      if (a.pixels[at] != b.pixels[at]) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(PagingFlow, ATapOnOneWordOpensTheShortMenu) {
  WriteCorv(kLicences, "<html><body>" + HtmlParagraphs(LicenceText()) + "</body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({kLicences}, ShotLine("page.png") + "tap 120 120\nsettle\n" +
                                      ShotLine("tapped.png") + "key escape\nsettle\nquit\n",
                     &output),
            0)
      << output;
  const int rows = DifferingRows(Shot("page.png"), Shot("tapped.png"));
  // Two entries and the word's highlight; the passage menu's eight
  // entries take well over a hundred rows.
  EXPECT_GT(rows, 20) << "no menu opened";
  EXPECT_LT(rows, 80) << "a tap on a word opened the passage menu";
}

TEST_F(PagingFlow, AOneColumnTableOfProseFitsTheScreen) {
  const std::string prose = HtmlParagraphs(LicenceText()).substr(0, 900);
  WriteCorv("\\eBooks\\table.corv", "<html><body><table border=\"1\" width=\"100%\"><tr><td>" + prose +
                                        "</td></tr></table></body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\table.corv"}, ShotLine("table.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture table = Shot("table.png");
  ASSERT_EQ(table.width, 240) << output;
  // The table's right border stands on the screen: a column of dark pixels
  // down most of the page, right of the middle.
  int longest = 0;
  for (int x = table.width / 2; x < table.width; ++x) {
    int run = 0;
    for (int y = kPageTop; y < kTextBottom; ++y) {
      const uint32_t rgb = table.pixels[static_cast<size_t>(y) * static_cast<size_t>(table.width) + x] & 0xFFFFFF;
      run = rgb != 0xFFFFFF ? run + 1 : 0;
      if (run > longest) longest = run;
    }
  }
  EXPECT_GT(longest, 150) << "the table's right border is off the screen";
}

// The columns of the screen that hold a vertical line at least `rows` long
// (a table's borders; text has no such runs), one per line: neighbouring
// columns count once.
std::vector<int> VerticalLines(const testpng::Picture& shot, int rows) {
  std::vector<int> lines;
  for (int x = 0; x < shot.width; ++x) {
    int run = 0, longest = 0;
    for (int y = kPageTop; y < kTextBottom; ++y) {
      const uint32_t rgb = shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x] & 0xFFFFFF;
      run = rgb != 0xFFFFFF ? run + 1 : 0;
      if (run > longest) longest = run;
    }
    if (longest < rows) continue;
    if (!lines.empty() && lines.back() == x - 1) {
      lines.back() = x;  // the same line, a pixel wider
    } else {
      lines.push_back(x);
    }
  }
  return lines;
}

TEST_F(PagingFlow, ATableOfWrappingColumnsFitsTheScreen) {
  // Two cells of prose side by side: each would like the whole width, but
  // their words fit the screen together, so the table fits it: all three
  // borders (left, between the cells, right) stand on the screen.
  std::istringstream licence(LicenceText());
  std::vector<std::string> words;
  for (std::string word; licence >> word;) words.push_back(EscapeMarkup(word));
  auto join = [&](size_t from, size_t count) {
    std::string text;
    for (size_t i = from; i < from + count && i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
  };
  const std::string cells = "<tr><td>" + join(100, 25) + "</td><td>" + join(300, 18) + "</td></tr>";
  for (const char* attributes : {"border=\"1\"", "border=\"1\" width=\"100%\""}) {
    SCOPED_TRACE(attributes);
    WriteCorv("\\eBooks\\columns.corv", std::string("<html><body><p>Before the table.</p><table ") + attributes +
                                            ">" + cells + "</table></body></html>");
    std::string output;
    ASSERT_EQ(RunToEnd({"\\eBooks\\columns.corv"}, ShotLine("columns.png") + "quit\n", &output), 0)
        << output;
    const testpng::Picture shot = Shot("columns.png");
    ASSERT_EQ(shot.width, 240) << output;
    const std::vector<int> lines = VerticalLines(shot, 60);
    ASSERT_EQ(lines.size(), 3u) << "the table's borders are not all on the screen";
    // The cells share the screen: neither column is squeezed to a sliver.
    EXPECT_GT(lines[1] - lines[0], 60);
    EXPECT_GT(lines[2] - lines[1], 60);
  }
}

TEST_F(PagingFlow, SideMarginsWiderThanThePageLeaveAColumnOfText) {
  ASSERT_NO_FATAL_FAILURE(ChangeSettings([](GlobalSettingsFile& settings) {
    uint8_t byte29 = 0, byte30 = 0;
    uint32_t word8 = 0, word56 = 0, word60 = 0, word80 = 0, word84 = 0, word88 = 0;
    settings.GetLayoutGroup(&byte29, &byte30, &word8, &word56, &word60, &word80, &word84, &word88);
    return settings.SetLayoutGroup(byte29, byte30, 500, 400, word60, word80, word84, word88);
  }));
  WriteCorv(kLicences, "<html><body>" + HtmlParagraphs(LicenceText()) + "</body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({kLicences}, ShotLine("margins.png") + "quit\n", &output), 0) << output;
  EXPECT_GT(InkPixels(Shot("margins.png"), kPageTop, kTextBottom), 300) << "the page is blank";
}

}  // namespace
