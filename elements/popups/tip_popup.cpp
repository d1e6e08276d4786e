// TipPopup: placing the pop-up (centred on its anchor, or with a corner on
// it pushed back inside the owner), painting the yellow fill and the black
// frame under the box, and the builders of the title and search links.
#include "elements/popups/tip_popup.h"

#include "browser/host/view_environment.h"
#include "browser/view/document_view.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/styles/link_action.h"
#include "script/values/script_value_escape.h"
#include "storage/documents/document.h"

namespace {

// This pale yellow is both the panel's fill and the box's background, so the box paints over the
// fill without a visible edge.
constexpr Color kTipFill = Color::FromRgb(255, 255, 200);

// Answers true only when the environment produced a non-empty string; out is emptied first, so
// without an environment it stays empty.
bool LoadText(ViewEnvironment* environment, uint32_t id, SharedWideString* out) {
  out->Clear();
  if (environment != nullptr) environment->LoadString(out, id);
  return !out->IsEmpty();
}

}  // namespace

TipPopup::TipPopup(DrawingSurface* owner, DocumentView* view) : PopupPanel(owner, true), view_(view) {
  // The builders' strings come from the view's environment unless SetEnvironment replaces it
  // later.
  environment_ = view != nullptr ? view->GetEnvironment() : nullptr;
  box_.Init(view, false);
  if (owner != nullptr) box_.SetSurface(owner);
  Rect area{};
  if (view != nullptr) {
    area = view->GetViewBounds();
  }
  // With no view, or a view with empty bounds, the owner's available area limits the box instead.
  if (area.IsEmpty() && owner != nullptr) GetAvailableArea(&area, nullptr);
  box_.SetMaxBox(area);
  box_.SetParent(this);
  box_.SetEnabled(true);
}

TipPopup::~TipPopup() {
  CloseWithoutDeleting();
  box_.LeaveParent();
}

void TipPopup::SetAnchor(Point point, bool centred) {
  anchorPoint_ = point;
  centred_ = centred ? 1 : 0;
}

bool TipPopup::OnPointerDown(Point point) {
  // Taps inside the tip's rectangle, and any tap while it is closed, get the panel's normal
  // handling.
  if (!IsOpen() || ScreenRect().ContainsPoint(point)) return PopupPanel::OnPointerDown(point);
  // The stand-alone box takes every point of the panel; outside the tip's
  // own rectangle the tap is the user's way out.
  DrawingSurface* owner = Owner();
  // The owner and the pass-on flag are read before SetOpen, because closing deletes the tip and
  // its members can no longer be read.
  const bool passOn = passesTapsOn_ != 0;
  SetOpen(false);  // deletes the tip
  if (passOn && owner != nullptr) owner->OnPointerDown(point);
  return true;
}

bool TipPopup::Show(bool open) {
  if (open) {
    // The tip is placed at its anchor at the box's preferred size, then the box is arranged inside
    // the rectangle it was given.
    PlaceAtAnchor(anchorPoint_, centred_ != 0, box_.GetPreferredSize());
    Rect remaining;
    box_.Arrange(&remaining, ScreenRect());
  }
  // The guard reports whether the tip still exists after SetOpen, so focus goes only to a box that
  // is still alive and open.
  LifetimeGuard self(&anchor_);
  SetOpen(open);
  if (open && self.IsWatching() && IsOpen()) box_.TakeFocus();
  return true;
}

void TipPopup::Redraw(const Rect* rect) {
  const Rect& area = ScreenRect();
  DrawingSurface* surface = Owner();
  if (area.IsEmpty() || surface == nullptr || !IsOpen()) return;
  // This is set before drawing, so the box fills with the same colour as the panel's interior.
  box_.SetBackgroundColor(kTipFill);
  if (!surface->BeginDraw(false)) return;
  surface->SetPenColor(Color::FromRgb(0, 0, 0));
  surface->SetFillColor(kTipFill);
  // The fill is drawn with a black pen, which gives the frame; the box is then drawn over the
  // interior.
  surface->DrawRect(area, true);
  surface->EndDraw();
  box_.Redraw(rect);
}

void TipPopup::AppendSourceTitle(TipPopup* popup, Document* dictionary, const SharedWideString& location,
                                 int32_t position) {
  if (popup == nullptr || dictionary == nullptr) return;
  SharedWideString title;
  // A dictionary without a title, or with an empty one, adds no link.
  if (!dictionary->GetTitle(&title) || title.IsEmpty()) return;
  RefPtr<LinkAction> link;
  link.Adopt(new (std::nothrow) LinkAction());
  if (link.Get() == nullptr) return;
  link->kind = kOpenAtPosition;
  link->target = location;
  link->number = position;
  popup->Box().AppendRun(title, kTitleStyle, link.Get());
}

bool TipPopup::MakeSearchScript(const SharedWideString& dictionaryUrl, const SharedWideString& word,
                                SharedWideString* out) {
  out->Clear();
  SharedWideString url, escapedWord;
  int32_t status = 0;
  EscapeScriptString(&status, dictionaryUrl, &url);
  if (status != 0) return false;
  EscapeScriptString(&status, word, &escapedWord);
  if (status != 0) return false;
  // Builds window.open('URL','');index_search('','','WORD') with both strings escaped; the counts
  // are the lengths of the literal pieces, and any failed append answers false.
  return out->AppendChars(u"window.open('", 13) && out->Append(url) && out->AppendChars(u"','", 3) &&
         out->AppendChars(u"');index_search('','','", 23) && out->Append(escapedWord) && out->AppendChars(u"')", 2);
}

bool TipPopup::AppendSearchLink(TipPopup* popup, const SharedWideString& dictionaryUrl, const SharedWideString& word,
                                const SharedWideString& label) {
  if (popup == nullptr) return false;
  RefPtr<LinkAction> link;
  link.Adopt(new (std::nothrow) LinkAction());
  if (link.Get() == nullptr || !MakeSearchScript(dictionaryUrl, word, &link->target)) return false;
  link->kind = LinkAction::kScript;
  SharedWideString text = label;
  if (text.IsEmpty()) LoadText(popup->Environment(), kStringManualSearch, &text);
  // AppendRun answers true when the box refuses the run, so success is its negation.
  return !popup->Box().AppendRun(text, kSearchLinkStyle, link.Get());
}
