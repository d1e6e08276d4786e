// The small records and interfaces around the list box: one visible row's
// rectangles, a hit on a row, the listener that hears activations, and the
// sink through which the list's two arrow buttons report.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"
#include "index/records/record_source.h"
#include "layout/elements/command_event.h"

// One visible row of a list box, rebuilt by every layout pass. The leading
// rectangle stays empty; it keeps the record's shape.
struct ListRowLayout {
  Rect leading;
  Rect icon;
  Rect text;
  Rect shortId;
  Rect row;
  RecordPosition position;
};

// A row and the part of it: 0 the icon area, 1 the text area.
struct ListRowHit {
  static constexpr int32_t kIconPart = 0;
  static constexpr int32_t kTextPart = 1;
  int32_t row = -1;  // -1: none
  int32_t part = kTextPart;
};

// What the owner of a list box hears. TranslateCommand sees every command
// first; when it takes one (true), the list answers OnListEvent of the code
// it gave.
class ListBoxListener {
 public:
  virtual void OnRowActivated(const RecordPosition& position) = 0;
  virtual void OnRowIconClicked(const RecordPosition& position) = 0;
  // 0: the stylus went down outside the list.
  virtual int32_t OnListEvent(int32_t code) = 0;
  virtual bool TranslateCommand(const CommandEvent& command, int32_t* code) = 0;
  // The list paged (its selection cleared): a listener that keeps a chosen
  // row of its own may mark it again when it is in view.
  virtual void OnPaged() {}

 protected:
  ~ListBoxListener() = default;
};
