// FormListSelect: options and query rows, the selection, saved values and
// the script members of a select.
#include "elements/select/form_list_select.h"

#include <cmath>
#include <new>

#include "browser/host/view_environment.h"
#include "elements/controls/control_painting.h"
#include "elements/lists/list_box_element.h"
#include "elements/select/drop_down_panel.h"
#include "index/query/index_query_result.h"
#include "index/query/index_query_translator.h"
#include "layout/drawing/command_identifiers.h"
#include "script/values/script_status.h"
#include "storage/sources/document_source.h"

namespace {

bool CopyText(const SharedWideString& from, SharedWideString* to) {
  if (from.length == 0) {
    to->Clear();
    return true;
  }
  return to->FromChars(from.Chars(), from.length);
}

bool SameText(const SharedWideString& a, const SharedWideString& b) {
  return a.length == b.length && (a.length == 0 || a.CompareTo(b) == 0);
}

bool IsRow(RecordPosition position) { return position.pastEnd == 0 && position.beforeStart == 0 && position.ordinal >= 0; }

// Whether the query's rows hold that ordinal: the walk back and forth from
// it lands on it again only when it is one of them.
bool QueryHoldsOrdinal(RecordSource* source, int32_t ordinal) {
  const RecordPosition at = source->OrdinalToPosition(ordinal);
  if (!IsRow(at)) return false;
  const RecordPosition back = source->Next(source->Previous(at));
  return IsRow(back) && source->PositionToOrdinal(back) == ordinal;
}

}  // namespace

FormListSelect::FormListSelect(SelectListOwner* owner, ViewEnvironment* environment, TimerTable* timers)
    : owner_(owner), environment_(environment), timers_(timers) {
  options_.InitWithShift(4, 0, 0);
}

FormListSelect::~FormListSelect() {
  anchor_.InvalidateGuards();
  CloseDropDown();
  if (list_ != nullptr) {
    list_->SetListener(nullptr);
    delete list_;
    list_ = nullptr;
  }
  LeaveParent();
  ClearOptionSource();
  if (rowSource_ != nullptr) rowSource_->Release();
  rowSource_ = nullptr;
  if (document_ != nullptr) document_->Release();
  options_.Free();
}

void FormListSelect::SetDocumentSource(DocumentSource* source) {
  if (source != nullptr) source->AddRef();
  if (document_ != nullptr) document_->Release();
  document_ = source;
}

void FormListSelect::ClearOptionSource() {
  if (optionSource_ != nullptr) optionSource_->Detach();
  optionSource_ = nullptr;
}

bool FormListSelect::SetRowSource(RecordSource* source) {
  OptionListSource* options = nullptr;
  if (source == nullptr) {
    options = new (std::nothrow) OptionListSource(&options_);
    if (options == nullptr) return false;
    source = options;
  } else {
    source->AddRef();
  }
  ClearOptionSource();
  if (rowSource_ != nullptr) rowSource_->Release();
  rowSource_ = source;
  optionSource_ = options;
  fromQuery_ = options == nullptr ? 1 : 0;
  measured_ = 0;
  if (list_ != nullptr) list_->SetRowSource(source);
  if (fromQuery_ != 0) selected_ = RecordPosition::Of(RecordPosition::kBeforeStart);
  return true;
}

int32_t FormListSelect::BindQuery(const SharedWideString& query) {
  int32_t status = kQueryCannotCreate;
  if (query.length != 0) {
    IndexQueryResultPtr result;
    status = RunIndexQuery(query, document_, &result);
    if (status == kQueryOk && result) {
      SharedWideString text;
      if (!CopyText(query, &text) || !SetRowSource(result.Get())) return kQueryCannotCreate;
      query_ = static_cast<SharedWideString&&>(text);
      return kQueryOk;
    }
    if (status == kQueryOk) status = kQueryCannotCreate;
  }
  // A failed query keeps the rows of the last one; without one the options
  // show.
  if (fromQuery_ == 0 && rowSource_ == nullptr) SetRowSource(nullptr);
  return query.length == 0 && fromQuery_ == 0 ? kQueryOk : status;
}

bool FormListSelect::AddOption(const SharedWideString& text, const SharedWideString& value) {
  ::SelectOption option;
  if (!CopyText(text, &option.text) || !CopyText(value, &option.value)) return false;
  measured_ = 0;
  return options_.Append(static_cast<::SelectOption&&>(option)) >= 0;
}

void FormListSelect::SelectOption(int32_t index, bool exclusive) {
  if (fromQuery_ != 0 || index < 0 || static_cast<uint32_t>(index) >= options_.Count()) return;
  if (!exclusive) {
    options_.At(static_cast<uint32_t>(index))->selected = 1;
    return;
  }
  for (uint32_t i = 0; i < options_.Count(); ++i) options_.At(i)->selected = i == static_cast<uint32_t>(index) ? 1 : 0;
  selected_ = RecordPosition::Of(index);
  ShowSelection();
}

void FormListSelect::ShowSelection() {
  if (list_ != nullptr && IsRow(selected_)) list_->ShowPosition(nullptr, selected_, true);
}

void FormListSelect::SetSelectedPosition(RecordPosition position) {
  if (fromQuery_ == 0 && IsRow(position)) {
    SelectOption(position.ordinal, true);
    return;
  }
  selected_ = position;
}

void FormListSelect::GetSelectedText(SharedWideString* text) {
  text->Clear();
  if (rowSource_ != nullptr && IsRow(selected_)) rowSource_->GetFormattedText(selected_, text);
}

void FormListSelect::GetSelectedValue(SharedWideString* value) {
  value->Clear();
  if (fromQuery_ != 0 || !IsRow(selected_) || static_cast<uint32_t>(selected_.ordinal) >= options_.Count()) return;
  *value = options_.At(static_cast<uint32_t>(selected_.ordinal))->value;
}

// ---- Saved values

bool FormListSelect::SaveValue(SharedWideString* text) {
  text->Clear();
  if (fromQuery_ != 0) {
    const int32_t ordinal = IsRow(selected_) ? rowSource_->PositionToOrdinal(selected_) : 0;
    return text->AppendChars(u"I", 1) && text->AppendInt(ordinal < 0 ? 0 : ordinal) &&
           text->AppendChars(u";", 1) && text->Append(query_);
  }
  if (!IsRow(selected_) || static_cast<uint32_t>(selected_.ordinal) >= options_.Count()) return true;
  return text->AppendChars(u"N", 1) && text->AppendInt(selected_.ordinal) && text->AppendChars(u";", 1) &&
         text->Append(options_.At(static_cast<uint32_t>(selected_.ordinal))->value);
}

bool FormListSelect::RestoreValue(const SharedWideString& text) {
  const WCHAR* chars = text.Chars();
  const uint32_t n = text.length;
  if (n < 3 || (chars[0] != u'I' && chars[0] != u'N')) return false;
  // Decimal digits up to the first ";", at least one, no sign, in range.
  uint32_t i = 1;
  int64_t number = 0;
  while (i < n && chars[i] >= u'0' && chars[i] <= u'9') {
    number = number * 10 + (chars[i] - u'0');
    if (number > 0x7FFFFFFF) return false;
    ++i;
  }
  if (i == 1 || i >= n || chars[i] != u';') return false;
  const int32_t index = static_cast<int32_t>(number);
  if (chars[0] == u'N') {
    if (fromQuery_ != 0) return false;
    if (static_cast<uint32_t>(index) < options_.Count()) {
      SelectOption(index, true);
      initialIndex_ = index;
    }
    return true;
  }
  SharedWideString query;
  if (!query.FromChars(chars + i + 1, n - i - 1)) return false;
  if (query.length == 0 || BindQuery(query) != kQueryOk) return false;
  // An ordinal the query does not give keeps the query with nothing
  // selected.
  selected_ = QueryHoldsOrdinal(rowSource_, index) ? rowSource_->OrdinalToPosition(index)
                                                   : RecordPosition::Of(RecordPosition::kBeforeStart);
  ShowSelection();
  return true;
}

// ---- Script members

int32_t FormListSelect::SetSelectedIndex(double index, bool* changed) {
  *changed = false;
  if (fromQuery_ != 0) return kScriptCannotSet;
  if (!(index >= 0) || index >= static_cast<double>(options_.Count()) || std::floor(index) != index) return kScriptOk;
  SelectOption(static_cast<int32_t>(index), true);
  *changed = true;
  return kScriptOk;
}

int32_t FormListSelect::SetSource(const SharedWideString& query, bool* changed) {
  *changed = false;
  if (SameText(query, query_)) return kScriptOk;
  const int32_t status = BindQuery(query);
  *changed = status == kQueryOk;
  return status;
}

int32_t FormListSelect::CreateRecordSet(ScriptValueStore* store, ScriptValueHandle* result) {
  if (fromQuery_ == 0 || rowSource_ == nullptr) return kScriptCannotGet;
  return rowSource_->CreateRecordSet(selected_, store, result);
}

// ---- The list box and the drop-down

bool FormListSelect::Init(DrawingSurface* surface, const FontSpec& font) {
  surface_ = surface;
  list_ = new (std::nothrow) ListBoxElement(environment_, timers_);
  if (list_ == nullptr) return false;
  list_->SetMode(kInlineMode);
  list_->SetRowFont(font);
  list_->SetListener(this);
  list_->SetSurface(surface);
  if (rowSource_ != nullptr) list_->SetRowSource(rowSource_);
  return list_->SetParent(this);
}

void FormListSelect::SetFont(const FontSpec& font) {
  if (list_ != nullptr) list_->SetRowFont(font);
  measured_ = 0;
}

Size FormListSelect::PreferredSize(int32_t* rowHeight) {
  if (measured_ == 0 && list_ != nullptr) {
    int32_t height = 0, arrows = 0;
    Size size{};
    if (fromQuery_ != 0) {
      size = list_->MeasureForRows(rows_ > 0 ? rows_ : 10, 12, &height, &arrows);
    } else {
      size = list_->MeasurePreferredSize(&height, &arrows, surface_);
      if (size.width <= 0 || size.height <= 0) size = list_->MeasureForRows(10, 12, &height, &arrows);
      if (rows_ > 0 && static_cast<uint32_t>(rows_) < options_.Count() && height > 0 && height < 16384) {
        const int64_t tall = static_cast<int64_t>(rows_) * height;
        size.height = tall > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int32_t>(tall);
      }
    }
    size.width += 2;
    size.height += 2;
    preferred_ = size;
    rowHeight_ = height > 0 && height < 16384 ? height : 0;
    measured_ = 1;
  }
  if (rowHeight != nullptr) *rowHeight = rowHeight_;
  return preferred_;
}

void FormListSelect::PaintFrame(DrawingSurface* surface) {
  surface->SaveState();
  FrameBox(surface, bounds_, kBlack);
  surface->RestoreState();
}

void FormListSelect::PaintInto(DrawingSurface* surface, const Rect& rect) {
  Rect rest;
  if (rect.x != bounds_.x || rect.y != bounds_.y || rect.width != bounds_.width || rect.height != bounds_.height)
    Arrange(&rest, rect);
  PaintFrame(surface);
  if (list_ != nullptr) list_->PaintInto(surface, ShrinkBox(rect, 1, 1));
}

bool FormListSelect::Show(bool on) {
  shown_ = on ? 1 : 0;
  if (list_ != nullptr) list_->Show(on);
  return true;
}

// While the drop-down is open every point is the list part's: a tap beside
// the list cancels it (the panel would close by itself, but only after the
// list had drawn itself again on losing the focus).
bool FormListSelect::HitTest(Point point) {
  if (IsDropDownOpen()) return true;
  return shown_ != 0 && BoxHolds(bounds_, point);
}

bool FormListSelect::OnPointerDown(Point point) {
  if (IsDropDownOpen() && !BoxHolds(bounds_, point)) {
    OnListEvent(0);
    return true;
  }
  return UIContainer::OnPointerDown(point);
}

bool FormListSelect::Intersects(const Rect& rect) { return Rect::Intersects(bounds_, rect); }

void FormListSelect::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  Rect rest;
  if (list_ != nullptr) list_->Arrange(&rest, ShrinkBox(rect, 1, 1));
  *remaining = Rect{};
}

void FormListSelect::Redraw(const Rect* rect) {
  if (shown_ == 0) return;
  if (BeginDraw(false)) {
    DrawingSurface* surface = static_cast<DrawingSurface*>(GetRoot());
    PaintFrame(surface);
    EndDraw();
  }
  if (list_ != nullptr) list_->Redraw(rect);
}

void FormListSelect::Notify(int32_t kind) {
  // Another panel opening closes the drop-down (the drop-down's own
  // opening sends the same notification while it is not open yet).
  if (kind == 0) CloseDropDown();
  UIContainer::Notify(kind);
}

void FormListSelect::OnFocusChanged(bool focused) {
  if (!focused) {
    CloseDropDown();
  } else if (list_ != nullptr) {
    list_->TakeFocus();
  }
}

bool FormListSelect::OpenDropDown(Point below, Point above, int32_t width, bool takeFocus) {
  if (IsDropDownOpen()) return true;
  if (list_ == nullptr || surface_ == nullptr) return false;
  list_->SetMode(kDropDownMode);
  DropDownPanel* panel = new (std::nothrow) DropDownPanel(surface_, this);
  if (panel == nullptr || !SetParent(panel)) {
    delete panel;
    list_->SetMode(kInlineMode);
    return false;
  }
  dropDown_ = panel;
  dropDownGuard_.Watch(panel->Anchor());
  // Below the select when the list fits there, else above it, else from
  // the top of the screen, as high as the screen allows.
  int32_t rowHeight = 0;
  const Size preferred = PreferredSize(&rowHeight);
  Rect area;
  panel->GetAvailableArea(&area, nullptr);
  const int32_t w = width > 0 ? width : preferred.width;
  int32_t h = preferred.height;
  Rect placed{below.x, below.y, w, h};
  if (area.y + area.height - below.y < h) {
    if (above.y - area.y < h) {
      h = h < area.height - 4 ? h : area.height - 4;
      if (h < 0) h = 0;
      placed = Rect{below.x, area.y + 2, w, h};
    } else {
      placed = Rect{above.x, above.y - h, w, h};
    }
  }
  // The list is shown only once the panel has kept the pixels under it: a
  // list drawn before would be kept with them and come back on closing.
  panel->SetScreenRect(placed, nullptr, 0);
  LifetimeGuard self(&anchor_);
  panel->SetOpen(true);
  if (!self.IsWatching()) return false;
  if (!IsDropDownOpen() || !panel->IsOpen()) {
    // Nothing was shown: the panel goes without a report.
    if (IsDropDownOpen()) {
      dropDownGuard_.Release();
      LeaveParent();
      delete panel;
    }
    Show(false);
    list_->SetMode(kInlineMode);
    return false;
  }
  Show(true);
  Rect rest;
  Arrange(&rest, placed);
  if (takeFocus) list_->TakeFocus();
  list_->ShowPosition(surface_, selected_, true);
  Redraw(nullptr);
  return true;
}

// The list is hidden before the panel puts the pixels back: nothing of it
// may draw over them (it would on losing the focus).
void FormListSelect::CloseDropDown() {
  if (!IsDropDownOpen() || !dropDown_->IsOpen()) return;
  Show(false);
  dropDown_->CloseForSelect();
}

void FormListSelect::OnDropDownGone(bool cancelled) {
  dropDownGuard_.Release();
  dropDown_ = nullptr;
  LeaveParent();
  Show(false);
  if (list_ != nullptr) list_->SetMode(kInlineMode);
  if (surface_ != nullptr && owner_ != nullptr) owner_->OnDropDownClosed();
  if (cancelled && owner_ != nullptr) owner_->OnListPartEvent(kSelectCancelled);
}

// ---- What the list box tells

void FormListSelect::OnRowActivated(const RecordPosition& position) {
  LifetimeGuard self(&anchor_);
  CloseDropDown();
  if (!self.IsWatching()) return;
  SetSelectedPosition(position);
  if (owner_ != nullptr) owner_->OnListPartEvent(kSelectChanged);
}

bool FormListSelect::TranslateCommand(const CommandEvent& command, int32_t* code) {
  const int32_t value = ElementCode(command, kListContext);
  *code = value;
  switch (static_cast<ElementKeyCode>(value)) {
    case ElementKeyCode::kLeft:
    case ElementKeyCode::kRight:
    case ElementKeyCode::kCancel:
    case ElementKeyCode::kNextField:
    case ElementKeyCode::kPreviousField:
      return true;
    case ElementKeyCode::kNext:
    case ElementKeyCode::kPrevious:
      return IsDropDownOpen();
    default:
      // An open drop-down without rows has no use for the other keys
      // either; taken here they close it, cancelled, where the list box
      // would pass them on to the page under it (Down turning the page,
      // the action key switching to full screen).
      return IsDropDownOpen() && list_ != nullptr && list_->RowCount() == 0;
  }
}

void FormListSelect::OnPaged() {
  if (IsDropDownOpen() || list_ == nullptr || !IsRow(selected_)) return;
  list_->ShowPosition(nullptr, selected_, false);
}

int32_t FormListSelect::OnListEvent(int32_t code) {
  if (!IsDropDownOpen()) return 0;
  // The row the keys moved to is taken before the list goes.
  RecordPosition highlighted;
  const bool commit = (code == 3 || code == 4 || code == 1035 || code == 1036) && list_ != nullptr &&
                      list_->GetSelectedPosition(&highlighted);
  LifetimeGuard self(&anchor_);
  CloseDropDown();
  if (!self.IsWatching()) return 1;
  if (commit) SetSelectedPosition(highlighted);
  if (owner_ != nullptr) owner_->OnListPartEvent(commit ? kSelectChanged : kSelectCancelled);
  return 1;
}
