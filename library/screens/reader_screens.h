// The controller's screens made by the library: the find dialog it keeps
// open over the reading view, and the modal dialogs and sheets it runs
// (note, go to page, volume, memory, options, about, a book's properties,
// the reading lists). The program installs the maker at start.
#pragma once

#include "app/controller/controller_screens.h"

// Installs the makers of the controller's screens and annotations page.
void InstallReaderScreens();

class Dialog;
class FindDialog;
class GoToPageDialog;

class ReaderScreens final : public ControllerScreens {
 public:
  explicit ReaderScreens(ApplicationController* controller) : controller_(controller) {}
  ~ReaderScreens() override;

  void ShowFind() override;
  bool IsFindShown() const override;
  bool HasFind() const override;
  bool FindAgain() override;
  void HideFind() override;
  void OnDisplayChanged() override;
  void OnDocumentShown() override;
  void EndKeepingTypedWork() override;

  bool RunNote(uint32_t kind, SharedWideString* text) override;
  bool RunGoToPage() override;
  bool RunVolume() override;
  bool RunOptions() override;
  bool RunAbout() override;
  bool RunProperties(const EncodedString& path) override;

  // The find dialog while it exists (tests).
  FindDialog* findDialog() const { return find_; }

 private:
  void DeleteFind();

  ApplicationController* controller_;
  FindDialog* find_ = nullptr;
  // The modal docked dialog running now (go to page, volume), moved when
  // the display turns; the go-to-page one also follows the document shown.
  Dialog* docked_ = nullptr;
  GoToPageDialog* goToPage_ = nullptr;
};
