// PopupPanel: opening (closing the other panels, saving the screen under
// the rectangle, taking the capture and the focus), closing (giving them
// back and restoring the pixels, or repainting the window when nothing was
// saved) and the input it takes while open. Every call out to the tree is
// watched with a guard: a child's handler may close and delete the panel.
#include "elements/panels/popup_panel.h"

#include "layout/drawing/drawing_surface.h"
#include "platform/windows/painting.h"

PopupPanel::PopupPanel(DrawingSurface* owner, bool deleteOnClose) : deleteOnClose_(deleteOnClose ? 1 : 0) {
  if (owner != nullptr) SetOwner(owner);
}

PopupPanel::~PopupPanel() {
  CloseWithoutDeleting();
  savedBits_.Release();
}

void PopupPanel::CloseWithoutDeleting() {
  deleteOnClose_ = 0;
  SetOpen(false);
}

void PopupPanel::SetOwner(DrawingSurface* owner) {
  owner_ = owner;
  SetParent(owner);
}

void PopupPanel::SetScreenRect(const Rect& rect, UIElement* element, uint32_t /*flags*/) {
  Rect mapped = rect;
  if (element != nullptr && owner_ != nullptr) {
    Transform toOwner;
    element->GetTransformTo(true, true, owner_, &toOwner);
    toOwner.MapRect(rect, &mapped);
  }
  screenRect_ = mapped;
  bounds_ = mapped;
}

Rect PopupPanel::PlaceAtAnchor(Point anchor, bool centred, Size size) {
  Rect rect{0, 0, size.width, size.height};
  if (centred) {
    rect.x = anchor.x - size.width / 2;
    rect.y = anchor.y - size.height / 2;
  } else {
    Rect owner{};
    GetAvailableArea(&owner, nullptr);
    rect.PlaceInside(kCornerTopLeft, anchor, size, owner);
  }
  SetScreenRect(rect, nullptr, 0);
  return rect;
}

void PopupPanel::GetAvailableArea(Rect* out, UIElement* element) {
  *out = Rect{};
  if (owner_ == nullptr) return;
  Size client;
  owner_->GetClientSize(&client, true);
  const Rect area{0, 0, client.width, client.height};
  *out = area;
  if (element == nullptr) return;
  Transform toOwner;
  element->GetTransformTo(true, true, owner_, &toOwner);
  Transform fromOwner;
  Transform::Invert(toOwner, &fromOwner);
  fromOwner.MapRect(area, out);
}

bool PopupPanel::SetOpen(bool open) {
  if ((open_ != 0) == open) return true;
  if (open) {
    Open();
  } else {
    Close();
  }
  return true;
}

void PopupPanel::Open() {
  LifetimeGuard self(&anchor_);
  if (owner_ != nullptr) {
    owner_->Notify(kCloseNotification);
    if (!self.IsWatching()) return;
    // Parts of the window still waiting for their paint (under a menu
    // that has just closed) are painted first: the copy kept under the
    // panel must hold the page, not what covered it.
    if (owner_->Window() != nullptr) UpdateWindow(owner_->Window());
    if (!self.IsWatching()) return;
  }
  open_ = 1;
  RepaintUnderneath(1);
  if (!self.IsWatching()) return;
  if (owner_ == nullptr) return;
  owner_->BeginDraw(false);
  // The page's focus comes back when the panel closes.
  if (capturesInput_) owner_->SaveAndClearFocus();
  if (self.IsWatching()) owner_->CreateCompatibleBitmap(&savedBits_, screenRect_);
  owner_->EndDraw();
  if (!self.IsWatching()) return;
  if (capturesInput_) {
    CaptureInput(false);
    if (!self.IsWatching()) return;
  }
  Redraw(nullptr);
}

bool PopupPanel::Close() {
  LifetimeGuard self(&anchor_);
  if (capturesInput_) {
    ReleaseInput(false);
    if (!self.IsWatching()) return false;
  }
  RepaintUnderneath(0);
  if (!self.IsWatching()) return false;
  open_ = 0;
  if (owner_ != nullptr) {
    owner_->BeginDraw(false);
    bool failed = true;
    if (savedBits_.IsValid()) failed = owner_->BlitBitmap(&savedBits_, screenRect_, true);
    savedBits_.Release();
    // Without the saved pixels the page under the panel is painted anew.
    if (failed) owner_->InvalidateRect(nullptr);
    owner_->EndDraw();
    owner_->RedrawScreen();
    // A child of the panel that holds the focus lets it go, so that the
    // element that had it before the panel opened gets it back.
    UIElement* focused = owner_->FocusedElement();
    if (focused != nullptr && Contains(focused)) {
      focused->DropFocus();
      if (!self.IsWatching()) return false;
    }
    owner_->RestoreFocus(this);
    if (!self.IsWatching()) return false;
  }
  if (deleteOnClose_) {
    delete this;
    return false;
  }
  return true;
}

bool PopupPanel::Contains(const UIElement* element) const {
  for (const UIElement* node = element; node != nullptr; node = node->GetParent()) {
    if (node == this) return true;
  }
  return false;
}

bool PopupPanel::HitTest(Point point) {
  if (!open_) return false;
  return capturesInput_ != 0 || UIContainer::HitTest(point);
}

bool PopupPanel::OnPointerDown(Point point) {
  LifetimeGuard self(&anchor_);
  UIElement* child = nullptr;
  const bool onChild = FindInputChild(point, &child, false) && child != nullptr;
  const bool taken = UIContainer::OnPointerDown(point);
  if (!self.IsWatching()) return true;
  if (!taken && !onChild && open_) SetOpen(false);
  return true;
}

bool PopupPanel::OnPointerMove(bool buttonDown, Point point) { return UIContainer::OnPointerMove(buttonDown, point); }

bool PopupPanel::OnPointerUp(Point point) {
  LifetimeGuard self(&anchor_);
  const bool taken = UIContainer::OnPointerUp(point);
  if (!self.IsWatching()) return true;
  if (open_ && capturesInput_) CaptureInput(false);
  return taken || open_ != 0;
}

void PopupPanel::Notify(int32_t kind) {
  LifetimeGuard self(&anchor_);
  UIContainer::Notify(kind);
  if (self.IsWatching() && kind == kCloseNotification) SetOpen(false);
}

bool PopupPanel::Intersects(const Rect& rect) { return open_ != 0 && Rect::Intersects(screenRect_, rect); }

bool PopupPanel::GetBounds(Rect* out) {
  *out = screenRect_;
  return open_ != 0;
}
