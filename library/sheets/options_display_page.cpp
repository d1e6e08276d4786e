// The Display page: margins, line spacing, orientation, justification,
// full screen and the progress bar.
//
// The margins list names seven steps of the default side margin d (0, d/3,
// 2d/3, d, 4d/3, 5d/3, 2d, integer divisions); a stored margin between
// steps shows the next step up. Line spacing lists the stored values 0, 1,
// 2, 3, 4, 6 and 8; any other shows "Single".
#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/command_identifiers.h"
#include "foundation/system/platform_detection.h"
#include "library/sheets/options_pages.h"

namespace {

constexpr int kMarginsList = 1049;
constexpr int kSpacingList = 1052;
constexpr int kOrientationList = 1003;
constexpr int kJustify = 1053;
constexpr int kFullScreen = 1054;
constexpr int kProgressBar = 1061;
// textAlignment values written by OnOK: justified when the box is checked, left-aligned otherwise.
constexpr uint32_t kJustified = 4;
constexpr uint32_t kLeftAligned = 1;

// Both the margins list and the spacing list have this many entries.
constexpr int kSteps = 7;
constexpr uint32_t kSpacingValues[kSteps] = {0, 1, 2, 3, 4, 6, 8};
// The orientation list's texts by code, and the command that turns the
// screen to each.
constexpr uint32_t kOrientationTexts[4] = {kStringOrientationNormal, kStringOrientation90Right,
                                           kStringOrientation90Left, kStringOrientation180};
constexpr CommandId kOrientationCommands[4] = {CommandId::kOrientation0, CommandId::kOrientation1,
                                              CommandId::kOrientation2, CommandId::kOrientation3};

const WCHAR* DisplayText(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// Example with d = 12: entries 0 to 6 give 0, 4, 8, 12, 16, 20, 24. With d = 10 the integer
// division gives 0, 3, 6, 10, 13, 16, 20. Entries below 0 give 0 and entries from 6 up give 2d.
int32_t MarginOfEntry(int32_t entry, int32_t d) {
  if (entry <= 0) return 0;
  if (entry >= kSteps - 1) return 2 * d;
  return entry * d / 3;
}

// Returns the first step at or above the stored margin. Example with d = 12: a stored margin of 9
// gives entry 3 (12), and 25 gives entry 6.
int EntryOfMargin(int32_t margin, int32_t d) {
  if (margin < 1) return 0;
  for (int entry = 1; entry < kSteps - 1; ++entry) {
    if (margin <= MarginOfEntry(entry, d)) return entry;
  }
  return kSteps - 1;
}

// A value not in the table, such as 5, selects entry 0.
int EntryOfSpacing(uint32_t spacing) {
  for (int entry = 0; entry < kSteps; ++entry) {
    if (kSpacingValues[entry] == spacing) return entry;
  }
  return 0;
}

}  // namespace

// With useOverride, the full-screen box starts from overrideValue instead of the stored
// preference.
DisplayOptionsPage::DisplayOptionsPage(ApplicationController* controller, bool useOverride, bool overrideValue)
    : OptionsPage(controller, kOptionsDisplay, 113, kStringDisplay),
      overrideValue_(overrideValue ? 1 : 0),
      useOverride_(useOverride ? 1 : 0) {}

void DisplayOptionsPage::OnInitDialog() {
  SetControlText(1044, DisplayText(kStringMarginsLabel));
  SetControlText(1050, DisplayText(kStringLineSpacingLabel));
  SetControlText(1055, DisplayText(kStringOrientation));
  SetControlText(kJustify, DisplayText(kStringFullJustify));
  SetControlText(kFullScreen, DisplayText(kStringFullscreen));
  SetControlText(kProgressBar, DisplayText(kStringShowProgressBar));
  const Preferences* prefs = preferences();
  // Each string id in the range adds one entry in id order, and the selection position is read
  // back as a margin step.
  for (uint32_t id = kStringNone; id <= kStringMarginExtraLarge; ++id) AddComboText(kMarginsList, DisplayText(id));
  SetComboSelection(kMarginsList, prefs != nullptr ? EntryOfMargin(prefs->sideMargin, prefs->defaultSideMargin) : 0);
  for (uint32_t id = kStringSpacingSingle; id <= kStringSpacingTriple; ++id)
    AddComboText(kSpacingList, DisplayText(id));
  SetComboSelection(kSpacingList, prefs != nullptr ? EntryOfSpacing(prefs->lineSpacing) : 0);
  for (uint32_t id : kOrientationTexts) AddComboText(kOrientationList, DisplayText(id));
  int32_t orientation = prefs != nullptr ? static_cast<int32_t>(prefs->orientation) : 0;
  // When the screen can rotate, its current orientation wins over the stored one. A code outside 0
  // to 3 selects entry 0.
  if (CanRotateScreen()) orientation = GetScreenOrientation();
  SetComboSelection(kOrientationList, orientation >= 0 && orientation < 4 ? orientation : 0);
  SetChecked(kJustify, prefs != nullptr && prefs->textAlignment == kJustified);
  const bool full = useOverride_ != 0 ? overrideValue_ != 0 : (prefs != nullptr && prefs->fullScreen != 0);
  SetChecked(kFullScreen, full);
  SetChecked(kProgressBar, prefs != nullptr && prefs->showProgressBar != 0);
}

bool DisplayOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  if (prefs == nullptr) return true;
  prefs->textAlignment = IsChecked(kJustify) ? kJustified : kLeftAligned;
  const int32_t side = MarginOfEntry(static_cast<int32_t>(GetComboSelection(kMarginsList)), prefs->defaultSideMargin);
  // Example with d = 12 and entry 4: side is 16 and the second argument is 8.
  prefs->SetMargins(side, side / 2);
  const LRESULT spacing = GetComboSelection(kSpacingList);
  // No selection (-1) or an out-of-range position stores 0.
  prefs->lineSpacing = spacing >= 0 && spacing < kSteps ? kSpacingValues[spacing] : 0;
  prefs->fullScreen = IsChecked(kFullScreen) ? 1 : 0;
  prefs->showProgressBar = IsChecked(kProgressBar) ? 1 : 0;
  const LRESULT orientation = GetComboSelection(kOrientationList);
  // The orientation is stored and the matching turn command runs straight away, but only for a
  // selection from 0 to 3.
  if (orientation >= 0 && orientation < 4) {
    prefs->orientation = static_cast<uint32_t>(orientation);
    if (controller_ != nullptr) controller_->ExecuteCommand(kOrientationCommands[orientation], false);
  }
  return true;
}
