// The method table of the script host, rows of "history", "cart",
// "selection", "location", "voice" and "audio".
#include "browser/host/view_application.h"
#include "browser/view/script_host_calls.h"
#include "foundation/system/lifetime_guard.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

int32_t ScriptHostCalls::HistoryRow(DocumentView* view, const ScriptRequest& request, ScriptValueStore* store,
                                    ScriptValueHandle* result) {
  const uint32_t count = request.Count();
  switch (request.methodAtom) {
    case kAtom_back:
      // With nothing behind what is shown, back falls back as the back
      // command does: to the library, or from it to the last book.
      return count == 0 ? view->GoBack(true) : 0;
    case kAtom_forward:
      return count == 0 ? view->GoForward() : 0;
    case kAtom_set_checkpoint:
      // Arguments are ignored and the row always answers 1.
      view->SetCheckpoint();
      return 1;
    case kAtom_goto_checkpoint: {
      const bool moved = view->GoToCheckpoint();
      // Besides the answer, a caller's result slot is released and then replaced by a boolean, so
      // the script reads whether the view moved.
      if (store != nullptr && result != nullptr) {
        int32_t status = kScriptOk;
        store->Release(result);
        store->NewBoolean(&status, moved ? 1 : 0, result);
      }
      return moved ? 1 : 0;
    }
    case kAtom_clear:
      if (count != 0) return 0;
      view->ClearHistory();
      return 1;
    default:
      return 0;
  }
}

int32_t ScriptHostCalls::CartRow(DocumentView* view, const ScriptRequest& request) {
  ViewApplication* application = Application(view);
  if (application == nullptr) return 0;
  const uint32_t count = request.Count();
  const SharedWideString none;
  int32_t id = 0;
  switch (request.methodAtom) {
    case kAtom_add: {
      // (id), (cart, id) or (cart, id, extra): the id and the extra are texts.
      if (count == 0 || count > 3) return 0;
      // The id is the last argument but one when a cart is named: add("A1") takes id "A1" with no
      // cart; add("c", "A1", "x") takes cart "c", id "A1", extra "x".
      const uint32_t idIndex = count == 1 ? 0 : 1;
      const SharedWideString* identifier = request.GetText(idIndex);
      const SharedWideString* extra = count == 3 ? request.GetText(2) : &none;
      if (identifier == nullptr || extra == nullptr) return 0;
      // The cart's text is taken whatever the first argument's type.
      const SharedWideString& cart = count == 1 ? none : request.arguments[0].text;
      return application->AddCartItem(cart, *identifier, *extra);
    }
    case kAtom_remove: {
      // The id is always the last argument and must be signed: remove(5) uses no cart, remove("c",
      // 5) uses cart "c".
      if (count == 0 || count > 2 || !request.GetSigned(count - 1, &id)) return 0;
      return application->RemoveCartItem(count == 2 ? request.arguments[0].text : none, id);
    }
    case kAtom_reset:
      if (count == 0) return application->ResetCart(none);
      return count == 1 && request.GetText(0) != nullptr ? application->ResetCart(*request.GetText(0)) : 0;
    case kAtom_submit:
      if (count > 2) return 0;
      // Up to two arguments are passed by their texts; a missing one becomes empty.
      return application->SubmitCart(count > 0 ? request.arguments[0].text : none,
                                     count > 1 ? request.arguments[1].text : none);
    case kAtom_export:
      // The file is the book's choice: the application decides whether it
      // may be written.
      if (count != 2 || request.GetText(0) == nullptr || request.GetText(1) == nullptr) return 0;
      return application->ExportCart(*request.GetText(0), *request.GetText(1));
    default:
      return 0;
  }
}

int32_t ScriptHostCalls::SelectionRow(DocumentView* view, const ScriptRequest& request) {
  ViewApplication* application = Application(view);
  if (application == nullptr) return 0;
  int32_t command = 0;
  // Each method maps to one application command; arguments are ignored.
  switch (request.methodAtom) {
    case kAtom_copy: command = ToInt(CommandId::kCopy); break;
    case kAtom_highlight: command = ToInt(CommandId::kHighlight); break;
    case kAtom_annotate: command = ToInt(CommandId::kAddNote); break;
    case kAtom_lookup: command = ToInt(CommandId::kLookup); break;
    default: return 0;
  }
  application->ExecuteCommand(command, 0);
  return 1;
}

int32_t ScriptHostCalls::LocationRow(DocumentView* view, const ScriptRequest& request) {
  // Only replace is a call here; the other members of location are values, read in GetMemberValue.
  if (request.methodAtom != kAtom_replace || request.Count() != 1 || request.GetText(0) == nullptr) return 0;
  // The address replaces the page shown: the application view records no
  // history entry for it.
  DocumentView* current = ApplicationView(view);
  // The recording mode of the application view, which can differ from `view`, is changed; it is
  // written back only while the guard still watches that view, since opening an address can end
  // it.
  LifetimeGuard guard(current->Anchor());
  const int32_t saved = HistoryRecording(current);
  HistoryRecording(current) = DocumentView::kRecordSuppressed;
  const bool opened = view->OpenUrl(*request.GetText(0), false);
  if (guard.IsWatching()) HistoryRecording(current) = saved;
  return opened ? 1 : 0;
}

int32_t ScriptHostCalls::VoiceRow(DocumentView* view, const ScriptRequest& request) {
  DocumentView* current = ApplicationView(view);
  const uint32_t count = request.Count();
  uint32_t n = 0;
  switch (request.methodAtom) {
    case kAtom_read:
      if (count > 0 && !request.GetNumber(0, &n)) return 0;
      // Without an argument the speech parameter is 0; it is set before the read-aloud command
      // runs so that command uses it.
      current->SetSpeechParameter(static_cast<int32_t>(n));
      current->ExecuteCommand(ToInt(CommandId::kReadAloud), 0);
      return 1;
    case kAtom_say:
      // The first argument's text is spoken whatever its type; an optional second argument must be
      // a number.
      if (count == 0 || (count > 1 && !request.GetNumber(1, &n))) return 0;
      current->SetSpeechParameter(static_cast<int32_t>(n));
      current->SpeakText(request.arguments[0].text);
      return 1;
    case kAtom_system_play: {
      // The two numbers are read; nothing plays.
      uint32_t second = 0;
      if (count < 2) return 0;
      request.arguments[0].text.ParseUnsigned(10, &n);
      request.arguments[1].text.ParseUnsigned(10, &second);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t ScriptHostCalls::AudioRow(DocumentView* view, const ScriptRequest& request) {
  ViewApplication* application = Application(view);
  const uint32_t count = request.Count();
  int32_t n = 0;
  switch (request.methodAtom) {
    case kAtom_play:
      if (count != 1 || request.GetText(0) == nullptr || application == nullptr) return 0;
      return application->PlaySoundList(*request.GetText(0));
    case kAtom_stop:
      // Stop, pause and resume ignore any arguments and answer 1 whenever there is an application.
      if (application == nullptr) return 0;
      application->StopAudio();
      return 1;
    case kAtom_set_volume:
      if (count != 1 || !request.GetSigned(0, &n) || application == nullptr) return 0;
      return application->SetAudioVolume(n);
    case kAtom_pause:
      if (application == nullptr) return 0;
      application->PauseAudio();
      return 1;
    case kAtom_resume:
      if (application == nullptr) return 0;
      application->ResumeAudio();
      return 1;
    case kAtom_show:
      // One or two texts reload the view with the request; unlike the other audio rows this one
      // needs no application.
      if (count == 0 || count > 2 || request.GetText(0) == nullptr || (count == 2 && request.GetText(1) == nullptr)) {
        return 0;
      }
      return view->ReloadWithRequest(request);
    case kAtom_goto_track:
      if (count != 1 || !request.GetSigned(0, &n) || application == nullptr) return 0;
      return application->SelectAudioTrack(n);
    default:
      return 0;
  }
}
