#include "elements/sketch/sketch_editor.h"

#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_environment.h"
#include "browser/view/document_view.h"
#include "elements/log/failed_save.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/shapes/shape_area.h"
#include "storage/side_file/book_parameter_file.h"
#include "storage/side_file/bookmark_order.h"

namespace {

constexpr uint32_t kNoMark = 0xFFFFFFFFu;
// The default settings of the tab width and height (the tool size is the
// tab width).
constexpr int32_t kTabWidthSetting = 16;
constexpr int32_t kTabHeightSetting = 17;
constexpr Color kWhite = Color::FromRgb(255, 255, 255);
// The question before a drawing is deleted: "Do you really wish to delete
// this page ?" titled "Confirmation", with OK and Cancel, Cancel the
// default button (Enter deletes nothing), as every delete of the program
// asks.
constexpr int32_t kMessageDeleteQuestion = 4;

int32_t Setting(ViewEnvironment* environment, int32_t key, int32_t fallback) {
  const int32_t value = environment != nullptr ? environment->GetDefaultSetting(key) : fallback;
  return value > 0 ? value : fallback;
}

int32_t Clamp32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

ViewSketchEditor* MakeSketchEditor(ViewEnvironment* environment, DrawingSurface* surface, DocumentView* view) {
  return new (std::nothrow) SketchEditor(environment, surface, view);
}

SketchEditor::SketchEditor(ViewEnvironment* environment, DrawingSurface* surface, DocumentView* view)
    : environment_(environment), surface_(surface), view_(view) {
  // Above the view: a lower layer lies higher, so the editor paints after
  // the page and is asked first for the pen.
  if (surface_ != nullptr) SetParent(surface_);
}

SketchEditor::~SketchEditor() {
  DropDrawing();
  LeaveParent();
}

ViewApplication* SketchEditor::Application() const {
  return view_ != nullptr ? view_->GetApplication() : nullptr;
}

// ---- Layout

void SketchEditor::LayOutInView() {
  if (view_ != nullptr) bounds_ = view_->GetViewBounds();
  Layout();
}

void SketchEditor::Layout() {
  const int32_t x = bounds_.x, y = bounds_.y, w = bounds_.width, h = bounds_.height;
  const int32_t tabWidth = Setting(environment_, kTabWidthSetting, 15);
  const int32_t tabHeight = Setting(environment_, kTabHeightSetting, 30);
  const int32_t columnHeight = Clamp32(int64_t{tabHeight} * tabs_.Count());
  tabColumn_ = Rect{open_ != 0 ? Clamp32(int64_t{x} + w - tabWidth) : x, y, tabWidth, columnHeight};
  // Built without a tool-size provider: the tools are as wide as a tab.
  const int32_t s = tabWidth;
  toolSize_ = s;
  tools_[0] = Rect{x, y, s, s};
  tools_[1] = Rect{x, Clamp32(int64_t{y} + s), s, s};
  tools_[2] = Rect{x, Clamp32(int64_t{y} + 2 * int64_t{s}), s, s};
  tools_[3] = Rect{x, Clamp32(int64_t{y} + 4 * int64_t{s}), s, s};
  toolColumn_ = Rect{x, y, s, Clamp32(5 * int64_t{s})};
  area_ = Rect{Clamp32(int64_t{x} + s), y, Clamp32(int64_t{w} - tabWidth - s), Clamp32(int64_t{h} - tabWidth)};
  const int32_t tab = currentMark_ >= 0 ? FindTab(static_cast<uint32_t>(currentMark_)) : -1;
  currentTabTop_ = tab >= 0 ? Clamp32(int64_t{tabs_.At(tab)->top} + y) : y;
  currentTabHeight_ = tab >= 0 ? tabs_.At(tab)->height : 0;
  frame_ = area_;
  DeflateRect(&frame_, 1, 1);
  if (drawing_ != nullptr) drawing_->SetDisplayRect(frame_);
}

void SketchEditor::Arrange(Rect* remaining, const Rect& rect) {
  if (shown_ != 0) LayOutInView();
  *remaining = rect;
}

bool SketchEditor::GetBounds(Rect* out) {
  *out = bounds_;
  return true;
}

bool SketchEditor::HitTest(Point point) {
  if (shown_ == 0) return false;
  return (open_ != 0 ? bounds_ : tabColumn_).ContainsPoint(point);
}

bool SketchEditor::Intersects(const Rect& rect) {
  if (shown_ == 0) return false;
  return Rect::Intersects(rect, open_ != 0 ? bounds_ : tabColumn_);
}

void SketchEditor::InvalidateBounds() {
  if (surface_ != nullptr) surface_->InvalidateRect(&bounds_);
}

// ---- Tabs

int32_t SketchEditor::FindTab(uint32_t mark) const {
  for (uint32_t i = 0; i < tabs_.Count(); ++i) {
    if (tabs_.At(i)->mark == mark) return static_cast<int32_t>(i);
  }
  return -1;
}

bool SketchEditor::LoadDrawing() {
  tabs_.Clear();
  shown_ = 0;
  if (sideFile_ == nullptr || pageStart_ == pageEnd_) return false;
  const int32_t tabHeight = Setting(environment_, kTabHeightSetting, 30);
  int64_t top = 0;
  MarkIterator marks;
  for (uint32_t mark = sideFile_->FirstBookmark(pageStart_, pageEnd_, &marks); mark != kNoMark;
       mark = sideFile_->NextBookmark(&marks)) {
    if (sideFile_->GetBookmarkKind(mark) != kDrawingKind) continue;
    uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0, extra = 0;
    if (sideFile_->GetBookmarkRange(mark, &start, &end, &viewPosition, &viewExtra, &extra) != RecordResult::kOk)
      continue;
    Tab tab;
    tab.mark = mark;
    tab.packedColour = extra;
    tab.top = Clamp32(top);
    tab.height = tabHeight;
    // A tab that cannot be kept is not shown; the others still are.
    if (tabs_.Append(tab) < 0) break;
    top += tabHeight;
  }
  shown_ = tabs_.Count() != 0 ? 1 : 0;
  return shown_ != 0;
}

void SketchEditor::SetDrawingKey(uint32_t start, uint32_t end, BookParameterFile* sideFile) {
  if (sideFile != sideFile_ || start != pageStart_ || end != pageEnd_) {
    // An open drawing belongs to the side file it came from: it is saved
    // there before another one is taken.
    if (sideFile != sideFile_) DropDrawing();
    sideFile_ = sideFile;
    pageStart_ = start;
    pageEnd_ = end;
    LoadDrawing();
    if (currentMark_ >= 0 && FindTab(static_cast<uint32_t>(currentMark_)) < 0) DropDrawing();
  }
  if (shown_ != 0) LayOutInView();
}

void SketchEditor::ForgetMark(uint32_t mark) {
  // The delete tool marks its own tab inert before the mark goes, so only a
  // deletion by another road finds a live tab here.
  if (FindTab(mark) < 0) return;
  InvalidateBounds();
  // An open drawing of that mark has no record left to be saved into.
  if (currentMark_ == static_cast<int32_t>(mark)) currentMark_ = -1;
  DropDrawing();
  LoadDrawing();
  Layout();
  InvalidateBounds();
}

void SketchEditor::ClearDrawing(bool forgetKey) {
  DropDrawing();
  pageStart_ = pageEnd_ = 0;
  LoadDrawing();
  if (forgetKey) sideFile_ = nullptr;
}

// ---- Opening, saving and dropping

bool SketchEditor::ReadMark(uint32_t mark, SketchDrawing* drawing) {
  if (sideFile_ == nullptr || sideFile_->GetBookmarkKind(mark) != kDrawingKind) return false;
  uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0, extra = 0;
  if (sideFile_->GetBookmarkRange(mark, &start, &end, &viewPosition, &viewExtra, &extra) != RecordResult::kOk)
    return false;
  uint32_t length = 0;
  const uint8_t* bytes = sideFile_->GetBookmarkState(mark, &length);
  if (bytes == nullptr) return false;
  ByteStream chunk;
  if (length != 0 && !chunk.WriteBytes(bytes, length)) return false;
  return drawing->Read(start, end, extra, &chunk);
}

bool SketchEditor::SelectMark(uint32_t mark) {
  if (drawing_ != nullptr && currentMark_ == static_cast<int32_t>(mark)) return true;
  // The new drawing is read before the open one goes, so that a drawing
  // that cannot be read leaves the editor as it was.
  SketchDrawing* fresh = new (std::nothrow) SketchDrawing(surface_);
  if (fresh == nullptr) return false;
  if (!ReadMark(mark, fresh)) {
    delete fresh;
    return false;
  }
  DropDrawing();
  currentMark_ = static_cast<int32_t>(mark);
  drawing_ = fresh;
  if (ViewApplication* application = Application()) application->EnterDrawingMode(this);
  shown_ = 1;
  penDown_ = 0;
  open_ = 1;
  LayOutInView();
  InvalidateBounds();
  return true;
}

bool SketchEditor::SaveDrawing() {
  if (drawing_ == nullptr || currentMark_ < 0 || sideFile_ == nullptr) return false;
  const uint32_t mark = static_cast<uint32_t>(currentMark_);
  ByteStream chunk;
  uint32_t packed = 0;
  if (!drawing_->Write(&chunk, &packed)) return false;
  const bool saved = sideFile_->SetBookmarkState(mark, chunk) == RecordResult::kOk &&
                     sideFile_->SetBookmarkExtra(mark, packed) == RecordResult::kOk;
  const int32_t tab = FindTab(mark);
  if (saved && tab >= 0) tabs_.At(tab)->packedColour = packed;
  return saved;
}

void SketchEditor::DropDrawing() {
  if (HoldsCapture()) ReleaseInput(false);
  if (drawing_ != nullptr) {
    SaveDrawing();
    delete drawing_;
    drawing_ = nullptr;
    currentMark_ = -1;
    if (ViewApplication* application = Application()) application->LeaveDrawingMode(this);
  }
  currentMark_ = -1;
  open_ = 0;
  penDown_ = 0;
  pressedTab_ = -1;
  pressedTool_ = 0;
}

void SketchEditor::CloseAndInvalidate() {
  const bool wasOpen = drawing_ != nullptr;
  DropDrawing();
  // A closed drawing is written to the book's side file at once; a write
  // that fails (a full disk) is said, in the database's own words.
  if (wasOpen && sideFile_ != nullptr && !sideFile_->IsReadOnly() && !sideFile_->Save())
    ShowFailedSave(Application());
  Layout();
  InvalidateBounds();
}

int32_t SketchEditor::FindMarkForSelection(int32_t transparent) {
  if (view_ == nullptr) return -1;
  BookParameterFile* sideFile = view_->GetSideFile();
  ViewTextRange range;
  if (sideFile == nullptr || !view_->GetPageRange(&range)) return -1;
  SharedWideString word;
  view_->GetLookupWord(&word);
  const int32_t mark = view_->AddMarkWithText(range, kDrawingKind, PackPageColour(kWhite), word);
  if (mark < 0) return -1;
  SketchDrawing drawing(surface_);
  drawing.SetTransparent(transparent != 0);
  drawing.SetPageColour(kWhite);
  LayOutInView();
  drawing.SetDisplayRect(frame_);
  ByteStream chunk;
  uint32_t packed = 0;
  const bool saved = drawing.Write(&chunk, &packed) &&
                     sideFile->SetBookmarkState(static_cast<uint32_t>(mark), chunk) == RecordResult::kOk &&
                     sideFile->SetBookmarkExtra(static_cast<uint32_t>(mark), packed) == RecordResult::kOk;
  if (!saved) {
    view_->DeleteMarkRecord(static_cast<uint32_t>(mark));
    return -1;
  }
  return mark;
}

// ---- The drawing bar's operations

void SketchEditor::UndoLastStroke() {
  if (drawing_ == nullptr || open_ == 0) return;
  drawing_->RemoveLastStroke(true);
}

void SketchEditor::DeletePage() {
  if (drawing_ == nullptr || currentMark_ < 0) return;
  ViewApplication* application = Application();
  if (application == nullptr ||
      !application->ShowMessage(kStringConfirmation, kStringDeletePageQuestion, kMessageDeleteQuestion)) {
    pressedTool_ = 0;
    return;
  }
  const uint32_t mark = static_cast<uint32_t>(currentMark_);
  const int32_t tab = FindTab(mark);
  DropDrawing();
  // The tab keeps its place, inert, until the tabs are loaded again.
  if (tab >= 0) tabs_.At(tab)->mark = kDeletedTab;
  Layout();
  InvalidateBounds();
  if (view_ != nullptr) view_->DeleteBookmark(mark);
}

void SketchEditor::SetColourSetting(Color colour) {
  penColour_ = colour;
  if (open_ != 0 && surface_ != nullptr) surface_->InvalidateRect(&ToolRect(kToolPenColour));
}

Color SketchEditor::GetDrawingColour() { return drawing_ != nullptr ? drawing_->PageColour() : Color{0}; }

void SketchEditor::SetDrawingColour(Color colour) {
  if (drawing_ == nullptr) return;
  drawing_->SetPageColour(colour);
  const int32_t tab = currentMark_ >= 0 ? FindTab(static_cast<uint32_t>(currentMark_)) : -1;
  if (tab >= 0) tabs_.At(tab)->packedColour = drawing_->PackedColour();
  Redraw(nullptr);
}

void SketchEditor::ApplyToolColour(bool accepted, Color colour) {
  if (accepted && drawing_ != nullptr) {
    if (pressedTool_ == kToolPenColour) {
      penColour_ = colour;
      Redraw(nullptr);
    } else if (pressedTool_ == kToolPageColour) {
      SetDrawingColour(colour);
    }
  }
  pressedTool_ = 0;
}

bool SketchEditor::NeedsPageBehind() {
  return !(shown_ != 0 && open_ != 0 && drawing_ != nullptr && !drawing_->IsTransparent());
}

bool SketchEditor::GetDrawingBounds(Rect* out) {
  *out = Rect{0, 0, 0, 0};
  if (shown_ == 0 || open_ == 0 || drawing_ == nullptr) return false;
  drawing_->GetBounds(out);
  return !out->IsEmpty();
}
