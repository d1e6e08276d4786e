// The library page's tests: the main window of the application frame with
// the library's real page installed over a catalogue of fixture books, and
// readers of what the page shows (rows, status texts, menus).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/catalogue/book_catalogue.h"
#include "library/pages/library_page.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/frame_fixture.h"

namespace librarytest {

class LibraryPageTest : public apptest::FrameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Shows the library as the controller does.
  void ShowLibrary();
  // Row titles, top to bottom, and the detail column's texts.
  std::vector<std::u16string> Rows();
  std::vector<std::u16string> Details();
  std::u16string SelectedTitle();
  // The status bar's two texts.
  std::vector<std::u16string> Status();
  // Items of a menu, "id text" each ("-" for a separator).
  static std::vector<std::string> MenuItems(HMENU menu);
  void Command(uint32_t command) { ASSERT_TRUE(page->OnCommand(command)); }
  // The entry of a book path.
  BookEntry* Entry(const std::u16string& path);
  // Taps the middle of a point of the list (client coordinates).
  void TapList(int x, int y);
  RECT RowRect(int row, int column);

  std::unique_ptr<GlobalSettingsFile> settings;
  std::unique_ptr<BookCatalogue> catalogue;
  LibraryPage* page = nullptr;
};

}  // namespace librarytest
