// Paging back against an independent walk, for real books through the view
// (the real page-item builder, the book's own reader): every page's start
// and end are recorded paging forwards through the whole book; then, paging
// back from the last page and from the book reopened on a page in the
// middle, every page shown equals its forward page exactly, so no character
// is lost or shown twice. Going to page n shows the page that paging
// forwards n - 1 times shows. The books: prose (the machine's licence
// texts), a dictionary whose entries of 20 to 300 words are units paging
// never leaves, a book of tables and pictures, a Palm Doc made by
// txt2pdbdoc and a UTF-8 book, at two screen sizes in both orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "browser/view/document_view.h"
#include "layout/pages/layout_context.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/support/licence_prose.h"
#include "tests/support/picture_builder.h"
#include "tests/support/position_directory_builder.h"

namespace viewtest {
namespace {

struct Span {
  uint32_t start = 0;
  uint32_t end = 0;
  int32_t number = 0;
  bool operator==(const Span& o) const { return start == o.start && end == o.end; }
};

using testbuild::EscapeMarkup;
using testbuild::HtmlParagraphs;
using testbuild::LicenceText;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ProseBook() {
  return MarkupBook("<html><head><title>Licences</title></head><body>" + HtmlParagraphs(LicenceText()) +
                    "</body></html>");
}

std::vector<uint8_t> Utf8Book() {
  testbuild::BookRecipe recipe;
  const std::string html =
      "<html><body>" + HtmlParagraphs(testbuild::SampleText(30000, 5, 2)) + "</body></html>";
  recipe.text.assign(html.begin(), html.end());
  recipe.codePage = 65001;
  recipe.compression = testbuild::TextCompression::kPalmDoc;
  return testbuild::BuildBook(recipe).Bytes();
}

// Chapters of headings, prose, a bordered table and a picture.
std::vector<uint8_t> TablesAndPicturesBook() {
  std::string html = "<html><body>";
  const std::string prose = testbuild::SampleText(20000, 3, 0);
  size_t at = 0;
  for (int chapter = 1; chapter <= 12; ++chapter) {
    html += "<h2>Chapter " + std::to_string(chapter) + "</h2>";
    for (int p = 0; p < 3; ++p) {
      html += "<p>" + EscapeMarkup(prose.substr(at, 300)) + "</p>";
      at = (at + 300) % (prose.size() - 300);
    }
    html += "<table border=1><tr><th>Day</th><th>Miles</th><th>Weather</th></tr>";
    for (int row = 0; row < 3 + chapter % 5; ++row)
      html += "<tr><td>Day " + std::to_string(row + 1) + "</td><td>" + std::to_string(row * 7 % 13) +
              "</td><td>" + EscapeMarkup(prose.substr((at + row * 40) % 5000, 30 + row * 9)) + "</td></tr>";
    html += "</table><p>The road:</p><p><img recindex=\"00001\"></p>";
  }
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.codePage = 65001;
  recipe.compression = testbuild::TextCompression::kNone;
  recipe.resourceRecords = 1;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  picture::GifImage image;
  image.width = 96;
  image.height = 80;
  image.minCodeSize = 2;
  image.indices = picture::PatternIndices(96, 80, 4, 1);
  book.Record(book.layout.firstResource) = picture::SimpleGif(image, picture::TestPaletteTriples(4));
  return book.Bytes();
}

// Entries of 20 to 300 words, each a unit of its own (flag bit 0 set in
// the book's position directory); `starts` receives where each begins.
std::vector<uint8_t> DictionaryBook(std::vector<uint32_t>* starts) {
  std::string html = "<html><head><title>Words</title></head><body>";
  const int counts[] = {20, 300, 45, 180, 90, 260, 33, 120, 300, 60};
  starts->clear();
  uint32_t seed = 17;
  const char* words[] = {"river", "stone", "lantern", "meadow", "copper", "whistle", "harbour", "thimble"};
  for (size_t i = 0; i < std::size(counts); ++i) {
    starts->push_back(static_cast<uint32_t>(html.size()));
    html += "<p><b>headword" + std::to_string(i) + "</b>";
    for (int w = 0; w < counts[i]; ++w) {
      seed = seed * 1103515245u + 12345u;
      html += std::string(" ") + words[(seed >> 16) % 8];
    }
    html += ".</p>";
  }
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.codePage = 1252;
  recipe.text = testbuild::EncodeBookText(html, 1252);
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::AddUnitDirectory(book, *starts);
  return book.Bytes();
}

// A Palm Doc that Debian's txt2pdbdoc made of the licence texts.
std::vector<uint8_t> PalmDocBook() {
  EXPECT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  char folder[] = "/tmp/tessalyn-walk-XXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  const std::string source = std::string(folder) + "/licences.txt";
  const std::string target = std::string(folder) + "/licences.pdb";
  std::ofstream(source, std::ios::binary) << LicenceText();
  const std::string command = "txt2pdbdoc -c Licences '" + source + "' '" + target + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string bytes = ReadFile(target);
  std::remove(source.c_str());
  std::remove(target.c_str());
  std::remove(folder);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class PagingWalk : public ::testing::Test {
 protected:
  bool Create(int32_t width, int32_t height) {
    harness.reset();
    harness = std::make_unique<ViewHarness>();
    return harness->Create(width, height);
  }
  DocumentView& view() { return *harness->view; }
  LayoutContext& layout() { return *harness->view->GetLayout(); }

  // The shown page's start, end and number (the page laid out to know
  // its end).
  Span Shown() {
    Span span;
    if (layout().GetCurrentPage() == nullptr || layout().CurrentFrame() == nullptr) return span;
    span.start = layout().GetCurrentPosition();
    span.end = layout().CurrentFrame()->end;
    span.number = layout().GetCurrentPageNumber();
    return span;
  }

  // Pages forwards while the reader lets it (the end of the book or of a
  // unit), each page recorded.
  std::vector<Span> WalkForwards() {
    std::vector<Span> pages{Shown()};
    for (int guard = 0; guard < 5000 && view().GoToPageRelative(2, 1, 255); ++guard) pages.push_back(Shown());
    return pages;
  }

  // Pages back from forward page `from` (an index of `forwards`, shown now)
  // to the first, comparing every page with its forward page.
  void CompareBackTo(const std::vector<Span>& forwards, size_t from, size_t to, const std::string& what) {
    for (size_t k = from; k > to; --k) {
      const uint32_t reachedFrom = layout().GetCurrentPosition();
      ASSERT_TRUE(view().GoToPageRelative(-2, 1, 255)) << what << ": no page back from page " << k + 1;
      const Span back = Shown();
      ++compared;
      if (back.end < reachedFrom) lost += reachedFrom - back.end;
      if (back.end > reachedFrom) repeated += back.end - reachedFrom;
      EXPECT_TRUE(back == forwards[k - 1]) << what << ": page " << k << " paging back is [" << back.start << ", "
                                           << back.end << "), paging forwards [" << forwards[k - 1].start << ", "
                                           << forwards[k - 1].end << ")";
      if (!(back == forwards[k - 1])) return;
    }
    EXPECT_FALSE(to == 0 && view().GoToPageRelative(-2, 1, 255)) << what << ": a page before the first";
  }

  // The forward walk is seamless: each page ends where the next begins.
  static void ExpectSeamless(const std::vector<Span>& pages, const std::string& what) {
    for (size_t i = 1; i < pages.size(); ++i)
      EXPECT_EQ(pages[i - 1].end, pages[i].start) << what << ": forward page " << i;
  }

  // The whole walk on a book written at `path`: forwards, back from the
  // end, back from a reopening in the middle, and pages by number.
  void WalkBook(const std::u16string& path, const std::vector<uint8_t>& bytes, const std::string& what) {
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, bytes));
    ASSERT_TRUE(harness->Open(path)) << what;
    const std::vector<Span> forwards = WalkForwards();
    ASSERT_GT(forwards.size(), 8u) << what;
    ExpectSeamless(forwards, what);
    for (size_t i = 0; i < forwards.size(); ++i) EXPECT_EQ(forwards[i].number, static_cast<int32_t>(i + 1)) << what;
    compared = lost = repeated = 0;
    CompareBackTo(forwards, forwards.size() - 1, 0, what + ", back from the end");
    // Reopened on a page in the middle (its state saved on closing).
    const size_t middle = forwards.size() / 2;
    ASSERT_TRUE(view().GoToPage(static_cast<int32_t>(middle + 1)));
    EXPECT_TRUE(Shown() == forwards[middle]) << what << ": page " << middle + 1 << " by number";
    view().CloseCurrentDocument();
    ASSERT_TRUE(harness->Open(path));
    ASSERT_EQ(layout().GetCurrentPosition(), forwards[middle].start) << what << ": reopened elsewhere";
    CompareBackTo(forwards, middle, 0, what + ", back from a reopening");
    // Page n by number, in no order, is forward page n.
    for (size_t n : {size_t{3}, forwards.size() - 2, size_t{2}, forwards.size() / 3, size_t{5}}) {
      ASSERT_TRUE(view().GoToPage(static_cast<int32_t>(n)));
      EXPECT_TRUE(Shown() == forwards[n - 1]) << what << ": page " << n << " by number is [" << Shown().start << ", "
                                              << Shown().end << ")";
      EXPECT_EQ(layout().GetCurrentPageNumber(), static_cast<int32_t>(n)) << what;
    }
    std::cout << what << ": " << forwards.size() << " pages, " << compared << " back pages compared, " << lost
              << " characters lost, " << repeated << " repeated\n";
    EXPECT_EQ(lost, 0u) << what;
    EXPECT_EQ(repeated, 0u) << what;
    view().CloseCurrentDocument();
  }

  std::unique_ptr<ViewHarness> harness;
  size_t compared = 0;
  uint32_t lost = 0;
  uint32_t repeated = 0;
};

TEST_F(PagingWalk, ProseAtBothSizesInBothOrientations) {
  const std::vector<uint8_t> book = ProseBook();
  for (auto [w, h] : {std::pair{240, 320}, std::pair{320, 240}, std::pair{480, 640}, std::pair{640, 480}}) {
    const std::string what = "licences at " + std::to_string(w) + "x" + std::to_string(h);
    ASSERT_TRUE(Create(w, h));
    WalkBook(u"\\licences" + testbuild::Utf8ToUtf16(std::to_string(w)) + u".prc", book, what);
  }
}

TEST_F(PagingWalk, TablesAndPictures) {
  ASSERT_TRUE(Create(240, 320));
  WalkBook(u"\\tables.prc", TablesAndPicturesBook(), "tables and pictures");
}

TEST_F(PagingWalk, PalmDoc) {
  ASSERT_TRUE(Create(240, 320));
  WalkBook(u"\\licences.pdb", PalmDocBook(), "Palm Doc");
}

TEST_F(PagingWalk, Utf8) {
  ASSERT_TRUE(Create(240, 320));
  WalkBook(u"\\utf8.prc", Utf8Book(), "UTF-8");
}

// A big book reached at its end without paging there: every page back lays
// out a few pages from a start found a few pages further back, never the
// whole book from its first page, and still ends exactly where the page it
// was reached from begins.
TEST_F(PagingWalk, PagingBackFarFromAnyKnownPageOfABigBookStaysQuick) {
  ASSERT_TRUE(Create(240, 320));
  std::string body;
  const std::string licences = HtmlParagraphs(LicenceText());
  for (int i = 0; i < 5; ++i) body += licences;
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\big.prc", MarkupBook("<html><body>" + body + "</body></html>")));
  ASSERT_TRUE(harness->Open(u"\\big.prc"));
  using Clock = std::chrono::steady_clock;
  auto forwardStart = Clock::now();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(view().GoToPageRelative(2, 1, 255));
  Shown();
  const double forward = std::chrono::duration<double, std::milli>(Clock::now() - forwardStart).count() / 10;
  ASSERT_TRUE(view().GoToPage(-1));
  ASSERT_GT(layout().GetCurrentPageNumber(), 200);
  Shown();
  double slowest = 0, total = 0;
  for (int i = 0; i < 20; ++i) {
    const uint32_t from = layout().GetCurrentPosition();
    const auto before = Clock::now();
    ASSERT_TRUE(view().GoToPageRelative(-2, 1, 255));
    const Span back = Shown();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
    slowest = std::max(slowest, ms);
    total += ms;
    EXPECT_EQ(back.end, from) << "step " << i;
  }
  std::cout << "big book: a page forward " << forward << " ms, a page back " << total / 20 << " ms on average, "
            << slowest << " ms at most\n";
  EXPECT_LT(total / 20, 100 * forward) << "a page back lays out far more than a few pages";
}

// Every entry of a dictionary paged through from its start: its pages stay
// inside it, none shows the next entry, and paging back shows them again.
TEST_F(PagingWalk, DictionaryEntriesAreUnits) {
  ASSERT_TRUE(Create(240, 320));
  std::vector<uint32_t> starts;
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\words.prc", DictionaryBook(&starts)));
  ASSERT_TRUE(harness->Open(u"\\words.prc"));
  size_t multiPage = 0;
  for (size_t i = 1; i < starts.size(); ++i) {
    const std::string what = "entry " + std::to_string(i);
    ASSERT_TRUE(view().GoToTextPosition(starts[i]));
    ASSERT_EQ(layout().GetCurrentPosition(), starts[i]) << what;
    const std::vector<Span> forwards = WalkForwards();
    ExpectSeamless(forwards, what);
    const uint32_t next = i + 1 < starts.size() ? starts[i + 1] : layout().GetDocumentLength();
    for (const Span& page : forwards) {
      EXPECT_GE(page.start, starts[i]) << what;
      EXPECT_LE(page.end, next) << what << ": a page shows the next entry";
    }
    EXPECT_GE(forwards.back().end + 20, next) << what << ": the entry's end is never shown";
    if (forwards.size() > 1) ++multiPage;
    CompareBackTo(forwards, forwards.size() - 1, 0, what);
    EXPECT_EQ(layout().GetCurrentPosition(), starts[i]) << what;
  }
  EXPECT_GE(multiPage, 3u);
  std::cout << "dictionary: " << compared << " back pages compared, " << lost << " characters lost, " << repeated
            << " repeated\n";
  EXPECT_EQ(lost, 0u);
  EXPECT_EQ(repeated, 0u);
}

}  // namespace
}  // namespace viewtest
