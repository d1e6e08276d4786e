// The dialogs and sheets the controller runs over the reading view: the
// modeless find dialog, the note, go-to-page, volume and memory dialogs,
// the options and about sheets, a book's properties and the reading
// lists. The screens live in the library (which links this frame, not the
// other way round): the controller makes its set through the maker the
// program installs at start. Without a maker every screen answers as a
// cancelled dialog would and no find dialog ever shows.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "foundation/wide_string/shared_wide_string.h"

class ApplicationController;

class ControllerScreens {
 public:
  virtual ~ControllerScreens() = default;

  // ---- The modeless find dialog (one per controller).
  // Shows it and gives it the input panel; one made for a display turned
  // to the other orientation group is deleted and made anew.
  virtual void ShowFind() = 0;
  // The dialog exists and its window is visible.
  virtual bool IsFindShown() const = 0;
  // The dialog exists (shown or hidden).
  virtual bool HasFind() const = 0;
  // The existing dialog searches again with its text and mode; false when
  // there is none.
  virtual bool FindAgain() = 0;
  // Hidden (kept), and the input panel with it.
  virtual void HideFind() = 0;
  // The display turned or the space at the bottom changed: the docked
  // dialogs move, and a find dialog whose orientation group is left is
  // deleted.
  virtual void OnDisplayChanged() = 0;
  // Another document (or the same page written anew) is shown: the find
  // dialog's search starts again from the page shown.
  virtual void OnDocumentShown() {}
  // The program is closing while modal screens run: an open box that holds
  // the user's typed work (the note editor) ends as its OK would, so that
  // the work is kept; the others are left to the close's cancel.
  virtual void EndKeepingTypedWork() {}

  // ---- Modal screens: true when confirmed.
  // The note dialog for a kind (2 note, 16 modify, 32 link, 0x8000 plain
  // text) editing `text`, which OK replaces (emptied when the edit is).
  virtual bool RunNote(uint32_t kind, SharedWideString* text) = 0;
  virtual bool RunGoToPage() = 0;
  virtual bool RunVolume() = 0;
  virtual bool RunOptions() = 0;
  virtual bool RunAbout() = 0;
  // The properties sheet of the book at the path (UTF-16).
  virtual bool RunProperties(const EncodedString& path) = 0;
};

// Makes the screens of a controller (released with delete); null when they
// cannot be made.
using ControllerScreensMaker = ControllerScreens* (*)(ApplicationController* controller);
void SetControllerScreensMaker(ControllerScreensMaker maker);
ControllerScreensMaker GetControllerScreensMaker();
