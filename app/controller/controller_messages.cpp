// The controller's message boxes, message pop-ups (tips, the wait
// message, timed messages, a mark's note), open-file dialog and clipboard.
#include <cstring>
#include <new>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "browser/view/document_view.h"
#include "elements/popups/tip_popup.h"
#include "foundation/language/string_ids.h"
#include "foundation/wide_string/terminated_copy.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/styles/link_action.h"
#include "platform/threads/threads.h"
#include "platform/windows/painting.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/movable_memory.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/open_file_dialog.h"

namespace {

// Information, warning, error, OK/Cancel question, and the question of a
// deletion: OK/Cancel with Cancel the default button (Enter keeps what is
// there), as the library's and the annotations' deletes ask.
constexpr UINT kKindFlags[5] = {64, 48, 16, 33, 33 | 0x100};
constexpr int kIdOk = 1;
// The buffer for the chosen path holds this many characters, its ending NUL included.
constexpr uint32_t kPathRoom = 260;

// The text of a string identifier; empty when missing.
void LoadText(const AppEnvironment* environment, uint32_t id, SharedWideString* out) {
  // out is cleared first, so a missing environment or string leaves it empty instead of holding
  // earlier text.
  out->Clear();
  SharedWideString text;
  if (environment != nullptr && environment->LoadString(id, &text)) out->Append(text);
}

constexpr uint32_t kFormLogDamagedKind = 2;        // an error box

}  // namespace

// Reports a damaged form log once, when the first page appears. The flag is cleared before the box
// is shown, so later calls show nothing.
void ApplicationController::FirstPageShown() {
  if (!formLogDamaged_) return;
  formLogDamaged_ = false;
  ShowMessage(kStringError, kStringFormLogDamaged, kFormLogDamagedKind);
}

// A captionId of -1 means no caption, and MessageBoxW then gets a null caption. Kinds 0 to 4 take
// their flags from kKindFlags, and any larger kind uses kind 0's.
bool ApplicationController::MessageBox(int32_t captionId, const WCHAR* text, uint32_t kind) {
  SharedWideString caption;
  if (captionId != -1) {
    SharedWideString loaded;
    LoadText(environment_, static_cast<uint32_t>(captionId), &loaded);
    // The caption is copied into a terminated string, since MessageBoxW reads it up to a NUL.
    TerminatedCopy(loaded, &caption);
  }
  const UINT flags = kind < 5 ? kKindFlags[kind] : kKindFlags[0];
  // A null text is shown as an empty message.
  const int answer = MessageBoxW(mainWindow_, text != nullptr ? text : u"", captionId == -1 ? nullptr : caption.Chars(),
                                 flags);
  // True only for the OK answer, so Cancel or closing the box gives false.
  return answer == kIdOk;
}

// Loads the text and shows it. A missing string gives an empty message, never a null text pointer.
bool ApplicationController::ShowMessage(int32_t captionId, uint32_t textId, uint32_t kind) {
  SharedWideString text;
  LoadText(environment_, textId, &text);
  SharedWideString terminated;
  TerminatedCopy(text, &terminated);
  return MessageBox(captionId, terminated.IsEmpty() ? u"" : terminated.Chars(), kind);
}

bool ApplicationController::ShowFormattedMessage(int32_t captionId, uint32_t textId, uint32_t kind,
                                                 const SharedWideString* args, uint32_t count) {
  SharedWideString format;
  if (environment_ != nullptr) environment_->LoadString(textId, &format);
  SharedWideString text;
  // A failed formatting shows an empty message instead of the raw format.
  if (!format.FormatPositional(args, count, &text)) text.Clear();
  SharedWideString terminated;
  TerminatedCopy(text, &terminated);
  return MessageBox(captionId, terminated.IsEmpty() ? u"" : terminated.Chars(), kind);
}

// ---- Message pop-ups

namespace {

constexpr uint32_t kPlainStyle = 0;
constexpr uint32_t kWaitStyle = 128;        // centred
constexpr uint32_t kNoteStyle = 32;
constexpr uint32_t kNoteLinkStyle = 148;    // centred, keep, link
constexpr uint32_t kNoteSeparatorStyle = 144;  // centred, keep
// The request links of a note: the "bookmarks" object's "edit" and
// "remove" methods, with the mark as their argument.
constexpr uint16_t kBookmarksAtom = 24;
constexpr uint16_t kEditAtom = 73;
constexpr uint16_t kRemoveAtom = 74;
// ShowTextPopup's mode that centres the text in the view. Any other mode places it at the given
// point.
constexpr int32_t kCentredMode = 2;

// Builds a link that calls the given method of the bookmarks object with the mark's number. It
// returns an empty pointer when allocation fails, and the note then adds that run without a link.
RefPtr<LinkAction> MarkRequest(uint16_t method, int32_t mark) {
  RefPtr<LinkAction> link;
  link.Adopt(new (std::nothrow) LinkAction());
  if (link.Get() == nullptr) return link;
  link->SetNumberPairReference(kBookmarksAtom, method, mark);
  return link;
}

}  // namespace

// Tips are drawn on the pop-up surface and belong to the pop-up view. The result is null when
// there is no surface or the allocation fails.
TipPopup* ApplicationController::NewTip() {
  DrawingSurface* surface = view_ != nullptr ? view_->PopupSurface() : nullptr;
  if (surface == nullptr) return nullptr;
  return new (std::nothrow) TipPopup(surface, view_->PopupView());
}

// Returns the centre of the view's bounds or, when those are empty, of the surface's client area.
// For example, x 10 and width 300 give x 160.
Point ApplicationController::ViewCentre() {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  Rect area = view != nullptr ? view->GetViewBounds() : Rect{};
  if (area.IsEmpty() && view_ != nullptr && view_->PopupSurface() != nullptr) {
    Size client;
    view_->PopupSurface()->GetClientSize(&client, false);
    area = Rect{0, 0, client.width, client.height};
  }
  return Point{area.x + area.width / 2, area.y + area.height / 2};
}

void ApplicationController::ShowTip(TipPopup* tip, Point anchor, bool centred) {
  tip->SetAnchor(anchor, centred);
  tip->Show(true);
}

void ApplicationController::ShowTextPopup(const SharedWideString& text, int32_t mode, POINT point) {
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  tip->Box().AppendRun(text, kPlainStyle, nullptr);
  if (mode == kCentredMode) {
    ShowTip(tip, ViewCentre(), true);
  } else {
    ShowTip(tip, Point{point.x, point.y}, false);
  }
}

void ApplicationController::ShowWaitMessage(uint32_t stringId) {
  SharedWideString text;
  if (environment_ != nullptr) environment_->LoadString(stringId, &text);
  ShowMessagePopup(text);
}

// Only one wait message exists at a time, so an earlier one is closed first. The tip is kept in
// waitPopup_, and waitGuard_ watches its anchor so later calls can tell whether the tip still
// exists.
void ApplicationController::ShowMessagePopup(const SharedWideString& text) {
  CloseWaitMessage();
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  tip->Box().AppendRun(text, kWaitStyle, nullptr);
  waitPopup_ = tip;
  waitGuard_.Watch(tip->Anchor());
  ShowTip(tip, ViewCentre(), true);
  // Shown at once, whatever runs next on this thread.
  DrawingSurface* surface = view_ != nullptr ? view_->PopupSurface() : nullptr;
  if (surface != nullptr) surface->RedrawScreen();
  // UpdateWindow paints the main window now rather than at its next paint message.
  if (mainWindow_ != nullptr) UpdateWindow(mainWindow_);
}

// Reads the guard rather than waitPopup_, since CloseWaitMessage treats a guard that stopped
// watching as no message even with waitPopup_ still set.
bool ApplicationController::HasWaitMessage() const { return waitGuard_.IsWatching(); }

void ApplicationController::CloseWaitMessage() {
  // A guard that no longer watches means the tip is gone, so only the stale pointer is cleared.
  if (!waitGuard_.IsWatching()) {
    waitPopup_ = nullptr;
    return;
  }
  TipPopup* tip = waitPopup_;
  // The guard is released and the pointer cleared before hiding, so the tip is no longer the wait
  // message while it closes.
  waitGuard_.Release();
  waitPopup_ = nullptr;
  // Deleted by its closing; one that never opened is deleted here.
  LifetimeGuard alive(tip->Anchor());
  tip->Show(false);
  // A tip that never opened and whose anchor is still alive after hiding is deleted here. One that
  // did open was deleted by its own closing, which the guard shows by no longer watching.
  if (alive.IsWatching() && !tip->IsOpen()) delete tip;
}

void ApplicationController::CloseMessagePopups() {
  // The wait message is closed through its guard first, before the surface closes the remaining
  // pop-ups.
  CloseWaitMessage();
  // Notification 0 closes every open pop-up panel of the surface.
  if (view_ != nullptr) view_->NotifyChildren(0);
}

void ApplicationController::ShowTimedMessage(uint32_t stringId, uint32_t milliseconds) {
  SharedWideString text;
  if (environment_ != nullptr) environment_->LoadString(stringId, &text);
  FlashMessage(text, milliseconds);
}

// Blocks the calling thread for the given time with the message up, then closes it. For example,
// 1500 keeps it shown for one and a half seconds.
void ApplicationController::FlashMessage(const SharedWideString& text, uint32_t milliseconds) {
  ShowMessagePopup(text);
  Sleep(milliseconds);
  CloseWaitMessage();
}

// The text is edited in a copy and written back only when the dialog succeeds, so a cancelled edit
// leaves it unchanged.
bool ApplicationController::AskAnnotationText(SharedWideString* text) {
  if (text == nullptr) return false;
  SharedWideString edited;
  edited.Assign(*text);
  if (!AskText(0x8000, &edited, -1)) return false;
  text->Assign(edited);
  return true;
}

// A mark without a note shows nothing. The note is followed by an edit link and a delete link
// separated by " - ", both calling the bookmarks object for this mark. A point places the tip
// there; without one the tip is centred.
void ApplicationController::ShowNotePopup(int32_t mark, const POINT* point) {
  if (view_ == nullptr) return;
  uint32_t kind = 0;
  SharedWideString marked, note;
  if (!view_->GetMark(mark, &kind, &marked, &note) || note.IsEmpty()) return;
  TipPopup* tip = NewTip();
  if (tip == nullptr) return;
  SharedWideString edit, remove;
  if (environment_ != nullptr) {
    environment_->LoadString(kStringEditNote, &edit);
    environment_->LoadString(kStringDeleteNote, &remove);
  }
  RefPtr<LinkAction> editLink = MarkRequest(kEditAtom, mark);
  RefPtr<LinkAction> removeLink = MarkRequest(kRemoveAtom, mark);
  RichTextBox& box = tip->Box();
  box.AppendRun(note, kNoteStyle, nullptr);
  box.AppendRun(edit, kNoteLinkStyle, editLink.Get());
  box.AppendRun(u" - ", kNoteSeparatorStyle, nullptr);
  box.AppendRun(remove, kNoteLinkStyle, removeLink.Get());
  if (point != nullptr) {
    ShowTip(tip, Point{point->x, point->y}, false);
  } else {
    ShowTip(tip, ViewCentre(), true);
  }
}

bool ApplicationController::ShowOpenFileDialog(EncodedString* path) {
  // Name and pattern pairs, each NUL-ended, then a closing NUL.
  static constexpr struct {
    uint32_t nameId;
    const WCHAR* pattern;
  } kFilters[] = {{kStringOpenFilterPrcFiles, u"*.PRC;*.PDB"},
                  {kStringOpenFilterHtmlFiles, u"*.HTML;*.HTM"},
                  {kStringOpenFilterTxtFiles, u"*.TXT"},
                  {kStringOpenFilterAllFiles, u"*.*"}};
  // A filter cut short by a failed allocation would lack its closing NULs
  // and send the dialog reading past its end: no dialog then.
  SharedWideString filter;
  for (const auto& f : kFilters) {
    SharedWideString name;
    if (environment_ != nullptr) environment_->LoadString(f.nameId, &name);
    uint32_t n = 0;
    while (f.pattern[n] != 0) ++n;
    if (!filter.Append(name) || !filter.AppendRepeated(0, 1) || !filter.AppendChars(f.pattern, n) ||
        !filter.AppendRepeated(0, 1)) {
      return false;
    }
  }
  // This extra NUL after the last pair ends the filter list.
  if (!filter.AppendRepeated(0, 1)) return false;
  WCHAR file[kPathRoom] = {};
  OPENFILENAMEW info{};
  info.lStructSize = sizeof(info);
  info.hwndOwner = mainWindow_;
  info.lpstrFilter = filter.Chars();
  // Index 1 selects the first pair, as the dialog counts filters from 1.
  info.nFilterIndex = 1;
  info.lpstrFile = file;
  info.nMaxFile = kPathRoom;
  // False when the user cancels or the dialog fails.
  if (!GetOpenFileNameW(&info)) return false;
  // The last character is forced to NUL, so the path read below ends inside the buffer.
  file[kPathRoom - 1] = 0;
  path->FromWide(file);
  // The whole path is selected. The result is false when it came back empty.
  path->SelectAll();
  return !path->IsEmpty();
}

// An empty text returns false before the clipboard is opened.
bool ApplicationController::CopyToClipboard(const SharedWideString& text) {
  if (text.IsEmpty()) return false;
  if (!OpenClipboard(mainWindow_)) return false;
  // The clipboard is emptied as soon as it opens, so a failure below still leaves it empty rather
  // than with old contents.
  EmptyClipboard();
  // Room for the text plus a closing NUL. For example, 5 characters of 2 bytes each need 12 bytes.
  const size_t bytes = (static_cast<size_t>(text.length) + 1) * sizeof(WCHAR);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool placed = false;
  if (block != nullptr) {
    auto* chars = static_cast<WCHAR*>(GlobalLock(block));
    if (chars != nullptr) {
      std::memcpy(chars, text.Chars(), text.length * sizeof(WCHAR));
      chars[text.length] = 0;
      GlobalUnlock(block);
      // On success the clipboard takes over the block, so only a block that was not placed is
      // freed below.
      placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    }
    if (!placed) GlobalFree(block);
  }
  // The clipboard is closed on every path once it has been opened.
  CloseClipboard();
  return placed;
}
