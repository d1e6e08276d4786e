// The library page's test fixture (see library_page_fixture.h).
#include "tests/library/pages/library_page_fixture.h"

#include "platform/controls/control_hooks.h"
#include "platform/controls/list_view.h"
#include "platform/files/files.h"
#include "platform/menus/menus.h"
#include "platform/testing/input.h"
#include "platform/windows/window_positions.h"
#include "tests/library/library_fixture.h"

namespace librarytest {

// The page maker is installed before the frame fixture sets up, and TearDown undoes it with
// SetLibraryPageMaker(nullptr). The \Windows folder is made first because the settings file opened
// below lives in it and is created there when absent.
void LibraryPageTest::SetUp() {
  InstallLibraryPage();
  CreateDirectoryW(u"\\Windows", nullptr);
  FrameFixture::SetUp();
  settings = std::make_unique<GlobalSettingsFile>();
  ASSERT_EQ(settings->OpenOrCreate(Encoded(u"\\Windows\\QVR_global_configuration.qvr"), false), RecordResult::kOk);
  catalogue = std::make_unique<BookCatalogue>(environment.get(), settings.get(), false);
  controller->SetCatalogue(catalogue.get());
  // The controller's own library page is used, so the tests drive the page the frame shows rather
  // than a second copy.
  page = static_cast<LibraryPage*>(controller->libraryPage());
  ASSERT_NE(page, nullptr);
}

void LibraryPageTest::TearDown() {
  FrameFixture::TearDown();
  // The page goes with its controller, before the catalogue it lists.
  if (controller != nullptr) controller->SetCatalogue(nullptr);
  controller.reset();
  catalogue.reset();
  settings.reset();
  SetLibraryPageMaker(nullptr);
}

void LibraryPageTest::ShowLibrary() {
  controller->ShowLibrary();
  devtest::PumpMessages();
}

std::vector<std::u16string> LibraryPageTest::Rows() {
  std::vector<std::u16string> rows;
  // at(0) throws if a row has no texts, which gtest reports as a failure instead of reading past
  // the row.
  for (const auto& row : devtest::ListViewOf(page->listWindow()).rows) rows.push_back(row.texts.at(0));
  return rows;
}

std::vector<std::u16string> LibraryPageTest::Details() {
  std::vector<std::u16string> rows;
  for (const auto& row : devtest::ListViewOf(page->listWindow()).rows)
    rows.push_back(row.texts.size() > 1 ? row.texts[1] : u"<none>");
  return rows;
}

std::u16string LibraryPageTest::SelectedTitle() {
  for (const auto& row : devtest::ListViewOf(page->listWindow()).rows)
    if (row.selected) return row.texts.at(0);
  return u"<none>";
}

std::vector<std::u16string> LibraryPageTest::Status() {
  std::vector<std::u16string> texts;
  for (const auto& part : devtest::StatusPartsOf(page->statusBar().window())) texts.push_back(part.text);
  return texts;
}

std::vector<std::string> LibraryPageTest::MenuItems(HMENU menu) {
  std::vector<std::string> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // MIIM_TYPE fills dwTypeData with the label, up to cch (128) characters, and reports
    // MFT_SEPARATOR in fType; items are read by position because the third argument is TRUE.
    info.fMask = MIIM_TYPE | MIIM_ID;
    info.dwTypeData = text;
    info.cch = 128;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      items.push_back("-");
      continue;
    }
    items.push_back(std::to_string(info.wID) + " " + Narrow(text));
  }
  return items;
}

BookEntry* LibraryPageTest::Entry(const std::u16string& path) { return catalogue->FindEntryByPath(Wide(path)); }

RECT LibraryPageTest::RowRect(int row, int column) {
  RECT r{};
  // LVM_GETSUBITEMRECT takes its input in the rectangle: top carries the column (subitem) index
  // and left the LVIR_BOUNDS flag, and the message overwrites both with the cell's bounds.
  r.top = column;
  r.left = LVIR_BOUNDS;
  SendMessageW(page->listWindow(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  return r;
}

void LibraryPageTest::TapList(int x, int y) {
  POINT p{x, y};
  // The list reports client coordinates, so the point is moved to screen coordinates for the tap,
  // and messages are pumped so that the page has handled the tap before the test reads it.
  ClientToScreen(page->listWindow(), &p);
  devtest::Tap(p.x, p.y);
  devtest::PumpMessages();
}

}  // namespace librarytest
