// IndexWidget: the page element that searches a dictionary-like index as
// the user types. A header box, "Search string:" with the typed text, and
// the list of entries from the nearest match on. Two modes, fixed when the
// view binds it:
//   table mode: the entries of one index table (level 0), or a key table
//     (level 1) whose chosen entry lists entries of the main table (level 2);
//   result-set mode: the rows of a look-up query's result, one level per
//     parameter node of the query and a last level over the result itself.
// Choosing a line at a level that is not the last descends; at the last
// level it opens the entry (in this book, in the book its tag 41 names, or
// through the page's record-set script). A confirmed text that matches no
// entry runs the fall-back searches (LIKE query, exact label, inflections,
// spelling, and finally "Sorry, can't help.").
//
// Files: index_widget.cpp (binding, layout, painting), index_widget_input.cpp
// (keys, typing, pointer, commands), index_widget_open.cpp (levels, opening,
// fall-backs), index_widget_state.cpp (the saved "INDX" chunk).
#pragma once

#include <cstdint>

#include "browser/pages/index_page_elements.h"
#include "elements/popups/rich_text_box.h"
#include "foundation/containers/segmented_array.h"
#include "foundation/geometry/rect.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/query/index_query_result.h"
#include "index/query/query_node.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_entry_ref.h"
#include "index/tables/index_table.h"

class DocumentView;
class DrawingSurface;
class ListIconCache;
class ViewEditField;
class ViewApplication;

class IndexWidgetImpl final : public IndexWidget {
 public:
  // Behaviour bits given at creation.
  static constexpr uint32_t kFallbackMask = 0xFF;
  static constexpr uint32_t kInflectionFallback = 0x3;
  static constexpr uint32_t kSpellingFallback = 0x4;
  static constexpr uint32_t kWildcards = 0x8;
  static constexpr uint32_t kExactLabel = 0x10;
  static constexpr uint32_t kNoTypingAbove = 0x100;
  static constexpr uint32_t kEmptyAbove = 0x200;
  static constexpr uint32_t kNoUnderline = 0x400;
  static constexpr uint32_t kNoTypingLast = 0x800;
  static constexpr uint32_t kEmptyLast = 0x1000;
  static constexpr uint32_t kRefuseUnhandled = 0x2000;
  static constexpr uint32_t kInputModeMask = 0xF0000;
  // A key typed this long after the last starts a new word.
  static constexpr uint32_t kNewWordMilliseconds = 1500;

  // One level's cursor.
  struct Level {
    IndexEntryRef current = {1, 0};  // first entry shown
    IndexEntryRef chosen = IndexEntryRef::PastEnd();
    int32_t selected = -1;
    SharedWideString label;
  };
  // One visible line of the last paint.
  struct Line {
    Rect rect;
    IndexEntryRef entry;
    uint8_t noTip;
    uint8_t selectable;
  };

  IndexWidgetImpl(DocumentView* view, ViewApplication* application, DrawingSurface* surface);
  ~IndexWidgetImpl() override;

  // ---- IndexWidget
  void SetIndexTable(IndexTable* table) override;
  void SetTables(IndexTable* table, IndexTable* keyTable, uint32_t entryWord) override;
  void SetTablesAndSelect(IndexTable* table, IndexTable* keyTable, uint32_t entryWord, int32_t entry) override;
  void SetRecordSource(IndexQueryResult* result, const SharedWideString* entryTemplate,
                       const SharedWideString& query) override;
  void SetRecordSetName(const SharedWideString& name) override;
  void SetQueryText(const SharedWideString& text) override;
  void SetModes(bool ideogram, uint32_t flags) override;
  void SetBullet(int32_t code, int32_t flag) override;
  void SetEntryTemplate(const SharedWideString& text) override;
  void SetKeyTemplate(const SharedWideString& text) override;
  void SetAnchorPosition(int32_t position) override { sourceIndex_ = position; }
  void EnableInput(bool /*composition*/) override {}

  // ---- PageElement
  int32_t GetSourceIndex() override { return sourceIndex_; }
  bool LoadState(const MediaPoint& extra, ByteStream* stream) override;
  bool SaveState(MediaPoint* extra, ByteStream* stream) override;
  void Refresh() override;

  // ---- UIElement
  bool IsHideable() override { return true; }
  bool Show(bool visible) override;
  bool IsVisible() override { return shown_ != 0; }
  bool HitTest(Point point) override { return bounds_.ContainsPoint(point); }
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;
  void ExecuteCommand(int32_t command, intptr_t arg) override;
  // The commands the widget leaves available while it is shown.
  bool IsCommandEnabled(int32_t command) override;
  void OnFocusChanged(bool focused) override;
  void Paint(const Rect& rect, uint32_t flags) override;
  void Redraw(const Rect* rect) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool GetBounds(Rect* out) override {
    *out = bounds_;
    return true;
  }
  int32_t GetLayer() override { return -128; }

  // ---- Operations (public for the view's tests and the fuzz target).
  // Acts on one element code; true when handled.
  bool HandleKey(int32_t code, uint32_t character, intptr_t argument);
  // Runs the fall-back searches on a confirmed text.
  void RunFallbacks(const SharedWideString& text);
  // What a fall-back answers: the text was handled, or the next one runs.
  enum class Fallback { kHandled, kPassOn };
  Fallback BuildLikeQuery(const SharedWideString& text, IndexTable* table, const SharedWideString& ownQuery);
  Fallback SearchExactLabel(const SharedWideString& text, IndexTable* table);
  Fallback SearchInflections(const SharedWideString& text, IndexTable* table);
  Fallback SearchSpelling(const SharedWideString& text, IndexTable* table);
  void ShowNoMatch();
  // Descends from the current level with the entry; true when the level
  // changed or message mode started.
  bool EnterLevel(const IndexEntryRef& entry, IndexEntryRef* direct, bool keepLayout);
  bool FollowEntry(const IndexEntryRef& entry, bool selectable);
  bool OpenEntry(IndexTable* table, const IndexEntryRef& entry);

  // ---- What tests read.
  int32_t CurrentLevel() const { return level_; }
  int32_t LevelCount() const { return levelCount_; }
  const Level& LevelAt(int32_t n) const { return levels_[n]; }
  const Level& Current() const { return levels_[level_]; }
  uint32_t LineCount() const { return lines_.count; }
  const Line& LineAt(uint32_t i) const { return *static_cast<const Line*>(lines_.At(i)); }
  bool InMessageMode() const { return messageMode_ != 0; }
  bool ShortPage() const { return shortPage_ != 0; }
  bool WasRestored() const { return restored_ != 0; }
  uint32_t Flags() const { return flags_; }
  const SharedWideString& RecordSetName() const { return recordSetName_; }
  const SharedWideString& RecordSetCall() const { return recordSetCall_; }
  IndexTable* CurrentTable() const;
  bool IsResultSetMode() const { return result_ != nullptr; }
  const Rect& ListRect() const { return listRect_; }
  RichTextBox& HeaderBox() { return header_; }
  int32_t RowHeight() const { return rowHeight_; }
  bool HasEditField() const { return edit_ != nullptr; }

 private:
  // ---- Binding and levels (index_widget.cpp)
  void ReleaseAll();
  bool IsLastLevel() const;
  bool TypingAllowed() const;
  bool EmptyListHere() const;
  IndexTable* LevelTable(int32_t level) const;
  void ResetLevelList(int32_t level);
  bool IsEntryOfTable(IndexTable* table, const IndexEntryRef& entry) const;
  bool IsEntryNumberOfTable(IndexTable* table, uint32_t number) const;
  bool ReadKeyList(uint32_t* values, uint32_t capacity, uint32_t* count);

  // ---- Layout and painting (index_widget.cpp)
  void LayOut();
  void LayOutMeasured(DrawingSurface* surface);
  bool EnsureArranged();
  void BuildHeader();
  void AppendTemplateSection(const SharedWideString& section);
  void PaintAll(DrawingSurface* surface);
  void PaintList(DrawingSurface* surface);
  void PaintMessage(DrawingSurface* surface);
  void PaintSearchField(DrawingSurface* surface);
  void PlaceEditField();
  void DestroyEditField();
  void WriteEditText(const SharedWideString& text);
  // Draws one line; a marked line gets the widget's icon in the indent.
  bool DrawEntryLine(DrawingSurface* surface, const IndexEntryRef& entry, int32_t y, int32_t indent, bool marked);
  void InvertLine(DrawingSurface* surface, int32_t line);
  void RedrawList();
  DrawingSurface* Target() const { return surface_; }
  int32_t ListIndent() const;

  // ---- Input (index_widget_input.cpp)
  bool TypeText(int32_t code, uint32_t character);
  void SearchLabel();
  void MoveSelection(bool forward, int32_t pageCode);
  void ScrollForward(int32_t lines, bool keepSelection);
  void ScrollBack(int32_t entries, bool page);
  bool StepEntry(IndexEntryRef* entry, bool forward);
  void GoBack();
  void OpenTip(int32_t line, Point point);
  int32_t LineAtPoint(Point point) const;
  bool OnTipIcon(int32_t line, Point point) const;
  void ForgetRememberedText();
  void RememberText();

  // ---- Opening (index_widget_open.cpp)
  struct HistoryNote;
  void NoteForHistory(IndexTable* table, const IndexEntryRef& entry, HistoryNote* note);
  bool GoToEntryPosition(uint32_t position);
  // The document of a table the list shows when it is not the one shown
  // (a query over another book's table); null for the shown document's.
  DocumentSource* OtherTableDocument(IndexTable* table);
  // Opens that document at the position, as a link to it would.
  bool OpenInTableDocument(DocumentSource* document, uint32_t position);
  IndexTable* FallbackTable() const;
  void ChooseOnly(IndexTable* table, const IndexEntryRef& entry);
  bool OpenInOtherBook(IndexTable* table, uint32_t entryNumber, uint32_t position);
  bool RunRecordSetScript(IndexTable* table, const IndexEntryRef& entry);
  void ShowTipText(uint32_t stringId, IndexTable* linksTable, const IndexEntryRef* matches, uint32_t count);

  DocumentView* view_;
  ViewApplication* application_;
  DrawingSurface* surface_;
  int32_t sourceIndex_ = -1;

  // Table mode: three cursors (level 0 alone, or levels 1 and 2).
  IndexTablePtr mainTable_;
  IndexTablePtr keyTable_;
  uint32_t keyTag_ = 0;
  // Result-set mode: one record per level.
  IndexQueryResult* result_ = nullptr;  // counted
  QueryPosition position_;
  Level* levels_ = nullptr;
  int32_t levelCount_ = 0;
  Level tableLevels_[3];
  int32_t level_ = 0;

  IndexEntryReader keyReader_;
  IndexEntryRef chosenKey_ = IndexEntryRef::PastEnd();
  uint8_t keyReaderBound_ = 0;

  SharedWideString recordSetName_;
  SharedWideString recordSetCall_;
  SharedWideString queryText_;
  SharedWideString searchLabel_;
  SharedWideString headerText_;
  SharedWideString keyTemplate_;
  RichTextBox header_;
  uint8_t headerShown_ = 0;

  int32_t pressedLine_ = -1;
  uint8_t pressedTip_ = 0;
  uint8_t newWord_ = 1;
  uint32_t lastKeyTime_ = 0;
  Rect bounds_{};
  Rect labelRect_{};
  Rect fieldRect_{};
  Rect listRect_{};
  int32_t tipIconWidth_ = 0;
  int32_t rowHeight_ = 0;
  uint8_t textSize_ = 255;
  SegmentedArray lines_{static_cast<int32_t>(sizeof(Line))};
  uint8_t shortPage_ = 0;
  uint8_t shown_ = 0;
  uint8_t arranged_ = 0;
  uint8_t restored_ = 0;
  uint8_t messageMode_ = 0;
  uint8_t entryGiven_ = 0;
  uint8_t forgetOnClose_ = 0;  // an opening is under way: nothing is remembered
  uint32_t flags_ = 0;
  uint8_t ideographic_ = 0;
  SharedWideString extraText_;
  int32_t iconId_ = -1;
  uint8_t markAll_ = 0;
  ListIconCache* icons_ = nullptr;
  // The platform edit field (identifier 20001) where typing is allowed and
  // the application makes one; else the widget draws the text itself.
  ViewEditField* edit_ = nullptr;
  uint8_t busy_ = 0;  // the widget itself is writing into the field
};
