// FormButton: measuring, drawing and the stylus and key handling of a push
// button.
#include "elements/controls/form_button.h"

#include "elements/controls/control_painting.h"
#include "elements/controls/element_keys.h"
#include "layout/elements/ui_container.h"

namespace {

// Added around a label, or around a framed picture: a 40x12 label measures 54x22.
constexpr int32_t kFrameWidth = 14;   // added to the content's width
constexpr int32_t kFrameHeight = 10;  // and height when framed

}  // namespace

// The repeat timer stops first so that no repeat click fires on a button being torn down; the
// pictures are counted holds and are released here.
FormButton::~FormButton() {
  StopRepeat();
  if (face_ != nullptr) face_->Release();
  if (pressedImage_ != nullptr) pressedImage_->Release();
  LeaveParent();
}

bool FormButton::SetLabel(const SharedWideString& label) {
  SharedWideString copy;
  // The copy is made before label_ is touched, so a failed copy leaves the old label and returns
  // false.
  if (label.length != 0 && !copy.FromChars(label.Chars(), label.length)) return false;
  label_ = static_cast<SharedWideString&&>(copy);
  // A label is drawn framed, so setting one clears the flat look.
  flat_ = 0;
  return true;
}

void FormButton::SetImages(InlineObject* face, bool framed) {
  // AddRef comes before Release, so passing the current picture again never drops its count to
  // zero.
  if (face != nullptr) face->AddRef();
  if (face_ != nullptr) face_->Release();
  face_ = face;
  flat_ = framed ? 0 : 1;
  // Redraws only when the face is what shows: not pressed, or pressed with no pressed picture.
  if (pressedLook_ == 0 || pressedImage_ == nullptr) RedrawNow();
}

void FormButton::SetPressedImage(InlineObject* picture) {
  if (picture != nullptr) picture->AddRef();
  if (pressedImage_ != nullptr) pressedImage_->Release();
  pressedImage_ = picture;
  // Redraws only while the pressed look, which shows this picture, is on.
  if (pressedLook_ != 0) RedrawNow();
}

void FormButton::SetColors(Color face, Color pressed) {
  faceColor_ = face;
  pressedColor_ = pressed;
}

bool FormButton::Measure(Size* size) {
  if (face_ != nullptr) {
    Size picture;
    // A picture that gives no placement measures 0x0, plus the frame when framed.
    if (!face_->QueryPlacement(&picture, nullptr, nullptr)) picture = Size{};
    *size = picture;
    if (flat_ == 0) {
      size->width += kFrameWidth;
      size->height += kFrameHeight;
    }
    return true;
  }
  DrawingSurface* surface = Surface();
  Size text{};
  // Opens a drawing pass only when none is open, so MeasureText and the font metrics have a device
  // context.
  MeasuringPass pass(surface);
  if (surface != nullptr) {
    ApplyFont();
    if (label_.length != 0) {
      surface->MeasureText(label_.Chars(), static_cast<int32_t>(label_.length), &text);
    } else {
      // An empty label still takes one line's height, so the button measures 14 wide and a line
      // plus 10 high.
      text.height = surface->GetAscent() + surface->GetDescent();
    }
  }
  size->width = text.width + kFrameWidth;
  size->height = text.height + kFrameHeight;
  return true;
}

// Half of kFrameHeight, 5, above the font's descent.
int32_t FormButton::GetBaseline() { return face_ != nullptr ? 0 : FontDescent() + kFrameHeight / 2; }

void FormButton::SetBox(const Rect& placed, uint8_t alignment) {
  FormControl::SetBox(placed, alignment);
  // Colours still unset follow the page under the button.
  DrawingSurface* surface = Surface();
  // Only a colour still unset is taken, so one set by SetColors is kept.
  if (surface != nullptr && faceColor_.IsNone()) faceColor_ = surface->FillColor();
}

bool FormButton::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  // The box is recorded before the clip test, so hit tests and click points use the latest place
  // even when nothing is drawn.
  box_ = box;
  if (shown_ == 0) ShowInPage(true);
  if (clip != nullptr) {
    Rect meet;
    if (!Rect::Intersect(box, *clip, &meet)) return true;
  }
  // Paint changes pen, fill, font and text colour; saving and restoring keeps them from leaking
  // into the page drawn after.
  surface->SaveState();
  Paint(surface);
  surface->RestoreState();
  return true;
}

void FormButton::Paint(DrawingSurface* surface) {
  const Color fill = pressedLook_ != 0 && !pressedColor_.IsNone() ? pressedColor_ : faceColor_;
  Rect content = box_;
  if (flat_ != 0) {
    surface->SetFillColor(fill);
  } else {
    // Framed rings from outside in: black, a second black while focusedLook_ is set, white, then
    // the fill. A 100x30 box with no focus ring leaves a 96x26 fill and content 86x20 at x+7, y+5.
    FrameBox(surface, box_, kBlack);
    Rect inner = ShrinkBox(box_, 1, 1);
    if (focusedLook_ != 0) {
      FrameBox(surface, inner, kBlack);
      inner = ShrinkBox(inner, 1, 1);
    }
    FrameBox(surface, inner, kWhite);
    inner = ShrinkBox(inner, 1, 1);
    if (!fill.IsNone()) FillBox(surface, inner, fill);
    content = Rect{inner.x + 5, inner.y + 3, inner.width - 10, inner.height - 6};
    // A pressed label or picture moves one pixel down and right, so the press looks pushed in.
    if (pressedLook_ != 0) {
      content.x += 1;
      content.y += 1;
    }
    // Moves the content back by one pixel while the button has focus.
    if (HasFocus()) {
      content.x -= 1;
      content.y -= 1;
    }
  }
  // The pressed picture shows only while pressed with one set; otherwise the face picture shows.
  InlineObject* picture = pressedLook_ != 0 && pressedImage_ != nullptr ? pressedImage_ : face_;
  if (picture != nullptr) {
    Size size;
    if (!picture->QueryPlacement(&size, nullptr, nullptr)) return;
    // Centred in the content: a 16x16 picture in 86x20 content is drawn at x+35, y+2.
    const Rect at{content.x + (content.width - size.width) / 2, content.y + (content.height - size.height) / 2,
                  size.width, size.height};
    picture->Draw(surface, at, nullptr);
    return;
  }
  if (label_.length == 0) return;
  ApplyFont();
  surface->SetTextColor(textColor_);
  // The label is drawn from the content's top-left corner, not centred.
  surface->DrawText(label_.Chars(), static_cast<int32_t>(label_.length), Point{content.x, content.y});
}

bool FormButton::HitTest(Point point) { return shown_ != 0 && BoxHolds(box_, point); }

void FormButton::SetLinkFocus(bool focused) {
  if (focused) {
    if (!IsFocusable()) return;
    // Focus is taken only while shown and attached to a parent.
    if (shown_ != 0 && GetParent() != nullptr) TakeFocus();
  } else if (HasFocus()) {
    DropFocus();
  }
}

void FormButton::ShowInPage(bool shown) {
  // Showing or hiding twice in a row does nothing.
  if (shown == (shown_ != 0)) return;
  FormControl::ShowInPage(shown);
  if (shown) {
    // The first showing attaches the button to its container when it has no parent yet.
    if (GetParent() == nullptr && ParentContainer() != nullptr) SetParent(ParentContainer());
    return;
  }
  // A hidden button drops its focus. A press goes on: a page laid out
  // again under the stylus (the input panel closing) shows the button
  // again at once, and a release over a button that stayed hidden clicks
  // nothing.
  if (HasFocus()) DropFocus();
}

bool FormButton::OnPointerDown(Point /*point*/) {
  if (shown_ == 0) return false;
  // Input is captured so that moves and the release come here even outside the box.
  CaptureInput(false);
  if (takesFocus_ != 0 && !HasFocus()) TakeFocus();
  // pressed_ follows the stylus being down; pressedLook_ follows whether it is also inside the
  // box.
  pressed_ = pressedLook_ = 1;
  if (repeatPeriod_ > 0 && timers_ != nullptr)
    timers_->StartRepeating(this, static_cast<uint32_t>(repeatPeriod_), &repeatTimer_);
  RedrawNow();
  return true;
}

bool FormButton::OnPointerMove(bool /*buttonDown*/, Point point) {
  if (pressed_ == 0) return false;
  // Leaving the box stops the repeat and draws the button raised; coming back restarts the repeat
  // and draws it pressed.
  const uint8_t inside = BoxHolds(box_, point) ? 1 : 0;
  if (inside != pressedLook_) {
    pressedLook_ = inside;
    if (inside == 0) {
      StopRepeat();
    } else if (repeatPeriod_ > 0 && timers_ != nullptr) {
      timers_->StartRepeating(this, static_cast<uint32_t>(repeatPeriod_), &repeatTimer_);
    }
    RedrawNow();
  }
  return true;
}

bool FormButton::OnPointerUp(Point point) {
  if (pressed_ == 0) return false;
  if (shown_ == 0) {
    // A release over a hidden button ends the press and fires no event.
    pressed_ = pressedLook_ = 0;
    StopRepeat();
    ReleaseInput(false);
    return true;
  }
  AddRef();  // a click may lay the page out again and drop the layout's hold
  pressed_ = 0;
  StopRepeat();
  ReleaseInput(false);
  // The released event fires wherever the stylus is lifted; the click fires only when it is lifted
  // inside the box.
  FireEvent(kEventReleased, point);
  pressedLook_ = 0;
  RedrawNow();
  if (BoxHolds(box_, point)) FireEvent(kEventClick, point);
  Release();
  return true;
}

bool FormButton::HandleCommand(const CommandEvent& event) {
  // Only the action code read in the button context clicks; any other command is left to others.
  if (ElementCode(event, kButtonContext) != kActionCode) return false;
  FireEvent(kEventClick, Point{box_.x, box_.y});
  return true;
}

void FormButton::OnFocusChanged(bool focused) {
  focusedLook_ = focused ? 1 : 0;
  RedrawNow();
}

// Each repeat tick fires a click at point 0,0.
void FormButton::OnTimer(TimerTable*, TimerId) { FireEvent(kEventClick, Point{0, 0}); }

void FormButton::StopRepeat() {
  // Stops only a timer that was started and that still has a table to run on.
  if (timers_ != nullptr && repeatTimer_ != kNoTimer) timers_->Stop(this, &repeatTimer_);
}
