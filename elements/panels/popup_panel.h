// PopupPanel: an element that floats over the page (a select's drop-down
// list, a tip, the look-up pop-up). It sits as the last child of the
// window's drawing surface, keeps a copy of the screen under its rectangle
// while it is open and puts those pixels back when it closes, so closing
// needs no repaint of the page. While open it holds the input capture: a
// tap that no child takes closes it. Opening a panel closes every other
// open panel of the same owner (they hear notification kind 0).
//
// Subclasses made with delete-on-close delete themselves when they close;
// callers must not touch such a panel after closing it.
#pragma once

#include <cstdint>

#include "layout/drawing/memory_bitmap.h"
#include "layout/elements/ui_container.h"

class DrawingSurface;

class PopupPanel : public UIContainer {
 public:
  // The notification kind with which an opening panel closes the others.
  static constexpr int32_t kCloseNotification = 0;

  // With an owner the panel becomes its child at once.
  PopupPanel(DrawingSurface* owner, bool deleteOnClose);
  // Closes the panel (restoring the screen) without deleting it again.
  ~PopupPanel() override;

  void SetOwner(DrawingSurface* owner);
  DrawingSurface* Owner() const { return owner_; }
  // Maps a rectangle given in `element`'s coordinates into the owner's and
  // makes it both the screen rectangle and the bounds. `flags` is kept for
  // callers that pass placement hints; nothing reads it.
  void SetScreenRect(const Rect& rect, UIElement* element, uint32_t flags);
  // The owner's whole client area (unturned) in `element`'s coordinates:
  // where a caller may place a panel so that it stays on the screen.
  void GetAvailableArea(Rect* out, UIElement* element);
  // Places a panel of `size` at an anchor point of the owner: centred on it,
  // or with its top-left corner on it, pushed inside the available area.
  // Answers the rectangle, which is also the screen rectangle now.
  Rect PlaceAtAnchor(Point anchor, bool centred, Size size);

  // Opens or closes; asking for the state the panel is in does nothing.
  // Answers true. After a close with delete-on-close the object is gone.
  bool SetOpen(bool open);
  bool IsOpen() const { return open_ != 0; }
  const Rect& ScreenRect() const { return screenRect_; }
  const Rect& Bounds() const { return bounds_; }
  bool HasSavedBits() const { return savedBits_.IsValid(); }

  // ---- Element slots.
  bool IsHideable() override { return true; }
  bool Show(bool open) override { return SetOpen(open); }
  bool IsVisible() override { return open_ != 0; }
  // While open and capturing every point is the panel's.
  bool HitTest(Point point) override;
  // The children's handling; a tap that lands on no child closes the panel.
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  // The children's handling; an open panel then takes the capture again
  // (a child releasing its own capture releases the chain).
  bool OnPointerUp(Point point) override;
  // The children hear it first; kind 0 then closes the panel.
  void Notify(int32_t kind) override;
  bool IsFocusScope() override { return false; }
  // A panel places itself: it takes nothing of the rectangle.
  void Arrange(Rect* remaining, const Rect& rect) override { *remaining = rect; }
  bool Intersects(const Rect& rect) override;
  // The screen rectangle; answers whether the panel is open.
  bool GetBounds(Rect* out) override;
  // The lowest layer: inserted after every sibling, so painted over them.
  int32_t GetLayer() override { return -128; }
  bool RetainsFocus() override { return true; }

 protected:
  void SetCapturesInput(bool on) { capturesInput_ = on ? 1 : 0; }
  // For a subclass's destructor that must close the panel before its own
  // parts go: closes without deleting (SetOpen(false) would delete an
  // object already being destroyed).
  void CloseWithoutDeleting();

 private:
  void Open();
  // Closes; false when the panel deleted itself.
  bool Close();
  // Whether the element is this panel or lies below it.
  bool Contains(const UIElement* element) const;

  MemoryBitmap savedBits_;
  Rect bounds_;
  Rect screenRect_;
  DrawingSurface* owner_ = nullptr;
  uint8_t open_ = 0;
  uint8_t deleteOnClose_ = 0;
  uint8_t capturesInput_ = 1;
};
