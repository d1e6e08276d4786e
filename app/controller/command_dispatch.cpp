// ApplicationController::ExecuteCommand: every command identifier 0-119
// routed to the view's elements, the display, nowhere, or the table
// below; the listener is told each one afterwards. Also the action that
// runs when the user finishes a selection, and its pop-up menu.
#include "app/commands/command_routing.h"
#include "app/commands/menu_item_ids.h"
#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/environment/whole_text.h"
#include "app/preferences/preferences.h"
#include "app/window/key_records.h"
#include "foundation/language/string_ids.h"
#include "foundation/wide_string/terminated_copy.h"
#include "layout/drawing/command_identifiers.h"
#include "platform/menus/menus.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "script/values/atoms.h"

namespace {

// Each pop-up menu item's identifier is its command number plus this base, so subtracting the base
// gives the command back: command 42 becomes item 50042, and commands 0-119 fill 50000-50119.
constexpr uint32_t kMenuBase = 50000;
// The full-screen "back to normal" item has its own identifier. ShowSelectionMenu tests for it
// before subtracting kMenuBase and turns it into kToggleFullScreen.
constexpr uint32_t kBackToNormalMenuId = ToUint(MenuItemId::kBackToNormalDisplay);

}  // namespace

// Converts the wide address into the view's encoded string and opens it there, passing request
// through unchanged, null included. Without a view nothing happens.
void ApplicationController::OpenInternalAddress(const WCHAR* address, const NavigationRequestCode* request) {
  if (view_ == nullptr) return;
  EncodedString text;
  text.FromWide(address);
  view_->OpenAddress(text, request);
}

// Stores the action number that OnSelectionMade reads at the next selection. Unless viewCommand is
// kNone, it also sends that command to the view's elements. The view command is still sent when
// there are no preferences to store the action in.
void ApplicationController::SetSelectionAction(uint32_t action, CommandId viewCommand) {
  if (preferences_ != nullptr) preferences_->defaultSelectionAction = action;
  if (viewCommand != CommandId::kNone && view_ != nullptr) view_->ElementCommand(viewCommand);
}

void ApplicationController::ExecuteCommand(CommandId command, bool fromQueue) {
  // Only commands that do not come from the pending queue dismiss transient UI first. OnTimer
  // passes true here.
  if (!fromQueue) DismissTransientUi(false);
  // A command may close the window and destroy this controller.
  LifetimeGuard guard(&anchor_);
  switch (RouteOfCommand(command)) {
    case CommandRoute::kElement:
      if (view_ != nullptr) view_->ElementCommand(command);
      break;
    case CommandRoute::kDisplay:
      if (view_ != nullptr) view_->DisplayCommand(command);
      break;
    case CommandRoute::kNothing:
      break;
    case CommandRoute::kController:
      RunControllerCommand(command);
      break;
  }
  // The listener is told of every command, whatever its route (kNothing included), but only while
  // the guard still watches, that is, when the command did not destroy this controller.
  if (guard.IsWatching() && listener_ != nullptr) listener_->AfterCommand(ToUint(command));
}

void ApplicationController::RunControllerCommand(CommandId command) {
  // Commands that are not listed reach default and do nothing.
  switch (command) {
    case CommandId::kLibrary:
      OpenInternalAddress(u"oeb:library", nullptr);
      break;
    case CommandId::kProperties: {
      EncodedString shown;
      EncodedString path;
      // Properties needs both the view's document path and its whole-text UTF-16 copy. If either
      // step fails, nothing is shown.
      if (view_ != nullptr && view_->GetDocumentPath(&shown) && CopyWholeTextAsUtf16(shown, &path)) {
        ShowBookProperties(path);
      }
      break;
    }
    case CommandId::kReload:
      if (view_ != nullptr) view_->ReloadWithRequest(NavigationRequestCode{kAtom_index_search, kAtom_document});
      break;
    case CommandId::kCloseDocument:
      if (view_ != nullptr) view_->CloseDocument();
      break;
    case CommandId::kFind:
      OpenFindDialog();
      break;
    case CommandId::kOptions:
      ShowOptions();
      break;
    case CommandId::kAbout:
      ShowAbout();
      break;
    case CommandId::kGoToPage:
      ShowGoToPage();
      break;
    case CommandId::kFindNext:
      FindNext();
      break;
    case CommandId::kNextSound:
      StepSound(true);
      break;
    case CommandId::kToggleSoundPause:
      ToggleSoundPause();
      break;
    case CommandId::kPreviousSound:
      StepSound(false);
      break;
    case CommandId::kVolume:
      ShowVolume();
      break;
    case CommandId::kHelp:
      OpenInternalAddress(u"oeb:redirect?title=Corvelline_Help", nullptr);
      break;
    case CommandId::kBeam: {
      EncodedString path;
      // These checks run in order, so the path is fetched only for a loaded document when beaming
      // is available.
      if (view_ != nullptr && view_->HasDocument() && IsBeamAvailable() && view_->GetDocumentPath(&path)) {
        BeamFile(path);
      }
      break;
    }
    case CommandId::kEbookStore:
    // Both store commands open the same address, loaded from the string table and copied into a
    // terminated string for the browser. If loading or copying fails, nothing opens.
    case CommandId::kEbookStoreUserPage: {
      SharedWideString address;
      if (environment_ != nullptr && environment_->LoadString(kStringStoreAddress, &address)) {
        SharedWideString terminated;
        if (TerminatedCopy(address, &terminated)) OpenUrlInBrowser(terminated.Chars());
      }
      break;
    }
    case CommandId::kExit:
      Exit();
      break;
    case CommandId::kTextLarger:
    case CommandId::kTextSmaller:
      // kTextLarger steps the size by +1 and kTextSmaller by -1.
      if (view_ != nullptr) view_->ChangeTextSize(command == CommandId::kTextLarger ? 1 : -1);
      break;
    case CommandId::kAnnotations:
      // The annotations page opens only for a loaded book that is not itself an internal page.
      if (view_ != nullptr && view_->HasDocument() && !view_->IsInternalPage()) {
        OpenInternalAddress(u"oeb:bookmarks", nullptr);
      }
      break;
    case CommandId::kToggleBookmark:
      ToggleBookmark();
      break;
    case CommandId::kVoiceRecorder:
      StartVoiceRecorder();
      break;
    case CommandId::kStartReading:
      if (view_ != nullptr) {
        // Moves to the start-reading position and then one step forward from it.
        view_->GoToStartReading();
        view_->GoForward();
      }
      break;
    case CommandId::kFirstPage:
      if (view_ != nullptr) view_->GoToFirstPage();
      break;
    case CommandId::kForward:
      if (view_ != nullptr) view_->GoForward();
      break;
    case CommandId::kTableOfContents:
      if (view_ == nullptr) break;
      // With a book on screen, this jumps to its contents. Otherwise the last document is reopened
      // with a go-to-contents request, and if that fails the library command runs in its place.
      if (view_->HasDocument() && !view_->IsInternalPage()) {
        view_->GoToToc();
      } else if (!view_->OpenLastDocument(NavigationRequestCode{kAtom_goto_toc, kAtom_document})) {
        // The last book opens at its table of contents; without one (or
        // when it does not open) the library shows.
        RunControllerCommand(CommandId::kLibrary);
      }
      break;
    case CommandId::kOpenFile: {
      EncodedString path;
      if (ShowOpenFileDialog(&path) && view_ != nullptr) view_->OpenAddress(path, nullptr);
      break;
    }
    case CommandId::kDeleteHighlight:
      DeleteHighlightInSelection();
      break;
    case CommandId::kHighlight:
      // Highlight, note and modify pass 4, 2 and 16. Note and modify pass the same 2 and 16 to
      // EditAnnotationAtSelection.
      AnnotateSelection(4);
      break;
    case CommandId::kAddNote:
      AnnotateSelection(2);
      break;
    case CommandId::kModify:
      AnnotateSelection(16);
      break;
    case CommandId::kEditNote:
      EditAnnotationAtSelection(2);
      break;
    case CommandId::kEditModify:
      EditAnnotationAtSelection(16);
      break;
    case CommandId::kAddDrawing:
      if (view_ != nullptr) view_->EditDrawingAtSelection();
      break;
    case CommandId::kAddLink:
      AddLink();
      break;
    case CommandId::kSetLinkTarget:
      SetLinkTarget();
      break;
    case CommandId::kCopy: {
      SharedWideString text;
      // Copies the selected text, or else the last word remembered from an empty-range selection.
      // When both are empty, nothing is copied.
      if (GetSelectedWord(&text)) CopyToClipboard(text);
      break;
    }
    case CommandId::kToggleFullScreen:
      ToggleFullScreen(true, true);
      break;
    // These action numbers match OnSelectionMade: 1-8 pick from kActionCommands, 9 cancels the
    // selection, and 0 shows the menu. Lookup starts its selection with kStartSelectionLookup, and
    // None starts no selection at all.
    case CommandId::kSelectionActionMenu: SetSelectionAction(0, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionHighlight: SetSelectionAction(1, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionAddNote: SetSelectionAction(3, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionLookup: SetSelectionAction(2, CommandId::kStartSelectionLookup); break;
    case CommandId::kSelectionActionModify: SetSelectionAction(4, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionAddLink: SetSelectionAction(5, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionSetLinkTarget: SetSelectionAction(6, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionCopy: SetSelectionAction(7, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionDeleteHighlight: SetSelectionAction(8, CommandId::kStartSelection); break;
    case CommandId::kSelectionActionNone: SetSelectionAction(9, CommandId::kNone); break;
    case CommandId::kWordList: {
      // The request lives on the stack and is passed by pointer for the duration of the call.
      const NavigationRequestCode request{kAtom_display_wordlist, kAtom_window};
      OpenInternalAddress(u"oeb:database?name=corvelline_wordlist", &request);
      break;
    }
    case CommandId::kSearchHistory: {
      const NavigationRequestCode request{kAtom_display_search_history, kAtom_window};
      OpenInternalAddress(u"oeb:database?name=corvelline_history", &request);
      break;
    }
    case CommandId::kDefaultTextSize:
      // The view's elements are refreshed and the whole main window is invalidated and erased only
      // when SetFontSize reports success.
      if (preferences_ != nullptr && environment_ != nullptr &&
          preferences_->SetFontSize(environment_->GetDefaultSetting(3))) {
        if (view_ != nullptr) view_->RefreshElements();
        if (mainWindow_ != nullptr) InvalidateRect(mainWindow_, nullptr, TRUE);
      }
      break;
    case CommandId::kToggleProgressBar:
      if (preferences_ != nullptr) {
        // Any nonzero value counts as shown, so the flag always ends as 0 or 1.
        preferences_->showProgressBar = preferences_->showProgressBar != 0 ? 0 : 1;
        preferences_->ApplyToView();
        // The bar shown or hidden takes its band from the page or gives it
        // back.
        if (viewArea_.right > viewArea_.left && viewArea_.bottom > viewArea_.top) SetViewArea(viewArea_, true);
      }
      break;
    case CommandId::kImageMode:
      // The image opens only when the current selection offers one.
      if (view_ != nullptr && view_->SelectionOffersImage()) view_->OpenSelectedImage();
      break;
    case CommandId::kLookup:
    case CommandId::kLookupTranslation:
    case CommandId::kLookupDictionary:
      // All three lookups share one handler, which receives the command to tell them apart.
      LookUpSelection(command);
      break;
    default:
      break;
  }
}

// The result is the view's selected text when that text is non-empty, and otherwise lastWord_.
// Returns true only if the result is non-empty.
bool ApplicationController::GetSelectedWord(SharedWideString* word) const {
  word->Clear();
  if (view_ != nullptr && view_->GetSelectedText(word) && !word->IsEmpty()) return true;
  word->Assign(lastWord_);
  return !word->IsEmpty();
}

void ApplicationController::OnSelectionMade(bool rangeEmpty, const SharedWideString& text, POINT point) {
  // The point is kept for later use. lastWord_ holds the text only for an empty-range selection
  // and is cleared for a real range.
  selectionPoint_ = point;
  if (rangeEmpty) {
    lastWord_.Assign(text);
  } else {
    lastWord_.Clear();
  }
  // With no preferences, the action is 0, which falls through to the menu. So do any values above
  // 9.
  const uint32_t action = preferences_ != nullptr ? preferences_->defaultSelectionAction : 0;
  // The commands of the selection actions 1-8.
  static constexpr CommandId kActionCommands[8] = {
      CommandId::kHighlight, CommandId::kLookup,        CommandId::kAddNote, CommandId::kModify,
      CommandId::kAddLink,   CommandId::kSetLinkTarget, CommandId::kCopy,    CommandId::kDeleteHighlight};
  // For example, action 3 runs kActionCommands[2], which is kAddNote.
  if (action >= 1 && action <= 8) {
    ExecuteCommand(kActionCommands[action - 1], false);
    return;
  }
  if (action == 9) {
    if (view_ != nullptr) view_->CancelSelection();
    return;
  }
  // The rows pair a command with its label's string id. At most 10 rows are filled: lookup and
  // copy, six side-file entries, one of add link or set link target, and image mode.
  uint32_t items[12][2];
  uint32_t count = 0;
  auto add = [&](CommandId command, uint32_t stringId) {
    items[count][0] = ToUint(command);
    items[count][1] = stringId;
    ++count;
  };
  if (!text.IsEmpty()) {
    add(CommandId::kLookup, kStringLookup);
    add(CommandId::kCopy, kStringCopy);
  }
  // While a link request is pending, "add link" is left out and "set link target" is offered, even
  // without a side file or with an empty range.
  const bool pending = view_ != nullptr && view_->LinkRequestPending();
  if (view_ != nullptr && view_->HasSideFile() && !rangeEmpty) {
    add(CommandId::kHighlight, kStringHighlight);
    if (view_->SelectionHasHighlight()) add(CommandId::kDeleteHighlight, kStringDeleteHighlight);
    add(CommandId::kAddNote, kStringAddNote);
    add(CommandId::kModify, kStringModify);
    // The bookmark label says remove or add, depending on the current page.
    add(CommandId::kToggleBookmark, view_->CurrentPageHasBookmark() ? kStringRemoveBookmark : kStringAddBookmark);
    add(CommandId::kAddDrawing, kStringAddDrawing);
    if (!pending) add(CommandId::kAddLink, kStringAddLink);
  }
  if (pending) add(CommandId::kSetLinkTarget, kStringSetLinkTarget);
  if (view_ != nullptr && view_->SelectionOffersImage()) add(CommandId::kImageMode, kStringImageMode);
  // With nothing to offer, no menu appears.
  if (count == 0) return;
  ShowSelectionMenu(point, items, count);
}

// Rows whose command is kNoCommand become separators. Rows whose string id is all ones, or whose
// label cannot be copied into a terminated string, are left out.
void ApplicationController::ShowSelectionMenu(POINT point, const uint32_t (*items)[2], uint32_t count) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t command = items[i][0];
    const uint32_t stringId = items[i][1];
    if (command == kNoCommand) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    if (stringId == 0xFFFFFFFFu) continue;
    SharedWideString label;
    if (environment_ != nullptr) environment_->LoadString(stringId, &label);
    SharedWideString terminated;
    if (!TerminatedCopy(label, &terminated)) continue;
    AppendMenuW(menu, MF_STRING, kMenuBase + command, terminated.Chars());
  }
  // In full screen, a separator and the back-to-normal item follow the rows.
  if (preferences_ != nullptr && preferences_->fullScreen != 0) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    SharedWideString label;
    if (environment_ != nullptr) environment_->LoadString(kStringBackToNormalDisplay, &label);
    SharedWideString terminated;
    if (TerminatedCopy(label, &terminated)) AppendMenuW(menu, MF_STRING, kBackToNormalMenuId, terminated.Chars());
  }
  // The point is the main window's; the menu is tracked on the screen.
  POINT at = point;
  if (mainWindow_ != nullptr) ClientToScreen(mainWindow_, &at);
  // TPM_RETURNCMD makes the call return the chosen identifier instead of posting WM_COMMAND. The
  // result is 0 when the menu is dismissed.
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, at.x, at.y, mainWindow_, nullptr));
  // The menu is destroyed before any command runs, so a command that closes the window leaves no
  // menu behind.
  DestroyMenu(menu);
  if (chosen == 0) return;
  // The menu's item identifiers are the commands above kMenuBase.
  const CommandId command =
      chosen == kBackToNormalMenuId ? CommandId::kToggleFullScreen : static_cast<CommandId>(chosen - kMenuBase);
  // A dictionary or translation lookup that the view does not offer shows a question message
  // instead of running.
  if (command == CommandId::kLookupDictionary &&
      (view_ == nullptr || !view_->OffersCommand(ToUint(CommandId::kLookupDictionary)))) {
    ShowMessage(-1, kStringDictionaryQuestion, 0);
    return;
  }
  if (command == CommandId::kLookupTranslation &&
      (view_ == nullptr || !view_->OffersCommand(ToUint(CommandId::kLookupTranslation)))) {
    ShowMessage(-1, kStringTranslationDictionaryQuestion, 0);
    return;
  }
  // Runs with fromQueue false, so transient UI is dismissed before the chosen command executes.
  ExecuteCommand(command, false);
}
