// The controller's annotations through the program's own window set and
// the browser's document view, on a book with a side file: highlights,
// notes and modifications are painted, stored in the side file and on disk
// at once, and replace the older mark of their family over the range;
// editing (50, 51) finds any annotation kind; the bookmark of command 16
// marks the view's position; the link request's hint.
#include <gtest/gtest.h>

#include "elements/popups/tip_popup.h"
#include "layout/drawing/drawing_surface.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/reader_window_set.h"
#include "app/preferences/preferences.h"
#include "app/startup/reader_application.h"
#include "browser/view/browser_view.h"
#include "layout/pages/layout_context.h"
#include "platform/controls/control_classes.h"
#include "platform/files/file_hooks.h"
#include "platform/files/files.h"
#include "platform/testing/shell.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/screen.h"
#include "platform/windows/windows.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/started_reader_fixture.h"
#include "tests/support/recording_controller_screens.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\annotated.corv";
constexpr uint32_t kNone = 0xFFFFFFFFu;

EncodedString Wide(const char16_t* text) {
  EncodedString s;
  s.FromWide(text);
  return s;
}

SharedWideString Text(const char16_t* text) { return SharedWideString(text); }

std::u16string Plain(const WCHAR* chars, uint32_t count) {
  return chars != nullptr ? std::u16string(chars, count) : std::u16string();
}

// One mark of a side file as the tests compare it.
struct StoredMark {
  uint32_t id = kNone;
  uint32_t kind = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t extra = 0;
  std::u16string note;
};

std::vector<StoredMark> MarksOf(BookParameterFile* file) {
  std::vector<StoredMark> out;
  MarkIterator marks;
  for (uint32_t m = file->FirstBookmark(0, kNone, &marks); m != kNone; m = file->NextBookmark(&marks)) {
    StoredMark mark;
    mark.id = m;
    mark.kind = file->GetBookmarkKind(m);
    uint32_t viewPosition = 0, viewExtra = 0;
    file->GetBookmarkRange(m, &mark.start, &mark.end, &viewPosition, &viewExtra, &mark.extra);
    uint32_t count = 0;
    const WCHAR* note = file->GetBookmarkNote(m, &count);
    mark.note = Plain(note, count);
    out.push_back(mark);
  }
  return out;
}

// The pixels of the page area of the screen (below the title bar, above
// the menu bar).
std::vector<uint32_t> PagePixels() {
  int width = 0, height = 0;
  const std::vector<uint32_t> screen = devscreen::ScreenPixels(&width, &height);
  std::vector<uint32_t> pixels;
  for (int y = 40; y < 280 && y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(screen[static_cast<size_t>(y) * width + x]);
  return pixels;
}

// The reader as the program starts it (application, window set, main
// window), showing a book of several pages of prose.
class AnnotationsTest : public apptest::StartedReaderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    std::string html = "<html><body><h1>The Tale</h1>";
    for (int i = 0; i < 30; ++i) html += "<p>" + testbuild::SampleText(400, 7 + i, 0) + "</p>";
    html += "</body></html>";
    testbuild::BookRecipe recipe;
    recipe.text.assign(html.begin(), html.end());
    const std::string title = "A Marked Tale";
    recipe.fullName.assign(title.begin(), title.end());
    ASSERT_TRUE(testbuild::WriteDeviceFile(kBook, testbuild::BuildBook(recipe).Bytes()));

    testbuild::RecordingControllerScreens::Install();
    ASSERT_NO_FATAL_FAILURE(StartReader(kBook));
    view = set->windowSet().mainWindow->view;
    ASSERT_TRUE(view->HasSideFile());
    ASSERT_NE(view->GetLayout(), nullptr);
  }
  void TearDown() override {
    CloseReader();
    testbuild::RecordingControllerScreens::Uninstall();
  }
  testbuild::RecordingControllerScreens& screens() {
    return *static_cast<testbuild::RecordingControllerScreens*>(controller->screens());
  }

  // Selects from the word under one point of the page to the word under
  // another, as the stylus does; the selection's range.
  TextRange Select(Point from, Point to) {
    LayoutContext* layout = view->GetLayout();
    EXPECT_TRUE(layout->SelectAt(from, true));
    EXPECT_TRUE(layout->SelectAt(to, false));
    TextRange range;
    SharedWideString text;
    EXPECT_TRUE(frame->view->GetSelectionRange(&range, &text));
    EXPECT_LT(range.start, range.end);
    return range;
  }
  TextRange SelectFirstLines() { return Select(Point{20, 40}, Point{150, 70}); }
  bool HasSelection() {
    TextRange range;
    SharedWideString text;
    return frame->view->GetSelectionRange(&range, &text);
  }
  // The marks the view's side file holds now, and those on disk.
  std::vector<StoredMark> Marks() { return MarksOf(view->GetSideFile()); }
  std::vector<StoredMark> MarksOnDisk() {
    // The view holds its side file open: a copy of the file as it lies on
    // disk is read, beside a book path of its own.
    CreateDirectoryW(u"\\copy", nullptr);
    std::filesystem::copy_file(devtest::HostPath(u"\\eBooks\\annotated.qvr"), devtest::HostPath(u"\\copy\\disk.qvr"),
                               std::filesystem::copy_options::overwrite_existing);
    BookParameterFile onDisk;
    if (onDisk.OpenReadOnly(Wide(u"\\copy\\disk.corv")) != RecordResult::kOk) {
      ADD_FAILURE() << "the side file on disk cannot be read";
      return {};
    }
    return MarksOf(&onDisk);
  }
  // Draws what the view invalidated and answers the page's pixels.
  std::vector<uint32_t> Painted() {
    devtest::PumpMessages();
    return PagePixels();
  }
  testbuild::ScreenRun LastDialog() { return screens().LastRun(); }

  BrowserView* view = nullptr;
};

}  // namespace

TEST_F(AnnotationsTest, ColourWordsCarryTheColoursAndTheKindsTag) {
  frame->preferences->highlightColor = Color::FromRgb(0x11, 0x22, 0x33);
  frame->preferences->modifyColor = Color::FromRgb(0xA0, 0xB0, 0xC0);
  EXPECT_EQ(controller->AnnotationColourWord(4), 0x3322110Fu);
  EXPECT_EQ(controller->AnnotationColourWord(16), 0xC0B0A06Fu);
  EXPECT_EQ(controller->AnnotationColourWord(2), 32u);
  EXPECT_EQ(controller->AnnotationColourWord(32), 0u);
  EXPECT_EQ(controller->AnnotationColourWord(1), 0u);
}

TEST_F(AnnotationsTest, AHighlightIsPaintedStoredAtOnceAndReplacesTheOlderOne) {
  frame->preferences->highlightColor = Color::FromRgb(1, 2, 3);
  const std::vector<uint32_t> plain = Painted();
  controller->ExecuteCommand(CommandId::kHighlight, false);  // nothing selected: nothing stored
  EXPECT_TRUE(Marks().empty());

  const TextRange range = SelectFirstLines();
  controller->ExecuteCommand(CommandId::kHighlight, false);
  EXPECT_EQ(screens().RunCount(), 0u) << "no question asked";
  std::vector<StoredMark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].kind, 4u);
  EXPECT_EQ(marks[0].extra, 0x0302010Fu);
  EXPECT_EQ(marks[0].start, static_cast<uint32_t>(range.start));
  EXPECT_EQ(marks[0].end, static_cast<uint32_t>(range.end));
  EXPECT_FALSE(HasSelection()) << "the selection ends with the mark";
  const std::vector<uint32_t> highlighted = Painted();
  EXPECT_NE(highlighted, plain) << "the highlight is painted";
  ASSERT_EQ(MarksOnDisk().size(), 1u) << "the side file on disk holds the highlight before any close";

  // Highlighting the same words again leaves one highlight, the new one.
  Select(Point{20, 40}, Point{150, 70});
  controller->ExecuteCommand(CommandId::kHighlight, false);
  const std::vector<StoredMark> again = Marks();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0].id, marks[0].id);
  EXPECT_EQ(MarksOnDisk().size(), 1u);

  // Deleting the highlight of the selection clears the page again.
  Select(Point{20, 40}, Point{150, 70});
  controller->ExecuteCommand(CommandId::kDeleteHighlight, false);
  EXPECT_TRUE(Marks().empty());
  EXPECT_FALSE(HasSelection());
  EXPECT_EQ(Painted(), plain);
  EXPECT_TRUE(MarksOnDisk().empty());
}

TEST_F(AnnotationsTest, NotesAndModificationsAreStoredPaintedAndReplaceTheirFamily) {
  const std::vector<uint32_t> plain = Painted();
  const TextRange range = SelectFirstLines();
  // What the note dialog's OK stores: a note, then a modification and a
  // newer note over the same words, each replacing the one before.
  struct Step {
    uint32_t kind;
    const char16_t* text;
    uint32_t colour;
  } steps[] = {{2, u"margin", 32}, {16, u"reworded", 0x6F}, {2, u"second thought", 32}};
  frame->preferences->modifyColor = Color::FromRgb(0, 0, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.kind);
    ASSERT_TRUE(controller->StoreAnnotation(step.kind, range, Text(step.text), -1));
    const std::vector<StoredMark> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, step.kind);
    EXPECT_EQ(marks[0].note, step.text);
    EXPECT_EQ(marks[0].extra, step.colour);
    EXPECT_NE(Painted(), plain) << "the mark is painted";
    const std::vector<StoredMark> onDisk = MarksOnDisk();
    ASSERT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk[0].note, step.text);
  }
  // A bookmark is of no family: it stays beside the note.
  controller->ExecuteCommand(CommandId::kToggleBookmark, false);
  EXPECT_EQ(Marks().size(), 2u);
  // A new note without text deletes the notes of the range.
  ASSERT_TRUE(controller->StoreAnnotation(2, range, SharedWideString(), -1));
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0].kind, 1u);
}

TEST_F(AnnotationsTest, NotesAndModificationsAskFirstAndANoteNeedsNoSelection) {
  controller->ExecuteCommand(CommandId::kAddNote, false);  // a note at the page's start
  ASSERT_EQ(screens().RunCount(), 1u);
  EXPECT_EQ(LastDialog().screen, "note");
  EXPECT_EQ(LastDialog().parameter, 2u);
  controller->ExecuteCommand(CommandId::kModify, false);  // a modification needs a selection
  EXPECT_EQ(screens().RunCount(), 1u);
  SelectFirstLines();
  controller->ExecuteCommand(CommandId::kModify, false);
  EXPECT_EQ(LastDialog().parameter, 16u);
  EXPECT_TRUE(Marks().empty()) << "the dialog was cancelled";
}

TEST_F(AnnotationsTest, TheNoteDialogGetsTheCallersTextAndOkStoresWhatItGivesBack) {
  // A modification starts from the selected text; OK stores the edited one.
  SelectFirstLines();
  SharedWideString selected;
  TextRange range;
  ASSERT_TRUE(frame->view->GetSelectionRange(&range, &selected));
  screens().answer = true;
  screens().noteText = u"rewritten";
  controller->ExecuteCommand(CommandId::kModify, false);
  EXPECT_EQ(screens().lastNoteInput, std::u16string(selected.Chars(), selected.length));
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0].kind, 16u);
  EXPECT_EQ(Marks()[0].note, u"rewritten");
}

TEST_F(AnnotationsTest, AnExistingMarkKeepsChangesOrLosesItsNote) {
  const TextRange range = SelectFirstLines();
  ASSERT_TRUE(controller->StoreAnnotation(16, range, Text(u"old"), -1));
  const int32_t index = static_cast<int32_t>(Marks().at(0).id);
  // The same text changes nothing; another one replaces the note, in the
  // side file on disk too.
  EXPECT_TRUE(controller->StoreAnnotation(16, range, Text(u"old"), index));
  EXPECT_TRUE(controller->StoreAnnotation(16, range, Text(u"new"), index));
  EXPECT_EQ(Marks().at(0).note, u"new");
  EXPECT_EQ(MarksOnDisk().at(0).note, u"new");
  // An empty text deletes the mark and ends the selection.
  SelectFirstLines();
  EXPECT_TRUE(controller->StoreAnnotation(16, range, SharedWideString(), index));
  EXPECT_TRUE(Marks().empty());
  EXPECT_TRUE(MarksOnDisk().empty());
  EXPECT_FALSE(HasSelection());
}

TEST_F(AnnotationsTest, EditingFindsAnyAnnotationInTheSelectionOrOnThePage) {
  controller->ExecuteCommand(CommandId::kEditNote, false);  // nothing to edit: no question
  EXPECT_EQ(screens().RunCount(), 0u);
  TextRange page;
  ASSERT_TRUE(frame->view->GetPageRange(&page));
  const ViewTextRange range{static_cast<uint32_t>(page.start) + 20, static_cast<uint32_t>(page.start) + 60};
  for (uint32_t kind : {2u, 4u, 16u, 32u}) {
    for (uint32_t command : {50u, 51u}) {
      SCOPED_TRACE(kind * 100 + command);
      uint32_t mark = kNone;
      ASSERT_TRUE(view->AddMarkRecord(range, nullptr, nullptr, 0, kind, -1, nullptr, &mark));
      const uint32_t asked = screens().RunCount();
      controller->ExecuteCommand(static_cast<CommandId>(command), false);
      ASSERT_EQ(screens().RunCount(), asked + 1) << "the mark on the page is edited";
      EXPECT_EQ(LastDialog().screen, "note");
      EXPECT_EQ(LastDialog().parameter, kind) << "with its own kind";
      view->DeleteMarkRecord(mark);
    }
  }
  // A bookmark or a drawing is not an annotation to edit.
  uint32_t mark = kNone;
  ASSERT_TRUE(view->AddMarkRecord(range, nullptr, nullptr, 0, 8, -1, nullptr, &mark));
  const uint32_t asked = screens().RunCount();
  controller->ExecuteCommand(CommandId::kEditNote, false);
  EXPECT_EQ(screens().RunCount(), asked);
}

TEST_F(AnnotationsTest, ABookmarkMarksTheViewPositionAndIsRemovedFromThePage) {
  TextRange page;
  ASSERT_TRUE(frame->view->GetPageRange(&page));
  ASSERT_LT(page.start, page.end);
  SharedWideString word;
  frame->view->GetLookupWord(&word);
  controller->ExecuteCommand(CommandId::kToggleBookmark, false);
  std::vector<StoredMark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].kind, 1u);
  EXPECT_EQ(marks[0].start, static_cast<uint32_t>(page.start)) << "at the view's position";
  EXPECT_EQ(marks[0].end, static_cast<uint32_t>(page.start)) << "not over the page";
  EXPECT_EQ(marks[0].note, word.IsEmpty() ? u"A Marked Tale" : Plain(word.Chars(), word.length));
  EXPECT_EQ(MarksOnDisk().size(), 1u);
  EXPECT_TRUE(frame->view->CurrentPageHasBookmark());

  controller->ExecuteCommand(CommandId::kToggleBookmark, false);
  EXPECT_TRUE(Marks().empty());
  EXPECT_TRUE(MarksOnDisk().empty());

  // With a selection the bookmark takes the selected text.
  SelectFirstLines();
  SharedWideString selected;
  TextRange range;
  ASSERT_TRUE(frame->view->GetSelectionRange(&range, &selected));
  controller->ExecuteCommand(CommandId::kToggleBookmark, false);
  marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].note, Plain(selected.Chars(), selected.length));
  EXPECT_EQ(marks[0].start, marks[0].end);
}

TEST_F(AnnotationsTest, ALinkRequestShowsItsHintUntilTheLinkIsStored) {
  controller->ExecuteCommand(CommandId::kAddLink, false);  // nothing selected: no request
  EXPECT_FALSE(frame->view->LinkRequestPending());
  EXPECT_TRUE(devtest::ShownNotifications().empty());

  SelectFirstLines();
  controller->ExecuteCommand(CommandId::kAddLink, false);
  EXPECT_TRUE(frame->view->LinkRequestPending());
  auto shown = devtest::ShownNotifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, 53u);
  EXPECT_EQ(shown[0].title, u"Add link");
  EXPECT_EQ(shown[0].duration, 5u);

  // The target is a later page of the same book; once the link is stored
  // the reader is back on the page where it began.
  TextRange source;
  ASSERT_TRUE(frame->view->GetPageRange(&source));
  ASSERT_TRUE(view->GoToPage(3));
  controller->ExecuteCommand(CommandId::kSetLinkTarget, false);
  EXPECT_FALSE(frame->view->LinkRequestPending());
  TextRange back;
  ASSERT_TRUE(frame->view->GetPageRange(&back));
  EXPECT_EQ(back.start, source.start);
  EXPECT_TRUE(devtest::ShownNotifications().empty());
  const std::vector<StoredMark> onDisk = MarksOnDisk();
  EXPECT_EQ(std::count_if(onDisk.begin(), onDisk.end(), [](const StoredMark& m) { return m.kind == 32; }), 1)
      << "the link is stored";

  // Where the shell shows no notifications the hint shows in a tip at the
  // selection: "Add link" bold and centred, then the hint.
  devtest::UseHostShell();
  Painted();
  SelectFirstLines();
  controller->ExecuteCommand(CommandId::kAddLink, false);
  DrawingSurface* surface = frame->view->PopupSurface();
  ASSERT_NE(surface, nullptr);
  TipPopup* tip = nullptr;
  for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
    auto* candidate = dynamic_cast<TipPopup*>(surface->ChildAt(i));
    if (candidate != nullptr && candidate->IsOpen()) tip = candidate;
  }
  ASSERT_NE(tip, nullptr);
  ASSERT_EQ(tip->Box().RunCount(), 2u);
  SharedWideString title, hint;
  controller->environment()->LoadString(5091, &title);
  controller->environment()->LoadString(5149, &hint);
  EXPECT_EQ(tip->Box().RunText(0).CompareTo(title), 0);
  EXPECT_EQ(tip->Box().RunStyle(0), RichTextBox::kBold | RichTextBox::kAlignCentre);
  EXPECT_EQ(tip->Box().RunText(1).CompareTo(hint), 0);
  EXPECT_EQ(tip->AnchorPoint().x, controller->selectionPoint().x);
  EXPECT_EQ(tip->AnchorPoint().y, controller->selectionPoint().y);
  tip->Show(false);
}

TEST_F(AnnotationsTest, ASaveThatFailsLeavesThePreviousSideFileWhole) {
  controller->ExecuteCommand(CommandId::kToggleBookmark, false);
  ASSERT_EQ(MarksOnDisk().size(), 1u);
  const std::filesystem::path sideFile = devtest::HostPath(u"\\eBooks\\annotated.qvr");
  auto bytes = [&] {
    std::ifstream in(sideFile, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<char> before = bytes();

  // The card fills up while the highlight is saved: the file on disk stays
  // as it was and no half-written copy is left beside it.
  SelectFirstLines();
  devtest::FailNthWrite(1);
  controller->ExecuteCommand(CommandId::kHighlight, false);
  EXPECT_EQ(Marks().size(), 2u) << "the book keeps the highlight while it is open";
  EXPECT_EQ(bytes(), before);
  EXPECT_FALSE(std::filesystem::exists(devtest::HostPath(u"\\eBooks\\annotated.qvr.new")));

  // The next change saves everything the book holds.
  controller->ExecuteCommand(CommandId::kToggleBookmark, false);
  const std::vector<StoredMark> onDisk = MarksOnDisk();
  ASSERT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(onDisk[0].kind, 4u);
}
