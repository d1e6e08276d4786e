// The memory information dialog over the library's catalogue: one row per
// storage location with its free and total space as 64-bit sizes (a card
// of 8 GB free of 32 GB), the device's total free space and the space the
// books take with their count, and the list refilled when a card goes
// while the dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/dialogs/memory_info_dialog.h"
#include "platform/controls/control_hooks.h"
#include "platform/files/file_hooks.h"
#include "platform/files/files.h"
#include "platform/modals/modal_hooks.h"
#include "tests/library/library_fixture.h"
#include "tests/library/pages/library_page_fixture.h"

namespace {

using librarytest::LibraryPageTest;

constexpr uint64_t kGigabyte = 1024ull * 1024 * 1024;

std::u16string Formatted(uint64_t bytes) {
  EncodedString text;
  text.FormatByteSize(bytes);
  return text.CStrOrEmpty();
}

std::u16string Text(HWND dialog, int id) {
  WCHAR text[256] = {};
  GetDlgItemTextW(dialog, id, text, 255);
  return text;
}

using MemoryInfoDialogTest = LibraryPageTest;

}  // namespace

TEST_F(MemoryInfoDialogTest, RowsPerLocationWith64BitSizesAndACardRemovedRefills) {
  CreateDirectoryW(u"\\eBooks", nullptr);
  librarytest::MakeCorvBook(u"\\eBooks\\one.corv", "One", "One");
  devtest::SetDiskSpace(u"\\", 20ull * 1024 * 1024, 64ull * 1024 * 1024);
  devtest::SetDiskSpace(u"\\Storage Card", 8 * kGigabyte, 32 * kGigabyte);
  MemoryInfoDialog dialog(controller.get());
  std::vector<devtest::ListViewRowInfo> rows;
  std::vector<devtest::ListViewRowInfo> after;
  std::u16string freeLine;
  std::u16string booksLine;
  devtest::ScriptNextModal(devtest::ModalKind::Dialog, [&](const devtest::ModalView& view) {
    rows = devtest::ListViewOf(GetDlgItem(view.window, MemoryInfoDialog::kList)).rows;
    freeLine = Text(view.window, MemoryInfoDialog::kFreeLine);
    booksLine = Text(view.window, MemoryInfoDialog::kBooksLine);
    catalogue->OnDriveRemoved(librarytest::Wide(u"\\Storage Card"));
    after = devtest::ListViewOf(GetDlgItem(view.window, MemoryInfoDialog::kList)).rows;
    SendMessageW(view.window, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.Run(window, controller.get(), true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].texts.at(1), Formatted(20ull * 1024 * 1024));
  EXPECT_EQ(rows[0].texts.at(2), Formatted(64ull * 1024 * 1024));
  EXPECT_EQ(rows[0].image, 0) << "main memory's icon";
  EXPECT_EQ(rows[1].texts.at(0), u"Storage Card");
  EXPECT_EQ(rows[1].texts.at(1), Formatted(8 * kGigabyte));
  EXPECT_EQ(rows[1].texts.at(2), Formatted(32 * kGigabyte));
  EXPECT_EQ(rows[1].image, 1) << "a card's icon";
  EXPECT_EQ(freeLine, u"Total free space on the device : " + Formatted(8 * kGigabyte + 20ull * 1024 * 1024));
  EXPECT_EQ(booksLine, u"Total space used by eBooks : " + Formatted(catalogue->TotalSize()) + u" (1 eBook)");
  EXPECT_EQ(after.size(), 1u) << "the card's row went with it";
}
