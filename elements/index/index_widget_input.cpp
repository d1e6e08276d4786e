// The index widget's keys, typing, pointer and commands (see
// index_widget.h).
#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_edit_field.h"
#include "browser/host/view_preferences.h"
#include "browser/view/document_view.h"
#include "elements/index/index_text_compare.h"
#include "elements/index/index_widget.h"
#include "elements/popups/tip_popup.h"
#include "index/templates/entry_formatter.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/time/tick_count.h"

namespace {

// Key contexts: the list with a selected line whose entry shows the tip
// icon, and the widget otherwise.
constexpr uint32_t kTipLineContext = 6;
constexpr uint32_t kWidgetContext = 9;
// Passed as the key argument by callers with no command to run; HandleKey's kRunCommand case then
// does nothing.
constexpr int32_t kNoCommand = ToInt(CommandId::kNone);

// The page command of a page or line key (next, previous, the lines and the
// wheel come in the same order in both spaces).
int32_t PageCommandOfKey(int32_t code) { return ToInt(CommandId::kNext) + (code - ToInt(ElementKeyCode::kNext)); }

// Compares UTF-16 code units exactly, with no case or phonetic folding; an empty head always
// matches, and a head longer than the text never does.
bool StartsWith(const SharedWideString& text, const SharedWideString& head) {
  if (head.length > text.length) return false;
  for (uint32_t i = 0; i < head.length; ++i) {
    if (text.Chars()[i] != head.Chars()[i]) return false;
  }
  return true;
}

}  // namespace

// Maps the event to an element code in the widget context. When no message is shown and the
// selected line has a tip, the tip-line context is tried too, so a key that means Right only there
// still opens the tip. wParam becomes the typed character and lParam the command argument.
bool IndexWidgetImpl::HandleCommand(const CommandEvent& event) {
  int32_t code = ElementCode(event, kWidgetContext);
  const Level& level = Current();
  if (messageMode_ == 0 && level.selected >= 0 && static_cast<uint32_t>(level.selected) < lines_.count &&
      LineAt(static_cast<uint32_t>(level.selected)).noTip == 0 &&
      ElementCode(event, kTipLineContext) == ToInt(ElementKeyCode::kRight)) {
    code = ToInt(ElementKeyCode::kRight);
  }
  intptr_t argument = event.lParam;
  return HandleKey(code, static_cast<uint32_t>(event.wParam), argument);
}

// The keys go to the edit field while the widget has the focus.
void IndexWidgetImpl::OnFocusChanged(bool focused) {
  // Losing the focus leaves the field as it is.
  if (focused && edit_ != nullptr) edit_->Show(true);
}

// The line commands change the view's text size by one step each way instead of scrolling. Paging
// forward passes -1 (a whole page) and drops the selection, while line steps keep it. Paging back
// uses ScrollBack's page mode, and line steps pass an entry count with page false. Other commands
// and the argument are ignored.
void IndexWidgetImpl::ExecuteCommand(int32_t command, intptr_t /*arg*/) {
  switch (static_cast<CommandId>(command)) {
    case CommandId::kLineDown:
    case CommandId::kLineUp:
      if (view_ != nullptr) view_->ChangeTextSize(command == ToInt(CommandId::kLineDown) ? 1 : -1);
      break;
    case CommandId::kBack:
      GoBack();
      break;
    case CommandId::kToggleFullScreen:
      if (application_ != nullptr) application_->ExecuteCommand(ToInt(CommandId::kToggleFullScreen), 0);
      break;
    case CommandId::kNext:
      ScrollForward(-1, false);
      break;
    case CommandId::kNextLine:
      ScrollForward(1, true);
      break;
    case CommandId::kNextThreeLines:
      ScrollForward(3, true);
      break;
    case CommandId::kPrev:
      ScrollBack(-1, true);
      break;
    case CommandId::kPrevLine:
      ScrollBack(1, false);
      break;
    case CommandId::kPrevThreeLines:
      ScrollBack(3, false);
      break;
    default:
      break;
  }
}

// The page refuses what needs a book's text under it (annotations, the
// reading commands, the display's paging) and leaves the rest, the Menu's
// Library and Options among them, to the application.
bool IndexWidgetImpl::IsCommandEnabled(int32_t command) {
  // Both ends of each range are inclusive, so the checks below depend on the order of the
  // CommandId values.
  const auto in = [command](CommandId first, CommandId last) {
    return command >= ToInt(first) && command <= ToInt(last);
  };
  if (command == ToInt(CommandId::kFind) || command == ToInt(CommandId::kToggleBookmark)) return false;
  if (in(CommandId::kFirstPictureCommand, CommandId::kLastPictureCommand)) return false;
  if (in(CommandId::kDeleteHighlight, CommandId::kModify)) return false;
  if (in(CommandId::kEditNote, CommandId::kSetLinkTarget)) return false;
  if (in(CommandId::kNextOrientation, CommandId::kToggleAutoScroll)) return false;
  return true;
}

bool IndexWidgetImpl::HandleKey(int32_t code, uint32_t character, intptr_t argument) {
  // The field's own change notices while the widget writes into it.
  if (busy_ != 0) return true;
  // While a message is shown, any key only dismisses it and goes back a level; the key itself is
  // consumed.
  if (messageMode_ != 0) {
    messageMode_ = 0;
    ExecuteCommand(ToInt(CommandId::kBack), 0);
    return true;
  }
  Level& level = levels_[level_];
  // The selection counts only when it indexes a line that is drawn; -1 or a stale index beyond
  // lines_ means none.
  const bool selected = level.selected >= 0 && static_cast<uint32_t>(level.selected) < lines_.count;
  switch (static_cast<ElementKeyCode>(code)) {
    // Right opens the tip of the selected line at that line's top-left corner. With no selection,
    // or on a line without a tip, it pages forward.
    case ElementKeyCode::kRight:
      if (!selected) {
        ExecuteCommand(ToInt(CommandId::kNext), 0);
      } else if (LineAt(static_cast<uint32_t>(level.selected)).noTip != 0) {
        ExecuteCommand(ToInt(CommandId::kNext), 0);
      } else {
        const Line& line = LineAt(static_cast<uint32_t>(level.selected));
        OpenTip(level.selected, Point{line.rect.x, line.rect.y});
      }
      return true;
    case ElementKeyCode::kNext:
    case ElementKeyCode::kPrevious:
    case ElementKeyCode::kLineDown:
    case ElementKeyCode::kLineUp:
    case ElementKeyCode::kWheelTowardUser:
    case ElementKeyCode::kWheelAwayFromUser:
      // The offset of the key code from kNext is kept, so each of these six keys maps to the
      // command in the same place after CommandId::kNext.
      ExecuteCommand(PageCommandOfKey(code), 0);
      return true;
    // With a selection, Activate follows that line's entry. Otherwise the fall-back searches run
    // only when the flags allow one, typing is allowed, and the label holds something other than
    // blanks.
    case ElementKeyCode::kActivate:
      if (selected) {
        const Line line = LineAt(static_cast<uint32_t>(level.selected));
        FollowEntry(line.entry, line.selectable != 0);
        return true;
      }
      if ((flags_ & kFallbackMask) == 0 || !TypingAllowed()) return true;
      if (!level.label.IsEmpty() && !IsBlankText(level.label)) RunFallbacks(level.label);
      return true;
    // Cancel drops the selection, the remembered query text and the word in progress, then empties
    // the text through TypeText. An empty label leaves everything unchanged, but the key is still
    // consumed.
    case ElementKeyCode::kCancel:
      if (!level.label.IsEmpty()) {
        level.selected = -1;
        ForgetRememberedText();
        newWord_ = 1;
        return TypeText(ToInt(ElementKeyCode::kCancel), 0);
      }
      return true;
    case ElementKeyCode::kRunCommand:
      // The argument carries the command id; kNoCommand means there is nothing to run.
      if (argument != kNoCommand && application_ != nullptr) {
        application_->ExecuteCommand(static_cast<int32_t>(argument), 0);
      }
      return true;
    // The field keys page by whole pages when the selection runs past an end, and the item keys
    // page by single lines.
    case ElementKeyCode::kNextField:
    case ElementKeyCode::kNextItem:
      MoveSelection(true, ToInt(code == ToInt(ElementKeyCode::kNextField) ? ElementKeyCode::kNext
                                                                           : ElementKeyCode::kLineDown));
      return true;
    case ElementKeyCode::kPreviousField:
    case ElementKeyCode::kPreviousItem:
      MoveSelection(false, ToInt(code == ToInt(ElementKeyCode::kPreviousField) ? ElementKeyCode::kPrevious
                                                                               : ElementKeyCode::kLineUp));
      return true;
    case ElementKeyCode::kBackspace:
    case ElementKeyCode::kSearchAgain:
      return TypeText(code, character);
    default:
      // Any other code, typed characters included, goes to TypeText, whose result tells the caller
      // whether the key was consumed.
      return TypeText(code, character);
  }
}

// A typed character (or a deletion, an emptying, a search again).
bool IndexWidgetImpl::TypeText(int32_t code, uint32_t character) {
  const bool emptying = code == ToInt(ElementKeyCode::kCancel);
  const bool deleting = code == ToInt(ElementKeyCode::kBackspace);
  const bool searchAgain = code == ToInt(ElementKeyCode::kSearchAgain);
  // Returning false lets the key pass on to the caller's default handling.
  if (!TypingAllowed() && (flags_ & kRefuseUnhandled) != 0) return false;
  Level& level = levels_[level_];
  SharedWideString text = level.label;
  // Search-again skips all editing, and below it also skips the unchanged-text check, so the
  // current label is always looked up again.
  if (TypingAllowed() && !searchAgain) {
    const uint32_t now = GetTickCount();
    // A pause of kNewWordMilliseconds or more since the last key starts a new word, which replaces
    // the text instead of extending it.
    if (newWord_ == 0 && now - lastKeyTime_ >= kNewWordMilliseconds) newWord_ = 1;
    if (edit_ != nullptr) {
      // The field holds the text, the new character already in it; a
      // character that reached the window instead goes into the field.
      if (!edit_->GetText(&text)) return true;
      const bool intoField = !emptying && !deleting && character != 0;
      if (intoField) {
        // Control characters, DEL and characters above 0xFFFF are refused, so the key is not
        // consumed.
        if (character < 32 || character > 0xFFFF || character == 0x7F) return false;
        if (newWord_ != 0) text.Clear();
        const WCHAR c = static_cast<WCHAR>(character);
        if (!text.MakeWritable() || !text.AppendChars(&c, 1)) return true;
        WriteEditText(text);
      } else if (emptying) {
        text.Clear();
      } else if (deleting) {
        // Backspace removes one UTF-16 unit from the end of the field's text.
        if (!text.IsEmpty()) text.length -= 1;
      } else if (newWord_ != 0 && text.length > level.label.length && StartsWith(text, level.label)) {
        // After a pause the typed characters start a new word.
        SharedWideString typed;
        // Keeps only what was typed after the old label. For example, label "cat" and field "catd"
        // after a pause give "d".
        typed.AssignFrom(text, level.label.length);
        text = typed;
      }
      // The field was already written for a typed character; here it is written only when
      // emptying, deleting or a new word changed the text.
      if (!intoField && (emptying || deleting || newWord_ != 0)) WriteEditText(text);
    } else if (emptying) {
      text.Clear();
    } else if (deleting) {
      // After a pause, a deletion empties the whole text instead of removing one character.
      if (newWord_ != 0) text.Clear();
      if (!text.IsEmpty()) text.length -= 1;
    } else {
      // Only printable characters extend the text.
      if (character < 32 || character > 0xFFFF || character == 0x7F) return false;
      if (newWord_ != 0) text.Clear();
      const WCHAR c = static_cast<WCHAR>(character);
      if (!text.MakeWritable() || !text.AppendChars(&c, 1)) return true;
    }
    lastKeyTime_ = now;
    // Following keys within the time limit extend this word.
    newWord_ = 0;
  } else if (!searchAgain) {
    // Reached only with kRefuseUnhandled clear, because that case returned above, so the key is
    // consumed without a search.
    return (flags_ & kRefuseUnhandled) == 0;
  }
  // Text equal to the label under the phonetic-skipping comparison in the current input mode, and
  // of the same length, changes nothing, so no search or redraw is done.
  if (!searchAgain && CompareSkippingPhoneticLetters(text, level.label, flags_ & kInputModeMask) &&
      text.length == level.label.length) {
    return true;
  }
  level.label = text;
  SearchLabel();
  return true;
}

// Looks the level's label up and shows the list from the entry found.
void IndexWidgetImpl::SearchLabel() {
  Level& level = levels_[level_];
  SharedWideString key = level.label;
  uint32_t before = key.length;
  // With wildcards enabled, the key is cut to the length FindWildcard reports, so only the part
  // before the wildcard is looked up.
  const bool wildcard = (flags_ & kWildcards) != 0 && FindWildcard(key, &before);
  if (wildcard) key.length = before;
  // NormalizeJamo rewrites the key in place, so it must be writable first; if that fails, the list
  // stays as it was.
  if (!key.MakeWritable()) return;
  const bool converted = NormalizeJamo(&key);
  bool found = false;
  IndexTable* table = CurrentTable();
  // On the last level of a result, the result's own key search is used; otherwise the table is
  // searched starting from the level's current entry.
  if (result_ != nullptr && level_ == levelCount_ - 1) {
    QueryPosition position;
    result_->InitPosition(&position);
    found = result_->FindKey(key, true, &position);
    if (found) level.current = position.entry;
  } else if (table != nullptr) {
    IndexEntryRef ref = level.current;
    found = table->LookupKey(key.Chars(), key.length, &ref, (flags_ & kExactLabel) != 0);
    // A lookup that ends on a sentinel without a match keeps the previous current entry.
    if (!ref.IsSentinel() || found) level.current = ref;
    // In a key's list, the match moves to the first listed number not below it (at most 256 are
    // read). For example, list {4, 9, 15} with match 10 gives 15. If no number qualifies, found
    // becomes false but current stays at the lookup result.
    if (result_ == nullptr && level_ == 2 && keyReaderBound_ != 0 && found) {
      // Within a key's list: the first listed number not below the match.
      uint32_t values[256];
      uint32_t count = 0;
      ReadKeyList(values, 256, &count);
      const int32_t target = table->GetEntryNumber(ref);
      found = false;
      for (uint32_t i = 0; i < count; ++i) {
        if (static_cast<int32_t>(values[i]) >= target) {
          level.current = table->MakeEntryRef(static_cast<int32_t>(values[i]));
          found = true;
          break;
        }
      }
    }
  }
  // A sentinel is replaced by the ref {1, 0}, the same ref SearchExactLabel starts from.
  if (level.current.IsSentinel()) level.current = {1, 0};
  // The first line is selected only for a plain match of a non-empty key; a wildcard search or a
  // jamo conversion leaves nothing selected.
  level.selected = found && !wildcard && !converted && !key.IsEmpty() ? 0 : -1;
  RedrawList();
}

void IndexWidgetImpl::MoveSelection(bool forward, int32_t pageCode) {
  Level& level = levels_[level_];
  const int32_t count = static_cast<int32_t>(lines_.count);
  if (count == 0) return;
  DrawingSurface* surface = Target();
  // With no selection, moving forward starts at the first line and moving back at the last.
  int32_t next = level.selected < 0 ? (forward ? 0 : count - 1) : level.selected + (forward ? 1 : -1);
  // Skip heading lines.
  while (next >= 0 && next < count && LineAt(static_cast<uint32_t>(next)).selectable == 0) next += forward ? 1 : -1;
  if (next >= 0 && next < count) {
    // The old and new lines are inverted in one drawing pass; if drawing cannot begin, only the
    // index changes.
    if (surface != nullptr && surface->BeginDraw(false)) {
      if (level.selected >= 0) InvertLine(surface, level.selected);
      level.selected = next;
      InvertLine(surface, next);
      surface->EndDraw();
    } else {
      level.selected = next;
    }
    return;
  }
  // Past an end: page or scroll, then select at the matching end.
  ExecuteCommand(PageCommandOfKey(pageCode), 0);
  const int32_t after = static_cast<int32_t>(lines_.count);
  if (after == 0) return;
  const bool firstLine = pageCode == ToInt(ElementKeyCode::kNext) || pageCode == ToInt(ElementKeyCode::kLineUp);
  level.selected = firstLine ? 0 : after - 1;
  RedrawList();
}

// Forward by a page (lines < 0: after the last visible line) or by lines.
void IndexWidgetImpl::ScrollForward(int32_t lines, bool keepSelection) {
  // Nothing scrolls with no table, with shortPage_ set, or when no lines are drawn.
  if (CurrentTable() == nullptr || shortPage_ != 0 || lines_.count == 0) return;
  Level& level = levels_[level_];
  const int32_t count = static_cast<int32_t>(lines_.count);
  // A three-line step is refused when two lines or fewer are drawn.
  if (lines > 0 && lines == 3 && count <= 2) return;
  const int32_t step = lines < 0 ? count : lines;
  IndexEntryRef from = LineAt(static_cast<uint32_t>(step - 1 < count ? step - 1 : count - 1)).entry;
  if (result_ == nullptr && level_ == 2 && keyReaderBound_ != 0) {
    // In a key's list, line steps start at the drawn line at index step, clamped to the last line;
    // a page instead starts at the first listed number after the last line's entry.
    const int32_t next = step < count ? step : count - 1;
    level.current = LineAt(static_cast<uint32_t>(next)).entry;
    if (lines < 0) {
      // The next entry listed after the last line.
      uint32_t values[256];
      uint32_t n = 0;
      ReadKeyList(values, 256, &n);
      const int32_t last = CurrentTable()->GetEntryNumber(from);
      bool moved = false;
      for (uint32_t i = 0; i < n; ++i) {
        if (static_cast<int32_t>(values[i]) > last) {
          level.current = CurrentTable()->MakeEntryRef(static_cast<int32_t>(values[i]));
          moved = true;
          break;
        }
      }
      // Paging past the end of the key's list stops without a redraw.
      if (!moved) return;
    }
  } else {
    if (!StepEntry(&from, true)) return;
    level.current = from;
  }
  if (!keepSelection) {
    level.selected = -1;
  } else if (level.selected >= 0) {
    // The selection follows its entry up the screen, clamped at the top: selected 5, moved 3
    // lines, becomes 2.
    level.selected -= lines;
    if (level.selected < 0) level.selected = 0;
  }
  RedrawList();
}

// Back by a page (visible rows) or by entries.
void IndexWidgetImpl::ScrollBack(int32_t entries, bool page) {
  IndexTable* table = CurrentTable();
  if (table == nullptr) return;
  Level& level = levels_[level_];
  // The number of rows that fit the list, or 1 with no row height: a 300-high list with 20-high
  // rows gives 15.
  const int32_t rows = rowHeight_ > 0 ? listRect_.height / rowHeight_ : 1;
  const int32_t steps = page ? (rows > 0 ? rows : 1) : entries;
  if (result_ == nullptr && level_ == 2 && keyReaderBound_ != 0) {
    uint32_t values[256];
    uint32_t n = 0;
    ReadKeyList(values, 256, &n);
    const int32_t current = table->GetEntryNumber(level.current);
    int32_t at = 0;
    while (at < static_cast<int32_t>(n) && static_cast<int32_t>(values[at]) < current) ++at;
    at -= steps;
    if (at < 0) at = 0;
    if (n > 0) level.current = table->MakeEntryRef(static_cast<int32_t>(values[at]));
  } else {
    IndexEntryRef entry = level.current;
    // Stops early at the table's start, so fewer steps may be taken than asked.
    for (int32_t i = 0; i < steps; ++i) {
      IndexEntryRef previous = entry;
      if (!StepEntry(&previous, false)) break;
      entry = previous;
    }
    level.current = entry;
  }
  if (page) {
    level.selected = -1;
  } else if (level.selected >= 0) {
    // The selection follows its entry down the screen, clamped to the last row: 14 plus 3 with 15
    // rows stays 14.
    level.selected += entries;
    if (level.selected >= rows) level.selected = rows - 1;
  }
  RedrawList();
}

void IndexWidgetImpl::GoBack() {
  // A result pops one level; at level 0 it falls through to the view's own back.
  if (result_ != nullptr) {
    if (level_ > 0) {
      --level_;
      messageMode_ = 0;
      LayOut();
      RedrawList();
      return;
    }
  } else if (level_ == 2 && entryGiven_ == 0) {
    level_ = 1;
    keyReaderBound_ = 0;
    messageMode_ = 0;
    LayOut();
    RedrawList();
    return;
  }
  if (view_ != nullptr) view_->GoBack(false);
}

// ---- Pointer.

int32_t IndexWidgetImpl::LineAtPoint(Point point) const {
  // A line is hit by its own vertical span and the list's full width. The first match wins, and -1
  // means no line.
  for (uint32_t i = 0; i < lines_.count; ++i) {
    const Rect& rect = LineAt(i).rect;
    if (point.y >= rect.y && point.y < rect.y + rect.height && point.x >= listRect_.x &&
        point.x < listRect_.x + listRect_.width) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

bool IndexWidgetImpl::OnTipIcon(int32_t line, Point point) const {
  if (line < 0) return false;
  const Line& record = LineAt(static_cast<uint32_t>(line));
  // The tip icon is the rightmost tipIconWidth_ strip of a line that has a tip.
  return record.noTip == 0 && point.x >= record.rect.x + record.rect.width - tipIconWidth_;
}

bool IndexWidgetImpl::OnPointerDown(Point point) {
  // The focus is taken first, even in message mode, where the release does the dismissing.
  TakeFocus();
  if (messageMode_ != 0) return true;
  DrawingSurface* surface = Target();
  const bool drawing = surface != nullptr && surface->BeginDraw(false);
  Level& level = levels_[level_];
  // Removes the previous highlight: the pressed tip line if there is one, otherwise the selected
  // line.
  if (drawing && pressedLine_ >= 0) InvertLine(surface, pressedLine_);
  if (drawing && pressedLine_ < 0 && level.selected >= 0) InvertLine(surface, level.selected);
  pressedLine_ = -1;
  pressedTip_ = 0;
  // A press above the list only removes the highlight; the selection index is kept.
  if (point.y >= listRect_.y) {
    const int32_t line = LineAtPoint(point);
    // A press on a tip icon highlights the line without selecting it, and a move or release
    // elsewhere cancels it.
    if (line >= 0 && OnTipIcon(line, point)) {
      pressedTip_ = 1;
      pressedLine_ = line;
      level.selected = -1;
      if (drawing) InvertLine(surface, line);
    } else if (line >= 0 && LineAt(static_cast<uint32_t>(line)).selectable != 0) {
      level.selected = line;
      if (drawing) InvertLine(surface, line);
    } else {
      level.selected = -1;
      // The drawing is ended before HandleKey, which may page and redraw; the half of the widget
      // pressed chooses which of the two codes is sent.
      if (drawing) surface->EndDraw();
      HandleKey(point.x < bounds_.x + bounds_.width / 2 ? 12 : 11, 0, 0);
      return true;
    }
  }
  if (drawing) surface->EndDraw();
  return true;
}

bool IndexWidgetImpl::OnPointerMove(bool /*buttonDown*/, Point point) {
  // Only tip presses set pressedLine_, so moves matter only for them.
  if (pressedLine_ < 0) return false;
  const int32_t line = LineAtPoint(point);
  // Staying on the same line's tip icon keeps the press; leaving it removes the highlight and
  // cancels the tip.
  if (line == pressedLine_ && OnTipIcon(line, point)) return true;
  DrawingSurface* surface = Target();
  if (surface != nullptr && surface->BeginDraw(false)) {
    InvertLine(surface, pressedLine_);
    surface->EndDraw();
  }
  pressedLine_ = -1;
  pressedTip_ = 0;
  return true;
}

bool IndexWidgetImpl::OnPointerUp(Point point) {
  // As with keys, a release while a message is shown dismisses it and goes back.
  if (messageMode_ != 0) {
    messageMode_ = 0;
    ExecuteCommand(ToInt(CommandId::kBack), 0);
    return true;
  }
  Level& level = levels_[level_];
  const int32_t line = LineAtPoint(point);
  // The pressed state is cleared before OpenTip, and the tip is anchored at the release point.
  if (pressedLine_ >= 0 && line == pressedLine_ && pressedTip_ != 0) {
    DrawingSurface* surface = Target();
    if (surface != nullptr && surface->BeginDraw(false)) {
      InvertLine(surface, pressedLine_);
      surface->EndDraw();
    }
    const int32_t pressed = pressedLine_;
    pressedLine_ = -1;
    pressedTip_ = 0;
    OpenTip(pressed, point);
    return true;
  }
  // The press selected the line, so pressing and releasing on the same selectable line follows its
  // entry.
  if (line >= 0 && line == level.selected) {
    const Line record = LineAt(static_cast<uint32_t>(line));
    FollowEntry(record.entry, record.selectable != 0);
    return true;
  }
  pressedLine_ = -1;
  pressedTip_ = 0;
  return true;
}

void IndexWidgetImpl::OpenTip(int32_t line, Point point) {
  // Without a valid line, a view and a surface, no tip is shown.
  if (line < 0 || static_cast<uint32_t>(line) >= lines_.count || view_ == nullptr || surface_ == nullptr) return;
  IndexTable* table = CurrentTable();
  if (table == nullptr) return;
  SharedWideString text;
  EntryFormatter formatter;
  IndexTablePtr naming;
  naming.Adopt(table->OpenNamingTable());
  formatter.Bind(table, naming.Get());
  const IndexEntryRef entry = LineAt(static_cast<uint32_t>(line)).entry;
  // Falls back to the entry's bare label when the formatter fails.
  if (!formatter.FormatEntry(&text, entry, nullptr, 0)) table->GetLabel(entry, &text);
  TipPopup* popup = new (std::nothrow) TipPopup(surface_, view_);
  // If the allocation fails, no tip is shown.
  if (popup == nullptr) return;
  popup->Box().AppendRun(text, 0, nullptr);
  popup->SetAnchor(point, false);
  popup->Show(true);
}

// ---- The remembered search text.

void IndexWidgetImpl::ForgetRememberedText() {
  // Only the stored query text is cleared; its flags and code page are left alone.
  ViewPreferences* preferences = view_ != nullptr ? view_->GetPreferences() : nullptr;
  if (preferences == nullptr || preferences->LastQueryText() == nullptr) return;
  preferences->LastQueryText()->Clear();
}

void IndexWidgetImpl::RememberText() {
  ViewPreferences* preferences = view_ != nullptr ? view_->GetPreferences() : nullptr;
  if (preferences == nullptr || preferences->LastQueryText() == nullptr || preferences->LastQueryFlags() == nullptr ||
      preferences->LastQueryCodePage() == nullptr) {
    return;
  }
  // The table is the result's last level; without a result it is the key table at level 1 when
  // there is one, or level 0 otherwise.
  IndexTable* table = LevelTable(result_ != nullptr ? levelCount_ - 1 : (keyTable_ ? 1 : 0));
  // The label comes from level 2 when an entry was given, from the key level when there is a key
  // table and no result, and from the current level otherwise; the code page keeps its low ten
  // bits.
  const Level& level = levels_[entryGiven_ != 0 ? 2 : (result_ == nullptr && keyTable_ ? 1 : level_)];
  *preferences->LastQueryText() = level.label;
  *preferences->LastQueryFlags() = flags_ & kInputModeMask;
  *preferences->LastQueryCodePage() = table != nullptr ? (table->GetCodePage() & 0x3FF) : 0;
}
