// The Buttons page: which action each hardware button runs. The page takes
// every hardware button as a hot key of its own while it lives, so that
// pressing one assigns it the selected action (pressing it again on the
// same action takes the action away); no two buttons keep the same action.
//
// The buttons are given back when the page goes, whatever closed the sheet:
// held by a window that no longer exists they would stop working in the
// reader.
#include "app/buttons/hardware_buttons.h"
#include "app/commands/action_table.h"
#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "library/sheets/options_list_view.h"
#include "library/sheets/options_pages.h"
#include "platform/dialogs/property_sheet.h"
#include "platform/input/device_input.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"

namespace {

constexpr int kIntro = 1095;
constexpr int kList = 1094;
constexpr int kJogWheelLinks = 1043;
constexpr int kActionToggles = 1114;
// Pixel gap around the page edges and between the intro, list and check boxes in OnSize.
constexpr int kButtonsMargin = 6;
constexpr DWORD kListStyle = 0x20;  // full-row selection

// Returns an empty string instead of null, so control texts and list rows always receive a valid
// string.
const WCHAR* Text(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// A missing control counts as height 0, so OnSize lays out the rest as if it took no room.
int HeightOf(HWND control) {
  RECT rect{};
  if (control == nullptr || !GetWindowRect(control, &rect)) return 0;
  return rect.bottom - rect.top;
}

// The command of the action table's row holding this action bit.
uint32_t CommandOfAction(uint32_t action) {
  // The first row whose action bit matches wins. An action that no row holds reads as kNoCommand,
  // so it shows as unassigned.
  for (const ActionRow& row : kActionTable) {
    if (row.actionBit == action) return row.command;
  }
  return ButtonsOptionsPage::kNoCommand;
}

uint32_t ActionOfCommand(uint32_t command) {
  for (const ActionRow& row : kActionTable) {
    if (row.command == command) return row.actionBit;
  }
  // Used when storing: a slot holding a command that no row has, such as kNoCommand, is stored as
  // kNoButtonAction.
  return kNoButtonAction;
}

void SizeColumns(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  // Example: a client width of 200 gives the action column 140 and the button column 60. The
  // second column takes the remainder, so the two always fill the width.
  const int first = client.right * 70 / 100;
  options_list::SetColumnWidth(list, 0, first);
  options_list::SetColumnWidth(list, 1, client.right - first);
}

}  // namespace

ButtonsOptionsPage::ButtonsOptionsPage(ApplicationController* controller)
    : OptionsPage(controller, kOptionsButtons, 147, kStringButtons) {
  // Every slot starts unassigned until OnInitDialog reads the preferences.
  for (uint32_t& assignment : assignments_) assignment = kNoCommand;
}

// Because of the holdsButtons_ guard, a page whose OnOK already released the buttons does nothing
// more here.
ButtonsOptionsPage::~ButtonsOptionsPage() { ReleaseButtons(); }

void ButtonsOptionsPage::ReleaseButtons() {
  if (!holdsButtons_) return;
  // The flag is cleared first, so any later call to ReleaseButtons returns at once.
  holdsButtons_ = false;
  UnregisterHardwareButtons(window());
}

void ButtonsOptionsPage::OnInitDialog() {
  SetControlText(kIntro, Text(kStringButtonsIntro));
  SetControlText(kJogWheelLinks, Text(kStringJogWheelSelectsLinks));
  SetControlText(kActionToggles, Text(kStringActionButtonTogglesFullscreen));
  const Preferences* prefs = preferences();
  if (prefs != nullptr) {
    // The page's window takes the buttons only when preferences exist. holdsButtons_ records this
    // so that ReleaseButtons unregisters exactly once.
    RegisterHardwareButtons(window(), *prefs, false);
    holdsButtons_ = true;
  }
  HWND list = GetControl(kList);
  // The icon list is made before Prepare, which attaches it to the list view.
  images_ = options_list::MakeActionIcons(window());
  options_list::Prepare(list, nullptr, images_, kListStyle);
  options_list::AddColumn(list, 0, 0);
  options_list::AddColumn(list, 1, 0);
  SizeColumns(list);
  for (uint32_t row = 0; row < kActionTableRows; ++row) {
    const int index = static_cast<int>(row);
    // There is one row per action-table row, and the row index is also the item data. The low 16
    // bits of iconAndString select the row's string.
    options_list::AddRow(list, index, Text(kActionTable[row].iconAndString & 0xFFFF), index);
  }
  for (uint32_t button = 0; button < kHardwareButtonCount; ++button) {
    // Stored action bits become commands, which is what rows and key presses compare against.
    assignments_[button] = prefs != nullptr ? CommandOfAction(prefs->GetButtonAction(button)) : kNoCommand;
  }
  SetChecked(kJogWheelLinks, prefs != nullptr && prefs->jogWheelLinks != 0);
  SetChecked(kActionToggles, prefs != nullptr && prefs->actionButtonTogglesFullScreen != 0);
  ShowButtonNames();
  options_list::FocusAndSelect(list, 0);
}

// For each row, column 1 is cleared, then filled with the name of the first listed button whose
// slot holds the row's command. If the button list cannot be opened, every row stays blank.
// Buttons with an index outside 0 to 31 or a key code of 0 are skipped.
void ButtonsOptionsPage::ShowButtonNames() {
  HWND list = GetControl(kList);
  const int rows = options_list::RowCount(list);
  HardwareButtonList buttons;
  const bool open = buttons.Open();
  for (int row = 0; row < rows && row < static_cast<int>(kActionTableRows); ++row) {
    options_list::SetText(list, row, 1, u"");
    if (!open) continue;
    HardwareButton button;
    for (bool more = buttons.First(&button); more; more = buttons.Next(&button)) {
      const int32_t index = buttons.index();
      if (index < 0 || index >= 32 || button.keyCode == 0) continue;
      if (assignments_[index] == kActionTable[row].command) {
        options_list::SetText(list, row, 1, button.name);
        break;
      }
    }
  }
}

// Focus goes to the list, so the selected row is the action a button press assigns.
void ButtonsOptionsPage::OnSetFocus() { FocusControl(kList); }

// The intro sits at the top. The two check boxes are stacked upward from the bottom, the
// full-screen toggle lowest. The list fills the gap. Example: height 300, intro 40, boxes 20 each
// gives list top 52, boxes at 274 and 254, and list height 248 - 52 = 196.
void ButtonsOptionsPage::OnSize(const RECT& client) {
  const int width = client.right - client.left - 2 * kButtonsMargin;
  HWND intro = GetControl(kIntro);
  HWND list = GetControl(kList);
  int top = kButtonsMargin;
  const int introHeight = HeightOf(intro);
  if (intro != nullptr) MoveWindow(intro, kButtonsMargin, top, width, introHeight, TRUE);
  top += introHeight + kButtonsMargin;
  int bottom = client.bottom - kButtonsMargin;
  for (int id : {kActionToggles, kJogWheelLinks}) {
    HWND box = GetControl(id);
    const int height = HeightOf(box);
    bottom -= height;
    if (box != nullptr) MoveWindow(box, kButtonsMargin, bottom, width, height, TRUE);
  }
  bottom -= kButtonsMargin;
  if (list == nullptr) return;
  MoveWindow(list, kButtonsMargin, top, width, bottom > top ? bottom - top : 0, TRUE);
  // The columns are resized after the list's width changes.
  SizeColumns(list);
}

void ButtonsOptionsPage::OnKey(uint32_t virtualKey) {
  // A press of a captured button arrives twice (down and up): it counts
  // once, when the button is released.
  if (GetKeyState(static_cast<int>(virtualKey)) < 0) return;
  // lParam is unused by OnKeyUp, so 0 is passed.
  OnKeyUp(virtualKey, 0);
}

void ButtonsOptionsPage::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // Only while this page is the one shown.
  HWND current = parent() != nullptr ? reinterpret_cast<HWND>(SendMessageW(parent(), PSM_GETCURRENTPAGEHWND, 0, 0))
                                     : nullptr;
  if (current != window()) return;
  const uint8_t key = static_cast<uint8_t>(wParam);
  // Only codes 1 to 255 can match a button's key code.
  if (key == 0 || wParam > 0xFF) return;
  HardwareButtonList buttons;
  if (!buttons.Open()) return;
  int32_t pressed = -1;
  HardwareButton button;
  for (bool more = buttons.First(&button); more; more = buttons.Next(&button)) {
    if (button.keyCode == key) {
      pressed = buttons.index();
      break;
    }
  }
  const int row = options_list::SelectedRow(GetControl(kList));
  // Nothing changes when no listed button has this key, its index is outside 0 to 31, or no row is
  // selected.
  if (pressed < 0 || pressed >= 32 || row < 0 || row >= static_cast<int>(kActionTableRows)) return;
  const uint32_t command = kActionTable[row].command;
  // Pressing a button on the action it already holds clears it; otherwise the button takes the
  // action.
  assignments_[pressed] = assignments_[pressed] == command ? kNoCommand : command;
  // Any other button holding the same command loses it. Example: button 0 holds the command and
  // button 3 is pressed, so button 3 gets it and button 0 becomes kNoCommand.
  for (int32_t other = 0; other < 32; ++other) {
    if (other != pressed && assignments_[other] == command) assignments_[other] = kNoCommand;
  }
  ShowButtonNames();
}

bool ButtonsOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  if (prefs != nullptr) {
    prefs->jogWheelLinks = IsChecked(kJogWheelLinks) ? 1 : 0;
    for (uint32_t button = 0; button < kHardwareButtonCount; ++button) {
      // Each slot's command is turned back into the action bit stored in the preferences.
      prefs->SetButtonAction(button, ActionOfCommand(assignments_[button]));
    }
  }
  // The buttons are released here as well as in the destructor, and the holdsButtons_ flag makes
  // the second call a no-op.
  ReleaseButtons();
  if (prefs != nullptr) prefs->actionButtonTogglesFullScreen = IsChecked(kActionToggles) ? 1 : 0;
  return true;
}
