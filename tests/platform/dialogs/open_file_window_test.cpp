// The open-file dialog's window: the files of the chosen folder and its
// sub-folders that match the chosen type, a tap choosing one, the type
// changed, and Escape cancelling.
#include <string>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/dialogs/open_file_dialog.h"
#include "platform/files/files.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/files.h"
#include "platform/threads/threads.h"
#include "tests/platform/dialogs/dialog_fixture.h"

namespace {

using devtest::ModalKind;
using devtest::ModalView;
using dialogtest::DialogTest;

// The fixture builds a fresh device tree before each test and points the dialog at \My Documents
// with the Books filter chosen, so every test starts from the same list of rows.
class OpenFileWindowTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    devtest::UseFreshDeviceRoot();
    CreateDirectoryW(u"\\My Documents", nullptr);
    CreateDirectoryW(u"\\My Documents\\sub", nullptr);
    // The files are spread so that each rule shows. a.pdb and b.PRC match the Books patterns
    // whatever their case. c.txt matches only Text. d.pdb is found one folder down. e.pdb lives
    // only on the card. x.pdb sits outside the initial folder.
    for (const char16_t* path : {u"\\My Documents\\a.pdb", u"\\My Documents\\b.PRC", u"\\My Documents\\c.txt",
                                 u"\\My Documents\\sub\\d.pdb", u"\\Storage Card\\e.pdb", u"\\x.pdb"}) {
      HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      CloseHandle(file);
    }
    info.lStructSize = sizeof info;
    info.hwndOwner = owner;
    // The filter is nul-separated name and pattern pairs. The literal's own trailing nul ends the
    // list. nFilterIndex counts from 1, so 1 picks Books.
    info.lpstrFilter = u"Books\0*.PRC;*.PDB\0Text\0*.txt\0";
    info.nFilterIndex = 1;
    info.lpstrFile = file;
    // The size matches the 64-character file array below, which receives the chosen path.
    info.nMaxFile = 64;
    info.lpstrInitialDir = u"\\My Documents";
    info.Flags = OFN_OVERWRITEPROMPT;  // asked by the program; ignored
  }
  // Reads the column-0 text of each row in list order. Text longer than 63 characters is cut to
  // fit the buffer.
  static std::vector<std::u16string> Rows(HWND list) {
    std::vector<std::u16string> rows;
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      WCHAR text[64] = {};
      LVITEMW item{};
      item.iSubItem = 0;
      item.pszText = text;
      item.cchTextMax = 64;
      SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      rows.push_back(text);
    }
    return rows;
  }
  OPENFILENAMEW info{};
  WCHAR file[64] = {};
};

TEST_F(OpenFileWindowTest, ItListsTheMatchingFilesAndATapChoosesOne) {
  std::vector<std::u16string> books, texts, card;
  devtest::ScriptNextModal(ModalKind::OpenFile, [&](const ModalView& view) {
    HWND list = GetDlgItem(view.window, 1103);
    HWND folders = GetDlgItem(view.window, 1101);
    HWND types = GetDlgItem(view.window, 1102);
    books = Rows(list);
    SendMessageW(folders, CB_SETCURSEL, 2, 0);  // the storage card
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice is sent by hand to make the dialog refill
    // the list.
    SendMessageW(view.window, WM_COMMAND, MAKELONG(1101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(folders));
    card = Rows(list);
    // The folder goes back to index 1 without a notice. The type change that follows relists, and
    // the expected path shows it lists \My Documents.
    SendMessageW(folders, CB_SETCURSEL, 1, 0);
    SendMessageW(types, CB_SETCURSEL, 1, 0);
    SendMessageW(view.window, WM_COMMAND, MAKELONG(1102, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
    texts = Rows(list);
    RECT row{};
    // LVM_GETITEMRECT reads the kind of rectangle wanted from left on input.
    row.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(list, &at);
    QueueTap(at.x, at.y);
  });
  ASSERT_TRUE(GetOpenFileNameW(&info));
  EXPECT_EQ(books, (std::vector<std::u16string>{u"a.pdb", u"b.PRC", u"d.pdb"}));
  EXPECT_EQ(card, (std::vector<std::u16string>{u"e.pdb"}));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"c.txt"}));
  EXPECT_EQ(std::u16string(file), u"\\My Documents\\c.txt");
  // Combo index 1 comes back as 2, because the filter index counts from 1.
  EXPECT_EQ(info.nFilterIndex, 2u);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(devtest::OpenFileJournal().back().path, u"\\My Documents\\c.txt");
}

// A cancel returns FALSE with no extended error, which sets it apart from a failure. The second
// run lands on b.PRC after two Downs, so the list opens with no row selected: the first Down
// selects a.pdb and the second moves to b.PRC.
TEST_F(OpenFileWindowTest, EscapeCancelsAndEnterChoosesTheSelectedFile) {
  devtest::ScriptNextModal(ModalKind::OpenFile, [&](const ModalView&) { QueueKey(VK_ESCAPE); });
  EXPECT_FALSE(GetOpenFileNameW(&info));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  devtest::ScriptNextModal(ModalKind::OpenFile, [&](const ModalView&) {
    QueueKey(VK_DOWN);
    QueueKey(VK_DOWN);
    QueueKey(VK_RETURN);
  });
  ASSERT_TRUE(GetOpenFileNameW(&info));
  EXPECT_EQ(std::u16string(file), u"\\My Documents\\b.PRC");
}

// Enter and Escape held since before the dialog opened (Enter held on
// the menu item that opened it) repeat into it: the repeats choose no
// file and do not cancel; the next press chooses the row then selected.
TEST_F(OpenFileWindowTest, TheRepeatsOfAKeyHeldFromBeforeChooseNothing) {
  // A repeat count of 1 with the previous-key-state bit set marks a key that was already down.
  constexpr LPARAM kRepeat = 1 | kKeyPreviousStateBit;
  devtest::ScriptNextModal(ModalKind::OpenFile, [&](const ModalView& view) {
    HWND list = GetDlgItem(view.window, 1103);
    // The keys are posted straight to the list so that each lParam is exactly the one given. The
    // plain Down before and after the repeats leaves b.PRC selected, as in the test above.
    PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
    for (UINT held : {VK_ESCAPE, VK_RETURN}) PostMessageW(list, WM_KEYDOWN, held, kRepeat);
    PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
  });
  ASSERT_TRUE(GetOpenFileNameW(&info));
  EXPECT_EQ(std::u16string(file), u"\\My Documents\\b.PRC");
}

}  // namespace
