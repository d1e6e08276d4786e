// OptionsSheet: the one place where the user edits the reading and
// application settings. Seven pages (General, Fonts, Colors, Display,
// Toolbar, Buttons, Library), each reading its controls from the
// preferences when first shown and writing them back when the sheet closes
// with OK. Pages never shown are never initialised and never apply. Cancel
// leaves the preferences as they were, except the font face, which the
// Fonts page stores at every preview.
//
// The sheet reopens on the page shown last (`LastOptionsPage`, one value
// for the program). UI thread only.
#pragma once

#include <cstdint>

#include "library/dialogs/property_sheet.h"

class ApplicationController;

// The index of the options page shown last (General 0 ... Library 6).
uint32_t LastOptionsPage();
void SetLastOptionsPage(uint32_t index);

class OptionsSheet final : public PropertySheet {
 public:
  // The Display page shows `overrideValue` as the full-screen state when
  // `useOverride` is set, else the preference.
  OptionsSheet(ApplicationController* controller, bool useOverride, bool overrideValue);
};

// Builds, runs and deletes an options sheet over the main window; true
// after OK.
bool RunOptionsSheet(ApplicationController* controller, bool useOverride, bool overrideValue);
