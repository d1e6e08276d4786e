// TwoPanePopup: the result of a look-up that found several entries: a
// title line, a list of results to scroll and choose from, and a footer
// line, in one pop-up next to the looked-up word. Choosing a row follows
// its link; first the pop-up writes its whole content into the focused
// page element's pending state (the "LTTS" chunk), so that coming back to
// the page reopens the same pop-up with the same rows.
//
// The chunk: the bytes "LTTS" three times, then little-endian 32-bit words
// whatever the host: anchor x, anchor y, centred, flags, the title's and
// the footer's lengths in characters, their UTF-16 characters (padded to
// 4), the row count and per row (kind | second << 16, the link's position
// or -1, the lengths of the link's address, the text and the short text,
// the three texts, padding to 4), then the current and highlighted rows.
// Reading it trusts nothing: every length is checked against the bytes
// left, so a damaged chunk answers false without reading past its end or
// allocating more than its size.
#pragma once

#include <cstdint>

#include "elements/lists/list_box_element.h"
#include "elements/panels/popup_panel.h"
#include "elements/popups/result_record_list.h"
#include "elements/popups/rich_text_box.h"
#include "foundation/streams/byte_stream.h"

class DocumentView;
class TwoPanePopup;
class ViewEnvironment;

// The list of the pop-up: a list box in mode 3 that moves and chooses with
// the keys whose code's low byte is 11 to 14 or 23 (context 7) and closes
// the pop-up on any other.
class ResultList final : public ListBoxElement {
 public:
  static constexpr uint32_t kKeyContext = 7;
  ResultList(ViewEnvironment* environment, TimerTable* timers, TwoPanePopup* popup);
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;

 private:
  TwoPanePopup* popup_;
  uint8_t pressed_ = 0;
};

class TwoPanePopup final : public PopupPanel, public ListBoxListener {
 public:
  static constexpr uint32_t kDefaultBackgroundKey = 43;
  static constexpr uint32_t kNoSaveFlag = 0x4;
  static constexpr uint32_t kTitleStyle = 0x82;   // centred, italic
  static constexpr uint32_t kFooterStyle = 0x80;  // centred
  static constexpr int32_t kLookupLinkKind = 8;
  static constexpr int32_t kScreenMargin = 15;
  static constexpr uint8_t kTag[4] = {'L', 'T', 'T', 'S'};

  // Deleted when it closes. Without a view the maximum box is the owner's
  // area less the margin.
  TwoPanePopup(ViewEnvironment* environment, DrawingSurface* owner, DocumentView* view, TimerTable* timers);
  ~TwoPanePopup() override;

  void SetAnchor(Point point, bool centred);
  void SetFlags(uint32_t flags) { flags_ = flags; }
  void SetFont(int8_t size, uint8_t face);
  void SetTitle(const SharedWideString& text);
  void SetFooter(const SharedWideString& text);
  // The list shows these rows (counted: the list holds a reference).
  void SetResults(ResultRecordList* results);
  // The row at `current` on top and `highlighted` selected once shown
  // (-1: none); ignored beyond the rows.
  void SetRows(int32_t current, int32_t highlighted);

  // ---- Panel slots.
  bool Show(bool open) override;
  void Redraw(const Rect* rect) override;

  // The chunk, tag words first; false when a write failed.
  bool WriteState(ByteStream* stream);
  // Reads the chunk after its tag words; false for a damaged chunk, which
  // then changes nothing that shows.
  bool ReadContent(ByteStream* stream);

  // ---- List events.
  void OnRowActivated(const RecordPosition& position) override;
  void OnRowIconClicked(const RecordPosition&) override {}
  int32_t OnListEvent(int32_t) override { return 0; }
  bool TranslateCommand(const CommandEvent&, int32_t*) override { return false; }
  // Chooses a row (the list reports it; tests call it directly).
  void ChooseRow(int32_t ordinal);

  // ---- What tests read.
  ResultList& List() { return list_; }
  RichTextBox& TitleBox() { return title_; }
  RichTextBox& FooterBox() { return footer_; }
  ResultRecordList* Results() const { return results_; }
  const SharedWideString& TitleText() const { return titleText_; }
  const SharedWideString& FooterText() const { return footerText_; }
  Point AnchorPoint() const { return anchorPoint_; }
  bool IsCentred() const { return centred_ != 0; }
  uint32_t Flags() const { return flags_; }
  const Rect& MaxBox() const { return maxBox_; }
  Color Background() const { return background_; }
  int32_t CurrentRow() const;
  int32_t HighlightedRow() const;
  // The parts' heights of the last layout (0: not shown).
  int32_t TitleHeight() const { return titleHeight_; }
  int32_t ListHeight() const { return listHeight_; }
  int32_t FooterHeight() const { return footerHeight_; }
  // Each of red, green and blue replaced by 255 less itself.
  static Color Complement(Color color);

 private:
  void Layout();

  ResultList list_;
  RichTextBox title_;
  RichTextBox footer_;
  Color background_{};
  ViewEnvironment* environment_;
  DocumentView* view_;
  Rect maxBox_{};
  Point anchorPoint_{};
  uint8_t centred_ = 0;
  uint32_t flags_ = 0;
  SharedWideString titleText_;
  SharedWideString footerText_;
  ResultRecordList* results_ = nullptr;  // counted
  int32_t wantedCurrent_ = -1;
  int32_t wantedHighlight_ = -1;
  int32_t titleHeight_ = 0;
  int32_t listHeight_ = 0;
  int32_t footerHeight_ = 0;
};
