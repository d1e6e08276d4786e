// A saved page state is read on from the last replay mark before the page:
// marks that the replay of an earlier save noted, and marks that the pager
// noted while it laid pages out forwards from the first page. Whatever the
// way a page was reached (paging forwards or back, a jump to a position or
// to a page number, a reopening from a saved state, a new geometry or font
// size), the chunk saved must be byte for byte the one that a replay from
// the first page writes, since side files keep it, as long as the replay
// stays within the save's budget of text (these books are well within the
// context's own). Each case below checks that against a second, fresh
// context on the same book, which has no marks and so replays from the
// first page. Beyond the budget (set small for one case) a save keeps the
// page by its position alone, and the page comes back as it was shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/lines/line_records.h"
#include "layout/markup/markup_parser.h"
#include "layout/markup/plain_text_token_reader.h"
#include "layout/pages/layout_context.h"
#include "layout/pages/page_item_builder.h"
#include "layout/position/page_state_chunk.h"
#include "platform/testing/allocation.h"
#include "tests/layout/drawing/surface_fixture.h"
#include "tests/layout/markup/text_before_tags_markup.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/nested_blocks_markup.h"
#include "tests/support/position_directory_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace saved_state_marks_test {

namespace {

std::vector<uint8_t> Bytes(const ByteStream& stream) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < stream.Size(); ++i) out.push_back(stream.ByteAt(i));
  return out;
}

std::vector<uint8_t> Corv(const std::string& markup, int32_t codePage = 1252) {
  testbuild::BookRecipe recipe;
  recipe.codePage = codePage;
  recipe.text = testbuild::EncodeBookText(markup, codePage);
  return testbuild::BuildBook(recipe).Bytes();
}

// Prose in paragraphs with bold and italic runs; every fifth paragraph
// begins at an anchor, which no page crosses, so pages also end at limits.
std::vector<uint8_t> ProseBook() {
  const std::string text = testbuild::SampleText(30000, 3, 1);
  std::string markup = "<html><head><title>Prose</title></head><body>";
  int n = 0;
  for (size_t at = 0; at < text.size(); at += 500, ++n) {
    if (n % 5 == 0) markup += "<a name=\"s" + std::to_string(n) + "\"></a>";
    const std::string part = text.substr(at, 500);
    if (part.size() < 300) {
      markup += "<p>" + part + "</p>\n";
      continue;
    }
    markup += "<p>" + part.substr(0, 200) + "<b>" + part.substr(200, 60) + "<i>" + part.substr(260, 40) + "</i></b>" +
              part.substr(300) + "</p>\n";
  }
  return Corv(markup + "</body></html>");
}

// Pages that start inside nested lists, styled blocks and tables.
std::vector<uint8_t> TablesBook() { return Corv(testbuild::NestedBlocksMarkup()); }

// Headwords with their entries; each entry is a unit of its own (flag bit
// 0 of its directory entry), so that its last page ends at its end.
std::vector<uint8_t> DictionaryBook() {
  std::string markup = "<html><head><title>d</title></head><body>";
  std::vector<uint32_t> starts;
  for (int i = 0; i < 60; ++i) {
    starts.push_back(static_cast<uint32_t>(markup.size()));
    markup += "<p><b>head" + std::to_string(i) + "</b> <i>n.</i> ";
    for (int w = 0; w < 20 + (i * 37) % 140; ++w) markup += "sense" + std::to_string((i + w) % 89) + " ";
    markup += "</p>";
  }
  markup += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.codePage = 1252;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::AddUnitDirectory(book, starts);
  return book.Bytes();
}

// A Palm Doc text: lines, tabs and runs of spaces, read by the plain-text
// reader.
std::vector<uint8_t> PalmDocBook() {
  const std::string prose = testbuild::SampleText(25000, 11, 0);
  std::string text;
  int line = 0;
  for (char c : prose) {
    text += c;
    if (c == '\n' && ++line % 4 == 0) text += "\tIndented   after spaces\n\n";
  }
  testbuild::PalmDocRecipe recipe;
  recipe.text.assign(text.begin(), text.end());
  return testbuild::BuildPalmDoc(recipe).Bytes();
}

// UTF-8 text with three- and four-byte characters, whose records cut
// characters.
std::vector<uint8_t> Utf8Book() {
  const std::string text = testbuild::SampleText(25000, 5, 2);
  std::string markup = "<html><body>";
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    markup += "<p>" + text.substr(at, end - at) + "</p>";
    at = end + 1;
  }
  return Corv(markup + "</body></html>", 65001);
}

// Styled blocks and runs that stay open across many pages: a centred
// block in a colour, bold throughout, then an indented quotation in
// italics with a list inside, so that a page far in starts inside
// elements opened pages before it.
std::vector<uint8_t> SpanningBook() {
  const std::string text = testbuild::SampleText(40000, 7, 0);
  std::string markup = "<html><body><div align=\"center\"><font color=\"#800000\"><b>";
  size_t at = 0;
  for (; at < 18000; at += 400) markup += "<p>" + text.substr(at, 400) + "</p>\n";
  markup += "</b></font></div><blockquote><i><ul>";
  for (; at < text.size(); at += 300) markup += "<li>" + text.substr(at, 300) + "\n";
  return Corv(markup + "</ul></i></blockquote></body></html>");
}

// Tags whose handlers read on in the stream or make objects, inside styled
// blocks that stay open across pages: rules, pictures, skipped elements
// (scripts, styles, maps, buttons), a form with its controls (skipped
// without a form service), self-contained tags, a table, and tags before
// BODY.
std::vector<uint8_t> HandledTagsBook() {
  const std::string text = testbuild::SampleText(36000, 13, 0);
  std::string markup =
      "<html><head><title>h</title><style>p { x }</style><script>var a = '<b>';</script></head><body>"
      "<div align=\"right\"><font color=\"#004080\">";
  int n = 0;
  for (size_t at = 0; at < text.size(); at += 350, ++n) {
    const std::string part = text.substr(at, 350);
    switch (n % 8) {
      case 0: markup += "<hr><p>" + part + "</p>"; break;
      case 1: markup += "<p><img src=\"none.png\" width=20 height=10>" + part + "<br/></p>"; break;
      case 2: markup += "<script>document.write('<i>');</script><p><b>" + part + "</b></p>"; break;
      case 3:
        markup += "<form action=\"x\"><p>" + part.substr(0, 100) + "<input name=a value=\"<i>\"><select name=s>"
                  "<option>one<option selected>two</select><label>l</label><textarea name=t>" +
                  part.substr(100, 60) + "</textarea>" + part.substr(160) + "</p></form>";
        break;
      case 4: markup += "<style>b { }</style><blockquote><i>" + part; break;
      case 5: markup += part + "</i></blockquote><map name=m><area href=\"#\"></map><button>b</button>"; break;
      case 6:
        markup += "<table border=1><tr><td>" + part.substr(0, 170) + "</td><td><u>" + part.substr(170) +
                  "</u></td></tr></table>";
        break;
      default: markup += "<p>" + part + "<br><hr/></p>"; break;
    }
  }
  return Corv(markup + "</font></div></body></html>");
}

// Text before tags where passing over it unread could go wrong (see
// text_before_tags_markup.h), in a code page, in UTF-8 (characters of one
// to four bytes) and in UTF-16 (every character two positions).
std::vector<uint8_t> TextBeforeTagsBook() { return Corv(textbeforetags::Markup(40000, 21), 1252); }
std::vector<uint8_t> TextBeforeTagsUtf8Book() { return Corv(textbeforetags::Markup(40000, 22), 65001); }
std::vector<uint8_t> TextBeforeTagsUtf16Book() { return Corv(textbeforetags::Markup(30000, 23), 65002); }

struct BookCase {
  const char* name;
  std::vector<uint8_t> (*make)();
  bool plainText;  // read by the plain-text reader
};

const BookCase kBooks[] = {
    {"Prose", ProseBook, false},      {"Tables", TablesBook, false},     {"Dictionary", DictionaryBook, false},
    {"PalmDoc", PalmDocBook, true},   {"Utf8", Utf8Book, false},         {"Spanning", SpanningBook, false},
    {"HandledTags", HandledTagsBook, false},
    {"TextBeforeTags", TextBeforeTagsBook, false},
    {"TextBeforeTagsUtf8", TextBeforeTagsUtf8Book, false},
    {"TextBeforeTagsUtf16", TextBeforeTagsUtf16Book, false},
};

// A markup parser that counts the elements read from it.
class CountingParser : public MarkupParser {
 public:
  int32_t Next() override {
    ++elements;
    return MarkupParser::Next();
  }
  uint64_t elements = 0;
};

// The geometry and base style a reader is set up with.
struct Settings {
  Rect page{0, 0, 240, 320};
  int32_t columns = 1;
  int32_t fontSize = 10;
  int32_t margin = 0;
};

// A stream, a builder and a context over the shared book.
struct Reader {
  std::unique_ptr<ElementStream> stream;
  PageItemBuilder builder;
  std::unique_ptr<LayoutContext> context;
  ~Reader() { context.reset(); }  // before the stream and the builder
};

class SavedStateMarks : public surfacetest::SurfaceTest, public ::testing::WithParamInterface<BookCase> {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    surface.BeginDraw(false);
    opened = testbuild::OpenBookBytes(GetParam().make(), 65002, testbuild::kOpenStream);
    ASSERT_EQ(opened.error, 0);
    ASSERT_NE(opened.doc, nullptr);
    ASSERT_TRUE(Open(&reader));
  }
  void TearDown() override {
    reader.context.reset();
    reader.stream.reset();
    opened.doc.reset();
    surface.EndDraw();
    SurfaceTest::TearDown();
  }

  void Apply(LayoutContext* context) const {
    context->SetBaseStyle(settings.fontSize, 2, TextStyle{});
    context->SetPageRect(settings.page);
    context->SetColumnCount(settings.columns);
    context->SetMargins(settings.margin, settings.margin, settings.margin, settings.margin, true);
  }

  bool Open(Reader* r) {
    r->context.reset();
    if (GetParam().plainText) {
      r->stream = std::make_unique<PlainTextTokenReader>();
    } else {
      r->stream = std::make_unique<CountingParser>();
    }
    r->stream->AttachSource(opened.doc.get(), 0);
    r->builder.settings.defaults = &defaults;
    r->builder.settings.baseStyle = &base;
    r->context = std::make_unique<LayoutContext>();
    r->context->AttachParser(r->stream.get(), opened.doc.get(), &r->builder);
    r->context->SetSurface(&surface);
    Apply(r->context.get());
    r->context->SetDocumentStamp(kStamp);
    r->context->SetStyleBase(&defaults, &base);
    return r->context->Start();
  }
  LayoutContext& Context() { return *reader.context; }

  // The current page's state saved with the marks the context has, and the
  // same page's state saved by a fresh context, which replays from the
  // first page; both must be the same bytes for the same page start.
  void ExpectSavedAsByReplay(const std::string& where) {
    LayoutPosition position;
    ByteStream chunk;
    ASSERT_TRUE(Context().SaveState(&position, &chunk)) << where;
    Reader fresh;
    ASSERT_TRUE(Open(&fresh)) << where;
    chunk.readPos = 0;
    ASSERT_TRUE(fresh.context->RestoreState(position, &chunk)) << where;
    ASSERT_EQ(fresh.context->ReplayMarkCount(), 0u) << where;
    LayoutPosition replayed;
    ByteStream fromFirstPage;
    ASSERT_TRUE(fresh.context->SaveState(&replayed, &fromFirstPage)) << where;
    EXPECT_EQ(position.start, replayed.start) << where;
    EXPECT_EQ(Bytes(chunk), Bytes(fromFirstPage)) << where;
    last = position;
    lastChunk = Bytes(chunk);
  }

  // What the current page shows: each entry of its laid-out items in
  // order, its kind and text position, and for text its characters and
  // measures (a run in another font measures otherwise).
  static std::vector<std::u16string> ShownPage(LayoutContext* context) {
    std::vector<std::u16string> shown;
    LaidOutPage* page = context->GetCurrentPage();
    if (page == nullptr) return shown;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
      std::string head = std::to_string(at.KindAt()) + "@" + std::to_string(page->store.PositionAt(at));
      std::u16string entry(head.begin(), head.end());
      if (at.KindAt() == kTextItem) {
        const LayoutItem* item = TextAt(at);
        const std::string measures = " " + std::to_string(item->width) + "x" + std::to_string(item->height) + " ";
        entry.append(measures.begin(), measures.end());
        entry.append(item->text.Chars(), item->text.length);
      }
      shown.push_back(entry);
    }
    return shown;
  }

  bool Forward() { return Context().StepPage(Context().GetCurrentPosition(), kStepPage); }
  bool Back() { return Context().StepPage(Context().GetCurrentPosition(), kStepPageBack); }
  int32_t Page() { return Context().GetCurrentPageNumber(); }

  static constexpr uint32_t kStamp = 0x5EED;
  DefaultStyle defaults;
  ElementStyle base;
  testbuild::OpenedBook opened;
  Settings settings;
  Reader reader;
  LayoutPosition last;
  std::vector<uint8_t> lastChunk;
};

// Paging forwards from the first page keeps marks before any save, and
// the states saved from them along the way, at the last page, and paging
// back from there are the replay's.
TEST_P(SavedStateMarks, PagingForwardsAndBack) {
  int32_t pages = 1;
  while (pages < 400 && Forward()) ++pages;
  ASSERT_GT(pages, 15) << "long enough for marks to matter";
  EXPECT_GT(Context().ReplayMarkCount(), 4u) << "noted while paging, before any save";
  ExpectSavedAsByReplay("last page");
  // Saves along a second pass over the book, each read on from a mark of
  // the paging (or of a save before it).
  ASSERT_TRUE(Context().GoToPage(1));
  const int32_t step = pages / 6 + 1;
  for (int32_t page = 1; page < pages; ++page) {
    if (page % step == 0 || page == 2) ExpectSavedAsByReplay("page " + std::to_string(page));
    if (HasFatalFailure() || !Forward()) break;
  }
  for (int32_t i = 0; i < 9 && Back(); ++i)
    if (i % 4 == 0) ExpectSavedAsByReplay("back to page " + std::to_string(Page()));
}

// After a jump the pages are not those of the walk from the first page:
// nothing read from there makes marks, and saves there read on from the
// marks before the jump (or from the first page).
TEST_P(SavedStateMarks, AfterAJumpToAPositionOrAPage) {
  for (int32_t i = 0; i < 20 && Forward(); ++i) {
  }
  const uint32_t length = Context().GetDocumentLength();
  for (uint32_t percent : {80u, 35u, 62u, 5u}) {
    const std::string where = std::to_string(percent) + " %";
    ASSERT_TRUE(Context().GoToPosition(static_cast<uint32_t>(uint64_t{length} * percent / 100))) << where;
    ExpectSavedAsByReplay(where);
    for (int32_t i = 0; i < 2 && Forward(); ++i) ExpectSavedAsByReplay(where + ", then " + std::to_string(i + 1));
    if (Back()) ExpectSavedAsByReplay(where + ", then back");
  }
  for (uint32_t n : {30u, 12u}) {
    if (!Context().GoToPage(n)) continue;  // a short book
    ExpectSavedAsByReplay("page number " + std::to_string(n));
    if (Forward()) ExpectSavedAsByReplay("after page number " + std::to_string(n));
  }
}

// A jump to where a page of the walk from the first page starts saves that
// page's state, byte for byte, whether saved at once (read from the first
// page) or after the idle reading has brought the marks up to the page in
// slices; after that reading the save reads at most a mark's spacing. (A
// jump may land a little past a page start, at the next place a page can
// start: that page's state is then checked against the replay alone.)
TEST_P(SavedStateMarks, AJumpSavesThePagedState) {
  std::vector<std::pair<LayoutPosition, std::vector<uint8_t>>> paged;
  for (int32_t page = 1; page < 400; ++page) {
    LayoutPosition position;
    ByteStream chunk;
    ASSERT_TRUE(Context().SaveState(&position, &chunk));
    paged.emplace_back(position, Bytes(chunk));
    if (!Forward()) break;
  }
  ASSERT_GT(paged.size(), 15u) << "long enough for marks to matter";
  int32_t landed = 0;
  for (const bool idle : {false, true}) {
    for (const size_t at : {paged.size() * 4 / 5, paged.size() / 3, paged.size() / 2, paged.size() - 2}) {
      const std::string where = "page " + std::to_string(at + 1) + (idle ? ", after the idle reading" : ", at once");
      ASSERT_TRUE(Open(&reader)) << where;
      ASSERT_TRUE(Context().GoToPosition(paged[at].first.start)) << where;
      if (idle) {
        for (int32_t slice = 0; slice < 1000 && Context().ReadReplayMarksAhead(4096); ++slice) {
        }
        EXPECT_FALSE(Context().ReplayMarksLagBehind()) << where;
      }
      ExpectSavedAsByReplay(where);
      if (last.start != paged[at].first.start) continue;
      ++landed;
      EXPECT_EQ(lastChunk, paged[at].second) << where;
    }
  }
  EXPECT_GT(landed, 2);
}

// However small the list's budget, paging forwards keeps marks within a
// spacing behind the page (the older ones thin out), and the states saved
// from them are the replay's.
TEST_P(SavedStateMarks, AFullListStaysDenseNearThePage) {
  Context().SetReplayMarkLimit(8);
  int32_t pages = 1;
  for (; pages < 400 && Forward(); ++pages) {
    EXPECT_LE(Context().ReplayMarkCount(), 8u);
    EXPECT_FALSE(Context().ReplayMarksLagBehind()) << "page " << pages + 1;
    if (pages % 20 == 0) ExpectSavedAsByReplay("page " + std::to_string(pages + 1));
    if (HasFailure()) break;
  }
  ASSERT_GT(pages, 15);
  ASSERT_TRUE(Context().GoToPage(static_cast<uint32_t>(pages / 3)));
  ExpectSavedAsByReplay("back a long way");
}

// A book opened again at its saved state saves the same state, and the
// pages after it (not walked from the first page) save the replay's.
TEST_P(SavedStateMarks, AfterAReopening) {
  for (int32_t i = 0; i < 25 && Forward(); ++i) {
  }
  ExpectSavedAsByReplay("before closing");
  const LayoutPosition position = last;
  ByteStream chunk;
  chunk.WriteBytes(lastChunk.data(), static_cast<uint32_t>(lastChunk.size()));
  ASSERT_TRUE(Open(&reader));
  chunk.readPos = 0;
  ASSERT_TRUE(Context().RestoreState(position, &chunk));
  ExpectSavedAsByReplay("reopened");
  EXPECT_EQ(last.start, position.start);
  chunk.readPos = 0;
  EXPECT_EQ(lastChunk, Bytes(chunk));
  for (int32_t i = 0; i < 3 && Forward(); ++i) ExpectSavedAsByReplay("reopened, then " + std::to_string(i + 1));
  for (int32_t i = 0; i < 5 && Back(); ++i)
    if (i % 2 == 0) ExpectSavedAsByReplay("reopened, back " + std::to_string(i + 1));
}

// A new geometry keeps the marks (they are states of the reading, which no
// page size changes); a new font size drops them. Either way the states
// saved after the change, paging on, are the replay's.
TEST_P(SavedStateMarks, AfterTheLayoutChanges) {
  for (int32_t i = 0; i < 30 && Forward(); ++i) {
  }
  const uint32_t marks = Context().ReplayMarkCount();
  ASSERT_GT(marks, 0u);
  struct Change {
    const char* name;
    std::function<void(Settings*, LayoutContext*)> apply;
    bool keepsMarks;
  };
  const Change changes[] = {
      {"turned to landscape",
       [](Settings* s, LayoutContext* c) { c->SetPageRect(s->page = Rect{0, 0, 320, 240}); }, true},
      {"margins",
       [](Settings* s, LayoutContext* c) {
         s->margin = 12;
         c->SetMargins(12, 12, 12, 12, true);
       },
       true},
      {"two columns", [](Settings* s, LayoutContext* c) { c->SetColumnCount(s->columns = 2); }, true},
      {"larger font", [](Settings* s, LayoutContext* c) { c->SetBaseStyle(s->fontSize = 16, 2, TextStyle{}); },
       false},
  };
  for (const Change& change : changes) {
    const uint32_t before = Context().ReplayMarkCount();
    change.apply(&settings, &Context());
    Context().Relayout();
    if (change.keepsMarks) {
      EXPECT_EQ(Context().ReplayMarkCount(), before) << change.name;
    } else {
      EXPECT_EQ(Context().ReplayMarkCount(), 0u) << change.name;
    }
    ExpectSavedAsByReplay(change.name);
    for (int32_t i = 0; i < 2 && Forward(); ++i)
      ExpectSavedAsByReplay(std::string(change.name) + ", then " + std::to_string(i + 1));
    if (Back()) ExpectSavedAsByReplay(std::string(change.name) + ", then back");
  }
  // From the first page again, the new layout's paging notes marks anew.
  ASSERT_TRUE(Context().GoToPage(1));
  for (int32_t i = 0; i < 25 && Forward(); ++i) {
  }
  EXPECT_GT(Context().ReplayMarkCount(), 0u);
  ExpectSavedAsByReplay("paged again in the new layout");
}

// A replay skims (only tags reach the builder, and only their records and
// styles are kept, and the text before a tag is passed over unread); one
// that makes every item as the pager does must save the same bytes, at once
// after a jump and after the idle reading. The skim notes its marks where
// it stops (after the text before a tag rather than after a word of it):
// saves read on from them, at pages before the first save's, agree with
// the full replay's too.
TEST_P(SavedStateMarks, SkimmedReplaysSaveWhatFullReplaysSave) {
  Reader full;
  ASSERT_TRUE(Open(&full));
  full.context->SetReplaySkims(false);
  const uint32_t length = Context().GetDocumentLength();
  for (const bool idle : {false, true}) {
    for (uint32_t percent : {70u, 15u, 45u, 97u}) {
      const std::string where = std::to_string(percent) + " %" + (idle ? ", after the idle reading" : ", at once");
      const uint32_t at = static_cast<uint32_t>(uint64_t{length} * percent / 100);
      ASSERT_TRUE(Open(&reader)) << where;
      ASSERT_TRUE(Open(&full)) << where;
      full.context->SetReplaySkims(false);
      std::vector<uint8_t> saved[2];
      LayoutPosition positions[2];
      LayoutContext* contexts[2] = {&Context(), full.context.get()};
      for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(contexts[i]->GoToPosition(at)) << where;
        if (idle) {
          for (int32_t slice = 0; slice < 1000 && contexts[i]->ReadReplayMarksAhead(4096); ++slice) {
          }
        }
        ByteStream chunk;
        ASSERT_TRUE(contexts[i]->SaveState(&positions[i], &chunk)) << where;
        saved[i] = Bytes(chunk);
      }
      EXPECT_EQ(positions[0].start, positions[1].start) << where;
      EXPECT_EQ(saved[0], saved[1]) << where;
      EXPECT_GT(Context().ReplayMarkCount(), 0u) << where;
      for (uint32_t part : {3u, 2u}) {
        for (int i = 0; i < 2; ++i) {
          ByteStream chunk;
          ASSERT_TRUE(contexts[i]->GoToPosition(at / part)) << where;
          ASSERT_TRUE(contexts[i]->SaveState(&positions[i], &chunk)) << where;
          saved[i] = Bytes(chunk);
        }
        EXPECT_EQ(positions[0].start, positions[1].start) << where << ", then at 1/" << part;
        EXPECT_EQ(saved[0], saved[1]) << where << ", then at 1/" << part;
      }
      for (int i = 0; i < 2; ++i) ASSERT_TRUE(contexts[i]->GoToPosition(at)) << where;
      // The page after it, laid out on from the restored state, saves the
      // same state both ways too.
      for (int i = 0; i < 2; ++i) {
        ByteStream chunk;
        if (!contexts[i]->StepPage(contexts[i]->GetCurrentPosition(), kStepPage)) continue;
        ASSERT_TRUE(contexts[i]->SaveState(&positions[i], &chunk)) << where;
        saved[i] = Bytes(chunk);
      }
      EXPECT_EQ(saved[0], saved[1]) << where << ", the next page";
      if (HasFailure()) return;
    }
  }
}

// Adding a mark saves the page's state and then the view's state saves it
// again: the second save of a page start reads nothing from the text and
// writes the same chunk, with the page's own link and table offsets as
// they are then. A save of another page start reads again.
TEST_P(SavedStateMarks, ASecondSaveOfThePageReadsNothing) {
  if (GetParam().plainText) GTEST_SKIP() << "a plain text saves no replayed state";
  const uint32_t length = Context().GetDocumentLength();
  ASSERT_TRUE(Context().GoToPosition(length * 3 / 4));
  auto& parser = static_cast<CountingParser&>(*reader.stream);
  LayoutPosition position;
  ByteStream first;
  const uint64_t before = parser.elements;
  ASSERT_TRUE(Context().SaveState(&position, &first));
  EXPECT_GT(parser.elements, before) << "the first save replays";
  const uint64_t afterFirst = parser.elements;
  ExpectSavedAsByReplay("a second save");
  EXPECT_EQ(parser.elements, afterFirst) << "the second save replays nothing";
  EXPECT_EQ(lastChunk, Bytes(first));
  ASSERT_TRUE(Forward());
  const uint64_t beforeNext = parser.elements;
  ExpectSavedAsByReplay("the next page");
  EXPECT_GT(parser.elements, beforeNext) << "another page start replays";
  ASSERT_TRUE(Context().GoToPosition(position.start));
  ExpectSavedAsByReplay("back to the page");
  EXPECT_EQ(last.start, position.start);
  EXPECT_EQ(lastChunk, Bytes(first));
}

// A save whose replay would read more than the budget from its start (the
// last mark before the page, or the first page) does not replay: at once
// after a jump far in, the chunk holds no reading state, and reopened from
// it a fresh context shows the page the jump showed (laid out from its
// position, as the jump laid it out). Within the budget, a save is exact as
// ever: near the first page, after the idle reading has brought the marks
// up to the page, and on pages reached by paging from the first page.
TEST_P(SavedStateMarks, BeyondTheReplayBudgetASaveKeepsThePageShown) {
  // A quarter of the book: the jumps below land beyond it, and it is
  // larger than the longest text between two tags (where a reading from
  // the last mark may have to begin a long way before the page).
  const uint32_t length = Context().GetDocumentLength();
  const uint32_t budget = length / 4;
  for (uint32_t percent : {80u, 45u}) {
    const std::string where = std::to_string(percent) + " %";
    // A fresh opening each time: nothing read before the jump.
    ASSERT_TRUE(Open(&reader)) << where;
    Context().SetSaveReplayBudget(budget);
    ASSERT_TRUE(Context().GoToPosition(static_cast<uint32_t>(uint64_t{length} * percent / 100))) << where;
    const std::vector<std::u16string> jumped = ShownPage(&Context());
    ASSERT_FALSE(jumped.empty()) << where;
    LayoutPosition position;
    ByteStream chunk;
    ASSERT_TRUE(Context().SaveState(&position, &chunk)) << where;
    EXPECT_EQ(position.start, Context().GetCurrentPosition()) << where;
    PageFrame loaded;
    bool noState = false;
    chunk.readPos = 0;
    ASSERT_TRUE(LoadPageChunk(&loaded, &chunk, defaults, base, kStamp, &noState)) << where;
    EXPECT_TRUE(noState) << where << ": the save replayed beyond its budget";
    Reader reopened;
    ASSERT_TRUE(Open(&reopened)) << where;
    reopened.context->SetSaveReplayBudget(budget);  // the reader's own budget, as the next run has
    chunk.readPos = 0;
    ASSERT_TRUE(reopened.context->RestoreState(position, &chunk)) << where;
    EXPECT_EQ(reopened.context->GetCurrentPosition(), position.start) << where;
    EXPECT_EQ(ShownPage(reopened.context.get()), jumped) << where << ": not the page shown before closing";
    // The idle reading brings the marks within the budget: exact again.
    for (int32_t slice = 0; slice < 1000 && Context().ReadReplayMarksAhead(budget); ++slice) {
    }
    ExpectSavedAsByReplay(where + ", after the idle reading");
    if (HasFatalFailure()) return;
  }
  // Near the first page, and paged to from it (the pager's marks keep up).
  ASSERT_TRUE(Open(&reader));
  Context().SetSaveReplayBudget(budget);
  ASSERT_TRUE(Context().GoToPosition(Context().GetFirstPagePosition() + budget / 2));
  ExpectSavedAsByReplay("a jump within the budget");
  ASSERT_TRUE(Context().GoToPage(1));
  for (int32_t page = 2; page <= 30 && Forward(); ++page)
    if (page % 10 == 0) ExpectSavedAsByReplay("paged to page " + std::to_string(page));
}

// A save whose replay runs short of memory part of the way (one allocation
// fails, at each place in turn) fails, or saves the replay's state, or
// saves none (the page is then found again from its position): never the
// state of a reading that lost an element or stopped early. What it read
// leaves no wrong mark behind: with memory again, the same page and the
// next save the replay's state.
TEST_P(SavedStateMarks, AReplayShortOfMemorySavesNoWrongState) {
  if (GetParam().plainText) GTEST_SKIP() << "a plain text saves no replayed state";
  const uint32_t at = Context().GetDocumentLength() / 4 * 3;
  Reader fresh;
  ASSERT_TRUE(Open(&fresh));
  ASSERT_TRUE(fresh.context->GoToPosition(at));
  LayoutPosition expected;
  ByteStream expectedChunk;
  const long before = devtest::AllocationCount();
  ASSERT_TRUE(fresh.context->SaveState(&expected, &expectedChunk));
  const long allocations = devtest::AllocationCount() - before;
  ASSERT_GT(allocations, 3);
  const long step = allocations / 40 + 1;
  int32_t replayed = 0;
  for (long n = 1; n <= allocations; n += step) {
    const std::string where = "allocation " + std::to_string(n) + " of " + std::to_string(allocations);
    ASSERT_TRUE(Open(&reader)) << where;
    ASSERT_TRUE(Context().GoToPosition(at)) << where;
    LayoutPosition position;
    ByteStream chunk;
    bool saved = false;
    {
      devtest::AllocationFailure failure(n);
      saved = Context().SaveState(&position, &chunk);
    }
    if (saved) {
      EXPECT_EQ(position.start, expected.start) << where;
      if (Bytes(chunk) == Bytes(expectedChunk)) {
        ++replayed;
      } else {
        PageFrame frame;
        bool noState = false;
        chunk.readPos = 0;
        EXPECT_TRUE(LoadPageChunk(&frame, &chunk, defaults, base, kStamp, &noState)) << where;
        EXPECT_TRUE(noState) << where << ": a state that is not the replay's";
      }
    }
    ExpectSavedAsByReplay(where + ", then with memory");
    EXPECT_EQ(lastChunk, Bytes(expectedChunk)) << where << ", then with memory";
    if (Forward()) ExpectSavedAsByReplay(where + ", then the next page");
    if (HasFailure()) return;
  }
  EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(Books, SavedStateMarks, ::testing::ValuesIn(kBooks),
                         [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace saved_state_marks_test
