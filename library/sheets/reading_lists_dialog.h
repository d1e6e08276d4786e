// ReadingListsDialog: the library's "Add / Remove reading lists": the
// catalogue's reading lists, made, renamed (merged into another of the new
// name, after asking), and deleted, each change applied as it is made.
// UI thread only.
#pragma once

#include <cstdint>

#include "library/dialogs/dialog.h"
#include "library/sheets/reading_lists_view.h"

class ApplicationController;
class BookCatalogue;

constexpr uint32_t kReadingListsDialog = 110;
constexpr int kReadingListsNew = 1029;
constexpr int kReadingListsModify = 1030;
constexpr int kReadingListsRemove = 1031;
constexpr int kReadingListsDialogPlaceholder = 1033;
constexpr int kReadingListsDialogList = 10055;

class ReadingListsDialog final : public Dialog {
 public:
  explicit ReadingListsDialog(ApplicationController* controller);
  void OnInitDialog() override;
  void OnItemChanged(const NMHDR* notification) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnEndLabelEdit(WPARAM wParam, const NMHDR* notification) override;
  bool OnOK() override;
  void OnSize(const RECT& client) override;

  ReadingListView& list() { return list_; }

 private:
  BookCatalogue* Catalogue() const;
  void EnableRowButtons(bool on);
  void Remove();

  ApplicationController* controller_;
  ReadingListView list_;
};
