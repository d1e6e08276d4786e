// VocabularyList: the shared body of the two saved-record pages, the
// user's word list (page-element kind 4) and the search history (kind 5).
// It shows a caption box at the top, a status box at the bottom and a list
// box between them over a counted row source, saves the list's position in
// a "LIST" chunk, runs the row-movement commands and turns the list box's
// activations into the page's own operations.
//
// The "LIST" chunk is the tag's four bytes "L", "I", "S", "T" (the tag as
// one little-endian 32-bit word), then the list box's own state; there is
// no version field.
#pragma once

#include <cstdint>

#include "browser/pages/index_page_elements.h"
#include "elements/lists/list_box_element.h"
#include "elements/popups/rich_text_box.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/command_identifiers.h"

class DocumentView;
class DrawingSurface;
class ViewApplication;

class VocabularyList : public VocabularyListElement, public ListBoxListener {
 public:
  static constexpr uint32_t kStateTag = 0x5453494C;  // "LIST" read as a little-endian word
  static constexpr int32_t kNoRowCommand = ToInt(CommandId::kNone);
  // The element code that carries a command identifier (in the event's
  // lParam) to run.
  static constexpr int32_t kRunCommandCode = ToInt(ElementKeyCode::kRunCommand);
  static constexpr uint32_t kNoticeMilliseconds = 1500;

  VocabularyList(DocumentView* view, ViewApplication* application, DrawingSurface* surface);
  ~VocabularyList() override;

  // ---- PageElement.
  int32_t GetSourceIndex() override { return -1; }
  bool LoadState(const MediaPoint& extra, ByteStream* stream) override;
  bool SaveState(MediaPoint* extra, ByteStream* stream) override;
  void Refresh() override { RefreshAt(RecordPosition::Of(RecordPosition::kPastEnd)); }

  // ---- VocabularyListElement.
  void SetRecordSource(RecordSource* source, const RecordPosition& start) override;
  void SetCaptionById(int32_t stringId) override { SetStatusById(stringId); }
  void SetLinkRequest(const ViewLinkRequest& /*request*/) override {}
  RecordPosition FillRowFromRecords(const ViewLinkRequest& /*request*/, RecordSource* /*records*/) override {
    return RecordPosition::Of(RecordPosition::kPastEnd);
  }
  int32_t FindWord(const ViewLinkRequest& /*request*/) override { return -1; }
  int32_t FillRow(const ViewLinkRequest& /*request*/) override { return -1; }
  void RefreshRows(int32_t first, int32_t last) override;
  bool IsEmpty() override;
  void GetTitle(SharedWideString* title) override { title->Assign(caption_); }

  // ---- Element slots.
  bool IsHideable() override { return true; }
  bool Show(bool on) override;
  bool IsVisible() override { return shown_ != 0; }
  bool HitTest(Point point) override { return shown_ != 0 && bounds_.ContainsPoint(point); }
  bool HandleCommand(const CommandEvent& event) override;
  void Redraw(const Rect* rect) override;
  void ExecuteCommand(int32_t command, intptr_t arg) override;
  bool IsCommandEnabled(int32_t command) override;
  void OnFocusChanged(bool on) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool Intersects(const Rect& rect) override { return Rect::Intersects(rect, bounds_); }
  bool GetBounds(Rect* out) override {
    *out = bounds_;
    return true;
  }
  int32_t GetLayer() override { return -128; }

  // ---- ListBoxListener: the base does nothing with activations. The list
  // holds the focus, so a key reaches it before this page: the codes the
  // page answers itself are taken from the list here (and run by
  // OnListEvent), so that a key means the same whichever of the two holds
  // the focus (Enter marks a word rather than opening it).
  void OnRowActivated(const RecordPosition& /*position*/) override {}
  void OnRowIconClicked(const RecordPosition& /*position*/) override {}
  int32_t OnListEvent(int32_t code) override { return code != 0 && HandleOwnCode(code) ? 1 : 0; }
  bool TranslateCommand(const CommandEvent& command, int32_t* code) override;

  // ---- Own operations.
  // Loads a string of the string table into the status text (-1: none).
  void SetStatusById(int32_t stringId);
  // A notice waiting for command 107, which shows it for a moment.
  void SetPendingNotice(const SharedWideString& notice) { notice_.Assign(notice); }
  const SharedWideString& PendingNotice() const { return notice_; }
  // The caption the page shows; the base shows none.
  virtual void UpdateCaption() { caption_.Clear(); }
  // Lays out again, shows the position when it names a row, redraws.
  void RefreshAt(const RecordPosition& position);
  // The selected row's index in the row source and the row count; false
  // when no row is selected.
  bool GetSelectedRow(int32_t* row, int32_t* count);

  // ---- What tests read.
  RecordSource* RowSource() const { return source_; }
  ListBoxElement* List() const { return list_; }
  const SharedWideString& Caption() const { return caption_; }
  const SharedWideString& Status() const { return status_; }
  const Rect& CaptionBox() const { return captionRect_; }
  const Rect& StatusBox() const { return statusRect_; }
  const Rect& ListBox() const { return listRect_; }

 protected:
  // The string of the string table (empty without an environment).
  void LoadText(uint32_t id, SharedWideString* text) const;
  // The row the position names, or the selected one; false when none.
  bool ResolveRow(const RecordPosition& position, RecordPosition* row) const;
  void LayOut();
  // A key's element code that the page answers before its children; the
  // base answers none. IsOwnCode says which, without answering.
  virtual bool IsOwnCode(int32_t /*code*/) const { return false; }
  virtual bool HandleOwnCode(int32_t /*code*/) { return false; }

  DocumentView* view_;
  ViewApplication* application_;
  DrawingSurface* surface_;
  RecordSource* source_ = nullptr;  // counted
  ListBoxElement* list_ = nullptr;
  RichTextBox* captionBox_ = nullptr;
  RichTextBox* statusBox_ = nullptr;
  SharedWideString caption_;
  SharedWideString status_;
  SharedWideString notice_;
  Rect bounds_{};
  Rect captionRect_{};
  Rect statusRect_{};
  Rect listRect_{};
  uint8_t shown_ = 0;
  uint8_t arranged_ = 0;
  uint8_t notifyPending_ = 1;
};
