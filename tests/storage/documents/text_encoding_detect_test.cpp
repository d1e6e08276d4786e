// The encoding of a text without a byte-order mark: the META charset of an
// HTML file's start (both forms, comments skipped, unknown names ignored),
// the UTF-8 check (overlong forms, surrogates, cut sequences), and the
// plain-text document choosing by them while a mark still wins.
#include "storage/documents/text_encoding_detect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/file_mode.h"
#include "foundation/files/file_stream.h"
#include "storage/documents/plain_text_document.h"
#include "tests/support/palm_database_builder.h"

namespace {

int32_t Declared(const std::string& html) {
  return DeclaredMarkupCodePage(reinterpret_cast<const uint8_t*>(html.data()), static_cast<uint32_t>(html.size()));
}

bool IsUtf8(const std::string& text, bool cutShort = false) {
  Utf8Validator validator;
  validator.Feed(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
  return validator.LooksLikeUtf8(cutShort);
}

TEST(TextEncodingDetect, TheMetaCharsetOfAnHtmlStart) {
  struct Case {
    const char* html;
    int32_t codePage;
  };
  const Case cases[] = {
      {"<html><head><meta charset=\"utf-8\"></head>", 65001},
      {"<META CHARSET=UTF-8>", 65001},
      {"<meta charset = 'utf8' />", 65001},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", 65001},
      {"<meta content='text/html;charset=ISO-8859-1' http-equiv='content-type'>", 1252},
      {"<meta charset=\"windows-1252\">", 1252},
      {"<meta charset=\"Shift_JIS\">", 932},
      {"<meta charset=\"big5\">", 950},
      {"<meta charset=\"utf-16\">", 65001},  // an ASCII-readable start is no UTF-16
      {"<meta charset=\"koi8-r\">", 0},      // not a page the device converts
      {"<meta charset=\"\">", 0},
      {"<meta name=\"charset-note\" content=\"x\"><meta charset=\"utf-8\">", 65001},
      {"<!-- <meta charset=\"big5\"> --><meta charset=\"utf-8\">", 65001},
      {"<!-- <meta charset=\"big5\">", 0},  // a comment to the end
      {"<metadata charset=\"utf-8\">", 0},
      {"<p>charset=utf-8</p>", 0},
      {"<meta charset=\"utf-8", 65001},  // cut by the end of the scan
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(Declared(c.html), c.codePage);
  }
  // Only the start of the file is searched.
  EXPECT_EQ(Declared(std::string(kCharsetDeclarationScanBytes, ' ') + "<meta charset=\"utf-8\">"), 0);
}

TEST(TextEncodingDetect, WellFormedUtf8WithAByteAbove127) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"accented letters", "Caf\xC3\xA9, na\xC3\xAFve, Z\xC3\xBCrich", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"ASCII only", "Cafe", false},
      {"code page 1252", "Caf\xE9, na\xEFve", false},
      {"stray continuation", "a\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5", "\xF5\x80\x80\x80", false},
      {"cut at the end", "Caf\xC3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUtf8(c.text), c.utf8);
  }
  // A sequence cut where the check stopped reading still counts.
  EXPECT_TRUE(IsUtf8("Caf\xC3", true));
  // Fed in pieces that split a character.
  Utf8Validator pieces;
  EXPECT_TRUE(pieces.Feed(reinterpret_cast<const uint8_t*>("Z\xC3"), 2));
  EXPECT_TRUE(pieces.Feed(reinterpret_cast<const uint8_t*>("\xBC"), 1));
  EXPECT_TRUE(pieces.LooksLikeUtf8(false));
}

TEST(TextEncodingDetect, ThePlainTextDocumentChoosesByTheText) {
  using Guess = PlainTextDocument::EncodingGuess;
  struct Case {
    const char* name;
    std::string bytes;
    Guess guess;
    int32_t fileCp;
  };
  const std::string utf8 = "Caf\xC3\xA9, na\xC3\xAFve, Z\xC3\xBCrich";
  const Case cases[] = {
      {"UTF-8 text", utf8, PlainTextDocument::kGuessText, 65001},
      {"UTF-8 text, no guessing", utf8, PlainTextDocument::kGuessNone, 1252},
      {"code page text", "Caf\xE9", PlainTextDocument::kGuessText, 1252},
      {"ASCII", "Cafe", PlainTextDocument::kGuessText, 1252},
      {"the mark wins", std::string("\xFF\xFE" "C\0a\0", 6), PlainTextDocument::kGuessMarkup, 65002},
      {"declared UTF-8", "<meta charset=utf-8><p>Cafe", PlainTextDocument::kGuessMarkup, 65001},
      {"UTF-8 bytes under a declared 1252", "<meta charset=windows-1252>" + utf8, PlainTextDocument::kGuessMarkup,
       65001},
      {"declared 1252 over its own letters", "<meta charset=windows-1252>Caf\xE9", PlainTextDocument::kGuessMarkup,
       1252},
      {"declared Shift_JIS over ASCII", "<meta charset=shift_jis><p>Cafe", PlainTextDocument::kGuessMarkup, 932},
      {"a declaration in plain text counts for nothing",
       "<meta charset=big5>" + utf8, PlainTextDocument::kGuessText, 65001},
      {"an HTML file without a declaration", "<p>" + utf8, PlainTextDocument::kGuessMarkup, 65001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char16_t* path = u"\\Guess.txt";
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())));
    FileStream* stream =
        FileStream::CreateAndOpen(path, kFileModeRead | kFileModeOpenExisting | kFileModeShareRead, 0);
    ASSERT_NE(stream, nullptr);
    RefPtr<PlainTextDocument> doc;
    doc.Adopt(new PlainTextDocument());
    doc->Open(stream, path, 1252, 65002, true, 0, -1, c.guess);
    EXPECT_EQ(doc->FileCodePage(), c.fileCp);
    if (c.fileCp == 65001 && c.guess != PlainTextDocument::kGuessNone && c.bytes == utf8) {
      TextBlock block;
      ASSERT_TRUE(doc->ReadBlock(0, &block, 0, false));
      EXPECT_EQ(std::u16string(block.Units(), block.length), u"Caf\u00E9, na\u00EFve, Z\u00FCrich");
      doc->ReleaseBlock(block.blockId);
    }
  }
}

// A text longer than what is checked is judged by its start; one whose
// first megabyte is ASCII and whose later bytes are not UTF-8 keeps the
// code page only when the bad bytes fall inside the checked part.
TEST(TextEncodingDetect, ALongTextIsJudgedByItsStart) {
  std::string text(PlainTextDocument::kUtf8CheckBytes - 1, 'a');
  text += "\xC3\xA9";  // cut by the end of the check
  text += std::string(100, 'b') + "\xE9";
  const char16_t* path = u"\\Long.txt";
  ASSERT_TRUE(testbuild::WriteDeviceFile(path, std::vector<uint8_t>(text.begin(), text.end())));
  FileStream* stream = FileStream::CreateAndOpen(path, kFileModeRead | kFileModeOpenExisting | kFileModeShareRead, 0);
  ASSERT_NE(stream, nullptr);
  RefPtr<PlainTextDocument> doc;
  doc.Adopt(new PlainTextDocument());
  doc->Open(stream, path, 1252, 65002, true, 0, -1, PlainTextDocument::kGuessText);
  EXPECT_EQ(doc->FileCodePage(), 65001);
}

// A first megabyte of plain ASCII decides nothing: the first bytes above
// 127 after it do, as UTF-8 or as the code page's letters.
TEST(TextEncodingDetect, AnAsciiStartLeavesTheChoiceToTheFirstAccent) {
  const std::string start(PlainTextDocument::kUtf8CheckBytes + 100, 'a');
  const struct {
    const char* name;
    std::string accent;
    int32_t fileCp;
  } cases[] = {{"UTF-8", "\xC3\xA9t\xC3\xA9", 65001}, {"code page", "\xE9t\xE9", 1252}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = start + c.accent + std::string(100, 'b');
    const char16_t* path = u"\\Late.txt";
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, std::vector<uint8_t>(text.begin(), text.end())));
    FileStream* stream =
        FileStream::CreateAndOpen(path, kFileModeRead | kFileModeOpenExisting | kFileModeShareRead, 0);
    ASSERT_NE(stream, nullptr);
    RefPtr<PlainTextDocument> doc;
    doc.Adopt(new PlainTextDocument());
    doc->Open(stream, path, 1252, 65002, true, 0, -1, PlainTextDocument::kGuessText);
    EXPECT_EQ(doc->FileCodePage(), c.fileCp);
  }
}

}  // namespace

namespace {

bool IsMostlyUtf8(const std::string& text) {
  Utf8Validator validator;
  validator.Feed(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
  return validator.MostlyUtf8(false);
}

// The text of a plain-text document read block by block, as the tokenizer
// steps through it.
std::u16string WholeText(PlainTextDocument* doc) {
  std::u16string text;
  for (uint32_t position = 0; position < doc->GetTextLength();) {
    TextBlock block;
    if (!doc->ReadBlock(position, &block, 0, false)) break;
    text.append(block.Units(), block.length);
    position = block.start + block.sourceLength;
    doc->ReleaseBlock(block.blockId);
  }
  return text;
}

}  // namespace

// UTF-8 with a few code-page bytes mixed in (a Latin-1 word pasted into a
// UTF-8 file) is UTF-8; text in a code page stays so even where two of its
// letters happen to form a sequence.
TEST(TextEncodingDetect, Utf8WithCodePageBytesMixedIn) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
  };
  const std::string latin1 = "Un texte fran\xE7" "ais: \xE9t\xE9, o\xF9, \xE7" "a, No\xEBl. ";
  const Case cases[] = {
      {"UTF-8 throughout", "Caf\xC3\xA9 na\xC3\xAFve", true},
      {"a Latin-1 word in UTF-8", "Caf\xC3\xA9 na\xC3\xAFve Z\xFCrich \xE2\x82\xAC", true},
      {"1252 quotes around UTF-8", "\x93" "Caf\xC3\xA9 na\xC3\xAFve\x94", true},
      {"1252 text", latin1, false},
      {"1252 text with a chance sequence", latin1 + latin1 + "\xC2\xBB", false},
      {"ASCII", "Cafe", false},
      {"as many stray bytes as sequences", "\xE9\xC3\xA9", true},
      {"more stray bytes than sequences", "\xE9\xE8\xC3\xA9", false},
      {"1252 quotes outnumbering the UTF-8", "\x93yes\x94 \x93no\x94 \xE2\x80\x94 \x93maybe\x94", true},
      {"1252 quotes and letters", "\x93" "caf\xE9\x94 \x93" "d\xE9j\xE0\x94 \xC3\xA9", false},
      {"a sequence cut by the end", "caf\xC3\xA9 \xE2\x82", true},
      {"1252 text ending on a letter", "voil\xE0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsMostlyUtf8(c.text), c.utf8);
  }
}

// Such a file reads whole: its UTF-8 characters as themselves, its stray
// bytes as 1252 characters, none lost beside them, at the file's start and
// across block boundaries (stray continuation bytes after a block's last
// character, a Latin-1 letter as a block's last byte).
TEST(TextEncodingDetect, AMixedFileReadsEveryCharacter) {
  const std::string start = "\x93" "Caf\xC3\xA9\x94 ";
  std::string bytes = start;
  std::u16string expected = u"\u201CCaf\u00E9\u201D ";
  for (int i = 0; i < 40; ++i) {
    bytes += "na\xC3\xAFve \xE6\x9B\xB8 ";
    expected += u"na\u00EFve \u66F8 ";
  }
  const size_t pad = PlainTextDocument::kBlockPositions - bytes.size() - 1;
  bytes += std::string(pad, 'a');
  expected += std::u16string(pad, u'a');
  // Stray continuation bytes from the block's last byte on: four, one more
  // than a block takes past its end.
  bytes += "x\xA9\xA9\xA9\xA9y";
  expected += u"x\u00A9\u00A9\u00A9\u00A9y";
  bytes += std::string(PlainTextDocument::kBlockPositions - 6, 'b');
  expected += std::u16string(PlainTextDocument::kBlockPositions - 6, u'b');
  bytes += "Z\xFC" "rich \xF0\x9F\x93\x9A caf\xE9";  // ends on a Latin-1 letter
  expected += u"Z\u00FCrich \U0001F4DA caf\u00E9";

  const char16_t* path = u"\\Mixed.txt";
  ASSERT_TRUE(testbuild::WriteDeviceFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end())));
  FileStream* stream = FileStream::CreateAndOpen(path, kFileModeRead | kFileModeOpenExisting | kFileModeShareRead, 0);
  ASSERT_NE(stream, nullptr);
  RefPtr<PlainTextDocument> doc;
  doc.Adopt(new PlainTextDocument());
  doc->Open(stream, path, 1252, 65002, true, 0, -1, PlainTextDocument::kGuessText);
  ASSERT_EQ(doc->FileCodePage(), 65001);
  EXPECT_EQ(WholeText(doc.Get()), expected);
}
