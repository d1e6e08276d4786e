// The library's reading-lists dialog on the headless device: the lists
// shown once each, New (named or not), renaming (and the merge question
// when the name exists; an unchanged name doing nothing), Remove with its
// question, the empty list's line with Modify and Remove disabled, and
// many runs leaving nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/loader/book_entry.h"
#include "library/pages/library_screens.h"
#include "library/sheets/reading_lists_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/gdi.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/painting.h"
#include "tests/library/library_fixture.h"
#include "tests/library/pages/library_page_fixture.h"
#include "tests/support/live_objects.h"

namespace librarytest {
// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_lists_dialog_test {
namespace {

using Names = std::vector<std::u16string>;

// Book paths that SetUp creates and scans; the tests find each book's entry again through Entry
// with these same strings.
constexpr char16_t kFirst[] = u"\\eBooks\\first.prc";
constexpr char16_t kSecond[] = u"\\eBooks\\second.prc";

Names ListRows(HWND list) {
  Names rows;
  for (const auto& row : devtest::ListViewOf(list).rows) rows.push_back(row.texts.at(0));
  return rows;
}

// Sends the dialog the WM_COMMAND a click would produce, with the id in wParam (notification code
// zero) and the button's handle in lParam, straight to the dialog rather than through the button.
void Press(HWND dialog, int button) {
  SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

void TypeLabel(HWND list, const std::u16string& text) {
  HWND editor = devtest::ListViewOf(list).editor;
  ASSERT_NE(editor, nullptr) << "a label is being edited";
  SetWindowTextW(editor, text.c_str());
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
}

// The state mask limits the change to the selected and focused bits, so the row becomes current as
// a stylus tap would make it.
void Select(HWND list, int row) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// A book's list names, in the order the entry stores them.
Names Categories(const BookEntry* entry) {
  Names names;
  for (uint32_t i = 0; i < entry->CategoryCount(); ++i) names.push_back(Text(entry->CategoryAt(i)));
  return names;
}

// Each test starts with two books on the device and an empty catalogue of lists. The scan in SetUp
// must come before AddList, because Entry looks books up in the catalogue.
class ReadingListsDialogTest : public LibraryPageTest {
 protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    MakeCorvBook(kFirst, "first", "First", 2);
    MakeCorvBook(kSecond, "second", "Second", 2);
    catalogue->ScanAllLocations();
  }
  // Creates the list and then adds each named book to it, so an empty initializer gives an empty
  // list. A failed ASSERT returns only from this helper.
  void AddList(const std::u16string& name, std::initializer_list<const char16_t*> books) {
    ASSERT_TRUE(catalogue->AddCategory(Wide(name)));
    for (const char16_t* book : books) ASSERT_TRUE(Entry(book)->AddToCategory(Wide(name), true));
  }
  // Names in catalogue index order. New lists are appended here, while the dialog puts them at the
  // top of its rows.
  Names CatalogueLists() {
    Names names;
    for (uint32_t i = 0; i < catalogue->CountCategories(); ++i) {
      SharedWideString name;
      catalogue->GetCategoryName(i, &name);
      names.push_back(Text(name));
    }
    return names;
  }
  // The dialog runs `script` with its window and its list, then ends.
  bool RunDialog(std::function<void(HWND dialog, HWND list)> script) {
    // The script is registered before RunReadingListsDialog enters its modal loop and runs once
    // the dialog is up. If the script has not closed the dialog, IDOK ends it so the call below
    // returns.
    devtest::ScriptNextModal(devtest::ModalKind::Dialog, [script](const devtest::ModalView& view) {
      EXPECT_EQ(view.templateId, static_cast<int>(kReadingListsDialog));
      script(view.window, GetDlgItem(view.window, kReadingListsDialogList));
      if (IsWindow(view.window) && IsWindowVisible(view.window)) SendMessageW(view.window, WM_COMMAND, IDOK, 0);
    });
    return RunReadingListsDialog(controller.get());
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
};

TEST_F(ReadingListsDialogTest, AnEmptyCatalogueSaysSoAndDisablesModifyAndRemove) {
  bool saysEmpty = false;
  bool modify = true, remove = true;
  std::u16string buttons[3];
  EXPECT_TRUE(RunDialog([&](HWND dialog, HWND list) {
    // The journal is on only around the forced repaint of the list, so the search sees only that
    // list's drawing.
    devtest::SetGdiJournal(true);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    for (const std::string& line : devtest::GdiJournal()) {
      if (line.find("There is no reading list") != std::string::npos) saysEmpty = true;
    }
    devtest::SetGdiJournal(false);
    modify = Enabled(dialog, kReadingListsModify);
    remove = Enabled(dialog, kReadingListsRemove);
    int i = 0;
    for (int id : {kReadingListsNew, kReadingListsModify, kReadingListsRemove}) {
      WCHAR text[64] = {};
      // Reads at most 63 characters, which keeps the 64-character buffer terminated.
      GetDlgItemTextW(dialog, id, text, 63);
      buttons[i++] = text;
    }
  }));
  EXPECT_TRUE(saysEmpty);
  EXPECT_FALSE(modify);
  EXPECT_FALSE(remove);
  EXPECT_EQ(buttons[0], u"New");
  EXPECT_EQ(buttons[1], u"Modify");
  EXPECT_EQ(buttons[2], u"Remove");
}

// Each New opens the editor on row 0. Travel gives [Travel, Fiction], and the unnamed one gives
// [My Reading list, Travel, Fiction]. The third row, named Fiction, duplicates an existing list
// and is dropped, while the catalogue only appends: Fiction, Travel, My Reading list.
TEST_F(ReadingListsDialogTest, NewMakesAListNamedOrUnnamedAndANameThatExistsGoes) {
  AddList(u"Fiction", {});
  Names rows;
  RunDialog([&](HWND dialog, HWND list) {
    Press(dialog, kReadingListsNew);
    EXPECT_EQ(devtest::ListViewOf(list).editedRow, 0);
    TypeLabel(list, u"Travel");
    Press(dialog, kReadingListsNew);
    TypeLabel(list, u"");  // keeps its proposed name
    Press(dialog, kReadingListsNew);
    TypeLabel(list, u"Fiction");  // exists: the row goes
    rows = ListRows(list);
  });
  EXPECT_EQ(rows, (Names{u"My Reading list", u"Travel", u"Fiction"}));
  EXPECT_EQ(CatalogueLists(), (Names{u"Fiction", u"Travel", u"My Reading list"}));
}

TEST_F(ReadingListsDialogTest, RenamingToAFreeNameRenamesInEveryBookAndAnUnchangedNameDoesNothing) {
  AddList(u"Fiction", {kFirst, kSecond});
  // Message boxes are counted from here, so that any question the dialog asks shows up as growth
  // in the journal.
  const size_t boxes = devtest::MessageBoxJournal().size();
  Names rows;
  RunDialog([&](HWND dialog, HWND list) {
    Select(list, 0);
    Press(dialog, kReadingListsModify);
    TypeLabel(list, u"Fiction");  // the same name
    rows = ListRows(list);
    Press(dialog, kReadingListsModify);
    TypeLabel(list, u"Novels");
    rows = ListRows(list);
  });
  EXPECT_EQ(devtest::MessageBoxJournal().size(), boxes) << "no question for an unchanged name";
  EXPECT_EQ(rows, (Names{u"Novels"}));
  EXPECT_EQ(CatalogueLists(), (Names{u"Novels"}));
  EXPECT_EQ(Categories(Entry(kFirst)), (Names{u"Novels"}));
  EXPECT_EQ(Categories(Entry(kSecond)), (Names{u"Novels"}));
}

TEST_F(ReadingListsDialogTest, RenamingToAnExistingNameAsksAndOkMergesTheBooks) {
  // Cancel runs first. Because it keeps both lists, the OK pass reuses them, and the creation
  // below happens only while the catalogue is empty.
  for (int answer : {2 /* Cancel */, 1 /* OK */}) {
    SCOPED_TRACE(answer);
    if (catalogue->CountCategories() == 0) {
      AddList(u"Fiction", {kFirst});
      AddList(u"Novels", {kSecond});
    }
    // The answer is queued before the dialog opens, since the question comes up inside the
    // script's TypeLabel.
    devtest::AnswerNextModal(devtest::ModalKind::MessageBox, answer);
    Names rows;
    RunDialog([&](HWND dialog, HWND list) {
      Select(list, 0);
      Press(dialog, kReadingListsModify);
      TypeLabel(list, u"Novels");
      rows = ListRows(list);
    });
    ASSERT_FALSE(devtest::MessageBoxJournal().empty());
    const devtest::MessageBoxRecord& box = devtest::MessageBoxJournal().back();
    EXPECT_EQ(box.caption, u"Reading lists…");
    // rfind from position 0 returning 0 means the text begins with this sentence.
    EXPECT_EQ(box.text.rfind(u"You have renamed the reading list to one that already exists.", 0), 0u);
    if (answer == 2) {
      EXPECT_EQ(rows, (Names{u"Fiction", u"Novels"}));
      EXPECT_EQ(CatalogueLists(), (Names{u"Fiction", u"Novels"}));
      EXPECT_EQ(Categories(Entry(kFirst)), (Names{u"Fiction"}));
    } else {
      EXPECT_EQ(rows, (Names{u"Novels"}));
      EXPECT_EQ(CatalogueLists(), (Names{u"Novels"}));
      EXPECT_EQ(Categories(Entry(kFirst)), (Names{u"Novels"}));
      EXPECT_EQ(Categories(Entry(kSecond)), (Names{u"Novels"}));
    }
  }
}

// Row 1 is Novels. OK removes it and with it kSecond's only membership, while kFirst keeps
// Fiction. The closing checks see the combined result of both passes.
TEST_F(ReadingListsDialogTest, RemoveAsksAndOnOkTheListAndItsMembershipsGo) {
  AddList(u"Fiction", {kFirst});
  AddList(u"Novels", {kFirst, kSecond});
  for (int answer : {2, 1}) {
    SCOPED_TRACE(answer);
    devtest::AnswerNextModal(devtest::ModalKind::MessageBox, answer);
    Names rows;
    int selected = -1;
    RunDialog([&](HWND dialog, HWND list) {
      Select(list, 1);
      Press(dialog, kReadingListsRemove);
      rows = ListRows(list);
      // Keeps the index of the last selected row, and stays -1 if no row is selected.
      for (size_t i = 0; i < devtest::ListViewOf(list).rows.size(); ++i) {
        if (devtest::ListViewOf(list).rows[i].selected) selected = static_cast<int>(i);
      }
    });
    const devtest::MessageBoxRecord& box = devtest::MessageBoxJournal().back();
    EXPECT_EQ(box.caption, u"Confirm deletion ...");
    EXPECT_EQ(box.text, u"Are you sure that you want to delete this reading list?");
    EXPECT_EQ(box.flags, 0x121u) << "OK and Cancel, a question, Cancel the default";
    if (answer == 2) {
      EXPECT_EQ(rows, (Names{u"Fiction", u"Novels"}));
    } else {
      EXPECT_EQ(rows, (Names{u"Fiction"}));
      EXPECT_EQ(selected, 0) << "the last row left is selected";
    }
  }
  EXPECT_EQ(CatalogueLists(), (Names{u"Fiction"}));
  EXPECT_EQ(Categories(Entry(kFirst)), (Names{u"Fiction"}));
  EXPECT_TRUE(Categories(Entry(kSecond)).empty());
}

// With one list, Modify is expected enabled even before any selection. Once the only list is
// removed, both Modify and Remove go disabled.
TEST_F(ReadingListsDialogTest, ModifyAndRemoveFollowTheSelection) {
  AddList(u"Fiction", {});
  std::vector<bool> states;
  RunDialog([&](HWND dialog, HWND list) {
    states.push_back(Enabled(dialog, kReadingListsModify));
    Select(list, 0);
    states.push_back(Enabled(dialog, kReadingListsRemove));
    // Queued inside the script because the Remove question comes up during the Press below.
    devtest::AnswerNextModal(devtest::ModalKind::MessageBox, 1);
    Press(dialog, kReadingListsRemove);
    states.push_back(Enabled(dialog, kReadingListsModify));
    states.push_back(Enabled(dialog, kReadingListsRemove));
  });
  EXPECT_EQ(states, (std::vector<bool>{true, true, false, false}));
}

TEST_F(ReadingListsDialogTest, TheLibraryPageOpensItAndListsTheNewListAfterwards) {
  ShowLibrary();
  devtest::ScriptNextModal(devtest::ModalKind::Dialog, [](const devtest::ModalView& view) {
    HWND list = GetDlgItem(view.window, kReadingListsDialogList);
    Press(view.window, kReadingListsNew);
    TypeLabel(list, u"Holiday");
    SendMessageW(view.window, WM_COMMAND, IDOK, 0);
  });
  // The page command opens this dialog, and the script above closes it itself with IDOK.
  Command(40074);
  EXPECT_EQ(CatalogueLists(), (Names{u"Holiday"}));
}

TEST_F(ReadingListsDialogTest, TwoHundredRunsLeaveNoWindowOrGraphicsObject) {
  AddList(u"Fiction", {kFirst});
  // Counts the live fonts, bitmaps, icons and device contexts at construction, so that the later
  // comparison sees only what the runs left behind.
  const testbuild::LiveObjects live({GdiKind::Font, GdiKind::Bitmap, GdiKind::Icon, GdiKind::DeviceContext});
  for (int i = 0; i < 200; ++i) {
    devtest::ScriptNextModal(devtest::ModalKind::Dialog, [i](const devtest::ModalView& view) {
      // Forcing a paint makes each run create its drawing objects. Runs alternate between IDOK and
      // IDCANCEL, so both ways out are covered.
      UpdateWindow(GetDlgItem(view.window, kReadingListsDialogList));
      SendMessageW(view.window, WM_COMMAND, i % 2 == 0 ? IDOK : IDCANCEL, 0);
    });
    RunReadingListsDialog(controller.get());
  }
  // Lets pending destruction messages run before the counts are compared.
  devtest::PumpMessages();
  live.ExpectUnchanged();
}

}  // namespace
}  // namespace reading_lists_dialog_test
}  // namespace librarytest
