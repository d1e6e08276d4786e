// The controller's answers to the document view.
#include "app/controller/controller_view_link.h"

#include <new>
#include <string>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/window/input_edit_field.h"
#include "browser/view/document_view.h"
#include "elements/popups/two_pane_popup.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/wide_string/terminated_copy.h"

namespace {

// The kinds the view passes are 0 to 4 (ViewApplication); anything else is
// information.
uint32_t BoxKind(int32_t kind) { return kind >= 0 && kind <= 4 ? static_cast<uint32_t>(kind) : 0; }

}  // namespace

// Kinds outside 0 to 4 are shown as information by BoxKind, so a kind of 7 reaches the controller
// as 0.
bool ControllerViewLink::MessageBox(int32_t captionId, const SharedWideString& text, int32_t kind) {
  SharedWideString terminated;
  // The controller takes a bare character pointer, so the text is copied into a terminated string
  // first. If that copy cannot be made, the call answers false and nothing is shown.
  if (!TerminatedCopy(text, &terminated)) return false;
  return controller_->MessageBox(captionId, terminated.Chars(), BoxKind(kind));
}

void ControllerViewLink::LoadString(SharedWideString* text, int32_t stringId) {
  *text = SharedWideString();
  const AppEnvironment* environment = controller_->environment();
  // Negative ids are skipped because the cast would turn them into very large unsigned ids.
  if (environment != nullptr && stringId >= 0) environment->LoadString(static_cast<uint32_t>(stringId), text);
}

bool ControllerViewLink::ShowMessage(int32_t captionId, uint32_t stringId, int32_t kind) {
  return controller_->ShowMessage(captionId, stringId, BoxKind(kind));
}

bool ControllerViewLink::ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind,
                                              const SharedWideString* arguments, uint32_t count) {
  return controller_->ShowFormattedMessage(captionId, stringId, BoxKind(kind), arguments, count);
}

// The single-argument form passes its argument to the controller as a one-element array.
bool ControllerViewLink::ShowFormattedMessage(int32_t captionId, uint32_t stringId, int32_t kind,
                                              const SharedWideString& argument) {
  return controller_->ShowFormattedMessage(captionId, stringId, BoxKind(kind), &argument, 1);
}

void ControllerViewLink::OpenUrl(const Location& location) {
  if (view_ == nullptr) return;
  // OpenLocation takes a mutable pointer, so the caller's const location is copied and the view is
  // given the copy.
  Location copy = location;
  view_->OpenLocation(&copy);
}

void ControllerViewLink::ExecuteCommand(int32_t command, int32_t fromQueue) {
  // Negative command ids are dropped, and any nonzero fromQueue counts as true.
  if (command >= 0) controller_->ExecuteCommand(static_cast<CommandId>(command), fromQueue != 0);
}

void ControllerViewLink::PostCommand(int32_t command) {
  if (command >= 0) controller_->PostCommand(static_cast<uint32_t>(command));
}

bool ControllerViewLink::HasFindDialog() { return controller_->HasFindDialog(); }

void ControllerViewLink::ShowLibrary() { controller_->ShowLibrary(); }

void ControllerViewLink::ShowAnnotations() { controller_->ShowAnnotations(); }

int32_t ControllerViewLink::GetActiveListPage() { return static_cast<int32_t>(controller_->GetActiveListPage()); }

void ControllerViewLink::OnDocumentShown(DocumentSource* source, int32_t elementKind) {
  // Plain reading text (no page element) is the reading view mode.
  UpdatePositionBar(source, elementKind == 0 ? 1 : elementKind);
  // Title, soft-key bars and the view area (the page takes what the
  // position bar leaves) follow.
  controller_->OnDocumentShown(elementKind > 0 ? static_cast<uint32_t>(elementKind) : 0);
}

void ControllerViewLink::OnSelectionMade(DocumentView*, uint32_t start, uint32_t end, const SharedWideString& text,
                                         uint32_t firstLanguage, uint32_t secondLanguage, Point point) {
  // The languages first: a selection action may look the word up at once.
  controller_->SetSelectionLanguages(firstLanguage, secondLanguage);
  // When start equals end the selection is empty (a caret), and the controller is told so through
  // the first argument.
  controller_->OnSelectionMade(start == end, text, POINT{point.x, point.y});
}

void ControllerViewLink::ResumeAudio() { controller_->ResumeAudio(); }

bool ControllerViewLink::OpenInWordProcessor(const SharedWideString& program, const SharedWideString& text) {
  EncodedString programText;
  EncodedString file;
  // Both strings must convert. If either fails, the call answers false and the word processor is
  // never asked.
  if (!program.ToEncodedString(&programText) || !text.ToEncodedString(&file)) return false;
  return controller_->OpenInWordProcessor(programText, file);
}

bool ControllerViewLink::OpenInSystemBrowser(const SharedWideString& address) {
  // The shell wants a terminated text; the shared string is a slice.
  std::u16string text(reinterpret_cast<const char16_t*>(address.Chars() ? address.Chars() : u""), address.length);
  return controller_->OpenUrlInBrowser(reinterpret_cast<const WCHAR*>(text.c_str()));
}

void ControllerViewLink::ShowLookupTip(int32_t number, Point point, const SharedWideString& address,
                                       const SharedWideString& recordSetCall) {
  // An empty record-set call gives flags 0. Any other call adds kLookupTipRecordSet and passes the
  // call along.
  controller_->ShowLookupTip(number, point, address,
                             recordSetCall.IsEmpty() ? 0 : ApplicationController::kLookupTipRecordSet, recordSetCall);
}

void ControllerViewLink::BuildMatchList(DocumentView* view, IndexTable* table, const IndexEntryRef* entries,
                                        uint32_t count, const SharedWideString& recordSetCall, Point anchor) {
  controller_->BuildIndexMatchList(view, table, entries, count, recordSetCall, anchor);
}

bool ControllerViewLink::LookUpRanges(const TextRangeRef* ranges, uint32_t count, const SharedWideString& target,
                                      const SharedWideString& title, bool marked, Point point) {
  // The controller takes the title before the target and the marked flag last, unlike this
  // method's parameter order.
  return controller_->LookUpWord(ranges, count, title, target, point, marked);
}

bool ControllerViewLink::EditAnnotation(uint32_t mark) {
  // Marks above INT32_MAX would turn negative when cast, so they answer false without reaching the
  // controller.
  return mark <= 0x7FFFFFFFu && controller_->EditAnnotation(static_cast<int32_t>(mark));
}

bool ControllerViewLink::GetSelectedWord(SharedWideString* word, uint32_t* language) {
  // An empty word counts as failure even when the controller reports success.
  return controller_->GetSelectedWord(word, language) && !word->IsEmpty();
}

bool ControllerViewLink::PlayMusic(const SharedWideString& request, bool record) {
  // The record flag chooses between the two controller calls, which otherwise take the same
  // request.
  return record ? controller_->ExportPlaylistAndRecord(request) : controller_->ExportPlaylist(request);
}

bool ControllerViewLink::StartVoiceRecorder() { return controller_->StartVoiceRecorder(); }

bool ControllerViewLink::StartPopupViewer(const SharedWideString& document, int32_t, int32_t) {
  EncodedString name;
  // The two position arguments are not used. The document name is converted and opened in the
  // external program, and a failed conversion answers false.
  return document.ToEncodedString(&name) && controller_->OpenInExternalProgram(name);
}

bool ControllerViewLink::AddCartItem(const SharedWideString& cart, const SharedWideString& identifier,
                                     const SharedWideString& extra) {
  // The controller takes the extra text before the identifier.
  return controller_->AddCartItem(cart, extra, identifier);
}

bool ControllerViewLink::RemoveCartItem(const SharedWideString& cart, int32_t identifier) {
  // Negative identifiers are refused, since they cannot name an item as unsigned.
  return identifier >= 0 && controller_->RemoveCartItem(cart, static_cast<uint32_t>(identifier));
}

bool ControllerViewLink::ResetCart(const SharedWideString& cart) { return controller_->ClearCart(cart); }

bool ControllerViewLink::SubmitCart(const SharedWideString& cart, const SharedWideString& title) {
  return controller_->SubmitInteractions(cart, title);
}

bool ControllerViewLink::ExportCart(const SharedWideString& cart, const SharedWideString& path) {
  EncodedString file;
  // The path is converted before writing, and a failed conversion answers false without writing.
  return path.ToEncodedString(&file) && controller_->WriteCartXml(cart, file);
}

bool ControllerViewLink::PlaySoundList(const SharedWideString& list) { return controller_->PlaySoundList(list, true); }

void ControllerViewLink::StopAudio() { controller_->StopAudio(); }

void ControllerViewLink::PauseAudio() { controller_->PauseAudio(); }

bool ControllerViewLink::SetAudioVolume(int32_t volume) {
  // A negative volume answers false and leaves the volume unchanged. Any other value is handed on,
  // and the call answers true because the controller returns no result.
  if (volume < 0) return false;
  controller_->SetAudioVolume(static_cast<uint32_t>(volume));
  return true;
}

// ---- Message pop-ups.

void ControllerViewLink::ShowWaitMessage(uint32_t stringId) { controller_->ShowWaitMessage(stringId); }

void ControllerViewLink::CloseWaitMessage() { controller_->CloseWaitMessage(); }

void ControllerViewLink::ShowTextPopup(const SharedWideString& text, int32_t mode, Point point) {
  controller_->ShowTextPopup(text, mode, POINT{point.x, point.y});
}

void ControllerViewLink::ShowNotePopup(uint32_t mark, int32_t* /*word*/) {
  // Marks beyond INT32_MAX are ignored. The word argument is not used, and no point is passed,
  // unlike ShowAnnotationTip.
  if (mark > INT32_MAX) return;
  controller_->ShowNotePopup(static_cast<int32_t>(mark), nullptr);
}

void ControllerViewLink::ShowTimedMessage(const SharedWideString& text, uint32_t milliseconds) {
  controller_->FlashMessage(text, milliseconds);
}

void ControllerViewLink::ShowAnnotationTip(int32_t mark, Point point) {
  const POINT at{point.x, point.y};
  // The tip is placed at the given point, which is the only difference from ShowNotePopup's call.
  controller_->ShowNotePopup(mark, &at);
}

void ControllerViewLink::ShowSavedLookup(const uint8_t* data, uint32_t length) {
  if (view_ == nullptr || data == nullptr || view_->Surface() == nullptr) return;
  ByteStream state;
  // The saved bytes are copied into a stream for the pop-up to read. A zero length leaves the
  // stream empty, and ReadContent decides what that means; a failed copy shows nothing.
  if (length != 0 && !state.WriteBytes(data, length)) return;
  // The pop-up uses the view's surface and the controller's timer table.
  auto* popup = new (std::nothrow) TwoPanePopup(environment_, view_->Surface(), view_, controller_->timerTable());
  if (popup == nullptr) return;
  // A damaged chunk reopens nothing.
  if (!popup->ReadContent(&state)) {
    // A pop-up that could not read its content is deleted here and never shown.
    delete popup;
    return;
  }
  popup->Show(true);
}

ViewEditField* ControllerViewLink::CreateEditField(DrawingSurface* surface, uint16_t id, const Rect& rect) {
  InputEditField* field = new (std::nothrow) InputEditField(surface);
  if (field == nullptr) return nullptr;
  // A field whose window cannot be created is deleted, and the view gets null, just as when
  // allocation fails.
  if (!field->Create(id, rect)) {
    delete field;
    return nullptr;
  }
  return field;
}
