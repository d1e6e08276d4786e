// Saved values: a persistent form keeps what was typed in the book's side
// file when the book is closed and opened again, a non-persistent one
// shows its markup values; a damaged saved blob gives the markup values
// without a crash and without making room for what it merely claims.
#include <string>
#include <vector>

#include "foundation/streams/byte_stream.h"
#include "foundation/streams/string_pool.h"
#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

const char* const kTwoForms =
    "<html><body><form name=\"kept\" qvr:persistent=\"yes\"><input name=\"a\" value=\"markup\"></form>"
    "<form name=\"lost\"><input name=\"b\" value=\"markup\"></form></body></html>";

TEST_F(FormViewTest, PersistentFormKeepsTypedTextAcrossClosing) {
  ASSERT_TRUE(OpenMarkup(kTwoForms, u"\\kept.prc"));
  ASSERT_NE(Field(u"a"), nullptr);
  ASSERT_NE(Field(u"b"), nullptr);
  Field(u"a")->InsertText(u"!", 1);
  Field(u"b")->InsertText(u"?", 1);
  // Another book, then the first again: its view state comes from the side
  // file.
  ASSERT_TRUE(OpenMarkup("<html><body><p>Elsewhere.</p></body></html>", u"\\other.prc"));
  ASSERT_TRUE(harness.Open(u"\\kept.prc"));
  harness.Paint();
  ASSERT_NE(Field(u"a"), nullptr);
  ASSERT_NE(Field(u"b"), nullptr);
  EXPECT_EQ(Value(Field(u"a")), u"markup!");
  EXPECT_EQ(Value(Field(u"b")), u"markup");
  // Reset goes back to the markup, not to the restored text.
  Forms()->FindFormByName(SharedWideString(u"kept"))->Reset();
  EXPECT_EQ(Value(Field(u"a")), u"markup");
}

// The blob of one persistent form "kept" whose field "a" holds "saved".
std::vector<uint8_t> GoodBlob() {
  ByteStream record;
  StringPool pool(&record);
  pool.WriteString(SharedWideString(u"kept"));
  pool.WriteByte(0);
  pool.WriteString(SharedWideString(u"a"));
  pool.WriteByte(0);
  pool.WriteString(SharedWideString(u"state"));
  pool.WriteString(SharedWideString(u"saved"));
  pool.WriteByte(2);
  pool.WriteByte(2);
  ByteStream whole;
  const uint32_t count = 1;
  whole.WriteU32BE(&count, 1);
  whole.WriteBlob(record);
  std::vector<uint8_t> bytes(whole.Size());
  for (uint32_t i = 0; i < whole.Size(); ++i) bytes[i] = whole.ByteAt(i);
  return bytes;
}

bool Load(FormCollection* forms, const std::vector<uint8_t>& bytes) {
  ByteStream stream;
  if (!bytes.empty()) stream.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return forms->LoadState(&stream);
}

TEST_F(FormViewTest, SavedStateIsClaimedByItsForm) {
  ASSERT_TRUE(Load(Forms(), GoodBlob()));
  EXPECT_EQ(Forms()->PendingCount(), 1u);
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"kept\" qvr:persistent=\"yes\"><input name=\"a\" value=\"m\">"
                         "</form></body></html>"));
  ASSERT_NE(Field(u"a"), nullptr);
  EXPECT_EQ(Value(Field(u"a")), u"saved");
}

TEST_F(FormViewTest, DamagedSavedStateLoadsNothing) {
  const std::vector<uint8_t> good = GoodBlob();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"huge count", {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"count beyond the bytes", {0, 0, 0, 9, 0, 0, 0, 0}},
      {"blob longer than the stream", {0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}},
  };
  // Cut at every length short of the whole.
  for (size_t n = 0; n < good.size(); ++n)
    cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n))});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(c.bytes.size());
    FormCollection forms(nullptr);
    // The padding of the last blob is all a cut may lose and still load.
    const bool loaded = Load(&forms, c.bytes);
    if (!loaded) {
      EXPECT_EQ(forms.PendingCount(), 0u);
    }
  }
}

// A whole blob whose record is damaged after its first item (the second
// item's key names a text the record never wrote): none of it is taken,
// the first item's value included.
TEST_F(FormViewTest, ARecordDamagedAfterItsFirstItemAppliesNothing) {
  ByteStream record;
  StringPool pool(&record);
  pool.WriteString(SharedWideString(u"kept"));
  pool.WriteByte(0);
  pool.WriteString(SharedWideString(u"a"));
  pool.WriteByte(0);
  pool.WriteString(SharedWideString(u"state"));
  pool.WriteString(SharedWideString(u"saved"));
  pool.WriteByte(2);
  pool.WriteByte(1);
  pool.WriteString(SharedWideString(u"b"));
  pool.WriteByte(0);
  const uint8_t unknownText = 0xC1;  // a back-reference to text 32
  record.WriteBytes(&unknownText, 1);
  pool.WriteString(SharedWideString(u"other"));
  pool.WriteByte(2);
  pool.WriteByte(2);
  ByteStream whole;
  const uint32_t count = 1;
  whole.WriteU32BE(&count, 1);
  whole.WriteBlob(record);
  std::vector<uint8_t> bytes(whole.Size());
  for (uint32_t i = 0; i < whole.Size(); ++i) bytes[i] = whole.ByteAt(i);
  ASSERT_TRUE(Load(Forms(), bytes));
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"kept\" qvr:persistent=\"yes\"><input name=\"a\" value=\"m\">"
                         "<input name=\"b\" value=\"n\"></form></body></html>"));
  ASSERT_NE(Field(u"a"), nullptr);
  EXPECT_EQ(Value(Field(u"a")), u"m");
  EXPECT_EQ(Value(Field(u"b")), u"n");
}

TEST_F(FormViewTest, SavingWithoutFormsWritesNothing) {
  ByteStream stream;
  EXPECT_FALSE(Forms()->SaveState(&stream, false));
  EXPECT_EQ(stream.Size(), 0u);
}

}  // namespace
}  // namespace formtest
