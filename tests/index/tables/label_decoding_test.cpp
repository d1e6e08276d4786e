// Labels decoded into memory the caller gives (GetLabelBytes, then
// DecodeLabelBytes), as a page that reads many labels does: for code page
// 1252 (its own characters at 0x80-0x9F among Latin-1, in runs longer and
// shorter than the decoder's, and with a ligature), UTF-8 and the 65002
// wide labels, each label decodes to its characters and to what GetLabel
// gives, and never writes past the room its bytes promise; read from its
// record at once (GetRecordLabels, then LabelBytesOf) it is the same
// bytes; where the table says a label of bytes below 0x80 may be taken as
// it stands, those bytes decode to themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/index/index_test_books.h"

using namespace indextest;
using testbuild::IndexEntry;
using testbuild::IndexRecipe;

namespace {

struct LabelCase {
  std::vector<uint8_t> stored;  // the label's bytes in the index
  std::u16string text;          // what it decodes to
};

IndexRecipe RecipeOf(uint32_t codePage, const std::vector<LabelCase>& labels) {
  IndexRecipe recipe;
  recipe.codePage = codePage;
  for (const LabelCase& label : labels) {
    IndexEntry e;
    e.label = label.stored;
    recipe.entries.push_back(e);
  }
  return recipe;
}

TEST(LabelDecoding, IntoTheCallersMemoryAsGetLabelGivesThem) {
  const std::string run40(40, 'a');  // more than one run of the decoder
  std::u16string wideRun40(40, u'a');
  IndexRecipe wide;
  wide.codePage = 65002;
  wide.characters = {u'a', u'b', u'\u00e9', u'z'};
  wide.weights = {1, 2, 3, 4};
  struct Case {
    const char* name;
    IndexRecipe recipe;
    std::vector<LabelCase> labels;
    bool asciiIsItself;
  };
  std::vector<Case> cases = {
      {"code page 1252",
       {},
       {{Bytes("A&B"), u"A&B"},
        {Bytes("caf\xe9 \x80\x85\x9f"), u"caf\u00e9 \u20ac\u2026\u0178"},
        {Bytes(run40 + "\x93q\x94"), wideRun40 + u"\u201cq\u201d"},
        {Bytes(run40 + "\x81\x8d\x8f\x90\x9d"), wideRun40 + u"\u0081\u008d\u008f\u0090\u009d"}},
       true},
      {"UTF-8", {}, {{Bytes("caf\xc3\xa9 \xe2\x82\xac"), u"caf\u00e9 \u20ac"}, {Bytes(run40), wideRun40}}, true},
      {"wide labels", wide, {}, false},
      {"code page 1252 with a ligature", {}, {{Bytes("b\x9cuf"), u"boeuf"}, {Bytes("c\x9cur"), u"coeur"}}, true},
  };
  cases[0].recipe = RecipeOf(1252, cases[0].labels);
  cases[1].recipe = RecipeOf(65001, cases[1].labels);
  cases[3].recipe = RecipeOf(1252, cases[3].labels);
  cases[3].recipe.ligatures = {{{'o', 'e', 0x9C, 0}}};  // "oe" stored as the single byte 0x9C
  for (const std::u16string& text : {std::u16string(u"ab"), std::u16string(u"b\u00e9z")}) {
    cases[2].labels.push_back({testbuild::EncodeWideLabel(wide, text), text});
    IndexEntry e;
    e.label = cases[2].labels.back().stored;
    cases[2].recipe.entries.push_back(e);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IndexBook book = OpenIndexBook({{testbuild::BuildIndexRecords(c.recipe), 0}});
    IndexTablePtr table = book.Table(u"special_table=default");
    ASSERT_TRUE(table);
    // Where a label of bytes below 0x80 may be taken as it stands, each
    // such byte decodes to itself.
    EXPECT_EQ(table->LabelAsciiIsItself(), c.asciiIsItself);
    if (table->LabelAsciiIsItself()) {
      std::vector<uint8_t> ascii;
      std::u16string units;
      for (int b = 0; b < 0x80; ++b) {
        ascii.push_back(static_cast<uint8_t>(b));
        units.push_back(static_cast<char16_t>(b));
      }
      std::vector<char16_t> out(ascii.size());
      uint32_t count = 0;
      ASSERT_TRUE(table->DecodeLabelBytes(ascii.data(), static_cast<uint32_t>(ascii.size()), out.data(), &count));
      EXPECT_EQ(std::u16string(out.data(), count), units);
    }
    for (size_t n = 0; n < c.labels.size(); ++n) {
      const IndexEntryRef ref = table->MakeEntryRef(static_cast<int32_t>(n));
      const uint8_t* bytes = nullptr;
      uint32_t length = 0;
      ASSERT_TRUE(table->GetLabelBytes(ref, &bytes, &length)) << n;
      const std::vector<uint8_t> labelBytes(bytes, bytes + length);
      IndexTable::RecordLabels record;
      ASSERT_TRUE(table->GetRecordLabels(ref.record, &record)) << n;
      const uint8_t* raw = nullptr;
      uint32_t rawLength = 0;
      ASSERT_TRUE(record.Get(static_cast<uint32_t>(ref.entry), &raw, &rawLength)) << n;
      ASSERT_TRUE(table->LabelBytesOf(raw, rawLength, &bytes, &length)) << n;
      EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + length), labelBytes) << n;
      // The room the bytes promise, and a guard after it.
      std::vector<char16_t> out(length + 1, u'#');
      uint32_t count = 0;
      ASSERT_TRUE(table->DecodeLabelBytes(bytes, length, out.data(), &count)) << n;
      EXPECT_EQ(std::u16string(out.data(), count), c.labels[n].text) << n;
      EXPECT_EQ(out[length], u'#') << n;
      SharedWideString label;
      ASSERT_TRUE(table->GetLabel(ref, &label)) << n;
      EXPECT_EQ(std::u16string(label.Chars(), label.length), c.labels[n].text) << n;
    }
  }
}

}  // namespace
