// Modal dialogs: DialogBox*, EndDialog.
#include <utility>

#include "platform/core/last_error.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/modals/modal_loop.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/modals/modal_hooks.h"
#endif

namespace {

#ifdef TESSALYN_TEST_HOOKS
// Appends one record of a dialog's outcome to the journal; scripted marks a run whose answer came
// from a script instead of the modal loop.
void Journal(UINT id, INT_PTR result, bool scripted) {
  devtest::ModalRecord record;
  record.kind = devtest::ModalKind::Dialog;
  record.templateId = static_cast<int>(id);
  record.result = result;
  record.scripted = scripted;
  devtest::DialogJournal().push_back(std::move(record));
}
#endif

// Lets the dialog key handling act on each message of the modal loop, so Tab, Enter and Escape
// behave as in any dialog; the context pointer is unused.
bool FilterDialogKeys(HWND modal, const MSG& message, void*) { return devdialog::HandleDialogKey(modal, message); }

// Creates the dialog, shows it, runs the modal loop until it is ended, then destroys it and
// returns its result, or -1 when creation failed.
INT_PTR RunModal(HINSTANCE instance, const BYTE* data, size_t size, UINT id, HWND owner, DLGPROC procedure,
                 LPARAM parameter) {
  HWND dialog = devdialog::CreateFromTemplate(instance, data, size, id, owner, procedure, parameter,
                                                   devdialog::DialogRole::Modal);
  devdialog::DialogState* state = devdialog::StateOf(dialog);
  if (state == nullptr) {
#ifdef TESSALYN_TEST_HOOKS
    Journal(id, -1, false);
#endif
    return -1;
  }
  // EndDialog may already have run while the dialog was being created, so the locals start from
  // the state's values. The signals let EndDialog write into these locals, which outlive the
  // window if its procedure destroys it.
  bool ended = state->ended;
  INT_PTR result = state->result;
  state->endedSignal = &ended;
  state->resultSignal = &result;
  // The owner is disabled before the dialog shows; ownerEnabled is what RestoreOwner needs to put
  // it back.
  bool ownerEnabled = DisableOwner(owner, dialog);
  bool scripted = false;
  if (!ended) {
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    HWND focus = GetFocus();
    // A focus the procedure set inside the dialog is kept; otherwise the first tab stop gets it,
    // or the dialog itself when it has none.
    if (focus == nullptr || !IsChild(dialog, focus)) {
      HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
      SetFocus(first != nullptr ? first : dialog);
    }
#ifdef TESSALYN_TEST_HOOKS
    if (devtest::ModalScript script = devtest::TakeModalScript(devtest::ModalKind::Dialog)) {
      scripted = true;
      devtest::ModalView view;
      view.kind = devtest::ModalKind::Dialog;
      view.window = dialog;
      view.templateId = static_cast<int>(id);
      view.end = [dialog](INT_PTR answer) { EndDialog(dialog, answer); };
      script(view);
    }
#endif
    // A false return means the loop stopped without the ended flag being set.
    if (!RunModalLoop(dialog, &ended, FilterDialogKeys, nullptr) && IsWindow(dialog) && !ended) {
      // Nobody answered (a test without a script, or WM_QUIT): the
      // dialog's own Cancel handling runs, and ends it at 0 if it will not.
      SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      if (IsWindow(dialog) && !ended) EndDialog(dialog, 0);
    }
  }
  // The window may be gone (its procedure destroyed it): the answer is
  // then what EndDialog gave, or 0.
  if (!ended) result = 0;
  RestoreOwner(owner, ownerEnabled);
  // The state pointer is written through only while the window still exists and still holds this
  // same state.
  if (IsWindow(dialog) && devdialog::StateOf(dialog) == state) {
    state->endedSignal = nullptr;
    state->resultSignal = nullptr;
    DestroyWindow(dialog);
  }
#ifdef TESSALYN_TEST_HOOKS
  Journal(id, result, scripted);
#else
  (void)scripted;
#endif
  return result;
}

}  // namespace

// The template's bytes and id are read from the caller's template; the id goes to creation and to
// the journal.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  const BYTE* data = nullptr;
  size_t size = 0;
  UINT id = 0;
  devdialog::TemplateBytes(dialogTemplate, &data, &size, &id);
  return RunModal(instance, data, size, id, owner, procedure, parameter);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
  const BYTE* data = nullptr;
  size_t size = 0;
  UINT id = 0;
  // A template that cannot be loaded gives -1 without creating anything, the same value RunModal
  // gives when creation fails.
  if (!devdialog::LoadTemplate(instance, templateName, &data, &size, &id)) return -1;
  return RunModal(instance, data, size, id, owner, procedure, parameter);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  devdialog::DialogState* state = devdialog::StateOf(dialog);
  if (state == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!state->modal) {
    // A modeless dialog ended this way is only hidden, as on the device.
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
  }
  // Only the first call counts: a later EndDialog keeps the first result. The state and RunModal's
  // locals are both written, so the answer survives the window being destroyed before the loop
  // returns.
  if (!state->ended) {
    state->ended = true;
    state->result = result;
    if (state->endedSignal != nullptr) *state->endedSignal = true;
    if (state->resultSignal != nullptr) *state->resultSignal = result;
    ShowWindow(dialog, SW_HIDE);
  }
  return TRUE;
}
