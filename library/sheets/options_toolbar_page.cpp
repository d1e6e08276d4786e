// The Toolbar page: which of the action table's actions the toolbar shows,
// and (on platform 5 and later) the newer soft-key style, which needs the
// program to start again: choosing it asks first and, confirmed, starts a
// new instance with "/restart" (the new instance closes this one).
// Clearing it needs no question; declining keeps the style off and stores
// the other choices.
#include "app/commands/action_table.h"
#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/sheets/options_list_view.h"
#include "library/sheets/options_pages.h"
#include "platform/dialogs/dialog_items.h"
#include "platform/dialogs/message_box.h"
#include "platform/launch/launch.h"
#include "platform/windows/window_positions.h"

namespace {

constexpr int kToolbarIntro = 1113;
constexpr int kToolbarList = 1066;
constexpr int kSoftKeys = 1098;
constexpr int kToolbarMargin = 6;
constexpr DWORD kOlderListStyle = 0x10000026;
constexpr DWORD kToolbarListStyle = 0x30000026;

const WCHAR* ToolbarText(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// Major and minor are combined as major * 100 + minor, so 5.1 gives 501 and 4.20 gives 420. If the
// version cannot be read, the result is 0, which means no soft keys and the older list style.
uint32_t OsVersion() {
  uint32_t major = 0;
  uint32_t minor = 0;
  if (!GetOsVersion(&major, &minor)) return 0;
  return major * 100 + minor;
}

// A missing control, or one whose rectangle cannot be read, counts as 0 high.
int ToolbarHeightOf(HWND control) {
  RECT rect{};
  if (control == nullptr || !GetWindowRect(control, &rect)) return 0;
  return rect.bottom - rect.top;
}

// Starts the program's own executable again with "/restart".
void Restart(HWND owner) {
  // GetModuleFileNameW with a null module gives this executable's path. If that fails, nothing is
  // launched.
  WCHAR program[261] = {};
  if (GetModuleFileNameW(nullptr, program, 261) == 0) return;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = owner;
  info.lpFile = program;
  info.lpParameters = u"/restart";
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

}  // namespace

ToolbarOptionsPage::ToolbarOptionsPage(ApplicationController* controller)
    : OptionsPage(controller, kOptionsToolbar, 115, kStringToolbar) {}

bool ToolbarOptionsPage::SoftKeysOffered() const { return OsVersion() >= 500; }

void ToolbarOptionsPage::OnInitDialog() {
  SetControlText(kToolbarIntro, ToolbarText(kStringToolbarIntro));
  const Preferences* prefs = preferences();
  const uint32_t bits = prefs != nullptr ? prefs->toolbarBits : 0;
  HWND list = GetControl(kToolbarList);
  images_ = options_list::MakeActionIcons(window());
  options_list::Prepare(list, titleFont_, images_, OsVersion() < 420 ? kOlderListStyle : kToolbarListStyle);
  RECT client{};
  GetClientRect(list, &client);
  options_list::AddColumn(list, 0, client.right - 1);
  for (uint32_t row = 0; row < kActionTableRows; ++row) {
    const int index = static_cast<int>(row);
    // The lower 16 bits of iconAndString are the row's string id, and row i uses image i from
    // MakeActionIcons.
    options_list::AddRow(list, index, ToolbarText(kActionTable[row].iconAndString & 0xFFFF), index);
    options_list::SetChecked(list, index, (bits & kActionTable[row].actionBit) != 0);
  }
  options_list::FocusAndSelect(list, 0);
  if (SoftKeysOffered()) {
    SetControlText(kSoftKeys, ToolbarText(kStringUseSoftKeys));
    SetChecked(kSoftKeys, (bits & kSoftKeyBit) != 0);
  } else {
    // Where soft keys are not offered, the check box is hidden. OnOK then never reads it, and
    // OnSize does not reserve space for it.
    ShowControl(kSoftKeys, false);
  }
  filled_ = 1;
}

void ToolbarOptionsPage::OnSetFocus() { FocusControl(kToolbarList); }

void ToolbarOptionsPage::OnSize(const RECT& client) {
  const int width = client.right - client.left - 2 * kToolbarMargin;
  HWND intro = GetControl(kToolbarIntro);
  HWND list = GetControl(kToolbarList);
  HWND softKeys = GetControl(kSoftKeys);
  // The intro keeps its own height at the top. The soft-key box, when offered, is pinned to the
  // bottom, and the list takes what is left.
  int top = kToolbarMargin;
  const int introHeight = ToolbarHeightOf(intro);
  if (intro != nullptr) MoveWindow(intro, kToolbarMargin, top, width, introHeight, TRUE);
  top += introHeight + kToolbarMargin;
  int bottom = client.bottom - kToolbarMargin;
  if (SoftKeysOffered() && softKeys != nullptr) {
    const int height = ToolbarHeightOf(softKeys);
    bottom -= height;
    MoveWindow(softKeys, kToolbarMargin, bottom, width, height, TRUE);
    bottom -= kToolbarMargin;
  }
  if (list == nullptr) return;
  MoveWindow(list, kToolbarMargin, top, width, bottom > top ? bottom - top : 0, TRUE);
  RECT inside{};
  GetClientRect(list, &inside);
  options_list::SetColumnWidth(list, 0, inside.right - 1);
}

bool ToolbarOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  if (prefs == nullptr) return true;
  HWND list = GetControl(kToolbarList);
  // The bits are rebuilt from the list, so the soft-key bit is set only by the checks below; an
  // unchecked box clears it without a question.
  uint32_t bits = 0;
  for (uint32_t row = 0; row < kActionTableRows; ++row) {
    if (options_list::IsChecked(list, static_cast<int>(row))) bits |= kActionTable[row].actionBit;
  }
  bool restart = false;
  if (SoftKeysOffered() && IsChecked(kSoftKeys)) {
    // The style is already on, so it is kept without asking and without a restart.
    if ((prefs->toolbarBits & kSoftKeyBit) != 0) {
      bits |= kSoftKeyBit;
    } else if (MessageBoxW(window(), ToolbarText(kStringRestartQuestion), ToolbarText(kStringConfirmation),
                           MB_YESNO | MB_ICONQUESTION) == IDYES) {
      bits |= kSoftKeyBit;
      restart = true;
    }
  }
  // The preferences are stored before the restart so the new instance starts with the new choices;
  // if the user declined, they are stored with the soft-key bit clear.
  prefs->toolbarBits = bits;
  if (restart) Restart(controller_ != nullptr ? controller_->mainWindow() : window());
  return true;
}
