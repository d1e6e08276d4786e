// RichTextBox: its life, the runs it accepts within its capacity, the
// stylus and the keys over its links, and following a link.
#include "elements/popups/rich_text_box.h"

#include "browser/host/view_application.h"
#include "browser/host/view_preferences.h"
#include "browser/view/document_view.h"
#include "foundation/characters/char_class.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/elements/ui_container.h"
#include "layout/lists/index_stepping.h"
#include "layout/styles/link_action.h"

namespace {

// Low bytes of the codes the box reads; 1037 and 1038 are the down and up
// keys' entries.
constexpr int32_t kNextLinkByte = 11;
// Low bytes are compared against the code's low eight bits, while the full codes are compared
// whole: 1037 & 0xFF is 13, so the down key would not match kNextLinkByte by its low byte.
constexpr int32_t kPreviousLinkByte = 12;
constexpr int32_t kActivateByte = 23;
constexpr int32_t kNextLinkCode = 1037;
constexpr int32_t kPreviousLinkCode = 1038;

// Measured in AppendRun over its first kSampleLength characters to derive the average area of one
// character.
constexpr WCHAR kSampleText[] = u"Some Average Text";
constexpr int32_t kSampleLength = 16;

}  // namespace

RichTextBox::RichTextBox() = default;

RichTextBox::~RichTextBox() {
  // Link areas (with their actions), then styles and link indexes, then
  // the run texts; the element's own detaching follows.
  links_.Free();
  styles_.Free();
  runLinks_.Free();
  texts_.Free();
  pieces_.Free();
  lines_.Free();
}

void RichTextBox::Init(DocumentView* view, bool embedded) {
  view_ = view;
  embedded_ = embedded ? 1 : 0;
  preferences_ = view != nullptr ? view->GetPreferences() : nullptr;
  surface_ = view != nullptr ? view->Surface() : nullptr;
  // Reset runs before the colours and margins are set, so a reused box also drops its runs, links
  // and layout state.
  Reset();
  background_ = Color::FromRgb(255, 255, 255);
  text_ = Color::FromRgb(0, 0, 0);
  frame_ = Color{Color::kNoColor};
  marginX_ = 3;
  marginY_ = 3;
  frameMode_ = 0;
  // The box ignores the stylus and commands until its owner calls SetEnabled(true).
  disabled_ = 1;
  linksActive_ = 0;
  const int32_t size = preferences_ != nullptr ? preferences_->GetTextSize() : 12;
  // The preferences' text size is clamped into the int8_t range: 200 becomes 127, and without
  // preferences the size is 12.
  SetFont(static_cast<int8_t>(size < -128 ? -128 : (size > 127 ? 127 : size)), 0);
}

void RichTextBox::Reset() {
  links_.Clear();
  styles_.Clear();
  runLinks_.Clear();
  texts_.Clear();
  pieces_.Clear();
  lines_.Clear();
  size_ = Rect{};
  marker_ = Size{};
  usedArea_ = 0;
  averageArea_ = 0;
  // 8 lies outside the three low style bits, so the next ApplyStyle always sets the surface font.
  currentStyle_ = 8;
  highlighted_ = -1;
  firstHidden_ = -1;
  resumeLine_ = -1;
  lineCount_ = 0;
  laidOut_ = 0;
}

void RichTextBox::SetFont(int8_t size, uint8_t face) {
  fontSize_ = size;
  fontStyle_ = 128;
  // Face 0 takes the preferences' face; if that is also 0, face 1 is used.
  if (face == 0) face = preferences_ != nullptr ? preferences_->GetTextFontFace() : 1;
  fontFace_ = face != 0 ? face : 1;
  currentStyle_ = 8;
  // A zero average makes the next AppendRun measure the sample again in the new font, and the
  // cleared flag forces a new layout.
  averageArea_ = 0;
  laidOut_ = 0;
}

void RichTextBox::SetMaxBox(const Rect& rect) {
  maxBox_ = rect;
  laidOut_ = 0;
}

RichTextBox* RichTextBox::SetBackgroundColor(Color color) {
  background_ = color;
  return this;
}

RichTextBox* RichTextBox::SetTextColor(Color color) {
  text_ = color;
  return this;
}

void RichTextBox::ApplyStyle(uint32_t style) {
  const uint32_t low = style & 0x7;
  if (currentStyle_ == low || surface_ == nullptr) return;
  currentStyle_ = low;
  // The high bits of fontStyle_ (128) are kept and the low three are replaced; for example, style
  // kBold | kKeep (0x11) gives font style 129.
  surface_->SetFont(FontSpec{fontSize_, static_cast<uint8_t>((fontStyle_ & ~0x7u) | low), fontFace_});
}

bool RichTextBox::Measure(const WCHAR* text, int32_t count, Size* out) {
  ++measures_;
  *out = Size{};
  return surface_ != nullptr && surface_->MeasureText(text, count, out);
}

bool RichTextBox::AppendRun(const WCHAR* text, uint32_t style, LinkAction* link) {
  SharedWideString run;
  uint32_t n = 0;
  while (text != nullptr && text[n] != 0) ++n;
  // A failed copy counts as a dropped run (true). An empty text goes on as an empty string, which
  // the other overload answers with false.
  if (n != 0 && !run.FromChars(text, n)) return true;
  return AppendRun(run, style, link);
}

bool RichTextBox::AppendRun(const SharedWideString& text, uint32_t style, LinkAction* link) {
  // The italic bit is cleared for a run whose first character is CJK.
  if (text.length != 0 && IsCjkChar(text.Chars()[0])) style &= ~kItalic;
  if (text.length == 0) return false;
  const int64_t width = maxBox_.width > 0 ? maxBox_.width : 0;
  const int64_t height = maxBox_.height > 0 ? maxBox_.height : 0;
  // Capacity is 1.25 times the maximum box's area: a 200 by 100 box gives 20000 + 5000 = 25000.
  const int64_t capacity = width * height + width * height / 4;
  const bool keep = (style & kKeep) != 0;
  // Once capacity is reached, non-keep runs are dropped whole; keep runs are always stored in
  // full.
  if (usedArea_ >= capacity && !keep) return true;
  if (averageArea_ == 0) {
    Size sample;
    if (surface_ != nullptr && surface_->BeginDraw(false)) {
      ApplyStyle(style);
      Measure(kSampleText, kSampleLength, &sample);
      surface_->EndDraw();
      // The cache is reset because the font was applied inside a draw that has ended.
      currentStyle_ = 8;
    }
    // A degenerate font must not make the average a zero divisor.
    averageArea_ = int64_t{sample.width} * sample.height / kSampleLength;
    if (averageArea_ < 1) averageArea_ = 1;
  }
  uint32_t taken = text.length;
  if (!keep && usedArea_ + averageArea_ * text.length >= capacity) {
    // Only as many characters as the remaining room allows are kept. With capacity 25000, used
    // 24000, average 100 and a 50-character run, 24000 + 5000 reaches capacity, so room is 1000 /
    // 100 + 1 = 11 characters.
    const int64_t room = (capacity - usedArea_) / averageArea_ + 1;
    if (room < static_cast<int64_t>(taken)) taken = static_cast<uint32_t>(room);
  }
  // Only the characters actually taken count toward the used area.
  usedArea_ += averageArea_ * taken;
  laidOut_ = 0;
  SharedWideString* slot = texts_.AppendSlot();
  if (slot == nullptr) return true;
  slot->AssignSubstring(text, 0, taken);
  // styles_ and runLinks_ hold one entry per run, in step with texts_.
  if (styles_.Append(&style) < 0) {
    texts_.count--;
    slot->Clear();
    return true;
  }
  int32_t linkIndex = -1;
  if (link != nullptr) {
    // The area starts empty; LinkUnder, PaintHighlight and StepLink pass over empty areas.
    ShapeArea* area = links_.AppendSlot();
    if (area != nullptr) {
      area->Clear();
      area->SetLink(link);
      // Each run stores its link's index into links_, or -1 when it has none.
      linkIndex = static_cast<int32_t>(links_.Count() - 1);
    }
  }
  // A run with a link fails here too if its area could not be appended.
  if (runLinks_.Append(&linkIndex) < 0 || (link != nullptr && linkIndex < 0)) {
    // Undo the run so that the lists stay in step.
    texts_.count--;
    slot->Clear();
    styles_.count--;
    if (runLinks_.count > texts_.count) runLinks_.count--;
    return true;
  }
  return false;
}

bool RichTextBox::HitTest(Point point) {
  // A stand-alone box claims every point.
  if (!embedded_) return true;
  return size_.ContainsPoint(point);
}

bool RichTextBox::RetainsFocus() { return parent_ != nullptr && parent_->RetainsFocus(); }

void RichTextBox::Arrange(Rect* remaining, const Rect& rect) {
  if (!embedded_) {
    size_ = rect;
    *remaining = Rect{rect.x, rect.y + rect.height, rect.width, 0};
    return;
  }
  SetMaxBox(rect);
  Layout();
  size_.x = rect.x;
  size_.y = rect.y;
  // The box uses at most the given height: with a rectangle 80 high and a layout 120 high, it uses
  // 80 and leaves 0.
  const int32_t used = size_.height < rect.height ? size_.height : rect.height;
  *remaining = Rect{rect.x, rect.y + used, rect.width, rect.height - used};
}

Size RichTextBox::GetPreferredSize() {
  // Layout runs only when a setter or AppendRun has cleared laidOut_.
  if (!laidOut_) Layout();
  return Size{size_.width, size_.height};
}

int32_t RichTextBox::LinkUnder(Point point) const {
  int32_t found = -1;
  for (uint32_t i = 0; i < links_.Count(); ++i) {
    const ShapeArea& area = *links_.At(i);
    // The loop does not stop at a match, so the highest index wins where areas overlap.
    if (!area.IsEmpty() && area.HitTest(point, 0)) found = static_cast<int32_t>(i);
  }
  return found;
}

void RichTextBox::PaintHighlight(DrawingSurface* surface, int32_t link) {
  if (link < 0 || static_cast<uint32_t>(link) >= links_.Count() || surface == nullptr) return;
  const ShapeArea& area = *links_.At(static_cast<uint32_t>(link));
  if (area.IsEmpty()) return;
  const uint32_t n = area.RectCount();
  for (uint32_t i = 0; i < n; ++i) {
    // A rectangle area has its single shape; any other kind supplies the i-th rectangle of its
    // list.
    Rect r = area.kind == ShapeArea::kRectangle ? area.shape : *static_cast<const Rect*>(area.rects->At(i));
    surface->SetPenColor(Color::FromRgb(255, 255, 255));
    surface->DrawRect(r, false);
  }
}

void RichTextBox::Highlight(Point point) {
  const int32_t link = LinkUnder(point);
  // Redraws only on a change; over no link the highlight becomes -1.
  if (link == highlighted_) return;
  highlighted_ = link;
  RedrawWithOwner();
}

bool RichTextBox::OnPointerDown(Point point) {
  // A disabled box leaves the event unconsumed.
  if (disabled_) return false;
  pressed_ = 1;
  if (linksActive_) Highlight(point);
  return true;
}

bool RichTextBox::OnPointerMove(bool buttonDown, Point point) {
  if (disabled_) return false;
  if (buttonDown && pressed_ && linksActive_) Highlight(point);
  return true;
}

bool RichTextBox::OnPointerUp(Point point) {
  if (disabled_) return false;
  const bool wasPressed = pressed_ != 0;
  pressed_ = 0;
  // A release with no press in this box, or with inactive links, is consumed without following
  // anything.
  if (!wasPressed || !linksActive_) return true;
  const int32_t link = LinkUnder(point);
  if (link >= 0) ActivateLink(link, point);
  return true;
}

void RichTextBox::RedrawWithOwner() {
  // The old outline goes with the background under it: a stand-alone box's
  // pop-up paints that background.
  if (!embedded_ && parent_ != nullptr) {
    parent_->Redraw(nullptr);
  } else {
    Redraw(nullptr);
  }
}

void RichTextBox::HidePopup() {
  // An embedded box never hides its parent.
  if (!embedded_ && parent_ != nullptr) parent_->Show(false);
}

void RichTextBox::StepLink(bool forward) {
  const int32_t count = GetLinkCount();
  int32_t current = highlighted_;
  // At most one round: only links with an area on screen take the highlight.
  for (int32_t tries = 0; tries < count; ++tries) {
    int32_t next = -1;
    bool changed = false, hadCurrent = false;
    // The search ends when no further step can be taken; otherwise it continues from the skipped
    // link.
    if (!StepListIndexWrapped(forward, current, count, &next, &changed, &hadCurrent)) return;
    current = next;
    // Links whose areas are still empty are stepped over.
    if (!links_.At(static_cast<uint32_t>(next))->IsEmpty()) {
      if (next != highlighted_) {
        highlighted_ = next;
        RedrawWithOwner();
      }
      return;
    }
  }
}

bool RichTextBox::HandleCommand(const CommandEvent& event) {
  if (disabled_) return false;
  // With no links, any command closes a stand-alone pop-up, while an embedded box passes the
  // command on.
  if (links_.Count() == 0) {
    if (embedded_) return false;
    HidePopup();
    return true;
  }
  const int32_t code = ElementCode(event, kKeyContext);
  // For example, 1037 & 0xFF is 13, so the down key matches only through its full code.
  const int32_t low = code & 0xFF;
  if (low == kNextLinkByte || code == kNextLinkCode) {
    StepLink(true);
    return true;
  }
  if (low == kPreviousLinkByte || code == kPreviousLinkCode) {
    StepLink(false);
    return true;
  }
  if (low == kActivateByte) {
    // Without a highlighted link, the activate key is consumed and does nothing.
    if (highlighted_ >= 0) {
      Point at{};
      links_.At(static_cast<uint32_t>(highlighted_))->AnchorPoint(&at);
      ActivateLink(highlighted_, at);
    }
    return true;
  }
  // Any other command closes a stand-alone pop-up.
  if (embedded_) return false;
  HidePopup();
  return true;
}

bool RichTextBox::ActivateLink(int32_t index, Point point) {
  if (index < 0 || static_cast<uint32_t>(index) >= links_.Count()) return false;
  // The reference keeps the action alive after HidePopup.
  RefPtr<LinkAction> action(links_.At(static_cast<uint32_t>(index))->link.Get());
  if (action.Get() == nullptr) return false;
  // The point in the view's coordinates; the box may be gone once its
  // pop-up closes, so everything needed is taken first.
  DocumentView* view = view_;
  Point mapped = point;
  if (view != nullptr) {
    // Through the root: the box's coordinates up, the view's down.
    Transform toRoot;
    GetTransformTo(true, true, nullptr, &toRoot);
    Transform viewToRoot;
    view->GetTransformTo(true, true, nullptr, &viewToRoot);
    Transform rootToView;
    Transform::Invert(viewToRoot, &rootToView);
    mapped = rootToView.MapPoint(toRoot.MapPoint(point));
  }
  LifetimeGuard self(&anchor_);
  HidePopup();
  ViewApplication* application = view != nullptr ? view->GetApplication() : nullptr;
  DocumentView* current = application != nullptr ? application->GetDocumentView() : nullptr;
  // Falls back to the box's own view when the application has no current document view.
  if (current == nullptr) current = view;
  if (current == nullptr) return false;
  return current->PerformLinkAction(nullptr, action.Get(), mapped, nullptr);
}
