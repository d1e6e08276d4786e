// The index widget's binding, levels, layout and painting (see
// index_widget.h).
#include "elements/index/index_widget.h"

#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_edit_field.h"
#include "browser/host/view_environment.h"
#include "browser/host/view_preferences.h"
#include "browser/view/document_view.h"
#include "elements/index/index_text_compare.h"
#include "elements/lists/list_icon_cache.h"
#include "foundation/language/string_ids.h"
#include "index/templates/entry_formatter.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/elements/ui_container.h"
#include "layout/objects/icon_image.h"

namespace {

constexpr int32_t kTipIcon = 223;
constexpr uint32_t kTagFlags = 4;
constexpr uint32_t kTagIndent = 3;
constexpr uint32_t kHeadingFlag = 0x10;
constexpr uint32_t kLinkFlag = 0x8;
const Color kWhite = Color::FromRgb(255, 255, 255);
const Color kBlack = Color::FromRgb(0, 0, 0);
const Color kDarkBlue = Color::FromRgb(0, 0, 128);
const Color kHeaderBack = Color::FromRgb(221, 221, 221);
const Color kHeaderFrame = Color::FromRgb(127, 127, 127);

void LoadString(DocumentView* view, uint32_t id, SharedWideString* out) {
  out->Clear();
  ViewEnvironment* environment = view != nullptr ? view->GetEnvironment() : nullptr;
  if (environment != nullptr) environment->LoadString(out, id);
}

int32_t TextWidth(DrawingSurface* surface, const WCHAR* text, int32_t count) {
  Size size{};
  if (count <= 0 || !surface->MeasureText(text, count, &size)) return 0;
  return size.width;
}

// The entry's tag values (the first value of each tag item); 0 when absent.
uint32_t FirstTagValue(IndexTable* table, const IndexEntryRef& entry, uint32_t tag, bool* present) {
  *present = false;
  IndexEntryReader reader;
  if (!reader.Init(table) || reader.Attach(entry) != 0) return 0;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (reader.SeekTag(tag, &span, &perItem) != 0 || span == 0) return 0;
  uint32_t value = 0;
  if (reader.ReadValues(&value, 1, false) != 0) return 0;
  *present = true;
  return value;
}

}  // namespace

// Starts in table mode with the three inline levels and a single level; a later binding call
// releases this and sets the real mode.
IndexWidgetImpl::IndexWidgetImpl(DocumentView* view, ViewApplication* application, DrawingSurface* surface)
    : view_(view), application_(application), surface_(surface) {
  levels_ = tableLevels_;
  levelCount_ = 1;
  header_.Init(view, true);
  header_.SetSurface(surface);
  LoadString(view, kStringSearchString, &searchLabel_);
}

// Typed text is remembered unless an opening is under way; the edit field goes before the tables
// and result are released.
IndexWidgetImpl::~IndexWidgetImpl() {
  if (forgetOnClose_ == 0) RememberText();
  shown_ = 0;
  DestroyEditField();
  ReleaseAll();
  delete icons_;
}

// levels_ is heap-allocated only by SetRecordSource; in table mode it points at tableLevels_,
// which must not be deleted. Every binding call starts here, so each binding drops the previous
// tables, result, key reader binding and all level cursors and labels.
void IndexWidgetImpl::ReleaseAll() {
  if (levels_ != tableLevels_) delete[] levels_;
  levels_ = tableLevels_;
  levelCount_ = 1;
  for (Level& level : tableLevels_) level = Level{};
  if (result_ != nullptr) result_->Release();
  result_ = nullptr;
  mainTable_.Assign(nullptr);
  keyTable_.Assign(nullptr);
  keyReaderBound_ = 0;
  level_ = 0;
}

// ---- Binding.

void IndexWidgetImpl::SetIndexTable(IndexTable* table) {
  // A single table is one level (level 0) with no key table; IsLastLevel treats it as the last
  // level.
  ReleaseAll();
  mainTable_.Assign(table);
  levelCount_ = 1;
  level_ = 0;
}

// Only the low byte of entryWord is kept as the tag whose values list main-table entry numbers.
// The widget starts at level 1, the key table, with level 2 left for the entries a key lists.
void IndexWidgetImpl::SetTables(IndexTable* table, IndexTable* keyTable, uint32_t entryWord) {
  ReleaseAll();
  mainTable_.Assign(table);
  keyTable_.Assign(keyTable);
  keyTag_ = entryWord & 0xFF;
  levelCount_ = 3;
  level_ = 1;
}

// An entry number outside the key table, or a missing key table, leaves the widget at level 1 as
// SetTables left it. On success the list at level 2 is reset and entryGiven_ makes later query
// text go to level 2.
void IndexWidgetImpl::SetTablesAndSelect(IndexTable* table, IndexTable* keyTable, uint32_t entryWord,
                                         int32_t entry) {
  SetTables(table, keyTable, entryWord);
  if (!keyTable_ || entry < 0 || !IsEntryNumberOfTable(keyTable_.Get(), static_cast<uint32_t>(entry))) return;
  IndexEntryRef direct = IndexEntryRef::PastEnd();
  if (EnterLevel(keyTable_->MakeEntryRef(entry), &direct, true)) {
    ResetLevelList(2);
    entryGiven_ = 1;
  }
}

// Levels are one per negated node plus one for the result itself; for example, two parameter nodes
// give three levels, the last (index 2) over the result's table. If the allocation fails, the
// widget stays released and holds no result. The reference taken here is dropped by ReleaseAll.
void IndexWidgetImpl::SetRecordSource(IndexQueryResult* result, const SharedWideString* entryTemplate,
                                      const SharedWideString& query) {
  ReleaseAll();
  if (result == nullptr) return;
  const uint32_t links = result->CountNegatedNodes();
  Level* levels = new (std::nothrow) Level[links + 1];
  if (levels == nullptr) return;  // nothing listed
  result->AddRef();
  result_ = result;
  levels_ = levels;
  levelCount_ = static_cast<int32_t>(links + 1);
  level_ = 0;
  queryText_ = query;
  if (entryTemplate != nullptr) headerText_ = *entryTemplate;
  result_->InitPosition(&position_);
  ResetLevelList(0);
}

void IndexWidgetImpl::SetRecordSetName(const SharedWideString& name) {
  // The name is joined into script text: anything but a plain name counts
  // as none.
  if (name.IsEmpty() || !IsPlainScriptName(name)) return;
  recordSetName_ = name;
  recordSetCall_ = name;
  static const WCHAR kCall[] = u"(__global_recordset)";
  // The 20 is the length of kCall without its terminator. If appending fails, only the call text
  // is cleared; the name stays set.
  if (!recordSetCall_.AppendChars(kCall, 20)) recordSetCall_.Clear();
}

void IndexWidgetImpl::SetQueryText(const SharedWideString& text) {
  // The text goes to level 2 when an entry was given, to level 1 in table mode with a key table,
  // and otherwise to the current level. A target past the last level, such as level 2 with a
  // single table, is ignored. Only the current level searches at once; the others keep the label
  // for later.
  const int32_t target = entryGiven_ != 0 ? 2 : (result_ == nullptr && keyTable_ ? 1 : level_);
  if (target >= levelCount_) return;
  // The label differs from the text so that the search runs.
  levels_[target].label = text;
  if (target == level_) {
    newWord_ = 0;
    SearchLabel();
  }
}

void IndexWidgetImpl::SetModes(bool ideogram, uint32_t flags) {
  ideographic_ = ideogram ? 1 : 0;
  flags_ = flags;
}

void IndexWidgetImpl::SetBullet(int32_t code, int32_t flag) {
  // iconId_ is the icon drawn in the indent of marked rows (see PaintList); with the flag set,
  // every row is marked without the result's marking walk.
  iconId_ = code;
  markAll_ = flag != 0 ? 1 : 0;
}

void IndexWidgetImpl::SetEntryTemplate(const SharedWideString& text) {
  headerText_ = text;
  // Layout runs only once Arrange has given the widget bounds; before that the text is just
  // stored.
  if (arranged_ != 0) LayOut();
}

void IndexWidgetImpl::SetKeyTemplate(const SharedWideString& text) {
  keyTemplate_ = text;
  if (arranged_ != 0) LayOut();
}

// ---- Levels.

bool IndexWidgetImpl::IsLastLevel() const {
  // In table mode only level 1, the key table, has a level below it; level 0 (single table) and
  // level 2 are both last.
  if (result_ != nullptr) return level_ == levelCount_ - 1;
  return level_ != 1;
}

bool IndexWidgetImpl::TypingAllowed() const {
  // Each flag applies to one kind of level: kNoTypingLast to the last level, kNoTypingAbove to the
  // levels above it.
  return (flags_ & (IsLastLevel() ? kNoTypingLast : kNoTypingAbove)) == 0;
}

bool IndexWidgetImpl::EmptyListHere() const {
  // The list is left empty only when the flag for this kind of level is set and the label is empty
  // or starts with a wildcard (nothing before it).
  if ((flags_ & (IsLastLevel() ? kEmptyLast : kEmptyAbove)) == 0) return false;
  const SharedWideString& label = Current().label;
  uint32_t before = 0;
  return label.IsEmpty() || (FindWildcard(label, &before) && before == 0);
}

IndexTable* IndexWidgetImpl::LevelTable(int32_t level) const {
  if (result_ != nullptr) {
    if (level == levelCount_ - 1) return result_->Table();
    // The parameter node keeps its table as long as the result lives: the
    // reference handed out here is not kept.
    IndexTable* linked = result_->GetLinkedTable(static_cast<uint32_t>(level));
    if (linked != nullptr) linked->Release();
    return linked;
  }
  // Table mode: level 1 is the key table; levels 0 and 2 both list the main table.
  if (level == 1) return keyTable_.Get();
  return mainTable_.Get();
}

IndexTable* IndexWidgetImpl::CurrentTable() const { return LevelTable(level_); }

bool IndexWidgetImpl::IsEntryNumberOfTable(IndexTable* table, uint32_t number) const {
  return table != nullptr && table->IsOpen() && number < table->GetTotalEntries();
}

bool IndexWidgetImpl::IsEntryOfTable(IndexTable* table, const IndexEntryRef& entry) const {
  if (table == nullptr || entry.IsSentinel()) return false;
  const int32_t number = table->GetEntryNumber(entry);
  return number >= 0 && IsEntryNumberOfTable(table, static_cast<uint32_t>(number));
}

void IndexWidgetImpl::ResetLevelList(int32_t level) {
  // Out-of-range levels are ignored. The selection and label are always cleared.
  if (level < 0 || level >= levelCount_) return;
  Level& record = levels_[level];
  record.selected = -1;
  record.label.Clear();
  if (result_ != nullptr && level == levelCount_ - 1) {
    // The last result level starts at the result's first row; with no row at all, message mode
    // shows the no-match text instead of the list.
    result_->ResolvePosition(0, &position_);
    record.current = position_.entry;
    messageMode_ = position_.entry.IsSentinel() ? 1 : 0;
    return;
  }
  // Level 2 in table mode starts at the first main entry the chosen key lists. If the key lists
  // nothing, it falls back to the default start below.
  if (result_ == nullptr && level == 2 && keyReaderBound_ != 0) {
    uint32_t first = 0;
    uint32_t count = 0;
    if (ReadKeyList(&first, 1, &count) && count > 0) {
      record.current = mainTable_->MakeEntryRef(static_cast<int32_t>(first));
      return;
    }
  }
  // The same start a fresh Level has.
  record.current = {1, 0};
}

// The entry numbers the chosen key entry lists, from the first not below
// the current entry's number; only numbers of the main table count.
bool IndexWidgetImpl::ReadKeyList(uint32_t* values, uint32_t capacity, uint32_t* count) {
  *count = 0;
  // Returns false when nothing can be read (no bound reader, no main table, no room, or the key
  // cannot be attached). Returns true with a count of 0 when the key has no values under keyTag_.
  if (keyReaderBound_ == 0 || !mainTable_ || capacity == 0) return false;
  if (keyReader_.Attach(chosenKey_) != 0) return false;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (keyReader_.SeekTag(keyTag_, &span, &perItem) != 0 || span == 0) return true;
  uint32_t read = 0;
  // Reads one value at a time until capacity, the end of the values, or a number that is not an
  // entry of the main table.
  while (read < capacity) {
    uint32_t value = 0;
    if (keyReader_.ReadValues(&value, 1, true) != 0) break;
    if (!IsEntryNumberOfTable(mainTable_.Get(), value)) break;  // the list ends at a bad number
    values[read++] = value;
  }
  *count = read;
  return true;
}

// ---- Layout.

int32_t IndexWidgetImpl::ListIndent() const {
  ViewPreferences* preferences = view_ != nullptr ? view_->GetPreferences() : nullptr;
  const int32_t margin = preferences != nullptr ? preferences->GetDefaultSideMargin() : 0;
  // With no side margin, a result whose query has restricted operators gets an indent one row
  // high, so DrawEntryLine has room to center the mark icon in it.
  if (margin == 0 && result_ != nullptr && result_->HasRestrictedOperator()) return rowHeight_;
  return margin;
}

void IndexWidgetImpl::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  arranged_ = 1;
  LayOut();
  // The widget takes all of rect: what remains is an empty rectangle at its bottom-left corner.
  if (remaining != nullptr) *remaining = Rect{rect.x, rect.y + rect.height, 0, 0};
}

void IndexWidgetImpl::Refresh() { LayOut(); }

// Text is measured inside a drawing pass, where the surface has its
// device context.
void IndexWidgetImpl::LayOut() {
  DrawingSurface* surface = Target();
  if (surface == nullptr) return;
  const bool drawing = surface->BeginDraw(true);
  LayOutMeasured(surface);
  // EndDraw only pairs a BeginDraw that succeeded.
  if (drawing) surface->EndDraw();
}

void IndexWidgetImpl::LayOutMeasured(DrawingSurface* surface) {
  ViewPreferences* preferences = view_ != nullptr ? view_->GetPreferences() : nullptr;
  // 255 means the size is not read yet; it is read once and clamped to 1..127 to fit the font's
  // signed byte. For example, a preference of 200 becomes 127. Without preferences the size is 12.
  if (textSize_ == 255) {
    const int32_t size = preferences != nullptr ? preferences->GetTextSize() : 12;
    textSize_ = static_cast<uint8_t>(size < 1 ? 1 : (size > 127 ? 127 : size));
  }
  surface->SetFont(FontSpec{static_cast<int8_t>(textSize_), 0, 1});
  rowHeight_ = surface->GetAscent() + surface->GetDescent();
  // At least 1, because PaintList divides the list height by it.
  if (rowHeight_ <= 0) rowHeight_ = 1;
  Size tip{};
  // The icon cache is made on first layout. If it cannot be made, the tip width is just the 6
  // pixels of padding.
  if (icons_ == nullptr) icons_ = new (std::nothrow) ListIconCache();
  if (icons_ != nullptr) icons_->Get(kTipIcon, &tip);
  tipIconWidth_ = tip.width + 6;

  const int32_t margin = preferences != nullptr ? preferences->GetDefaultSideMargin() : 0;
  int32_t top = bounds_.y;
  // The box's area bounds the text it keeps: it is set before the runs.
  const Rect box{bounds_.x + margin, bounds_.y, bounds_.width - 2 * margin, bounds_.height * 2 / 3};
  header_.Reset();
  header_.SetMaxBox(box);
  BuildHeader();
  headerShown_ = 0;
  // With no runs (no template text for this level), no header is drawn and the search line starts
  // at the widget's top. Otherwise it starts 5 pixels below the box as sized.
  if (header_.RunCount() > 0) {
    header_.SetBackgroundColor(kHeaderBack);
    header_.SetFrameColor(kHeaderFrame);
    header_.SetFrameMode(3);
    header_.SetInnerMargins(3, 3);
    header_.SetMaxBox(box);
    header_.Layout();
    Rect rest;
    header_.Arrange(&rest, box);
    Rect size = header_.SizeBox();
    top = size.y + size.height + 5;
    headerShown_ = 1;
  }
  labelRect_ = Rect{};
  fieldRect_ = Rect{};
  // The label is loaded again in case the environment had no string when the widget was made.
  if (searchLabel_.IsEmpty()) LoadString(view_, kStringSearchString, &searchLabel_);
  if (TypingAllowed()) {
    // "Search string:" and the field right of it (further right without a
    // header), as high as a line plus 2 and at most 300 pixels wide.
    const int32_t indent = ListIndent();
    // Example: bounds x 0 and width 500, indent 10, label 90 wide, header shown (gap 0). fieldX is
    // 0+10+90+0+4 = 104, the width is 500-10-104 = 386, and it is clamped to 300.
    const int32_t labelWidth = TextWidth(surface, searchLabel_.Chars(), static_cast<int32_t>(searchLabel_.length));
    const int32_t gap = headerShown_ != 0 ? 0 : 10;
    labelRect_ = Rect{bounds_.x + indent, top + 1, labelWidth, rowHeight_};
    const int32_t fieldX = labelRect_.x + labelWidth + gap + 4;
    int32_t width = bounds_.x + bounds_.width - 10 - fieldX;
    if (width > 300) width = 300;
    if (width < 0) width = 0;
    fieldRect_ = Rect{fieldX, top, width, rowHeight_ + 2};
    top += rowHeight_ + 2 + 1;
  }
  // Runs after fieldRect_ is set: a rect left empty because typing is not allowed makes
  // PlaceEditField destroy the field.
  PlaceEditField();
  // The list takes everything below the search line; a widget too short for the header gets a list
  // of height 0.
  listRect_ = Rect{bounds_.x, top, bounds_.width, bounds_.y + bounds_.height - top};
  if (listRect_.height < 0) listRect_.height = 0;
}

void IndexWidgetImpl::BuildHeader() {
  if (result_ != nullptr) {
    // One section per level, "%%%" between them.
    const WCHAR* text = headerText_.Chars();
    const uint32_t n = headerText_.length;
    int32_t section = 0;
    uint32_t start = 0;
    // Example: "A%%%B%%%C" at level 1. The first "%%%" at i 1 ends section 0, start becomes 4, and
    // i skips the marker. The next "%%%" at i 5 ends section 1, giving "B". With fewer sections
    // than levels, nothing is appended.
    for (uint32_t i = 0; i <= n; ++i) {
      const bool end = i == n;
      if (!end && !(i + 2 < n && text[i] == u'%' && text[i + 1] == u'%' && text[i + 2] == u'%')) continue;
      if (section == level_) {
        SharedWideString part;
        part.AssignSubstring(headerText_, start, i - start);
        AppendTemplateSection(part);
        return;
      }
      ++section;
      start = i + 3;
      i += 2;
    }
    return;
  }
  // Level 2 in table mode expands markers from the key template. Otherwise the entry template is
  // appended as one plain run, with no markers expanded.
  if (level_ == 2 && !keyTemplate_.IsEmpty()) {
    AppendTemplateSection(keyTemplate_);
    return;
  }
  if (!headerText_.IsEmpty()) header_.AppendRun(headerText_, 0, nullptr);
}

// Markers: '%' and a digit d (the label chosen at level d - 1), "%key" (the
// label chosen just below, or the chosen key entry's label).
void IndexWidgetImpl::AppendTemplateSection(const SharedWideString& section) {
  const WCHAR* text = section.Chars();
  const uint32_t n = section.length;
  uint32_t plain = 0;
  // Appends the plain text from the last marker up to end as an unstyled run.
  auto flush = [&](uint32_t end) {
    if (end > plain) {
      SharedWideString part;
      part.AssignSubstring(section, plain, end - plain);
      header_.AppendRun(part, 0, nullptr);
    }
  };
  for (uint32_t i = 0; i < n; ++i) {
    if (text[i] != u'%' || i + 1 >= n) continue;
    SharedWideString label;
    uint32_t skip = 0;
    if (text[i + 1] >= u'1' && text[i + 1] <= u'9') {
      const int32_t chosenLevel = text[i + 1] - u'1';
      // A digit marker counts only in result mode and only for a level above the current one.
      // Otherwise it stays in the text as written. For example, at level 2, "%1 and %2" shows the
      // labels chosen at levels 0 and 1.
      if (chosenLevel >= level_ || result_ == nullptr) continue;
      IndexTable* table = LevelTable(chosenLevel);
      if (table != nullptr) table->GetLabel(levels_[chosenLevel].chosen, &label);
      skip = 2;
    } else if (i + 3 < n && text[i + 1] == u'k' && text[i + 2] == u'e' && text[i + 3] == u'y') {
      if (result_ != nullptr) {
        // At level 0 there is no level below to name, so "%key" stays literal; in table mode it
        // names the chosen key entry.
        if (level_ == 0) continue;
        IndexTable* table = LevelTable(level_ - 1);
        if (table != nullptr) table->GetLabel(levels_[level_ - 1].chosen, &label);
      } else if (keyTable_) {
        keyTable_->GetLabel(chosenKey_, &label);
      }
      skip = 4;
    } else {
      continue;
    }
    flush(i);
    // Labels go in as style 1 runs; an empty label drops its marker entirely.
    if (!label.IsEmpty()) header_.AppendRun(label, 1, nullptr);
    // With the loop's increment, i lands just past the marker, where the next plain text starts.
    i += skip - 1;
    plain = i + 1;
  }
  flush(n);
}

// ---- Painting.

bool IndexWidgetImpl::Show(bool visible) {
  shown_ = visible ? 1 : 0;
  // Hiding destroys the platform field, so PlaceEditField makes it again on the next layout.
  if (!visible) DestroyEditField();
  if (visible) {
    LayOut();
    WriteEditText(Current().label);
    // A label set while hidden, with no line selected, is handed to HandleKey as element code
    // 1039.
    if (!Current().label.IsEmpty() && Current().selected < 0) HandleKey(1039, 0, 0);
  }
  return true;
}

// The view places its element when its own area changes; a widget made
// into an area already placed takes its parent's.
bool IndexWidgetImpl::EnsureArranged() {
  if (arranged_ != 0) return true;
  UIContainer* parent = GetParent();
  Rect area{};
  if (parent == nullptr || !parent->GetBounds(&area) || area.IsEmpty()) return false;
  Arrange(nullptr, area);
  return true;
}

// Draws into a drawing pass the caller has open, whereas Redraw opens its own and draws nothing if
// it cannot. Both arrange the widget from its parent first if needed.
void IndexWidgetImpl::Paint(const Rect& /*rect*/, uint32_t /*flags*/) {
  DrawingSurface* surface = Target();
  if (surface == nullptr || !EnsureArranged()) return;
  PaintAll(surface);
}

void IndexWidgetImpl::Redraw(const Rect* /*rect*/) {
  DrawingSurface* surface = Target();
  if (surface == nullptr || !EnsureArranged()) return;
  if (!surface->BeginDraw(false)) return;
  PaintAll(surface);
  surface->EndDraw();
}

void IndexWidgetImpl::RedrawList() { Redraw(nullptr); }

void IndexWidgetImpl::PaintAll(DrawingSurface* surface) {
  // The whole widget is cleared to white first, so each paint redraws everything.
  surface->SetPenColor(kWhite);
  surface->SetFillColor(kWhite);
  surface->DrawRect(bounds_, true);
  if (headerShown_ != 0) {
    header_.SetEnabled(true);
    header_.Redraw(nullptr);
  }
  PaintSearchField(surface);
  // Message mode replaces the list with the no-match text and the back link.
  if (messageMode_ != 0) {
    PaintMessage(surface);
  } else {
    PaintList(surface);
  }
  surface->NoteDrawn(&bounds_);
}

// The field of the application where there is one (placed by the layout),
// made when the widget is first laid out where typing is allowed; gone
// where typing is not, where the widget itself takes the keys.
void IndexWidgetImpl::PlaceEditField() {
  // A field rect 2 pixels wide or less, including the empty one left where typing is not allowed,
  // removes the field; the widget then takes the focus itself once it is arranged.
  if (fieldRect_.width <= 2) {
    DestroyEditField();
    if (arranged_ != 0) TakeFocus();
    return;
  }
  // The field is made once, and only when both the application and the surface exist; later
  // layouts only move and show it.
  if (edit_ == nullptr && application_ != nullptr && surface_ != nullptr) {
    edit_ = application_->CreateEditField(surface_, 20001, fieldRect_);
    if (edit_ != nullptr) {
      edit_->SetFontFromList(1);
      WriteEditText(Current().label);
    }
  }
  if (edit_ != nullptr) {
    edit_->Place(fieldRect_);
    edit_->Show(true);
  }
}

void IndexWidgetImpl::DestroyEditField() {
  delete edit_;
  edit_ = nullptr;
}

void IndexWidgetImpl::WriteEditText(const SharedWideString& text) {
  if (edit_ == nullptr) return;
  // busy_ is set only for this write, so the field's change notice during it can be told apart
  // from typing.
  busy_ = 1;
  edit_->SetTextCaretAtEnd(text);
  busy_ = 0;
}

void IndexWidgetImpl::PaintSearchField(DrawingSurface* surface) {
  // Nothing is drawn when typing is not allowed, because the layout left both rects empty.
  if (labelRect_.width <= 0 && fieldRect_.width <= 0) return;
  surface->SetFont(FontSpec{static_cast<int8_t>(textSize_), 0, 1});
  surface->SetFillColor(Color{});
  surface->SetTextColor(kBlack);
  surface->DrawText(searchLabel_.Chars(), static_cast<int32_t>(searchLabel_.length), Point{labelRect_.x, labelRect_.y});
  // The application's field draws itself.
  if (fieldRect_.width <= 2 || edit_ != nullptr) return;
  surface->SetPenColor(kBlack);
  surface->SetFillColor(kWhite);
  surface->DrawRect(fieldRect_, true);
  const SharedWideString& text = Current().label;
  const int32_t room = fieldRect_.width - 4;
  int32_t fit = room > 0 ? surface->FitText(text.Chars(), static_cast<int32_t>(text.length), room) : 0;
  if (fit < 0) fit = 0;
  // The end of a long text stays visible, as in an edit field.
  const int32_t skip = static_cast<int32_t>(text.length) - fit;
  surface->SetFillColor(Color{});
  if (fit > 0) surface->DrawText(text.Chars() + skip, fit, Point{fieldRect_.x + 2, fieldRect_.y + 1});
  const int32_t caret = fieldRect_.x + 2 + TextWidth(surface, text.Chars() + skip, fit);
  surface->DrawLine(Point{caret, fieldRect_.y + 2}, Point{caret, fieldRect_.y + fieldRect_.height - 2});
}

void IndexWidgetImpl::PaintMessage(DrawingSurface* surface) {
  // No lines are recorded, so no pointer position maps to a line in this mode.
  lines_.Clear();
  SharedWideString noMatch;
  SharedWideString back;
  LoadString(view_, kStringNoMatchingEntry, &noMatch);
  LoadString(view_, kStringBack, &back);
  // The no-match text is centered a third of the way down, with the back link one row below it,
  // underlined in dark blue.
  int32_t y = bounds_.y + bounds_.height / 3;
  surface->SetFont(FontSpec{static_cast<int8_t>(textSize_), 0, 1});
  surface->SetFillColor(Color{});
  surface->SetTextColor(kBlack);
  const int32_t w1 = TextWidth(surface, noMatch.Chars(), static_cast<int32_t>(noMatch.length));
  surface->DrawText(noMatch.Chars(), static_cast<int32_t>(noMatch.length),
                    Point{bounds_.x + (bounds_.width - w1) / 2, y});
  y += rowHeight_;
  surface->SetFont(FontSpec{static_cast<int8_t>(textSize_), FontSpec::kUnderline, 1});
  surface->SetTextColor(kDarkBlue);
  const int32_t w2 = TextWidth(surface, back.Chars(), static_cast<int32_t>(back.length));
  surface->DrawText(back.Chars(), static_cast<int32_t>(back.length), Point{bounds_.x + (bounds_.width - w2) / 2, y});
}

bool IndexWidgetImpl::StepEntry(IndexEntryRef* entry, bool forward) {
  // At the last result level, the step follows the result's rows rather than the table's. The
  // position is re-resolved from the entry's number (0 for an unknown entry) before stepping, and
  // the result is false at the result's end.
  if (result_ != nullptr && level_ == levelCount_ - 1) {
    IndexTable* table = result_->Table();
    if (table == nullptr) return false;
    const int32_t number = table->GetEntryNumber(*entry);
    result_->ResolvePosition(number < 0 ? 0 : number, &position_);
    if (forward) {
      result_->StepForward(&position_);
    } else {
      result_->StepBackward(&position_);
    }
    *entry = position_.entry;
    return !entry->IsSentinel();
  }
  IndexTable* table = CurrentTable();
  if (table == nullptr) return false;
  // Other levels step the table by one entry either way; false at either end.
  return table->Step(entry, forward ? 1 : -1) == 0 && !entry->IsSentinel();
}

void IndexWidgetImpl::PaintList(DrawingSurface* surface) {
  lines_.Clear();
  // Preset so that the early returns below count as a short page.
  shortPage_ = 1;
  IndexTable* table = CurrentTable();
  if (table == nullptr || rowHeight_ <= 0 || EmptyListHere()) return;
  // For example, a list 200 pixels high with 18-pixel rows holds 11 rows.
  const int32_t rows = listRect_.height / rowHeight_;
  const int32_t indent = ListIndent();
  Level& level = levels_[level_];

  // The entries of this page.
  IndexEntryRef entry = level.current;
  uint32_t keyValues[256];
  uint32_t keyCount = 0;
  uint32_t keyNext = 0;
  const bool keyList = result_ == nullptr && level_ == 2 && keyReaderBound_ != 0;
  // Up to 256 numbers the chosen key lists are read, keeping those not below the current entry's
  // number. For example, [5, 9, 14] with current 9 leaves 9 and 14. A key with none left draws
  // nothing.
  if (keyList) {
    uint32_t all[256];
    uint32_t count = 0;
    ReadKeyList(all, 256, &count);
    const int32_t currentNumber = table->GetEntryNumber(level.current);
    for (uint32_t i = 0; i < count; ++i) {
      if (static_cast<int32_t>(all[i]) >= currentNumber) keyValues[keyCount++] = all[i];
    }
    if (keyCount == 0) return;
    entry = table->MakeEntryRef(static_cast<int32_t>(keyValues[keyNext++]));
  } else if (result_ != nullptr && level_ == levelCount_ - 1) {
    // The current entry is moved onto a row of the result, so the page always starts on a listed
    // row.
    const int32_t number = table->GetEntryNumber(entry);
    result_->ResolvePosition(number < 0 ? 0 : number, &position_);
    entry = position_.entry;
    level.current = entry;
  }

  EntryFormatter formatter;
  IndexTablePtr naming;
  naming.Adopt(table->OpenNamingTable());
  formatter.Bind(table, naming.Get());
  // Rows the query marks: the result's marking walk, in step with the lines.
  const bool marks = result_ != nullptr && result_->HasRestrictedOperator() && iconId_ >= 0;
  // The walk runs with the restricted operators evaluated in full; the
  // result's own mode, which a page script may also use, is put back.
  const bool listingMode = marks && result_->RestrictedEvaluation();
  // The walk is placed at the first row at or after the page's first entry, with full evaluation;
  // the result's mode is put back at once.
  QueryPosition markWalk;
  bool markWalkOn = false;
  if (marks && markAll_ == 0 && !keyList) {
    result_->InitPosition(&markWalk);
    result_->SetRestrictedEvaluation(false);
    const int32_t number = table->GetEntryNumber(entry);
    result_->ResolvePosition(number < 0 ? 0 : number, &markWalk);
    result_->SetRestrictedEvaluation(listingMode);
    markWalkOn = true;
  }
  int32_t drawn = 0;
  int32_t y = listRect_.y;
  // The page ends when the rows are full, the entries run out, or an entry is no longer in the
  // table.
  while (drawn < rows && !entry.IsSentinel() && IsEntryOfTable(table, entry)) {
    bool marked = marks && markAll_ != 0;
    if (markWalkOn) {
      const int32_t number = table->GetEntryNumber(entry);
      result_->SetRestrictedEvaluation(false);
      // The walk only moves forward: for each line it advances to the first row not below that
      // line's number, and the line is marked when they are equal. For example, with the walk at 7
      // and the line at 9, it steps until it reaches at least 9.
      while (!markWalk.entry.IsSentinel() && table->GetEntryNumber(markWalk.entry) < number) {
        result_->StepForward(&markWalk);
      }
      result_->SetRestrictedEvaluation(listingMode);
      marked = !markWalk.entry.IsSentinel() && table->GetEntryNumber(markWalk.entry) == number;
    }
    if (!DrawEntryLine(surface, entry, y, indent, marked)) break;
    ++drawn;
    y += rowHeight_;
    if (keyList) {
      if (keyNext >= keyCount) break;
      entry = table->MakeEntryRef(static_cast<int32_t>(keyValues[keyNext++]));
    } else if (!StepEntry(&entry, true)) {
      break;
    }
  }
  // A short page means the list ended before the rows were filled.
  shortPage_ = drawn < rows ? 1 : 0;
  // A selection beyond the lines drawn is dropped.
  if (level.selected >= static_cast<int32_t>(lines_.count)) level.selected = -1;
  // A heading is never selected: the selection moves on to the next line.
  while (level.selected >= 0 && LineAt(static_cast<uint32_t>(level.selected)).selectable == 0) {
    // A heading on the last line leaves nothing selected.
    level.selected = level.selected + 1 < static_cast<int32_t>(lines_.count) ? level.selected + 1 : -1;
  }
  if (level.selected >= 0) InvertLine(surface, level.selected);
}

bool IndexWidgetImpl::DrawEntryLine(DrawingSurface* surface, const IndexEntryRef& entry, int32_t y, int32_t indent,
                                    bool marked) {
  IndexTable* table = CurrentTable();
  SharedWideString text;
  EntryFormatter formatter;
  IndexTablePtr naming;
  naming.Adopt(table->OpenNamingTable());
  formatter.Bind(table, naming.Get());
  // Without a formatted text, the entry's plain label is shown.
  if (!formatter.FormatEntry(&text, entry, nullptr, 0)) table->GetLabel(entry, &text);
  bool present = false;
  // Tag kTagFlags gives the style bits (low two), the heading bit and the link bit; for kTagIndent
  // only its presence counts.
  const uint32_t entryFlags = FirstTagValue(table, entry, kTagFlags, &present);
  bool indented = false;
  FirstTagValue(table, entry, kTagIndent, &indented);
  const bool heading = (entryFlags & kHeadingFlag) != 0;
  uint8_t style = static_cast<uint8_t>(entryFlags & 0x3);
  // Non-headings are underlined, and headings only when the link bit is set, unless kNoUnderline
  // is given.
  if ((flags_ & kNoUnderline) == 0 && ((entryFlags & kLinkFlag) != 0 || !heading)) style |= FontSpec::kUnderline;
  surface->SetFont(FontSpec{static_cast<int8_t>(textSize_), style, 1});
  int32_t x = bounds_.x + indent;
  // An indented entry starts further right by the width of three "X" characters in the line's
  // font.
  if (indented) {
    const WCHAR x3[] = u"XXX";
    x += TextWidth(surface, x3, 3);
  }
  const int32_t right = listRect_.x + listRect_.width;
  Line line{};
  line.rect = Rect{bounds_.x + indent, y, right - (bounds_.x + indent), rowHeight_};
  line.entry = entry;
  line.selectable = heading ? 0 : 1;
  line.noTip = 1;
  int32_t count = static_cast<int32_t>(text.length);
  const int32_t room = right - x;
  // Text too wide for the room is cut to leave tipIconWidth_ free, and the line then gets the tip
  // icon (noTip 0), which InvertLine and the pointer can treat apart.
  if (TextWidth(surface, text.Chars(), count) > room) {
    const int32_t fit = surface->FitText(text.Chars(), count, room - tipIconWidth_);
    count = fit < 0 ? 0 : fit;
    line.noTip = 0;
  }
  surface->SetFillColor(Color{});
  surface->SetTextColor(heading ? kBlack : kDarkBlue);
  if (count > 0) surface->DrawText(text.Chars(), count, Point{x, y});
  if (line.noTip == 0 && icons_ != nullptr) {
    Size size{};
    if (IconImage* icon = icons_->Get(kTipIcon, &size)) {
      // The tip icon sits 3 pixels in from the right edge, centered in the row.
      icon->Draw(surface, Rect{right - size.width - 3, y + (rowHeight_ - size.height) / 2, size.width, size.height},
                 nullptr);
    }
  }
  if (marked && icons_ != nullptr) {
    Size size{};
    if (IconImage* icon = icons_->Get(iconId_, &size)) {
      // The mark icon is centered in the indent. For example, an indent of 18 and an icon 10 wide
      // give x at 4.
      const int32_t space = indent;
      icon->Draw(surface,
                 Rect{bounds_.x + (space - size.width) / 2, y + (rowHeight_ - size.height) / 2, size.width, size.height},
                 nullptr);
    }
  }
  // A line that cannot be recorded reports false, and PaintList stops the page there.
  return lines_.Append(&line) >= 0;
}

void IndexWidgetImpl::InvertLine(DrawingSurface* surface, int32_t line) {
  if (line < 0 || static_cast<uint32_t>(line) >= lines_.count) return;
  const Line& record = LineAt(static_cast<uint32_t>(line));
  Rect rect = record.rect;
  // While the tip icon is pressed, only its area at the right end of the line is inverted.
  if (pressedTip_ != 0 && record.noTip == 0) {
    rect = Rect{rect.x + rect.width - tipIconWidth_, rect.y, tipIconWidth_, rect.height};
  }
  // White filled in XOR mode inverts the rect, so a second call restores it; the surface's
  // previous mode is put back after.
  const uint32_t previous = surface->SetXorMode(DrawingSurface::kXorMode);
  surface->SetPenColor(kWhite);
  surface->SetFillColor(kWhite);
  surface->DrawRect(rect, true);
  surface->SetXorMode(previous);
}
