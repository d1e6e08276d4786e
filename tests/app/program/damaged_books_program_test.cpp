// Damaged books opened in the reader's program: a long corv book (prose,
// tables and pictures) cut inside its text or inside its last picture, or
// with one text record broken halfway through the book, a Palm Doc with
// bits flipped in its later records, GIF and BMP pictures cut short, and
// an HTML page cut inside its text. Each shows an error box or what it can
// read, pages on to its end without a crash or a hang, and the library
// still lists the good books beside it afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace damaged_books_program_test {

namespace {

using namespace programtest;

enum class Damage {
  kCorvCutInText,
  kCorvCutInPictures,
  kCorvBrokenRecord,
  kPalmDocFlippedBits,
  kGifCut,
  kBmpCut,
  kHtmlCut,
};

struct Case {
  Damage damage;
  const char* name;
  const char* path;
  bool refused;  // an error box instead of a page
};

uint32_t Big32(const std::string& file, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(file[at + i]);
  return value;
}

// The offset of record `index` of a Palm database's file, its count of
// records, and the count of text records a book's record 0 gives.
size_t RecordOffset(const std::string& file, size_t index) { return Big32(file, 78 + 8 * index); }
size_t RecordCount(const std::string& file) { return Big32(file, 74) & 0xFFFF; }
size_t TextRecords(const std::string& book) { return Big32(book, RecordOffset(book, 0) + 6) & 0xFFFF; }

// A picture of a swirled colour gradient by the image converter (Debian package
// imagemagick), as `format` ("GIF", "BMP3"), cut to half its length.
std::string CutPicture(const std::string& format) {
  const std::string command =
      "convert -size 160x100 gradient:navy-gold -swirl 90 '" + format + ":" + WorkPath("whole." + format) +
      "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "convert (Debian package imagemagick) failed";
  const std::string whole = ReadWorkFile("whole." + format);
  EXPECT_GT(whole.size(), 1000u) << format;
  return whole.substr(0, whole.size() / 2);
}

// Writes the case's damaged file at its path.
void WriteDamaged(const Case& c) {
  switch (c.damage) {
    case Damage::kCorvCutInText:
    case Damage::kCorvCutInPictures: {
      longbook::WriteTablesAndPicturesBook(c.path, 100);
      const std::string book = ReadHostFile(c.path);
      // Cut inside the middle text record, or inside the last picture
      // (the last record, as long as the rest of the book).
      const size_t cut = c.damage == Damage::kCorvCutInText ? RecordOffset(book, TextRecords(book) / 2) + 100
                                                           : RecordOffset(book, RecordCount(book) - 1) + 1000;
      ASSERT_LT(cut, book.size());
      WriteHostFile(c.path, book.substr(0, cut));
      break;
    }
    case Damage::kCorvBrokenRecord: {
      longbook::WriteTablesAndPicturesBook(c.path, 100);
      std::string book = ReadHostFile(c.path);
      // The middle text record starts with a back-reference before the
      // start of its text.
      ASSERT_GT(TextRecords(book), 20u);
      const size_t broken = RecordOffset(book, TextRecords(book) / 2);
      book[broken] = static_cast<char>(0x80);
      book[broken + 1] = 0x08;
      WriteHostFile(c.path, book);
      break;
    }
    case Damage::kPalmDocFlippedBits: {
      ASSERT_TRUE(longbook::WritePalmDoc(c.path, "Flipped", longbook::Licences({"GPL-3", "Apache-2.0"})));
      std::string doc = ReadHostFile(c.path);
      // Bits of the records after the first third flip: the first pages
      // read as written.
      std::mt19937 random(7);
      const size_t from = RecordOffset(doc, 1) + (doc.size() - RecordOffset(doc, 1)) / 3;
      for (int i = 0; i < 60; ++i) {
        const size_t at = from + random() % (doc.size() - from);
        doc[at] = static_cast<char>(doc[at] ^ (1u << (random() % 8)));
      }
      WriteHostFile(c.path, doc);
      break;
    }
    case Damage::kGifCut:
      WriteHostFile(c.path, CutPicture("GIF"));
      break;
    case Damage::kBmpCut:
      WriteHostFile(c.path, CutPicture("BMP3"));
      break;
    case Damage::kHtmlCut: {
      const std::string html = longbook::BashManualHtml();
      ASSERT_GT(html.size(), 100000u) << "no bash manual (Debian packages bash, groff-base)";
      WriteHostFile(c.path, html.substr(0, html.size() / 3));
      break;
    }
  }
}

std::string Presses(const char* key, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += std::string("key ") + key + "\n";
  return lines + "settle\n";
}

}  // namespace

using DamagedBooks = ProgramTestWithParam<Case>;

TEST_P(DamagedBooks, ShowAnErrorOrWhatTheyCanAndTheLibraryKeepsTheGoodBooks) {
  const Case& c = GetParam();
  ASSERT_TRUE(longbook::WritePalmDoc("\\eBooks\\good.pdb", "Good", longbook::Licences({"GPL-3"})));
  WriteDamaged(c);
  if (HasFatalFailure()) return;

  crawler::Session session({c.path});
  testpng::Picture shot;
  const Look opened = See(session, "settle\n", &shot);
  const bool box = opened.Shown("TessalynMessageBox", "Error") != nullptr;
  ASSERT_EQ(box, c.refused) << opened.dump;
  if (box) {
    See(session, "key return\nsettle\n");
  } else {
    EXPECT_GT(InkPixels(shot, 30, 280), 300) << "the first page shows nothing";
    // Paged far beyond the end (or the damage): the program keeps
    // answering, and the page it stopped on shows text.
    testpng::Picture last;
    const Look paged = See(session, Presses("next", 1200), &last);
    EXPECT_EQ(paged.Shown("TessalynMessageBox"), nullptr) << paged.dump;
    EXPECT_GT(InkPixels(last, 30, 280), 100) << "the last page shows nothing";
    See(session, Presses("prior", 5));
  }

  // The library, from the left soft key: the good books are listed.
  const Look now = See(session, "settle\n");
  const std::string library = now.KeyTap(kLeftSoftKey);
  ASSERT_FALSE(library.empty()) << now.dump;
  const Look shelf = See(session, library + "settle\n");
  const std::vector<std::string> rows = shelf.Texts();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Good"), rows.end()) << shelf.dump;
  EXPECT_NE(std::find(rows.begin(), rows.end(), "The Ledger of the Salt Lamp"), rows.end()) << shelf.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Chosen, DamagedBooks,
    ::testing::Values(Case{Damage::kCorvCutInText, "CorvCutInText", "\\eBooks\\cut.corv", true},
                      Case{Damage::kCorvCutInPictures, "CorvCutInPictures", "\\eBooks\\cut.corv", false},
                      Case{Damage::kCorvBrokenRecord, "CorvBrokenRecord", "\\eBooks\\broken.corv", false},
                      Case{Damage::kPalmDocFlippedBits, "PalmDocFlippedBits", "\\eBooks\\flipped.pdb", false},
                      Case{Damage::kGifCut, "GifCut", "\\My Documents\\cut.gif", true},
                      Case{Damage::kBmpCut, "BmpCut", "\\My Documents\\cut.bmp", true},
                      Case{Damage::kHtmlCut, "HtmlCut", "\\My Documents\\cut.html", false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace damaged_books_program_test
