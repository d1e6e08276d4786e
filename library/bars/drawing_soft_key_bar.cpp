// The drawing editor's bar.
#include "library/bars/drawing_soft_key_bar.h"

#include "app/controller/application_controller.h"
#include "browser/host/page_services.h"
#include "foundation/language/string_ids.h"
#include "library/bars/soft_key_ids.h"
#include "platform/controls/toolbar.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr uint32_t kBackgroundColour = 40163;
constexpr uint32_t kPencilColour = 40164;
constexpr uint32_t kDeletePage = 40023;
constexpr uint32_t kGum = 40165;
constexpr uint32_t kCloseCommand = 1;
// The "Close" icon button's command: it closes like the Close key (nothing
// else on this bar would answer it).
constexpr uint32_t kCloseButton = 40048;

constexpr IconButtonRow kDrawingButtons[] = {
    {40163, 214, kStringBackgroundColor}, {40164, 215, kStringPencilColor},
    {40023, 178, kStringDelete},          {40165, 216, kStringGum},
    {40048, 155, kStringClose},
};
constexpr MenuTextEntry kDrawingMenuTexts[] = {
    {40023, kStringDelete, 0},
    {40163, kStringBackgroundColor, 0},
    {40164, kStringPencilColor, 0},
    {40165, kStringGum, 0},
};

}  // namespace

bool DrawingSoftKeyBar::Create(ApplicationController* controller) {
  HWND main = controller != nullptr ? controller->mainWindow() : nullptr;
  picker_.Bind(main);
  if (!SoftKeyBar::Create(main, 210, controller)) {
    controller_ = controller;
    return false;
  }
  AddIconButtons(2, kDrawingButtons, sizeof(kDrawingButtons) / sizeof(kDrawingButtons[0]));
  SetMenuTexts(kSoftKeyMenu, kDrawingMenuTexts, sizeof(kDrawingMenuTexts) / sizeof(kDrawingMenuTexts[0]));
  SetButtonText(kSoftKeyLeft, kStringClose);
  SetButtonText(kSoftKeyMenu, kStringMenu);
  return true;
}

POINT DrawingSoftKeyBar::PickerAnchor() const {
  POINT anchor{0, 0};
  RECT key{};
  if (bar_ != nullptr && SendMessageW(bar_, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&key)) != 0) {
    POINT corner{key.left, key.top};
    ClientToScreen(bar_, &corner);
    anchor.x = corner.x;
  }
  RECT main{};
  if (picker_.owner() != nullptr && GetWindowRect(picker_.owner(), &main)) anchor.y = main.bottom;
  // The main window reaches under the bar here (the bar is a window of its
  // own over the screen's foot), so the picker pulled inside the main
  // window would be partly hidden under it: it stands on the bar instead,
  // one pixel above it, as it stands on the main window's foot where the
  // bar lies below that.
  HWND frame = bar_ != nullptr ? GetParent(bar_) : nullptr;
  RECT covered{};
  if (frame != nullptr && IsWindowVisible(frame) && GetWindowRect(frame, &covered) && covered.top < anchor.y)
    anchor.y = covered.top - picker_.PopupHeight() - 1;
  return anchor;
}

void DrawingSoftKeyBar::RepaintSurface() {
  HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
  if (main != nullptr) InvalidateRect(main, nullptr, TRUE);
}

bool DrawingSoftKeyBar::PickColour(bool background) {
  if (editor_ == nullptr) return false;
  POINT anchor = PickerAnchor();
  COLORREF colour = background ? editor_->GetDrawingColour().value : editor_->GetColourSetting().value;
  if (!picker_.Pick(&anchor, &colour, background, false)) return false;
  // The editor may have gone with its drawing while the picker was open.
  if (editor_ == nullptr) return false;
  Color chosen;
  chosen.value = colour;
  if (background) {
    editor_->SetDrawingColour(chosen);
    RepaintSurface();
  } else {
    editor_->SetColourSetting(chosen);
  }
  return true;
}

bool DrawingSoftKeyBar::OnCommand(uint32_t id) {
  if (!visible()) return false;
  switch (id) {
    case kSoftKeyLeft:
    case kCloseCommand:
    case kCloseButton:
      if (editor_ != nullptr) editor_->ClearDrawing(false);
      RepaintSurface();
      return true;
    case kDeletePage:
      if (editor_ != nullptr) editor_->DeletePage();
      return true;
    case kGum:
      if (editor_ != nullptr) editor_->UndoLastStroke();
      return true;
    case kBackgroundColour:
      PickColour(true);
      return true;
    case kPencilColour:
      PickColour(false);
      return true;
    default:
      return false;
  }
}

bool DrawingSoftKeyBar::OnCommand(WPARAM wParam, LPARAM, LRESULT* out) {
  if (!OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) return false;
  *out = 0;
  return true;
}
