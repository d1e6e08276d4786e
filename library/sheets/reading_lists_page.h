// ReadingListsPage: the properties sheet's page of the reading lists, one
// checked row per list the book belongs to. "Create a new reading list"
// adds a row to name at once: a name confirmed there is made a reading
// list and joined straight away (it stays even if the sheet is
// cancelled); the checks apply on OK. UI thread only.
#pragma once

#include <cstdint>

#include "library/dialogs/property_sheet.h"
#include "library/pages/library_item.h"
#include "library/sheets/reading_lists_view.h"

class ApplicationController;
class BookCatalogue;

constexpr uint32_t kReadingListsPageDialog = 183;
constexpr int kReadingListsPromptControl = 1113;
constexpr int kReadingListsPlaceholder = 1114;
constexpr int kCreateReadingListControl = 40074;
constexpr int kReadingListsPageList = 4557;

class ReadingListsPage final : public PropertyPage {
 public:
  ReadingListsPage(ApplicationController* controller, const LibraryItem& item);
  ~ReadingListsPage() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnEndLabelEdit(WPARAM wParam, const NMHDR* notification) override;
  bool OnOK() override;
  void OnSize(const RECT& client) override;
  bool OnCtlColorStatic(HDC dc, HWND control) override;

  ReadingListView& list() { return list_; }

 private:
  BookCatalogue* Catalogue() const;

  ApplicationController* controller_;
  LibraryItem item_;
  ReadingListView list_;
  HFONT normalFont_ = nullptr;
};
