// The generated page writer: its header against a golden record written
// by hand, text records and their sizes, link fix-ups (also across a record
// end), templates encoded once against templates filled with texts, the
// UTF-8 trailing entry, the failures that close the page, and the
// escapers for values put into pages.
#include "elements/generated/generated_page_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "storage/books/book_header.h"
#include "storage/books/book_header_summary.h"
#include "storage/container/palm_database.h"
#include "tests/support/fake_view_application.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace generated_page_writer_test {

namespace {

constexpr char16_t kPath[] = u"\\page.qvg";

std::vector<uint8_t> Record(PalmDatabase* db, uint16_t index) {
  RecordBuffer* buffer = db->LockRecord(index, false);
  if (buffer == nullptr) return {};
  std::vector<uint8_t> out(buffer->GetData(), buffer->GetData() + buffer->GetSize());
  db->ReleaseRecord(buffer, false);
  return out;
}

std::vector<uint8_t> Utf16Be(const std::u16string& text) {
  std::vector<uint8_t> out;
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
  return out;
}

std::string TextOf(PalmDatabase* db) {
  std::string out;  // the low bytes of UTF-16 big-endian text
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    const std::vector<uint8_t> bytes = Record(db, r);
    for (size_t i = 1; i < bytes.size(); i += 2) out.push_back(static_cast<char>(bytes[i]));
  }
  return out;
}

void WriteAscii(GeneratedPageWriter* writer, const std::string& text) {
  std::u16string wide(text.begin(), text.end());
  writer->WriteWide(wide.data(), static_cast<uint32_t>(wide.size()));
}

void Put32(std::vector<uint8_t>* v, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*v)[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

SharedWideString W(const std::u16string& text) {
  SharedWideString out;
  if (!text.empty()) {
    EXPECT_TRUE(out.FromChars(text.data(), static_cast<uint32_t>(text.size())));
  }
  return out;
}

std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

TEST(GeneratedPageWriterTest, HeaderMatchesTheGoldenRecordAndReadsBackAsABook) {
  FakeViewEnvironment environment;
  GeneratedPageWriter writer(&environment);
  const std::vector<uint8_t> title = Utf16Be(u"Cart");
  ASSERT_FALSE(writer.Open(kPath, static_cast<uint32_t>(title.size()), kGeneratedUtf16));
  WriteAscii(&writer, "<html><body>hello</body></html>");
  ASSERT_FALSE(writer.Finish(774, kGeneratedUtf16, 0x00ABCDEF, title.data(), static_cast<uint32_t>(title.size())));
  std::unique_ptr<PalmDatabase> db(writer.Close());
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->GetRecordCount(), 2u);

  // The header as its table gives it, written by hand.
  std::vector<uint8_t> golden(224, 0);
  golden[1] = 1;                      // no compression
  Put32(&golden, 4, 62);              // bytes of text (31 characters)
  golden[9] = 1;                      // one text record
  golden[10] = 0x10;                  // 4096 bytes per record
  golden[16] = 'C', golden[17] = 'O', golden[18] = 'R', golden[19] = 'V';
  Put32(&golden, 20, 208);
  Put32(&golden, 24, 774);
  Put32(&golden, 28, 65002);
  Put32(&golden, 32, 0x00ABCDEF);
  Put32(&golden, 36, 4);
  for (int i = 0; i < 10; ++i) Put32(&golden, 40 + 4 * i, 0xFFFFFFFFu);
  Put32(&golden, 84, 224);
  Put32(&golden, 88, 8);
  Put32(&golden, 104, 1);
  Put32(&golden, 164, 0xFFFFFFFFu);
  Put32(&golden, 168, 0xFFFFFFFFu);
  Put32(&golden, 192, 0xFFFFFFFFu);
  Put32(&golden, 196, 1);
  golden.insert(golden.end(), title.begin(), title.end());
  const std::vector<uint8_t> header = Record(db.get(), 0);
  ASSERT_EQ(header.size(), golden.size());
  for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(header[i], golden[i]) << "byte " << i;
  EXPECT_EQ(TextOf(db.get()), "<html><body>hello</body></html>");

  // The book header parser reads it as a book of that type and title.
  uint32_t bookType = 0;
  int32_t codePage = 0;
  SharedWideString name;
  EXPECT_FALSE(PeekBookTitle(db.get(), &bookType, &codePage, &name));
  EXPECT_EQ(bookType, 774u);
  EXPECT_EQ(codePage, 65002);
  EXPECT_EQ(S(name), u"Cart");
}

TEST(GeneratedPageWriterTest, TextRecordsHoldFourKilobytesAndNoEmptyLastRecordIsCounted) {
  struct Case {
    uint32_t characters;
    uint16_t recordsRightAfterWriting;  // header included
    std::vector<uint32_t> sizes;        // of the text records after Finish
  };
  const Case cases[] = {
      {10, 2, {20}},
      {2048, 3, {4096}},  // the next record is there at once; Finish drops it empty
      {2049, 3, {4096, 2}},
      {4096, 4, {4096, 4096}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    GeneratedPageWriter writer(nullptr);
    ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
    WriteAscii(&writer, std::string(c.characters, 'x'));
    EXPECT_EQ(writer.Position(), static_cast<int32_t>(2 * c.characters));
    ASSERT_FALSE(writer.Finish(775, kGeneratedUtf16, 1, nullptr, 0));
    std::unique_ptr<PalmDatabase> db(writer.Close());
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->GetRecordCount(), c.sizes.size() + 1);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      uint32_t size = 0;
      EXPECT_TRUE(db->GetRecordSize(static_cast<uint16_t>(i + 1), &size));
      EXPECT_EQ(size, c.sizes[i]);
    }
    const std::vector<uint8_t> header = Record(db.get(), 0);
    EXPECT_EQ(header[9], c.sizes.size());
    EXPECT_EQ(header[7] | header[6] << 8 | header[5] << 16, 2 * c.characters);
    EXPECT_EQ(header[84], 0xFF);  // no title
  }
}

TEST(GeneratedPageWriterTest, RecordTwoIsAppendedAsSoonAsRecordOneIsFull) {
  GeneratedPageWriter writer(nullptr);
  ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
  WriteAscii(&writer, std::string(2048, 'x'));
  EXPECT_EQ(writer.TextRecordCount(), 1u);
  std::unique_ptr<PalmDatabase> db(writer.Close());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->GetRecordCount(), 3u);
}

// Positions count bytes, as the book reader counts them: the anchor of a
// UTF-16 character c is at 2c.
TEST(GeneratedPageWriterTest, LinksArePatchedToTheirAnchorsPositionAlsoAcrossARecordEnd) {
  struct Case {
    uint32_t before;  // characters before the link template
    uint32_t anchor;  // the character where the anchor lies
  };
  // 2035 + len("<a filepos=\"") (12) puts the eight digits at 2047..2054: across the end.
  // Character 617 is position 1234: "00001234".
  const Case cases[] = {{0, 617}, {2035, 4000}, {5, 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    GeneratedPageWriter writer(nullptr);
    ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
    WriteAscii(&writer, std::string(c.before, '.'));
    const std::u16string link = u"<a filepos=\"###HREF###\">go</a>";
    const PlaceholderValue key = PlaceholderValue::Number(7);
    writer.FillPlaceholders(link.data(), static_cast<uint32_t>(link.size()), &key, 1);
    WriteAscii(&writer, std::string(c.anchor - static_cast<uint32_t>(writer.Position()) / 2, '.'));
    writer.SetAnchor(7);
    WriteAscii(&writer, "end");
    ASSERT_FALSE(writer.Finish(775, kGeneratedUtf16, 1, nullptr, 0));
    std::unique_ptr<PalmDatabase> db(writer.Close());
    const std::string text = TextOf(db.get());
    char expected[9];
    snprintf(expected, sizeof(expected), "%08u", 2 * c.anchor);
    EXPECT_EQ(text.substr(c.before + 12, 8), expected);
    EXPECT_EQ(text.substr(c.anchor, 3), "end");
  }
}

// Many links before their anchors, over several text records: each is
// patched in its own record with its own anchor's position (the patches go
// from link to link, keeping a record between them).
TEST(GeneratedPageWriterTest, ManyLinksOverSeveralRecordsEachPointToTheirAnchor) {
  constexpr int kLinks = 400;  // 30 characters a link: about six records of links
  GeneratedPageWriter writer(nullptr);
  ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
  const std::u16string link = u"<a filepos=\"###HREF###\">g</a>";
  std::vector<uint32_t> linkAt(kLinks), anchorAt(kLinks);
  for (int k = 0; k < kLinks; ++k) {
    linkAt[k] = static_cast<uint32_t>(writer.Position()) / 2;
    const PlaceholderValue key = PlaceholderValue::Number(k);
    writer.FillPlaceholders(link.data(), static_cast<uint32_t>(link.size()), &key, 1);
  }
  for (int k = 0; k < kLinks; ++k) {
    WriteAscii(&writer, std::string(static_cast<size_t>(k % 7), '.'));
    anchorAt[k] = static_cast<uint32_t>(writer.Position()) / 2;
    writer.SetAnchor(k);
    WriteAscii(&writer, "#");
  }
  ASSERT_FALSE(writer.Finish(775, kGeneratedUtf16, 1, nullptr, 0));
  std::unique_ptr<PalmDatabase> db(writer.Close());
  const std::string text = TextOf(db.get());
  for (int k = 0; k < kLinks; ++k) {
    char expected[9];
    snprintf(expected, sizeof(expected), "%08u", 2 * anchorAt[k]);
    ASSERT_EQ(text.substr(linkAt[k] + 12, 8), expected) << "link " << k;
  }
}

TEST(GeneratedPageWriterTest, PlaceholdersTakeTheValuesInOrder) {
  GeneratedPageWriter writer(nullptr);
  ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
  const std::u16string tmpl = u"<b>###a###</b>-###b###-###c###|## #";
  const PlaceholderValue values[] = {PlaceholderValue::Number(42), PlaceholderValue::Text(u"txt", 3),
                                     PlaceholderValue::Number(-1)};
  writer.FillPlaceholders(tmpl.data(), static_cast<uint32_t>(tmpl.size()), values, 3);
  ASSERT_FALSE(writer.Finish(774, kGeneratedUtf16, 1, nullptr, 0));
  std::unique_ptr<PalmDatabase> db(writer.Close());
  EXPECT_EQ(TextOf(db.get()), "<b>42</b>-txt-|## #");
}

// A template encoded once and filled with encoded labels writes what the
// same template filled with texts writes: in both code pages, inside a
// record and across a record's end (where the pieces go one by one), with
// a link whose field must still be patched.
TEST(GeneratedPageWriterTest, EncodedTemplatesWriteWhatTextTemplatesWrite) {
  const std::u16string tmpl = u"<a filepos=\"###HREF###\">###n###: ###a### \u00e9 ###b###</a>";
  const std::u16string word = u"caf\u00e9 \U0001F600 \u20ac";
  // Where the fill lands: well inside a record, just before its end or
  // across it, after a UTF-8 character the record's end cut; its label
  // short or long (longer than a copy block, or than a fill made aside),
  // in bytes the fill may read past or not.
  struct Case {
    int32_t codePage;
    uint32_t before;  // characters written first
    bool cut;         // then an "\u00e9"
    uint32_t repeat;  // copies of the word in the label
    bool padded;
  };
  const Case cases[] = {
      {kGeneratedUtf16, 10, false, 1, true},    {kGeneratedUtf16, 2030, false, 1, true},
      {kGeneratedUtf16, 2000, false, 1, false}, {kGeneratedUtf16, 10, false, 12, true},
      {kGeneratedUtf16, 1900, false, 12, true}, {kGeneratedUtf16, 1500, false, 80, true},
      {kGeneratedUtf8, 10, false, 1, true},     {kGeneratedUtf8, 4080, false, 1, true},
      {kGeneratedUtf8, 4095, true, 1, true},    {kGeneratedUtf8, 4000, false, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", " << c.before << " characters before"
                                    << (c.cut ? " and a cut one" : "") << ", the word " << c.repeat << " times"
                                    << (c.padded ? "" : ", not padded"));
    std::u16string label;
    for (uint32_t i = 0; i < c.repeat; ++i) label += word;
    std::vector<std::vector<uint8_t>> pages[2];
    for (int encoded = 0; encoded < 2; ++encoded) {
      GeneratedPageWriter writer(nullptr);
      ASSERT_FALSE(writer.Open(kPath, 0, c.codePage));
      WriteAscii(&writer, std::string(c.before, 'x'));
      if (c.cut) writer.WriteWide(u"\u00e9", 1);
      if (encoded == 0) {
        const PlaceholderValue values[] = {PlaceholderValue::Number(4), PlaceholderValue::Number(-17),
                                           PlaceholderValue::Text(label.data(), static_cast<uint32_t>(label.size())),
                                           PlaceholderValue::Text(u"", 0)};
        writer.FillPlaceholders(tmpl.data(), static_cast<uint32_t>(tmpl.size()), values, 4);
      } else {
        PageTemplate parsed;
        parsed.Parse(tmpl.data(), static_cast<uint32_t>(tmpl.size()));
        EncodedTemplate page;
        EncodedText a, b;
        ASSERT_TRUE(writer.EncodeTemplate(parsed, &page));
        ASSERT_TRUE(writer.Encode(label.data(), static_cast<uint32_t>(label.size()), &a));
        ASSERT_TRUE(writer.Encode(u"", 0, &b));
        // Unpadded: the label's exact bytes, nothing readable after them.
        std::vector<uint8_t> exact(a.Bytes(), a.Bytes() + a.Length());
        const PlaceholderValue values[] = {
            PlaceholderValue::Number(4), PlaceholderValue::Number(-17),
            c.padded ? PlaceholderValue::Encoded(a)
                     : PlaceholderValue::Encoded(exact.data(), static_cast<uint32_t>(exact.size())),
            PlaceholderValue::Encoded(b)};
        writer.FillTemplate(page, values, 4);
      }
      WriteAscii(&writer, "<p>");
      writer.SetAnchor(4);
      ASSERT_FALSE(writer.Finish(775, c.codePage, 1, nullptr, 0));
      std::unique_ptr<PalmDatabase> db(writer.Close());
      for (uint16_t r = 1; r < db->GetRecordCount(); ++r) pages[encoded].push_back(Record(db.get(), r));
    }
    EXPECT_EQ(pages[1], pages[0]);
    std::string text;  // the records' bytes, a UTF-8 trailing entry aside
    for (const std::vector<uint8_t>& record : pages[0]) text.append(record.begin(), record.end());
    const std::string value = c.codePage == kGeneratedUtf8 ? "-17: caf\xC3\xA9 \xF0\x9F\x98\x80"
                                                           : std::string("\0-\0" "1\0" "7", 6);
    EXPECT_NE(text.find(value), std::string::npos);
  }
}

// A link whose target is known when it is written gets the field a patch
// would give it: through an encoded template inside a record, near its end
// (the fill made aside) and across it with a long label (piece by piece),
// through a text template, in both code pages. A target past what a field
// holds fails the page.
TEST(GeneratedPageWriterTest, LinksToKnownTargetsWriteWhatPatchedLinksWrite) {
  const std::u16string tmpl = u"<a filepos=\"###HREF###\">###a###</a>";
  struct Case {
    int32_t codePage;
    uint32_t before;  // characters written first
    uint32_t repeat;  // copies of "word " in the label
    bool encoded;     // an encoded template, else a text one
  };
  const Case cases[] = {
      {kGeneratedUtf16, 10, 1, true},    {kGeneratedUtf16, 2030, 1, true}, {kGeneratedUtf16, 1500, 200, true},
      {kGeneratedUtf16, 2040, 1, false}, {kGeneratedUtf8, 4090, 1, true},  {kGeneratedUtf8, 3000, 300, true},
      {kGeneratedUtf8, 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", " << c.before << " before, label x"
                                    << c.repeat << (c.encoded ? ", encoded" : ", text"));
    std::u16string label;
    for (uint32_t i = 0; i < c.repeat; ++i) label += u"word ";
    std::vector<std::vector<uint8_t>> pages[2];
    int32_t anchor = -1;  // the patched page's, given to the other as its target
    for (int known = 0; known < 2; ++known) {
      GeneratedPageWriter writer(nullptr);
      ASSERT_FALSE(writer.Open(kPath, 0, c.codePage));
      WriteAscii(&writer, std::string(c.before, 'x'));
      const PlaceholderValue link = known ? PlaceholderValue::Target(anchor) : PlaceholderValue::Number(3);
      PageTemplate parsed;
      parsed.Parse(tmpl.data(), static_cast<uint32_t>(tmpl.size()));
      EncodedTemplate page;
      EncodedText a;
      ASSERT_TRUE(writer.EncodeTemplate(parsed, &page));
      ASSERT_TRUE(writer.Encode(label.data(), static_cast<uint32_t>(label.size()), &a));
      if (c.encoded) {
        const PlaceholderValue values[] = {link, PlaceholderValue::Encoded(a)};
        writer.FillTemplate(page, values, 2);
      } else {
        const PlaceholderValue values[] = {link, PlaceholderValue::Text(label.data(), static_cast<uint32_t>(label.size()))};
        writer.FillTemplate(parsed, values, 2);
      }
      WriteAscii(&writer, "<p>");
      if (!known) {
        anchor = writer.Position();
        writer.SetAnchor(3);
      }
      WriteAscii(&writer, "end");
      ASSERT_FALSE(writer.Finish(775, c.codePage, 1, nullptr, 0));
      std::unique_ptr<PalmDatabase> db(writer.Close());
      for (uint16_t r = 1; r < db->GetRecordCount(); ++r) pages[known].push_back(Record(db.get(), r));
    }
    EXPECT_EQ(pages[1], pages[0]);
  }
  for (const bool encoded : {true, false}) {
    SCOPED_TRACE(encoded ? "encoded" : "text");
    GeneratedPageWriter writer(nullptr);
    ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
    PageTemplate parsed;
    parsed.Parse(tmpl.data(), static_cast<uint32_t>(tmpl.size()));
    EncodedTemplate page;
    ASSERT_TRUE(writer.EncodeTemplate(parsed, &page));
    const PlaceholderValue values[] = {PlaceholderValue::Target(kMaxLinkTarget + 1), PlaceholderValue::Text(u"a", 1)};
    const PlaceholderValue bytes[] = {values[0], PlaceholderValue::Encoded(nullptr, 0)};
    if (encoded) {
      writer.FillTemplate(page, bytes, 2);
    } else {
      writer.FillTemplate(parsed, values, 2);
    }
    EXPECT_TRUE(writer.Failed());
    EXPECT_TRUE(writer.Finish(775, kGeneratedUtf16, 1, nullptr, 0));
  }
}

// Bytes below 0x80 encode as the same characters given as text do. A byte
// of 0x80 or above, or, for markup, one that markup escapes, makes a text
// not ASCII wherever it lies: in a group of sixteen, in the last group
// (which overlaps the one before), in a text shorter than a group.
TEST(GeneratedPageWriterTest, AsciiBytesEncodeAsTheirCharacters) {
  std::string ascii;
  std::u16string units;
  for (int b = 0; b < 0x80; ++b) {
    ascii.push_back(static_cast<char>(b));
    units.push_back(static_cast<char16_t>(b));
  }
  for (const int32_t codePage : {kGeneratedUtf16, kGeneratedUtf8}) {
    SCOPED_TRACE(codePage);
    GeneratedPageWriter writer(nullptr);
    ASSERT_FALSE(writer.Open(kPath, 0, codePage));
    // Lengths around the compiler's vector widths.
    for (const uint32_t n : {0u, 1u, 15u, 16u, 17u, 33u, 128u}) {
      std::vector<uint8_t> fromBytes(writer.EncodedRoom(n)), fromText(writer.EncodedRoom(n));
      const uint32_t a = writer.EncodeAsciiInto(reinterpret_cast<const uint8_t*>(ascii.data()) + (128 - n), n,
                                                fromBytes.data(), false);
      const uint32_t b = writer.EncodeInto(units.data() + (128 - n), n, fromText.data());
      ASSERT_EQ(a, b) << n;
      EXPECT_EQ(fromBytes, fromText) << n;
    }
    for (const uint32_t n : {1u, 7u, 15u, 16u, 17u, 31u, 40u}) {
      for (const uint32_t at : {0u, n / 2, n - 1}) {
        for (const uint8_t odd : {uint8_t{0x80}, uint8_t{0xE9}, uint8_t{0xFF}, uint8_t{'&'}, uint8_t{'<'}, uint8_t{'>'}}) {
          SCOPED_TRACE(testing::Message() << n << " bytes, " << static_cast<int>(odd) << " at " << at);
          std::vector<uint8_t> text(n, 'a');
          text[at] = odd;
          std::vector<uint8_t> out(writer.EncodedRoom(n));
          const bool escaped = odd < 0x80;
          EXPECT_EQ(writer.EncodeAsciiInto(text.data(), n, out.data(), true), GeneratedPageWriter::kNotAscii);
          EXPECT_EQ(writer.EncodeAsciiInto(text.data(), n, out.data(), false) == GeneratedPageWriter::kNotAscii,
                    !escaped);
        }
      }
    }
  }
}

// Pieces written as one run give the records their bytes give written one
// after the other: well inside a record (copied in blocks that spill past
// each piece), ending just short of the record's end or across it (piece
// by piece), after a UTF-8 character the record's end cut; pieces shorter
// than a copy block and longer than one, two and four of them. A run of
// known length written by its caller has room exactly where a run is
// copied in blocks, and writes the same.
TEST(GeneratedPageWriterTest, PiecesWriteWhatTheirBytesWrite) {
  const uint32_t lengths[] = {5, 64, 65, 130, 256, 300, 0, 1};
  std::vector<std::vector<uint8_t>> bytes;  // each followed by kEncodedSlack readable bytes
  std::vector<PagePiece> pieces;
  uint32_t total = 0;
  for (const uint32_t n : lengths) {
    std::vector<uint8_t> piece(n + kEncodedSlack, '#');
    for (uint32_t i = 0; i < n; ++i) piece[i] = static_cast<uint8_t>('a' + (n + i) % 26);
    bytes.push_back(piece);
    total += n;
  }
  for (const std::vector<uint8_t>& piece : bytes) {
    pieces.push_back(PagePiece{piece.data(), static_cast<uint32_t>(piece.size() - kEncodedSlack)});
  }
  struct Case {
    int32_t codePage;
    uint32_t before;  // bytes of text written first
    bool cut;         // then an "\u00e9"
  };
  const Case cases[] = {
      {kGeneratedUtf16, 20, false},
      {kGeneratedUtf16, kGeneratedRecordBytes - kEncodedSlack - total, false},  // ends at the last byte it may
      {kGeneratedUtf16, kGeneratedRecordBytes - kEncodedSlack - total + 2, false},
      {kGeneratedUtf16, kGeneratedRecordBytes - total, false},  // fills the record exactly
      {kGeneratedUtf16, kGeneratedRecordBytes - 400, false},
      {kGeneratedUtf8, 3000, false},
      {kGeneratedUtf8, kGeneratedRecordBytes - 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", " << c.before << " bytes before"
                                    << (c.cut ? " and a cut character" : ""));
    std::vector<std::vector<uint8_t>> pages[3];
    for (int asRun = 0; asRun < 3; ++asRun) {
      GeneratedPageWriter writer(nullptr);
      ASSERT_FALSE(writer.Open(kPath, 0, c.codePage));
      const std::vector<uint8_t> before(c.before, 'x');
      writer.WriteText(before.data(), c.before);
      if (c.cut) writer.WriteWide(u"\u00e9", 1);
      if (asRun == 2) {
        uint8_t* out = writer.RunRoom(total);
        const uint32_t at = static_cast<uint32_t>(writer.Position()) % kGeneratedRecordBytes;
        const bool inBlocks = at + total + kEncodedSlack <= kGeneratedRecordBytes;
        EXPECT_EQ(out != nullptr, inBlocks);
        if (out != nullptr) {
          for (const PagePiece& piece : pieces) out = AppendPagePiece(out, piece);
          writer.EndRun(total);
        } else {
          writer.WritePieces(pieces.data(), static_cast<uint32_t>(pieces.size()));
        }
      } else if (asRun == 1) {
        writer.WritePieces(pieces.data(), static_cast<uint32_t>(pieces.size()));
      } else {
        for (const PagePiece& piece : pieces) writer.WriteText(piece.bytes, piece.length);
      }
      WriteAscii(&writer, "end");
      ASSERT_FALSE(writer.Finish(775, c.codePage, 1, nullptr, 0));
      std::unique_ptr<PalmDatabase> db(writer.Close());
      for (uint16_t r = 1; r < db->GetRecordCount(); ++r) pages[asRun].push_back(Record(db.get(), r));
    }
    EXPECT_EQ(pages[1], pages[0]);
    EXPECT_EQ(pages[2], pages[0]);
  }
}

TEST(GeneratedPageWriterTest, FailuresCloseThePage) {
  struct Case {
    const char* name;
    void (*write)(GeneratedPageWriter*);
  };
  const Case cases[] = {
      {"a value left over",
       [](GeneratedPageWriter* w) {
         const std::u16string t = u"###one###";
         const PlaceholderValue v[] = {PlaceholderValue::Number(1), PlaceholderValue::Number(2)};
         w->FillPlaceholders(t.data(), static_cast<uint32_t>(t.size()), v, 2);
       }},
      {"a placeholder without a value",
       [](GeneratedPageWriter* w) {
         const std::u16string t = u"###one### ###two###";
         const PlaceholderValue v = PlaceholderValue::Number(1);
         w->FillPlaceholders(t.data(), static_cast<uint32_t>(t.size()), &v, 1);
       }},
      {"a repeated anchor",
       [](GeneratedPageWriter* w) {
         w->SetAnchor(3);
         WriteAscii(w, "x");
         w->SetAnchor(3);
       }},
      {"a link whose anchor never comes",
       [](GeneratedPageWriter* w) {
         const std::u16string t = u"###HREF###";
         const PlaceholderValue v = PlaceholderValue::Number(9);
         w->FillPlaceholders(t.data(), static_cast<uint32_t>(t.size()), &v, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratedPageWriter writer(nullptr);
    ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf16));
    c.write(&writer);
    WriteAscii(&writer, "more");
    EXPECT_TRUE(writer.Finish(774, kGeneratedUtf16, 1, nullptr, 0));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.Close(), nullptr);
  }
}

TEST(GeneratedPageWriterTest, Utf8CharacterCutByTheRecordEndGetsATrailingEntry) {
  GeneratedPageWriter writer(nullptr);
  ASSERT_FALSE(writer.Open(kPath, 0, kGeneratedUtf8));
  WriteAscii(&writer, std::string(4094, 'a'));
  const std::u16string euro = u"\u20ACz";  // three bytes: E2 82 AC
  writer.WriteWide(euro.data(), 2);
  EXPECT_EQ(writer.Position(), 4098);
  ASSERT_FALSE(writer.Finish(775, kGeneratedUtf8, 1, nullptr, 0));
  std::unique_ptr<PalmDatabase> db(writer.Close());
  ASSERT_EQ(db->GetRecordCount(), 3u);
  const std::vector<uint8_t> first = Record(db.get(), 1);
  ASSERT_EQ(first.size(), 4096u + 1 + 1);
  EXPECT_EQ(first[4094], 0xE2);
  EXPECT_EQ(first[4095], 0x82);
  EXPECT_EQ(first[4096], 0xAC);
  EXPECT_EQ(first[4097], 1);
  const std::vector<uint8_t> second = Record(db.get(), 2);
  EXPECT_EQ(second, (std::vector<uint8_t>{0xAC, 'z'}));
  const std::vector<uint8_t> header = Record(db.get(), 0);
  EXPECT_EQ(header[10] << 8 | header[11], 4096);
}

TEST(PageTextEscapeTest, ScriptStringsAndMarkup) {
  struct Case {
    std::u16string text;
    std::u16string script;
    std::u16string scriptPercent;
    std::u16string markup;
  };
  const Case cases[] = {
      {u"Plain list 7", u"Plain list 7", u"Plain list 7", u"Plain list 7"},
      {u"it's \"x\" \\ 5%", u"it\\'s \\&quot;x\\&quot; \\\\ 5%", u"it\\'s \\&quot;x\\&quot; \\\\ 5%25",
       u"it's \"x\" \\ 5%"},
      {u"x<y & z>", u"x<y & z>", u"x<y & z>", u"x&lt;y &amp; z&gt;"},
      {u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    SharedWideString out;
    ASSERT_TRUE(EscapeScriptString(W(c.text), false, &out));
    EXPECT_EQ(S(out), c.script);
    ASSERT_TRUE(EscapeScriptString(W(c.text), true, &out));
    EXPECT_EQ(S(out), c.scriptPercent);
    ASSERT_TRUE(EscapeMarkupText(W(c.text), &out));
    EXPECT_EQ(S(out), c.markup);
  }
}

}  // namespace

}  // namespace generated_page_writer_test
