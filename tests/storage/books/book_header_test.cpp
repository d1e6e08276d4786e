// Record 0 of a book: the acceptance rules, the field-reading rule (a field
// only inside both record 0 and the native header), the EXTH walk, names,
// the compression guess for an unknown word, and the header's answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/utf16_to_utf8.h"
#include "storage/books/book_document.h"
#include "storage/books/book_header.h"
#include "storage/books/book_header_summary.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "storage/books/exth.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testbuild::BookRecipe;
using testbuild::PutU16BE;
using testbuild::PutU32BE;

// kBook and kCorv are the type and creator that Parse hands to ParseBookRecord0. TypeAndCreator
// shows that another type with this creator is refused with 8, and that the pair "TEXt"/"REAd" is
// read as plain text instead.
const uint8_t kBook[4] = {'B', 'O', 'O', 'K'};
const uint8_t kCorv[4] = {'C', 'O', 'R', 'V'};

// Every case starts from this recipe: 5000 characters of sample text in code page 1252 and the
// given header version. Each case then overrides only the fields it is about, and anything not set
// here keeps BookRecipe's own default.
BookRecipe SmallBook(uint32_t version = 6) {
  BookRecipe spec;
  spec.headerVersion = version;
  spec.text = testbuild::EncodeBookText(testbuild::SampleText(5000, 3, 0), 1252);
  return spec;
}

// Builds the whole book but keeps only record 0, so a case can cut or patch those bytes and parse
// them on their own.
Bytes Record0Of(const BookRecipe& spec) { return testbuild::BuildBook(spec).Record(0); }

// records defaults to 10 and is the record count the parser is told the database has. The result
// is ParseBookRecord0's code, 0 when record 0 is accepted.
int32_t Parse(const Bytes& record0, BookHeader* header, uint32_t records = 10) {
  Bytes exact(record0);  // exactly sized: the sanitizer sees overreads
  return ParseBookRecord0(kBook, kCorv, exact.data(), static_cast<uint32_t>(exact.size()), records, header);
}

// Record sizes 256 and 32768 are accepted and 255 and 32769 are refused with 2. Header version 7
// is accepted and version 8 is refused with 11. Each accepted book must also read back its whole
// text.
TEST(BookHeaderRules, RecordSizeAndVersionLimits) {
  struct Case {
    const char* name;
    uint32_t recordSize;
    uint32_t version;
    int32_t error;
  } cases[] = {
      {"record size 255", 255, 6, 2},   {"record size 256", 256, 6, 0},  {"record size 32768", 32768, 6, 0},
      {"record size 32769", 32769, 6, 2}, {"version 7", 4096, 7, 0},     {"version 8", 4096, 8, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookRecipe spec = SmallBook(c.version);
    // A book with 32769-byte records cannot be built, so it is built with 4096 and the 16-bit size
    // at offset 10 of record 0 is patched afterwards. Its text then no longer fits the size, but
    // the case expects refusal before any text is read.
    spec.recordSize = c.recordSize == 32769 ? 4096 : c.recordSize;
    spec.codePage = 65001;
    spec.extraFlags = 0x1;  // characters cut by a record's end are carried
    // The text length is twice the record size plus 100 (612 for size 256), so the text crosses
    // record ends. Code page 65001 and the carry flag mean a multi-byte character can be split by
    // a record end.
    spec.text = testbuild::EncodeBookText(testbuild::SampleText(c.recordSize * 2 + 100, 9, 2), 65001);
    testbuild::BuiltBook book = testbuild::BuildBook(spec);
    if (c.recordSize == 32769) PutU16BE(book.Record(0), 10, 32769);
    testbuild::OpenedBook opened = testbuild::OpenBookBytes(book.Bytes(), 65002, testbuild::kOpenStream);
    EXPECT_EQ(opened.error, c.error);
    // Refused books stop here; only an accepted one has a document whose text can be walked.
    if (c.error != 0) continue;
    testbuild::TextWalk walk;
    ASSERT_TRUE(testbuild::ReadWholeText(opened.doc.get(), &walk));
    // The lengths are compared in UTF-16 units of the decoded sample text. A split character that
    // was lost or doubled at a record end would change the count.
    EXPECT_EQ(walk.text.size(), testbuild::Utf8ToUtf16(testbuild::SampleText(c.recordSize * 2 + 100, 9, 2)).size());
  }
}

// Each version needs a least header length, and one short of it is refused with 8. A length under
// 24 is read as version 2 whatever version was written. Version 1 is refused in a corv header even
// with 232 bytes.
TEST(BookHeaderRules, HeaderLengthAgainstVersion) {
  struct Case {
    const char* name;
    uint32_t version;
    uint32_t length;
    int32_t error;
    uint32_t versionRead;
  } cases[] = {
      {"length under 24 means version 2", 6, 20, 0, 2},
      {"version 3 needs 116", 3, 112, 8, 0},
      {"version 3 with 116", 3, 116, 0, 3},
      {"version 4 needs 208", 4, 204, 8, 0},
      {"version 6 needs 228", 6, 224, 8, 0},
      {"version 1 in a corv header", 1, 232, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookRecipe spec = SmallBook(c.version);
    spec.headerLength = c.length;
    BookHeader header;
    EXPECT_EQ(Parse(Record0Of(spec), &header), c.error);
    // headerVersion is checked only for accepted headers; versionRead is 0 in the refused rows and
    // is not looked at.
    if (c.error == 0) {
      EXPECT_EQ(header.headerVersion, c.versionRead);
    }
  }
}

TEST(BookHeaderRules, FieldsOutsideRecordOrHeaderAreAbsent) {
  // Version 5 with the least header length: the field at 232 lies past 16 + L.
  BookRecipe spec = SmallBook(5);
  spec.headerLength = 208;
  BookHeader header;
  Bytes r0 = Record0Of(spec);
  PutU32BE(r0, 232, 7);  // inside the record, outside the header
  ASSERT_EQ(Parse(r0, &header), 0);
  // Slot 8 stays kNoRecord16. The word at 232 lies at or past 16 + 208 = 224, outside the header,
  // so the 7 written there is not read.
  EXPECT_EQ(header.specialRecords[8], kNoRecord16);

  // Version 6: the extra-data flags are required; a record 0 that ends
  // before them is refused, whatever the header length claims.
  spec = SmallBook(6);
  spec.extraFlags = 0x2;
  r0 = Record0Of(spec);
  ASSERT_EQ(Parse(r0, &header), 0);
  // The sound version 6 record reads its extra-data flags back unchanged; the cuts below are all
  // taken from this record.
  EXPECT_EQ(header.extraFlags, 0x2u);
  // Each cut, from 243 bytes down to 3 and including cuts inside the fixed head, gives 8. The
  // parser checks the record's real length, not the header length field.
  for (size_t cut : {size_t{243}, size_t{200}, size_t{100}, size_t{40}, size_t{39}, size_t{16}, size_t{3}}) {
    SCOPED_TRACE(cut);
    Bytes shortRecord(r0.begin(), r0.begin() + static_cast<long>(cut));
    EXPECT_EQ(Parse(shortRecord, &header), 8);
  }

  // Version 3 "DH" needs the HUFF words; a record cut before them is refused.
  spec = SmallBook(3);
  spec.compression = testbuild::TextCompression::kHuffCdic;
  r0 = Record0Of(spec);
  ASSERT_EQ(Parse(r0, &header), 0);
  EXPECT_EQ(header.compression, kCompressionHuffCdic);
  // The record is cut to 115 bytes, one short of the 116 that version 3 needs, while the header
  // length field still claims the full header. The result is 8.
  r0.resize(115);
  EXPECT_EQ(Parse(r0, &header), 8);
}

TEST(BookHeaderRules, TypeAndCreator) {
  Bytes r0 = Record0Of(SmallBook());
  BookHeader header;
  const uint8_t text[4] = {'T', 'E', 'X', 't'}, read[4] = {'R', 'E', 'A', 'd'}, other[4] = {'D', 'A', 'T', 'A'};
  // Type "DATA" with creator CORV is neither a book nor a Palm Doc and is refused with 8.
  EXPECT_EQ(ParseBookRecord0(other, kCorv, r0.data(), static_cast<uint32_t>(r0.size()), 10, &header), 8);
  // A Palm Doc file has no native header: plain text, version 0.
  ASSERT_EQ(ParseBookRecord0(text, read, r0.data(), static_cast<uint32_t>(r0.size()), 10, &header), 0);
  EXPECT_EQ(header.bookType, kBookTypePlainText);
  EXPECT_EQ(header.headerVersion, 0u);
  EXPECT_FALSE(header.hasNativeHeader);
  // Byte 150 = 14 in a record 0 longer than 166 bytes: a marked-up book of version 1.
  r0.resize(167);
  // The record, cut to 167 bytes (just over 166) and with byte 150 set to 14, is read as marked-up
  // version 1. The type and creator are still "TEXt"/"REAd".
  r0[150] = 14;
  ASSERT_EQ(ParseBookRecord0(text, read, r0.data(), 167, 10, &header), 0);
  EXPECT_EQ(header.bookType, kBookTypeMarkup);
  EXPECT_EQ(header.headerVersion, 1u);
}

// Entry 200 supplies the short name, and entry 300 with exactly 32 bytes is returned byte for byte
// as the extra header data. Entry 100 is present only so that the walk passes over an entry it
// does not want.
TEST(BookExth, EntriesAndTheirLimits) {
  BookRecipe spec = SmallBook(6);
  Bytes extra(32, 0x5A);
  spec.exth = {{100, {'x'}}, {200, {'S', 'h', 'o', 'r', 't'}}, {300, extra}};
  testbuild::OpenedBook opened = testbuild::OpenBookBytes(testbuild::BuildBook(spec).Bytes());
  ASSERT_EQ(opened.error, 0);
  SharedWideString shortName;
  ASSERT_TRUE(opened.doc->GetShortName(&shortName));
  EXPECT_EQ(std::u16string(shortName.Chars(), shortName.length), u"Short");
  uint32_t length = 0;
  const uint8_t* data = opened.doc->GetExtraHeaderData(&length);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Bytes(data, data + length), extra);

  // Extra header data shorter than 32 bytes is not kept.
  spec.exth = {{300, Bytes(31, 1)}};
  // The book is opened mapped under another name. With only a 31-byte entry 300, neither extra
  // data nor a short name is found; the short name is missing because there is no entry 200.
  opened = testbuild::OpenBookBytes(testbuild::BuildBook(spec).Bytes(), 65002, testbuild::kOpenMapped, nullptr,
                                    u"\\b2.corv");
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(opened.doc->GetExtraHeaderData(&length), nullptr);
  EXPECT_FALSE(opened.doc->GetShortName(&shortName));
}

TEST(BookExth, WalkStopsAtBadLengths) {
  BookRecipe spec = SmallBook(6);
  spec.exth = {{100, {1, 2, 3, 4}}, {200, {'N'}}};
  const Bytes sound = Record0Of(spec);
  // In the default version 6 recipe the EXTH block starts right after the 232-byte header, at 16 +
  // 232 = 248. The memcmp checks this before any case patches the block.
  const uint32_t block = 16 + 232;
  ASSERT_EQ(std::memcmp(sound.data() + block, "EXTH", 4), 0);
  // The block head holds "EXTH", the length at b+4 and the count at b+8. Entries follow from b+12
  // as type then length, so b+16 is the first entry's length. Lengths of 0 or 7 do not clear an
  // entry's 8-byte head, 0x1000 runs past the block, and a block length of 4 is below the block's
  // own 12-byte head. A huge block length or count is still bounded by the record, so the name is
  // found.
  struct Case {
    const char* name;
    void (*breakIt)(Bytes&, uint32_t block);
    bool found;
  } cases[] = {
      {"sound", [](Bytes&, uint32_t) {}, true},
      {"entry length 0 (no progress)", [](Bytes& r, uint32_t b) { PutU32BE(r, b + 12 + 4, 0); }, false},
      {"entry length 7 (steps back)", [](Bytes& r, uint32_t b) { PutU32BE(r, b + 12 + 4, 7); }, false},
      {"entry past the block", [](Bytes& r, uint32_t b) { PutU32BE(r, b + 12 + 4, 0x1000); }, false},
      {"block length past the record", [](Bytes& r, uint32_t b) { PutU32BE(r, b + 4, 0x7FFFFFFF); }, true},
      {"entry count past the entries", [](Bytes& r, uint32_t b) { PutU32BE(r, b + 8, 0xFFFFFFFF); }, true},
      {"block length below its head", [](Bytes& r, uint32_t b) { PutU32BE(r, b + 4, 4); }, false},
  };
  // Each case is checked twice, once through FindExthEntry directly and once through the parser's
  // hasShortName. The two must agree, and the header must still be accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes r0 = sound;
    c.breakIt(r0, block);
    uint32_t length = 0;
    const uint8_t* name = FindExthEntry(kExthShortName, r0.data(), static_cast<uint32_t>(r0.size()), block, &length);
    EXPECT_EQ(name != nullptr, c.found);
    BookHeader header;
    ASSERT_EQ(Parse(r0, &header), 0);
    EXPECT_EQ(header.hasShortName, c.found);
  }
}

TEST(BookNames, FullNameInTheBooksEncoding) {
  // The same name is encoded in each code page and must decode to the same UTF-16 text.
  for (int32_t cp : {1252, 65001, 65002}) {
    SCOPED_TRACE(cp);
    BookRecipe spec = SmallBook(6);
    spec.codePage = cp;
    spec.fullName = testbuild::EncodeBookText("Café crème", cp);
    testbuild::OpenedBook opened = testbuild::OpenBookBytes(testbuild::BuildBook(spec).Bytes());
    ASSERT_EQ(opened.error, 0);
    EXPECT_EQ(std::u16string(opened.doc->FullName().Chars(), opened.doc->FullName().length), u"Café crème");
  }
  // A name range outside record 0 leaves the name empty.
  BookRecipe spec = SmallBook(6);
  spec.fullName = {'A', 'B'};
  testbuild::BuiltBook book = testbuild::BuildBook(spec);
  // The 32-bit word at 88 is set to 0xFFFFFF00, which puts the name's range far past record 0. The
  // book still opens, with an empty full name, and the store name is the database name the builder
  // wrote.
  PutU32BE(book.Record(0), 88, 0xFFFFFF00u);
  testbuild::OpenedBook opened = testbuild::OpenBookBytes(book.Bytes());
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(opened.doc->FullName().length, 0u);
  SharedWideString storeName;
  ASSERT_TRUE(opened.doc->GetStoreName(&storeName));
  EXPECT_EQ(std::u16string(storeName.Chars(), storeName.length), u"Test book");
}

// A database name a desktop tool stored in UTF-8 reads as its text; bytes
// that form no UTF-8 read a byte a character, as the device stores them.
TEST(BookNames, DatabaseNameInUtf8OrAByteACharacter) {
  struct Case {
    const char* bytes;
    std::u16string text;
  };
  // For the last row, "\xC3\x98" is valid UTF-8 but "\xE9" followed by nothing is not. The whole
  // name is therefore read a byte a character: C3 gives Ã, 98 gives U+0098, 20 a space and E9 é.
  const Case cases[] = {
      {"Plain name", u"Plain name"},
      {"\xC3\x98resund \xE2\x80\x94 \xC3\x86r\xC3\xB8", u"Øresund — Ærø"},
      {"Caf\xE9 cr\xE8me", u"Café crème"},
      // A name the 32 bytes cut inside its last character: the character
      // is left out.
      {"Sm\xC3\xB8rrebr\xC3\xB8" "d og \xC3\xA6" "bleskiver p\xC3\xA5\xC3", u"Smørrebrød og æbleskiver på"},
      // A lone lead byte at the end of a Latin-1 name.
      {"Caf\xE9", u"Café"},
      // UTF-8 with a stray byte inside: not UTF-8.
      {"\xC3\x98 \xE9", u"Ã\u0098 é"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    SharedWideString name;
    // The length is taken from strlen, so no row can hold a zero byte; the 32-byte limit in the
    // cut row is the string's own length.
    ASSERT_TRUE(DecodeDatabaseName(reinterpret_cast<const uint8_t*>(c.bytes),
                                   static_cast<uint32_t>(std::strlen(c.bytes)), &name));
    EXPECT_EQ(std::u16string(name.Chars(), name.length), c.text);
  }
}

// The book sets three languages, EXTH flags 0x2 and 0x80, extra flag 0x4 and three resource
// records. Each getter must return what the recipe wrote.
TEST(BookHeaderAnswers, RecordsLanguagesAndFlags) {
  BookRecipe spec = SmallBook(6);
  spec.language = 0x040C;
  spec.inputLanguage = 0x0409;
  spec.outputLanguage = 0x0407;
  spec.exthFlags = 0x2 | 0x80;
  spec.extraFlags = 0x4;
  spec.resourceRecords = 3;
  testbuild::BuiltBook book = testbuild::BuildBook(spec);
  PutU32BE(book.Record(0), 40, 0x00010000u | book.layout.firstResource);  // only the low 16 bits count
  testbuild::OpenedBook opened = testbuild::OpenBookBytes(book.Bytes());
  ASSERT_EQ(opened.error, 0);
  BookDocument* doc = opened.doc.get();
  EXPECT_EQ(doc->GetLanguage(), 0x040Cu);
  uint32_t in = 0, out = 0;
  EXPECT_TRUE(doc->GetDictionaryLanguages(&in, &out));
  EXPECT_EQ(in, 0x0409u);
  EXPECT_EQ(out, 0x0407u);
  EXPECT_TRUE(doc->HasExthFlag2());
  EXPECT_TRUE(doc->HasExthFlag80());
  EXPECT_TRUE(doc->LacksExthFlag8());
  EXPECT_TRUE(doc->HasExtraFlag4());
  // Slot 0 is present, and slot 1 returns firstResource even with 0x0001 in its high half. Slots 2
  // and 4 are empty.
  EXPECT_TRUE(doc->HasSpecialRecord(0));
  EXPECT_EQ(doc->GetSpecialRecord(1), book.layout.firstResource);
  EXPECT_FALSE(doc->HasSpecialRecord(2));
  EXPECT_FALSE(doc->HasSpecialRecord(4));
  // Resource numbers start at 1: number 1 maps to firstResource and number 3, the last of three,
  // still resolves. Numbers 4 and 0 are out of range and fail.
  uint32_t resource = 1;
  EXPECT_TRUE(doc->ResolveResourceRecord(&resource));
  EXPECT_EQ(resource, book.layout.firstResource);
  resource = 3;
  EXPECT_TRUE(doc->ResolveResourceRecord(&resource));
  resource = 4;
  EXPECT_FALSE(doc->ResolveResourceRecord(&resource));
  resource = 0;
  EXPECT_FALSE(doc->ResolveResourceRecord(&resource));
  DocumentHeaderInfo info;
  EXPECT_TRUE(doc->GetHeaderInfo(&info));
  EXPECT_EQ(info.store, doc->Store());
  EXPECT_EQ(doc->GetBookType(), 2u);
  EXPECT_EQ(doc->GetBookId(), static_cast<int32_t>(spec.bookId));
  EXPECT_EQ(doc->GetFormatVersion(), 6u);
}

// The compression word is overwritten with 0x1234, which is not a known value. The parser must
// decide from record 1 between none and PalmDoc, and the decoded text must match either way.
TEST(BookCompressionWord, UnknownWordIsDecidedFromRecordOne) {
  for (auto compression : {testbuild::TextCompression::kNone, testbuild::TextCompression::kPalmDoc}) {
    SCOPED_TRACE(testbuild::TextCompressionName(compression));
    BookRecipe spec = SmallBook(4);
    spec.compression = compression;
    testbuild::BuiltBook book = testbuild::BuildBook(spec);
    PutU16BE(book.Record(0), 0, 0x1234);
    testbuild::OpenedBook opened = testbuild::OpenBookBytes(book.Bytes());
    ASSERT_EQ(opened.error, 0);
    EXPECT_EQ(opened.doc->Header().compression,
              compression == testbuild::TextCompression::kNone ? kCompressionNone : kCompressionPalmDoc);
    testbuild::TextWalk walk;
    ASSERT_TRUE(testbuild::ReadWholeText(opened.doc.get(), &walk));
    EXPECT_EQ(devtext::Utf16ToUtf8String(walk.text), testbuild::SampleText(5000, 3, 0));
  }
}

TEST(BookLibraryView, TitleAndSummaryWithoutOpeningADocument) {
  BookRecipe spec = SmallBook(6);
  spec.codePage = 65001;
  spec.fullName = testbuild::EncodeBookText("Über alles", 65001);
  spec.inputLanguage = 0x0407;
  spec.outputLanguage = 0x0409;
  testbuild::BuiltBook book = testbuild::BuildBook(spec);
  // The word at offset 40 is the same slot the earlier test reads as special record 1. The summary
  // reports it as mainIndexRecord 5.
  PutU32BE(book.Record(0), 40, 5);  // a main index record
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\lib.corv", book.Bytes()));
  int32_t error = 0;
  PalmDatabase* store = OpenRecordDatabase(u"\\lib.corv", 9, MakeFourCC("CORV"), MakeFourCC("BOOK"), &error);
  ASSERT_NE(store, nullptr);
  uint32_t type = 0;
  int32_t cp = 0;
  SharedWideString title;
  // PeekBookTitle and ReadBookHeaderSummary return false on success; the "not a book" block below
  // shows that they return true on failure.
  EXPECT_FALSE(PeekBookTitle(store, &type, &cp, &title));
  EXPECT_EQ(std::u16string(title.Chars(), title.length), u"Über alles");
  EXPECT_EQ(cp, 65001);
  BookHeaderSummary summary;
  EXPECT_FALSE(ReadBookHeaderSummary(store, &summary));
  // Input language 0x0407 and output language 0x0409 are packed into 0x0709.
  EXPECT_EQ(summary.languagePair, static_cast<uint16_t>((0x007 << 8) | 0x009));
  EXPECT_EQ(summary.mainIndexRecord, 5);
  EXPECT_EQ(summary.textLength, spec.text.size());
  EXPECT_EQ(std::u16string(summary.databaseName.Chars(), summary.databaseName.length), u"Test book");
  delete store;

  // Without a full name the title is the database name; without a main
  // index the language pair is 0xFFFF.
  spec.fullName.clear();
  // The book is rebuilt from the recipe, so the word written at offset 40 of the first built book
  // is absent. There is no main index here, and the language pair is 0xFFFF.
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\lib2.corv", testbuild::BuildBook(spec).Bytes()));
  store = OpenRecordDatabase(u"\\lib2.corv", 9, MakeFourCC("CORV"), MakeFourCC("BOOK"), &error);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(PeekBookTitle(store, &type, &cp, &title));
  EXPECT_EQ(std::u16string(title.Chars(), title.length), u"Test book");
  EXPECT_FALSE(ReadBookHeaderSummary(store, &summary));
  EXPECT_EQ(summary.languagePair, 0xFFFF);
  delete store;

  // Not a book: both fail.
  testbuild::PalmDatabaseBuilder other;
  // A database holding one 64-byte zero record opens as a store, but neither its title nor its
  // summary can be read.
  other.AddRecord(std::vector<uint8_t>(64, 0));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\other.pdb", other.Build()));
  store = OpenRecordDatabase(u"\\other.pdb", 9, MakeFourCC("CORV"), MakeFourCC("BOOK"), &error);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(PeekBookTitle(store, &type, &cp, &title));
  EXPECT_TRUE(ReadBookHeaderSummary(store, &summary));
  delete store;
}

}  // namespace

namespace {

// The summary the library read through the mapped container before, or
// none when the container or its record 0 refused the file.
bool MappedSummary(const char16_t* path, BookHeaderSummary* summary) {
  int32_t error = 0;
  // The result of ReadBookHeaderSummary is inverted, so true here means a summary was read. A
  // store that will not open also counts as false.
  PalmDatabase* store = OpenRecordDatabase(path, 41, 0, 0, &error);
  if (store == nullptr) return false;
  const bool failed = ReadBookHeaderSummary(store, summary);
  delete store;
  return !failed;
}

// Copies exactly length units, since the characters may not end in a zero.
std::u16string Text(const SharedWideString& s) { return std::u16string(s.Chars(), s.length); }

}  // namespace

// The library reads a book's header through one handle, without mapping the
// file: every file, sound or damaged, gives what the mapped container gave.
TEST(BookLibraryView, ReadingTheFileGivesWhatTheMappedContainerGives) {
  BookRecipe named = SmallBook(6);
  named.codePage = 65001;
  named.fullName = testbuild::EncodeBookText("Über alles & mehr", 65001);
  named.inputLanguage = 0x0407;
  named.outputLanguage = 0x0409;
  testbuild::BuiltBook dictionary = testbuild::BuildBook(named);
  PutU32BE(dictionary.Record(0), 40, 5);
  testbuild::PalmDocRecipe doc;
  const std::string docText = testbuild::SampleText(3000, 7, 0);
  doc.text.assign(docText.begin(), docText.end());
  doc.name = "A Palm Doc";
  testbuild::PalmDatabaseBuilder other;
  other.AddRecord(std::vector<uint8_t>(64, 0));
  // good is the sound book that the damaged files below are cut or patched from.
  const Bytes good = testbuild::BuildBook(SmallBook(6)).Bytes();

  std::vector<std::pair<const char*, Bytes>> files = {
      {"named dictionary", dictionary.Bytes()},
      {"plain book", good},
      {"palm doc", testbuild::BuildPalmDoc(doc).Bytes()},
      {"not a book", other.Build()},
      {"empty", {}},
      {"head cut short", Bytes(good.begin(), good.begin() + 50)},
      {"entries cut short", Bytes(good.begin(), good.begin() + 82)},
      {"records cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
  };
  // Books whose entry table or record 0 reach past the first 4 KB.
  BookRecipe manyRecords = SmallBook(6);
  // 256-byte records and 153600 characters make about 600 records. At 8 bytes an entry, about 4800
  // bytes of table run past the first 4096.
  manyRecords.recordSize = 256;
  manyRecords.text = testbuild::EncodeBookText(testbuild::SampleText(256 * 600, 5, 0), 1252);
  files.push_back({"entry table past the first read", testbuild::BuildBook(manyRecords).Bytes()});
  BookRecipe longName = SmallBook(6);
  // A 6000-byte full name makes record 0 itself longer than 4 KB.
  longName.fullName = testbuild::EncodeBookText(std::string(6000, 'n'), 1252);
  files.push_back({"record 0 past the first read", testbuild::BuildBook(longName).Bytes()});
  // The 16-bit record count at 76 is set to 0, and the file ends where the entry table would
  // begin.
  Bytes noRecords(good.begin(), good.begin() + 78);
  PutU16BE(noRecords, 76, 0);
  files.push_back({"no records", noRecords});
  Bytes beyond = good;
  // Entries are 8 bytes with the offset first, so 78 + 8 is record 1's offset.
  PutU32BE(beyond, 78 + 8, static_cast<uint32_t>(good.size() + 10));  // record 1 starts past the end
  files.push_back({"offset past the end", beyond});
  Bytes backwards = good;
  PutU32BE(backwards, 78 + 8, 10);  // record 1 before record 0
  files.push_back({"offsets going back", backwards});
  // The head keeps one entry (86 bytes) with its count set to 1. Record 0's offset is 86 + 2 = 88,
  // just past two pad bytes, and a freshly built record 0 follows.
  Bytes onlyRecord0(good.begin(), good.begin() + 78 + 8);
  PutU16BE(onlyRecord0, 76, 1);
  const Bytes record0 = testbuild::BuildBook(SmallBook(6)).Record(0);
  PutU32BE(onlyRecord0, 78, static_cast<uint32_t>(onlyRecord0.size() + 2));
  onlyRecord0.push_back(0);
  onlyRecord0.push_back(0);
  onlyRecord0.insert(onlyRecord0.end(), record0.begin(), record0.end());
  files.push_back({"one record", onlyRecord0});

  int index = 0;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // Files are named booka, bookb and so on in list order, so booka.pdb is the named dictionary
    // checked at the end.
    const std::u16string path = u"\\headers\\book" + std::u16string(1, static_cast<char16_t>(u'a' + index++)) + u".pdb";
    CreateDirectoryW(u"\\headers", nullptr);
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, bytes));
    BookHeaderSummary mapped;
    const bool mappedOk = MappedSummary(path.c_str(), &mapped);
    const uint64_t size = bytes.size();
    // Each file is read once with no size, so the reader finds the size itself, and once with the
    // real size given. ReadBookHeaderSummaryOfFile returns true on failure, hence the negation.
    for (const uint64_t* listed : {static_cast<const uint64_t*>(nullptr), &size}) {
      BookHeaderSummary read;
      const bool readOk = !ReadBookHeaderSummaryOfFile(path.c_str(), listed, &read);
      EXPECT_EQ(readOk, mappedOk) << (listed != nullptr ? "size given" : "size asked");
      // Fields are compared only when both sides read a summary; otherwise only their agreement on
      // failing counts.
      if (!readOk || !mappedOk) continue;
      EXPECT_EQ(read.bookType, mapped.bookType);
      EXPECT_EQ(read.codePage, mapped.codePage);
      EXPECT_EQ(read.languagePair, mapped.languagePair);
      EXPECT_EQ(read.textLength, mapped.textLength);
      EXPECT_EQ(read.language, mapped.language);
      EXPECT_EQ(read.mainIndexRecord, mapped.mainIndexRecord);
      EXPECT_EQ(Text(read.databaseName), Text(mapped.databaseName));
      EXPECT_EQ(Text(read.fullName), Text(mapped.fullName));
    }
  }
  // The expectations above are not all failures: the sound books read.
  BookHeaderSummary summary;
  // Checks that the named dictionary really reads its summary, so that matching failures alone
  // cannot pass the loop.
  ASSERT_FALSE(ReadBookHeaderSummaryOfFile(u"\\headers\\booka.pdb", nullptr, &summary));
  EXPECT_EQ(Text(summary.fullName), u"Über alles & mehr");
  EXPECT_EQ(summary.mainIndexRecord, 5);
  // A file that does not exist fails.
  EXPECT_TRUE(ReadBookHeaderSummaryOfFile(u"\\headers\\missing.pdb", nullptr, &summary));
}
