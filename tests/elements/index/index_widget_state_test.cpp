// The index widget's saved "INDX" chunk: what a widget writes, a fresh
// widget over the same tables reads back (table mode, with and without a
// key level, and result-set mode); and damaged chunks, each refused with
// the fresh widget's state kept.
#include <cstring>

#include "tests/elements/index/index_widget_fixture.h"

namespace indexwidgettest {
namespace {

// Saves into an empty stream and copies it out byte by byte, so the tests can read fixed offsets
// and overwrite words. A failed save is only recorded by EXPECT_TRUE, and whatever the stream
// holds is still returned.
std::vector<uint8_t> Chunk(IndexWidgetImpl* widget) {
  ByteStream stream;
  MediaPoint pair{};
  EXPECT_TRUE(widget->SaveState(&pair, &stream));
  std::vector<uint8_t> bytes(stream.Size());
  for (uint32_t i = 0; i < stream.Size(); ++i) bytes[i] = stream.ByteAt(i);
  return bytes;
}

// An empty vector skips WriteBytes, so LoadState sees a stream with nothing in it. LoadState's
// answer is passed back unchanged, which lets the damage cases expect false.
bool Load(IndexWidgetImpl* widget, const std::vector<uint8_t>& bytes) {
  ByteStream stream;
  if (!bytes.empty()) stream.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return widget->LoadState(MediaPoint{}, &stream);
}

// Writes the word low byte first. For example, value 5 at offset 28 puts 05 00 00 00 into bytes 28
// to 31. ASSERT_LE returns only from this void helper, so a word that would run past the end is
// recorded as a failure and nothing is written.
void Put(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
  ASSERT_LE(at + 4, bytes->size());
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

class IndexWidgetStateTest : public IndexWidgetTest {
 protected:
  // A fresh widget of the same fragment, with no remembered text.
  IndexWidgetImpl* Fresh(const std::u16string& fragment) {
    // Closing the current widget is what stores its typed text in the preferences, so the clear
    // has to come after this call and before the reopen. Otherwise the new widget would start with
    // the old label rather than with whatever the chunk restores.
    EXPECT_TRUE(Fragment(u""));
    // Nothing remembered from the widget closed: the new one starts empty.
    harness.preferences.LastQueryText()->Clear();
    EXPECT_TRUE(Fragment(fragment));
    return Widget();
  }
  std::u16string SqlList() {
    return u"$qvrsql&0&0&select%20*%20from%20'%24tableid%3D" + Id(records.main) +
           u"'%20as%20t%20where%20t%20like%20'%25'";
  }
};

TEST_F(IndexWidgetStateTest, TableModeChunkIsLittleEndianAndReadsBack) {
  ASSERT_TRUE(Fragment(MainList()));
  Type(u"bag");
  Key(1035);
  const IndexWidgetImpl::Level saved = Widget()->Current();
  const std::vector<uint8_t> chunk = Chunk(Widget());
  // The damaged-chunk cases below overwrite words up to offset 64 and cut at 68, so a good chunk
  // must reach at least this far. Label 1 is "bag": three UTF-16 units, which is 6 bytes.
  ASSERT_GE(chunk.size(), 72u);
  EXPECT_EQ(std::memcmp(chunk.data(), "INDX", 4), 0);
  EXPECT_EQ(chunk[8], 6) << "label 1's byte length, low byte first";
  EXPECT_EQ(chunk.size() % 4, 0u);

  IndexWidgetImpl* widget = Fresh(MainList());
  ASSERT_TRUE(Load(widget, chunk));
  EXPECT_TRUE(widget->WasRestored());
  EXPECT_EQ(S(widget->Current().label), u"bag");
  EXPECT_EQ(widget->Current().selected, saved.selected);
  EXPECT_EQ(widget->Current().current, saved.current);
}

// Typing "i" and opening it moves to level 2, where "ite" is typed. A fresh widget starts at level
// 1, and the load has to put it back on level 2. The paint then shows only "item", the one level-2
// line that matches "ite".
TEST_F(IndexWidgetStateTest, KeyLevelIsChosenAgainOnLoading) {
  ASSERT_TRUE(Fragment(KeyList()));
  Type(u"i");
  Key(23);
  ASSERT_EQ(Widget()->CurrentLevel(), 2);
  Type(u"ite");
  const std::vector<uint8_t> chunk = Chunk(Widget());
  IndexWidgetImpl* widget = Fresh(KeyList());
  ASSERT_EQ(widget->CurrentLevel(), 1);
  ASSERT_TRUE(Load(widget, chunk));
  EXPECT_EQ(widget->CurrentLevel(), 2);
  EXPECT_EQ(S(widget->Current().label), u"ite");
  harness.Paint();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"item"}));
}

TEST_F(IndexWidgetStateTest, ResultSetChunkReadsBack) {
  ASSERT_TRUE(Fragment(SqlList()));
  ASSERT_NE(Widget(), nullptr);
  ASSERT_TRUE(Widget()->IsResultSetMode());
  Type(u"it");
  const std::vector<uint8_t> chunk = Chunk(Widget());
  IndexWidgetImpl* widget = Fresh(SqlList());
  ASSERT_TRUE(Load(widget, chunk));
  EXPECT_EQ(S(widget->Current().label), u"it");
}

TEST_F(IndexWidgetStateTest, DamagedChunksAreRefusedAndTheWidgetStaysFresh) {
  ASSERT_TRUE(Fragment(KeyList()));
  Type(u"i");
  Key(23);
  Type(u"it");
  const std::vector<uint8_t> good = Chunk(Widget());
  // When cut is true the chunk is truncated to `at` bytes and value is ignored; otherwise value
  // replaces the four-byte word at `at`.
  struct Case {
    const char* what;
    size_t at;  // a word to change, or the size to cut to when value is unset
    uint32_t value;
    bool cut;
  };
  // The offsets follow the table-mode layout named by each case: the code page at 4, label lengths
  // at 8 and 16, the header at 20, the key template at 24, the level at 28, the selected line at
  // 36, the entries at 44 and 56, and the chosen key at 64. Lengths near 0x7FFFFFFF or 0xFFFFFFFF
  // must be refused, not read beyond the chunk.
  const Case cases[] = {
      {"68 bytes of a table-mode chunk", 68, 0, true},
      {"another tag", 0, 0x58444E4A, false},
      {"a level out of range", 28, 5, false},
      {"level 0 with a key table", 28, 0, false},
      {"a selected line of -5", 36, static_cast<uint32_t>(-5), false},
      {"a current entry outside the table", 44, 500, false},
      {"a level-2 entry outside the table", 56, 77, false},
      {"a chosen key outside the key table", 64, 9, false},
      {"a label length past the chunk", 8, 0x7FFFFFFF, false},
      {"a label length of 0xFFFFFFFF", 16, 0xFFFFFFFF, false},
      {"a header length past the chunk", 20, 0x7FFFFFFF, false},
      {"a key template length past the chunk", 24, 0x40000000, false},
      {"an unknown code page", 4, 932, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    if (c.cut) {
      bad.resize(c.at);
    } else {
      Put(&bad, c.at, c.value);
    }
    // Each case gets its own fresh widget, so one refused load cannot shape the next. The checks
    // after the load confirm that the widget is still at level 1 with an empty label.
    IndexWidgetImpl* widget = Fresh(KeyList());
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(Load(widget, bad));
    EXPECT_FALSE(widget->WasRestored());
    EXPECT_EQ(widget->CurrentLevel(), 1);
    EXPECT_EQ(S(widget->Current().label), u"");
  }
  // A selected line beyond the next paint's lines is dropped then.
  std::vector<uint8_t> far = good;
  // The load accepts this word. The selection is reset to -1 only when the next paint shows fewer
  // lines.
  Put(&far, 48, 40);
  IndexWidgetImpl* widget = Fresh(KeyList());
  ASSERT_TRUE(Load(widget, far));
  harness.Paint();
  EXPECT_EQ(widget->Current().selected, -1);
}

// Result-set chunks use a different layout: the level at 4, the record count at 8, the header
// length at 12, the current entry at 24, the selected line at 36 and the label length at 44.
TEST_F(IndexWidgetStateTest, DamagedResultSetChunksAreRefused) {
  ASSERT_TRUE(Fragment(SqlList()));
  Type(u"it");
  const std::vector<uint8_t> good = Chunk(Widget());
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"a record count other than the levels", 8, 2},
      {"a huge record count", 8, 0x7FFFFFFF},
      {"a level out of range", 4, 1},
      {"a negative level", 4, static_cast<uint32_t>(-1)},
      {"a selected line of -5", 36, static_cast<uint32_t>(-5)},
      {"a current entry outside the table", 24, 900},
      {"a header length past the chunk", 12, 0x7FFFFFFF},
      {"a label length past the chunk", 44, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    Put(&bad, c.at, c.value);
    IndexWidgetImpl* widget = Fresh(SqlList());
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(Load(widget, bad));
    EXPECT_FALSE(widget->WasRestored());
    EXPECT_EQ(S(widget->Current().label), u"");
  }
  std::vector<uint8_t> shortChunk = good;
  // Nineteen bytes end partway through the word that starts at offset 16.
  shortChunk.resize(19);
  EXPECT_FALSE(Load(Fresh(SqlList()), shortChunk));
}

}  // namespace
}  // namespace indexwidgettest

namespace indexwidgettest {
namespace {

TEST_F(IndexWidgetStateTest, GoingBackToThePageRestoresTheWidget) {
  Widget();  // the fixture's book is open
  // Moves the reading text to "bat" before the index page opens, so going back has a reading
  // position to return through.
  ASSERT_TRUE(view().GoToPosition(PositionOf("bat")));
  ASSERT_TRUE(Fragment(KeyList()));
  Type(u"i");
  Key(23);
  ASSERT_EQ(Widget()->CurrentLevel(), 2);
  Type(u"it'");
  Key(1035);
  const IndexWidgetImpl::Level shown = Widget()->Current();
  // Opening an entry leaves the page; back comes the widget as it was.
  Key(23);
  ASSERT_EQ(view().GetDocumentElement(), nullptr);
  // Clearing the remembered text means the label checked below can only come from the page's saved
  // state.
  harness.preferences.LastQueryText()->Clear();
  ASSERT_TRUE(view().GoBack(false));
  harness.Paint();
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->WasRestored());
  EXPECT_EQ(widget->CurrentLevel(), 2);
  EXPECT_EQ(S(widget->Current().label), S(shown.label));
  EXPECT_EQ(widget->Current().selected, shown.selected);
}

}  // namespace
}  // namespace indexwidgettest
