// TipPopup: the small yellow pop-up that shows a dictionary entry, a hint or
// a message next to a point: a pop-up panel holding one stand-alone rich
// text box. Its users fill the box (directly or with the builders below),
// anchor it and open it; a followed link, any other key or a tap outside
// the tip closes it, and closing deletes it. A tap outside a hint that asks
// the user to go on on the page (the Add-link hint: select the target)
// also reaches the page.
#pragma once

#include <cstdint>

#include "elements/panels/popup_panel.h"
#include "elements/popups/rich_text_box.h"
#include "foundation/wide_string/shared_wide_string.h"

class Document;
class DocumentSource;
class DocumentView;
class IndexEntryReader;
class ViewEnvironment;
struct IndexEntryRef;

class TipPopup : public PopupPanel {
 public:
  static constexpr uint32_t kMoreStyle = 0x15;         // bold, link, keep
  static constexpr uint32_t kTitleStyle = 0x96;        // centred, keep, link, italic
  static constexpr uint32_t kSearchLinkStyle = 0x94;   // centred, keep, link
  static constexpr int32_t kOpenAtPosition = 2;        // the link kind that opens a location at a position
  static constexpr uint32_t kMaxRunLength = 257;

  // Deleted when it closes. The box's maximum box is the view's area.
  TipPopup(DrawingSurface* owner, DocumentView* view);
  ~TipPopup() override;

  RichTextBox& Box() { return box_; }
  DocumentView* View() const { return view_; }
  // Where the builders' strings come from (the view's environment unless
  // set).
  void SetEnvironment(ViewEnvironment* environment) { environment_ = environment; }
  ViewEnvironment* Environment() const { return environment_; }
  void SetAnchor(Point point, bool centred);
  Point AnchorPoint() const { return anchorPoint_; }
  bool IsCentred() const { return centred_ != 0; }

  // Whether a tap outside the tip goes on to the page once it closed it.
  void SetPassesTapsOn(bool on) { passesTapsOn_ = on ? 1 : 0; }

  // ---- Panel slots.
  bool Show(bool open) override;
  // A tap outside the tip closes it (and, when asked, goes on to the
  // elements under it); on the tip, the box's handling.
  bool OnPointerDown(Point point) override;
  void Redraw(const Rect* rect) override;

  // ---- Builders: they only append runs to the pop-up's box.
  // The text of a dictionary entry: its ranges (tag 8, or tag 6 followed
  // by a "More" link to the entry's position, tag 1) read from the
  // provider's document through the markup parser, then the dictionary's
  // title. Stops when the box refuses a run. False when nothing could be
  // read (no ranges, no document).
  static bool BuildEntryText(TipPopup* popup, DocumentSource* provider, const SharedWideString& location,
                             const IndexEntryRef& entry, IndexEntryReader* reader);
  // The dictionary's title as a centred link to the location at `position`.
  static void AppendSourceTitle(TipPopup* popup, Document* dictionary, const SharedWideString& location,
                                int32_t position);
  // A link that opens the dictionary and searches the word in its index.
  static bool AppendSearchLink(TipPopup* popup, const SharedWideString& dictionaryUrl, const SharedWideString& word,
                               const SharedWideString& label);
  // The script the search link runs.
  static bool MakeSearchScript(const SharedWideString& dictionaryUrl, const SharedWideString& word,
                               SharedWideString* out);

 private:
  RichTextBox box_;
  Point anchorPoint_{};
  uint8_t centred_ = 0;
  uint8_t passesTapsOn_ = 0;
  DocumentView* view_;
  ViewEnvironment* environment_ = nullptr;
};
