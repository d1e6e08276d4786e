// The note editor (see note_dialog.h).
#include "library/dialogs/note_dialog.h"

#include "library/dialogs/docked_dialog.h"

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/environment/whole_text.h"
#include "browser/view/document_view.h"
#include "foundation/language/string_ids.h"
#include "layout/pages/layout_context.h"
#include "platform/controls/edit.h"
#include "platform/memory/allocator.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// The edit starts this far below the title line.
constexpr int32_t kEditGap = 11;

}  // namespace

// The kind only chooses the title. The text pointer is kept as given and may be null: the edit
// then opens empty and OK changes nothing.
NoteDialog::NoteDialog(ApplicationController* controller, uint32_t kind, EncodedString* text)
    : controller_(controller), text_(text) {
  resourceId_ = kResource;
  titleId_ = TitleFor(kind);
}

// Kinds are matched as exact values, not as combined flags: 2 | 16 (18) matches no case and gives
// 0, a title with no string.
uint32_t NoteDialog::TitleFor(uint32_t kind) {
  switch (kind) {
    case 2: return kStringAddNote;
    case 16: return kStringModify;
    case 32: return kStringAddLink;
    case 0x8000: return kStringAddToVocabularyList;
    default: return 0;
  }
}

void NoteDialog::OnInitDialog() {
  SetControlFont(titleFont_, kEdit);
  MakeMultiline(kEdit);
  if (text_ != nullptr) {
    EncodedString wide;
    // The caller's text is turned into UTF-16 first, because the edit takes wide text.
    CopyWholeTextAsUtf16(*text_, &wide);
    SetControlText(kEdit, wide.CStrOrEmpty());
  }
  HWND edit = GetControl(kEdit);
  SetFocus(edit);
  // The caret after the text: what is typed goes on from it.
  const int length = edit != nullptr ? GetWindowTextLengthW(edit) : 0;
  // A start and end that are equal select nothing and leave the caret at the end. An empty edit
  // keeps its default selection.
  if (length > 0) SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  ShowInputPanel(true);
  // Sizes the edit once before the first paint, so it already allows for the input panel shown
  // just above.
  OnSettingChange();
  // Sized to the screen over the page: drawn whole.
  RedrawDialogWhole(window_);
}

// Stretches the edit from kEditGap pixels below the title down to the client bottom, less the
// input panel's height while the panel is up. The edit's own left margin is mirrored on the right.
// For example, a 320-high client, a title ending at 20 and an 80-high panel give a top of 31 and a
// height of 209.
void NoteDialog::OnSettingChange() {
  HWND edit = GetControl(kEdit);
  if (edit == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  RECT title{};
  GetWindowRect(GetControl(kDialogTitleControl), &title);
  POINT below{title.left, title.bottom};
  ScreenToClient(window_, &below);
  int32_t bottom = client.bottom;
  RECT panel{};
  if (GetInputPanelState(&panel)) bottom -= panel.bottom - panel.top;
  const int32_t top = below.y + kEditGap;
  RECT place{};
  GetWindowRect(edit, &place);
  POINT left{place.left, place.top};
  ScreenToClient(window_, &left);
  // A panel that reaches above the top gives height 0 rather than a negative size.
  const int32_t height = bottom > top ? bottom - top : 0;
  SetWindowPos(edit, nullptr, left.x, top, client.right - 2 * left.x, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool NoteDialog::OnOK() {
  if (text_ == nullptr) return true;
  HWND edit = GetControl(kEdit);
  const int length = edit != nullptr ? GetWindowTextLengthW(edit) : 0;
  // An emptied edit empties the caller's text rather than leaving the old note.
  if (length <= 0) {
    text_->FromWide(u"");
    return true;
  }
  // The whole text, however long.
  WCHAR* buffer = static_cast<WCHAR*>(DeviceAlloc((static_cast<size_t>(length) + 1) * sizeof(WCHAR)));
  if (buffer == nullptr) return true;  // out of memory: the caller's text stays
  const int read = GetWindowTextW(edit, buffer, length + 1);
  // Only the characters actually read are stored, which may be fewer than the length asked for.
  text_->FromWide(buffer, read);
  DeviceFree(buffer);
  // The page is built again with the change.
  AppFrameView* frame = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  DocumentView* view = frame != nullptr ? frame->PopupView() : nullptr;
  LayoutContext* layout = view != nullptr ? view->GetLayout() : nullptr;
  // The popup view's link areas are dropped so that the page is built again with the changed text.
  if (layout != nullptr) layout->ClearLinkAreas();
  return true;
}
