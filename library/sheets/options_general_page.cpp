// The General page: the default dictionary, what opens at start, tapping
// to turn pages and the default selection action.
//
// The dictionary list stays short (the default dictionary alone, or
// "--- Auto ---") until it first drops down; only then is it filled with
// every dictionary, and only then does OK replace the default dictionary.
#include <cstring>
#include <new>

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/command_identifiers.h"
#include "library/catalogue/book_catalogue.h"
#include "library/sheets/options_pages.h"
#include "platform/controls/combo_box.h"
#include "platform/windows/messages.h"
#include "storage/settings/global_settings_file.h"

namespace {

// Control ids of the dictionary list, the start list, the tap check box and the selection-action
// list on this page's dialog.
constexpr int kDictionaryList = 1002;
constexpr int kStartList = 1038;
constexpr int kTapTurnsPages = 1034;
constexpr int kActionList = 1110;

// Pairs a static control with the string id of the label text that OnInitDialog puts on it.
struct LabelText {
  int control;
  uint32_t text;
};
constexpr LabelText kLabels[] = {{1036, kStringDictionaryLabel},
                                 {1037, kStringAtStartupOpen},
                                 {kTapTurnsPages, kStringTapTurnsPages},
                                 {1111, kStringDefaultSelectionAction}};

// The selection-action list: its texts, the preference each entry stands
// for, and the command that sets it.
struct ActionEntry {
  uint32_t text;
  uint32_t action;
  CommandId command;
};
// Row i of the action list is kActions[i]. The preference values are not contiguous (0, 1, 2, 3,
// 4, 7, 9), so a row index is never used as the preference itself.
constexpr ActionEntry kActions[] = {
    {kStringAsk, 0, CommandId::kSelectionActionMenu},       {kStringHighlight, 1, CommandId::kSelectionActionHighlight},
    {kStringLookup, 2, CommandId::kSelectionActionLookup},  {kStringAddNote, 3, CommandId::kSelectionActionAddNote},
    {kStringModify, 4, CommandId::kSelectionActionModify},  {kStringCopy, 7, CommandId::kSelectionActionCopy},
    {kStringNone, 9, CommandId::kSelectionActionNone}};

// A string id with no localized text gives an empty string rather than null, so every caller can
// pass the result straight to a control.
const WCHAR* GeneralText(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// Null when there is no controller or its catalogue is not a BookCatalogue.
BookCatalogue* Books(ApplicationController* controller) {
  return controller != nullptr ? dynamic_cast<BookCatalogue*>(controller->catalogue()) : nullptr;
}

GlobalSettingsFile* Settings(ApplicationController* controller) {
  LibraryCatalogue* catalogue = controller != nullptr ? controller->catalogue() : nullptr;
  return catalogue != nullptr ? catalogue->SettingsFile() : nullptr;
}

// The default dictionary's path kept in the settings (UTF-16 units).
bool DefaultDictionaryPath(ApplicationController* controller, SharedWideString* path) {
  GlobalSettingsFile* settings = Settings(controller);
  if (settings == nullptr) return false;
  uint32_t length = 0;
  const uint8_t* bytes = settings->GetText64(&length);
  if (bytes == nullptr || length < 2) return false;
  const uint32_t units = length / 2;
  auto* chars = new (std::nothrow) WCHAR[units];
  if (chars == nullptr) return false;
  std::memcpy(chars, bytes, units * 2);
  uint32_t used = 0;
  while (used < units && chars[used] != 0) ++used;
  const bool ok = used > 0 && path->FromChars(chars, used);
  delete[] chars;
  return ok;
}

// No terminator is written. An empty path stores zero bytes, which DefaultDictionaryPath reads
// back as no path, that is Auto.
void StoreDefaultDictionaryPath(ApplicationController* controller, const SharedWideString& path) {
  GlobalSettingsFile* settings = Settings(controller);
  if (settings == nullptr) return;
  settings->SetText64(path.Chars(), path.length * 2);
}

// A dictionary's name: its title, else its database name, else its path
// (every dictionary takes one row, so that row n + 1 is dictionary n).
const SharedWideString& NameOf(const BookEntry& entry) {
  if (!entry.Title().IsEmpty()) return entry.Title();
  if (!entry.DatabaseName().IsEmpty()) return entry.DatabaseName();
  return entry.Path();
}

// A catalogue text, terminated, for a combo box (an empty one as a blank).
void AddText(Dialog* page, int control, const SharedWideString& text) {
  // The converted copy supplies the terminator that SharedWideString may lack. An empty name is
  // added as a single space so the row still exists and the row-to-dictionary numbering holds.
  EncodedString terminated;
  terminated.FromWide(text.Chars(), static_cast<int32_t>(text.length));
  const WCHAR* chars = terminated.CStrOrEmpty();
  page->AddComboText(control, chars[0] != 0 ? chars : u" ");
}

}  // namespace

GeneralOptionsPage::GeneralOptionsPage(ApplicationController* controller)
    : OptionsPage(controller, kOptionsGeneral, 111, kStringGeneral) {}

void GeneralOptionsPage::OnInitDialog() {
  for (const LabelText& label : kLabels) SetControlText(label.control, GeneralText(label.text));
  const Preferences* prefs = preferences();
  SendDlgItemMessageW(window(), kActionList, CB_RESETCONTENT, 0, 0);
  int selected = 0;
  for (int i = 0; i < static_cast<int>(sizeof(kActions) / sizeof(kActions[0])); ++i) {
    AddComboText(kActionList, GeneralText(kActions[i].text));
    // Row 0 ("Ask") is the fallback and is never matched, so a preference of 0 or an unknown value
    // selects row 0. For example, a preference of 7 selects row 5.
    if (i > 0 && prefs != nullptr && prefs->defaultSelectionAction == kActions[i].action) selected = i;
  }
  SetComboSelection(kActionList, selected);
  AddComboText(kStartList, GeneralText(kStringLastBook));
  AddComboText(kStartList, GeneralText(kStringLibrary));
  // Row 0 is the last book and row 1 is the library.
  SetComboSelection(kStartList, prefs != nullptr && prefs->startWithLibrary != 0 ? 1 : 0);
  SetChecked(kTapTurnsPages, prefs != nullptr && prefs->tappingTurnsPages != 0);
  FillShortDictionaryList();
}

void GeneralOptionsPage::FillShortDictionaryList() {
  // The scan comes first so that FindEntryByPath sees the catalogue as it is now.
  if (controller_ != nullptr && controller_->catalogue() != nullptr) controller_->catalogue()->ScanAllLocations();
  SharedWideString path;
  BookEntry* entry = nullptr;
  if (DefaultDictionaryPath(controller_, &path) && controller_->catalogue() != nullptr) {
    entry = controller_->catalogue()->FindEntryByPath(path);
  }
  // A stored path that is missing from the catalogue, or names an invalid entry, shows Auto
  // instead.
  if (entry != nullptr && entry->Valid()) {
    AddText(this, kDictionaryList, NameOf(*entry));
  } else {
    AddComboText(kDictionaryList, GeneralText(kStringAuto));
  }
  SetComboSelection(kDictionaryList, 0);
}

void GeneralOptionsPage::FillFullDictionaryList() {
  // The flag makes the fill run only once, and it also tells OnOK that the list now holds real
  // dictionary rows.
  if (dictionaryListFilled_ != 0) return;
  dictionaryListFilled_ = 1;
  // The text shown so far picks the entry of the full list.
  EncodedString shown;
  // The shown text must be read before CB_RESETCONTENT below clears it.
  const LRESULT current = GetComboSelection(kDictionaryList);
  if (current >= 0) {
    const LRESULT length = GetComboTextLength(kDictionaryList, static_cast<int>(current));
    if (length > 0) {
      auto* buffer = new (std::nothrow) WCHAR[static_cast<size_t>(length) + 1];
      if (buffer != nullptr) {
        GetComboText(kDictionaryList, static_cast<int>(current), buffer);
        buffer[length] = 0;
        shown.FromWide(buffer, static_cast<int32_t>(length));
        delete[] buffer;
      }
    }
  }
  SendDlgItemMessageW(window(), kDictionaryList, CB_RESETCONTENT, 0, 0);
  AddComboText(kDictionaryList, GeneralText(kStringAuto));
  int selected = 0;
  const BookCatalogue* books = Books(controller_);
  if (books != nullptr) {
    const BookEntryList& dictionaries = books->Dictionaries();
    // Row 0 is Auto, so dictionary n goes at row n + 1.
    const uint32_t count = dictionaries.CountValid();
    for (uint32_t n = 0; n < count; ++n) {
      const BookEntry* dictionary = dictionaries.GetValid(n);
      // Stops at the first gap rather than adding a blank row, which would shift every later row.
      if (dictionary == nullptr) break;
      const SharedWideString& name = NameOf(*dictionary);
      AddText(this, kDictionaryList, name);
      EncodedString encoded;
      encoded.FromWide(name.Chars(), static_cast<int32_t>(name.length));
      // The first dictionary whose encoded name equals the shown text wins. Empty names never
      // match. If the shown text was Auto and no name equals it, row 0 stays selected.
      if (selected == 0 && !name.IsEmpty() && encoded.Equals(shown)) selected = static_cast<int>(n) + 1;
    }
  }
  SetComboSelection(kDictionaryList, selected);
}

void GeneralOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // CBN_DROPDOWN arrives before the list opens, so the full list is in place when it shows.
  if (LOWORD(wParam) == kDictionaryList && HIWORD(wParam) == CBN_DROPDOWN) FillFullDictionaryList();
}

bool GeneralOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  // If the list never dropped down, the stored default dictionary is left exactly as it was.
  if (dictionaryListFilled_ != 0) {
    const LRESULT entry = GetComboSelection(kDictionaryList);
    SharedWideString path;
    const BookCatalogue* books = Books(controller_);
    // With Auto (row 0) or no selection (-1), the path stays empty, and storing it clears the
    // default.
    if (entry > 0 && books != nullptr) books->Dictionaries().GetPath(static_cast<uint32_t>(entry - 1), &path);
    StoreDefaultDictionaryPath(controller_, path);
  }
  if (prefs != nullptr) prefs->startWithLibrary = GetComboSelection(kStartList) > 0 ? 1 : 0;
  const LRESULT action = GetComboSelection(kActionList);
  if (action >= 0 && action < static_cast<LRESULT>(sizeof(kActions) / sizeof(kActions[0])) && controller_ != nullptr) {
    // The choice is applied through its command rather than by writing the preference here.
    controller_->ExecuteCommand(kActions[action].command, false);
  }
  if (prefs != nullptr) prefs->tappingTurnsPages = IsChecked(kTapTurnsPages) ? 1 : 0;
  AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  if (view != nullptr) view->CancelSelection();
  return true;
}
