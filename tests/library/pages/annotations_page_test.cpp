// The annotations page over a real reading view and its side file: the
// rows in side-file order with their page suffixes and line breaks shown as
// spaces (a mark with neither text nor note left out), each filter with its
// status, descending order, a bookmark renamed in place (an empty edit
// changing nothing), a note edited through the note dialog, deletion asked
// first and safe when the view refuses it, and going to a drawing starting
// drawing mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/controller_bars.h"
#include "browser/host/page_services.h"
#include "browser/view/document_view.h"
#include "elements/page_elements/page_services_install.h"
#include "elements/sketch/sketch_drawing.h"
#include "library/pages/annotations_page.h"
#include "platform/controls/list_view.h"
#include "platform/modals/modal_hooks.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/real_frame_fixture.h"
#include "tests/support/recording_soft_key_bars.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace annotations_page_test {

namespace {

constexpr char16_t kBook[] = u"\\eBooks\\Marks.corv";
constexpr uint32_t kNone = 0xFFFFFFFFu;

struct MarkSpec {
  uint32_t kind;
  const char16_t* note;  // null: none
  const char16_t* text;  // null: none
};

class AnnotationsPageTest : public apptest::RealFrameFixture {
 protected:
  void SetUp() override {
    RealFrameFixture::SetUp();
    std::string markup = "<html><body>";
    for (int i = 0; i < 20; ++i) markup += "<p>" + testbuild::SampleText(300, 5 + i, 0) + "</p>";
    markup += "</body></html>";
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, markup, "Marks"));
    Start(kBook);
    ASSERT_NE(documentView().GetSideFile(), nullptr);
  }
  // Adds the marks on the page shown, 20 characters apart, in this order.
  void AddMarks(const std::vector<MarkSpec>& wanted) {
    const TextRange page = Page();
    uint32_t at = static_cast<uint32_t>(page.start) + 2;
    for (const MarkSpec& want : wanted) {
      const SharedWideString note(want.note != nullptr ? want.note : u"");
      const SharedWideString text(want.text != nullptr ? want.text : u"");
      uint32_t mark = kNone;
      ASSERT_TRUE(documentView().AddMarkRecord(ViewTextRange{at, at + 10}, want.note != nullptr ? &note : nullptr,
                                               want.text != nullptr ? &text : nullptr, 0, want.kind, -1, nullptr,
                                               &mark));
      ids.push_back(mark);
      at += 20;
    }
  }
  void MakePage() {
    page = std::make_unique<AnnotationsPage>(controller);
    ASSERT_TRUE(page->Create(window));
    page->Fill();
    page->Show(true);
  }
  void TearDown() override {
    page.reset();
    RealFrameFixture::TearDown();
  }
  std::vector<std::u16string> Rows() {
    std::vector<std::u16string> rows;
    for (int32_t i = 0; i < page->Count(); ++i) {
      EncodedString text;
      page->ItemAt(i)->GetText(&text, 0);
      rows.emplace_back(text.CStrOrEmpty());
    }
    return rows;
  }
  std::u16string NoteOf(uint32_t mark) {
    uint32_t count = 0;
    const WCHAR* note = documentView().GetSideFile()->GetBookmarkNote(mark, &count);
    return note != nullptr ? std::u16string(note, count) : u"";
  }

  std::unique_ptr<AnnotationsPage> page;
  std::vector<uint32_t> ids;
};

using RowList = std::vector<std::u16string>;

}  // namespace

TEST_F(AnnotationsPageTest, RowsFollowTheSideFileWithPageSuffixesFiltersAndOrder) {
  AddMarks({{1, u"first\nline", nullptr},
            {2, u"a note\r\nof two lines", u"passage"},
            {4, nullptr, u"highlighted words"},
            {32, u"link", nullptr},
            {16, u"changed", u"original"},
            {8, nullptr, u"sketch"},
            {1, nullptr, nullptr}});
  MakePage();
  EXPECT_EQ(Rows(), (RowList{u"first line (1)", u"a note  of two lines (1)", u"highlighted words (1)", u"link (1)",
                          u"changed (1)", u"sketch (1)"}));
  EXPECT_EQ(std::u16string(page->statusText()), u"6 Annotations");
  const struct {
    uint32_t command;
    const char16_t* row;
    const char16_t* status;
  } filters[] = {{40106, u"first line (1)", u"1 Bookmarks"},     {40107, u"a note  of two lines (1)", u"1 Notes"},
                 {40108, u"highlighted words (1)", u"1 Highlights"}, {40158, u"link (1)", u"1 Links"},
                 {40159, u"changed (1)", u"1 Modify"},           {40160, u"sketch (1)", u"1 Drawings"}};
  for (const auto& f : filters) {
    EXPECT_TRUE(page->OnCommand(f.command));
    EXPECT_EQ(Rows(), (RowList{f.row})) << f.command;
    EXPECT_EQ(std::u16string(page->statusText()), f.status) << f.command;
  }
  page->OnCommand(40001);
  EXPECT_EQ(page->Count(), 6);
  page->OnCommand(40061);
  EXPECT_EQ(Rows().front(), u"sketch (1)") << "descending: the last first";
  page->OnCommand(40060);
  EXPECT_EQ(Rows().front(), u"first line (1)");
}

TEST_F(AnnotationsPageTest, ABookmarkIsRenamedInPlaceAndANoteThroughTheDialog) {
  AddMarks({{1, u"old name", nullptr}, {2, u"old note", u"passage"}});
  MakePage();
  ASSERT_TRUE(page->SelectIndex(0));
  HWND list = page->listWindow();
  // The label editor shows the note without its page suffix; ended empty,
  // it changes nothing.
  page->OnCommand(40171);
  HWND editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(editor, nullptr);
  WCHAR shownName[64] = {};
  GetWindowTextW(editor, shownName, 63);
  EXPECT_EQ(std::u16string(shownName), u"old name");
  SetWindowTextW(editor, u"");
  SetFocus(window);
  devtest::PumpMessages();
  EXPECT_EQ(NoteOf(ids[0]), u"old name");
  page->OnCommand(40171);
  editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(editor, nullptr);
  SetWindowTextW(editor, u"new name");
  SetFocus(window);
  devtest::PumpMessages();
  EXPECT_EQ(NoteOf(ids[0]), u"new name");
  EXPECT_EQ(Rows()[0], u"new name (1)");

  ASSERT_TRUE(page->SelectIndex(1));
  std::u16string shown;
  devtest::ScriptNextModal(devtest::ModalKind::Dialog, [&](const devtest::ModalView& view) {
    WCHAR text[64] = {};
    GetDlgItemTextW(view.window, 1088, text, 63);
    shown = text;
    SetDlgItemTextW(view.window, 1088, u"edited note");
    SendMessageW(view.window, WM_COMMAND, IDOK, 0);
  });
  page->OnCommand(40171);
  EXPECT_EQ(shown, u"old note") << "the note itself, without its page suffix";
  bool stored = false;
  for (uint32_t i = 0; i < static_cast<uint32_t>(page->Count()); ++i) {
    EncodedString text;
    page->ItemAt(static_cast<int32_t>(i))->GetText(&text, 0);
    stored = stored || std::u16string(text.CStrOrEmpty()) == u"edited note (1)";
  }
  EXPECT_TRUE(stored) << "the page reads the stored note again";
}

TEST_F(AnnotationsPageTest, DeletionAsksAndAPageWhoseViewRefusesStaysSound) {
  AddMarks({{2, u"one", nullptr}, {2, u"two", nullptr}, {2, u"three", nullptr}});
  MakePage();
  ASSERT_TRUE(page->SelectIndex(1));
  devtest::MessageBoxJournal().clear();
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDCANCEL);
  page->OnCommand(40023);
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  EXPECT_EQ(devtest::MessageBoxJournal()[0].text, u"Are you sure that you want to delete this annotation ?");
  EXPECT_EQ(devtest::MessageBoxJournal()[0].caption, u"Confirm deletion ...");
  EXPECT_EQ(page->Count(), 3);
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDOK);
  page->OnCommand(40023);
  EXPECT_EQ(Rows(), (RowList{u"one (1)", u"three (1)"}));
  EXPECT_EQ(page->SelectedIndex(), 1) << "the row at the same index";
  EXPECT_EQ(NoteOf(ids[1]), u"");
  // The last mark is gone from the side file behind the page: the view
  // refuses to delete it, and the row goes all the same, the page never
  // touching the freed item.
  ASSERT_TRUE(documentView().DeleteBookmark(ids[2]));
  devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDOK);
  page->OnCommand(40023);
  EXPECT_EQ(Rows(), (RowList{u"one (1)"}));
  EXPECT_EQ(page->SelectedIndex(), 0) << "the last row";
  page->Fill();
  EXPECT_EQ(Rows(), (RowList{u"one (1)"}));
}

// With the reader's drawing editor and recording bars: a drawing opened
// from the page starts drawing mode through the editor.
class AnnotationsDrawingTest : public AnnotationsPageTest {
 protected:
  void SetUp() override {
    InstallPageServices();
    InstallSoftKeyBarFactory(&bars);
    AnnotationsPageTest::SetUp();
  }
  void TearDown() override {
    AnnotationsPageTest::TearDown();
    InstallSoftKeyBarFactory(nullptr);
    InstallPageServiceFactory(PageServiceFactory{});
  }
  testbuild::RecordingSoftKeyBarFactory bars;
};

TEST_F(AnnotationsDrawingTest, GoingToADrawingStartsDrawingMode) {
  AddMarks({{8, nullptr, u"sketch"}});
  // An empty drawing: tag, version, no source rectangle, no strokes.
  ByteStream chunk;
  const uint32_t words[] = {SketchDrawing::kChunkTag, 1u, 0u, 0u, 0u, 0u, 1u, 0u, 0u};
  ASSERT_TRUE(chunk.WriteU32BE(words, 9));
  ASSERT_EQ(documentView().GetSideFile()->SetBookmarkState(ids[0], chunk), RecordResult::kOk);
  MakePage();
  ASSERT_TRUE(page->SelectIndex(0));
  page->OnCommand(40024);
  EXPECT_TRUE(controller->drawingBar().shown());
  EXPECT_FALSE(controller->readingBar().shown());
}

}  // namespace annotations_page_test
