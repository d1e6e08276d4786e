// ReadingTextControl: commands, the keyboard selection mode and which
// commands the shown location allows.
#include "layout/reading/reading_text_control.h"

#include "layout/drawing/command_identifiers.h"
#include "layout/objects/inline_object.h"

namespace {

// The value a kRunCommand event carries when it names no command; such events are consumed without
// running anything.
constexpr int32_t kNoCommand = ToInt(CommandId::kNone);

// Commands a location of kind 1, 3 or 4 (not an ordinary document) has no
// use for, beside the one each kind adds.
bool DisabledForLocation(int32_t kind, int32_t command) {
  // Ordinary documents (kind 0) and every kind other than 1, 3 and 4 keep all commands. Those
  // three kinds lose the shared list below.
  if (kind != 1 && kind != 3 && kind != 4) return false;
  switch (command) {
    case ToInt(CommandId::kBeam):
    case ToInt(CommandId::kToggleBookmark):
    case ToInt(CommandId::kTableOfContents):
    case ToInt(CommandId::kDeleteHighlight):
    case ToInt(CommandId::kHighlight):
    case ToInt(CommandId::kAddNote):
    case ToInt(CommandId::kModify):
    case ToInt(CommandId::kEditNote):
    case ToInt(CommandId::kEditModify):
    case ToInt(CommandId::kAddDrawing):
    case ToInt(CommandId::kAddLink):
    case ToInt(CommandId::kSetLinkTarget):
      return true;
    default:
      break;
  }
  // Beyond the shared list, kind 1 also loses kLibrary, kind 3 loses kAnnotations and kind 4 loses
  // kAbout.
  return (kind == 1 && command == ToInt(CommandId::kLibrary)) ||
         (kind == 3 && command == ToInt(CommandId::kAnnotations)) || (kind == 4 && command == ToInt(CommandId::kAbout));
}

}  // namespace

// Handles keys while a selection mode is on. True consumes the key, even when there is no
// selection to move. False hands the key on to the normal switch in HandleCommand.
bool ReadingTextControl::HandleSelectionCommand(int32_t code) {
  PageSelection* selection = layout_ != nullptr ? layout_->Selection() : view_->Selection();
  if (code >= ToInt(ElementKeyCode::kUp) && code <= ToInt(ElementKeyCode::kRight)) {
    if (selection == nullptr) return true;
    // In caret mode both selection ends follow the caret, so it moves without selecting. In extend
    // mode only the end moves, growing the selection from the fixed anchor.
    selection->MoveCaret(code);
    if (mode_ != kKeyboardExtend) selection->SetSelectionEnd(true);
    selection->SetSelectionEnd(false);
    RebuildHighlight();
    return true;
  }
  if (code >= ToInt(ElementKeyCode::kShiftUp) && code <= ToInt(ElementKeyCode::kShiftRight)) {
    if (selection == nullptr) return true;
    // Shifted arrows become the plain codes by subtracting the shift. They always extend, whatever
    // the mode.
    selection->MoveCaret(code - static_cast<int32_t>(kElementKeyCodeShift));
    selection->SetSelectionEnd(false);
    RebuildHighlight();
    return true;
  }
  // In caret mode, Activate fixes the anchor and flashes the selection. In any other mode it runs
  // the default selection action at the highlight's anchor point. The layout path is taken
  // whenever a layout exists.
  if (code == ToInt(ElementKeyCode::kActivate) && layout_ != nullptr) {
    if (mode_ == kKeyboardCaret) {
      mode_ = kKeyboardExtend;
      layout_->FlashSelection();
    } else {
      Point anchor;
      if (layout_->GetHighlightAnchorPoint(&anchor)) view_->SelectionMade(anchor);
    }
    return true;
  }
  if (code == ToInt(ElementKeyCode::kActivate)) {
    SelectionHighlight* highlight = view_->Highlight();
    if (mode_ == kKeyboardCaret) {
      mode_ = kKeyboardExtend;
      if (highlight != nullptr) highlight->Flash(view_->Surface());
    } else {
      Point anchor;
      if (highlight != nullptr && highlight->GetAnchorPoint(&anchor)) view_->SelectionMade(anchor);
    }
    return true;
  }
  // Cancel ends the mode; every other code returns false.
  if (code == ToInt(ElementKeyCode::kCancel)) {
    CancelSelection();
    return true;
  }
  return false;
}

bool ReadingTextControl::StepLines(int32_t code) {
  // The selection belongs to the page it was made on: the page stepped
  // from would show it again when stepped back to, while the keys would
  // already act on the new page. A keyboard selection mode goes on there.
  ClearPageSelection();
  // Several columns page by whole pages: the line steps become page steps;
  // the page steps themselves stay as they are.
  if (!SingleColumn() && code >= ToInt(ElementKeyCode::kLineDown)) {
    // With two columns, kLineUp and kWheelAwayFromUser become kPrevious, while kLineDown and
    // kWheelTowardUser become kNext.
    const bool forward = code == ToInt(ElementKeyCode::kLineDown) || code == ToInt(ElementKeyCode::kWheelTowardUser);
    code = ToInt(forward ? ElementKeyCode::kNext : ElementKeyCode::kPrevious);
  }
  switch (code) {
    case ToInt(ElementKeyCode::kNext):
      view_->StepPage(kStepPage, kNoLinkIndex);
      break;
    case ToInt(ElementKeyCode::kPrevious):
      view_->StepPage(kStepPageBack, kNoLinkIndex);
      break;
    case ToInt(ElementKeyCode::kLineDown):
      // A page that ends at a break mark steps a whole page, passing 1 instead of kNoLinkIndex,
      // rather than a line.
      if (view_->PageEndsWithBreakMark()) {
        view_->StepPage(kStepPage, 1);
      } else {
        view_->StepPage(kStepLine, kNoLinkIndex);
      }
      break;
    case ToInt(ElementKeyCode::kLineUp):
      view_->StepPage(kStepLineBack, kNoLinkIndex);
      break;
    case ToInt(ElementKeyCode::kWheelTowardUser):
      view_->StepPage(kStepLine3, kNoLinkIndex);
      break;
    // From HandleCommand, only kWheelAwayFromUser reaches here.
    default:
      view_->StepPage(kStepLineBack3, kNoLinkIndex);
      break;
  }
  return true;
}

// With a selection mode on, the selection keys are tried first; only codes HandleSelectionCommand
// declines reach the switch. False means the key was not used.
bool ReadingTextControl::HandleCommand(const CommandEvent& event) {
  const int32_t code = event.command;
  if (mode_ != kNone && HandleSelectionCommand(code)) return true;
  switch (code) {
    case ToInt(ElementKeyCode::kNext):
    case ToInt(ElementKeyCode::kPrevious):
    case ToInt(ElementKeyCode::kLineDown):
    case ToInt(ElementKeyCode::kLineUp):
    case ToInt(ElementKeyCode::kWheelTowardUser):
    case ToInt(ElementKeyCode::kWheelAwayFromUser):
      return StepLines(code);
    case ToInt(ElementKeyCode::kHome):
    case ToInt(ElementKeyCode::kEnd):
      view_->SetCurrentLink(-1);
      view_->MoveToTarget(code == ToInt(ElementKeyCode::kHome));
      return true;
    case ToInt(ElementKeyCode::kActivate): {
      const int32_t count = view_->LinkAreaCount();
      // False when the page has no link areas or the current index lies at or past their count.
      if (count == 0 || view_->GetCurrentLinkIndex() >= count) return false;
      view_->ActivateCurrentLink();
      return true;
    }
    case ToInt(ElementKeyCode::kCancel):
      view_->SetCurrentLink(-1);
      CancelSelection();
      return true;
    case ToInt(ElementKeyCode::kTypedCharacter): {
      const WCHAR character = static_cast<WCHAR>(event.wParam);
      const int32_t count = view_->LinkAreaCount();
      // Digits 1 to 9 pick a link by position, clamped to the last one: '5' on a page with 3 links
      // sets link 2.
      if (character < u'1' || character > u'9' || count == 0) return false;
      int32_t n = character - u'1';
      if (n >= count) n = count - 1;
      view_->SetCurrentLink(n);
      return true;
    }
    case ToInt(ElementKeyCode::kRunCommand):
      if (static_cast<int32_t>(event.lParam) != kNoCommand) view_->ExecuteControllerCommand(static_cast<int32_t>(event.lParam));
      return true;
    case ToInt(ElementKeyCode::kControlUp):
    case ToInt(ElementKeyCode::kControlDown):
    case ToInt(ElementKeyCode::kControlLeft):
    case ToInt(ElementKeyCode::kControlRight): {
      WideTables* tables = Tables();
      if (tables == nullptr) return true;
      // Each Control-arrow scrolls the tables 40 pixels from a reset scroll. The page is repainted
      // only when the scroll reports a change.
      const Point delta = code == ToInt(ElementKeyCode::kControlUp)     ? Point{0, -kTableCommandStep}
                          : code == ToInt(ElementKeyCode::kControlDown) ? Point{0, kTableCommandStep}
                          : code == ToInt(ElementKeyCode::kControlLeft) ? Point{-kTableCommandStep, 0}
                                        : Point{kTableCommandStep, 0};
      tables->ResetTableScroll();
      if (tables->ScrollTables(delta, false, nullptr, WideTables::kSelectedOrAll, nullptr)) {
        // The page's areas and highlight were placed before the scroll.
        if (layout_ != nullptr) layout_->ClearHighlight();
        view_->Repaint();
      }
      return true;
    }
    case ToInt(ElementKeyCode::kNextField):
    case ToInt(ElementKeyCode::kPreviousField):
    case ToInt(ElementKeyCode::kNextItem):
    case ToInt(ElementKeyCode::kPreviousItem): {
      const bool forward = code == ToInt(ElementKeyCode::kNextField) || code == ToInt(ElementKeyCode::kNextItem);
      const bool field = code == ToInt(ElementKeyCode::kNextField) || code == ToInt(ElementKeyCode::kPreviousField);
      // Tab and Shift+Tab try the page's form controls first; the item keys go straight to the
      // links.
      if (field && StepBetweenControls(forward)) return true;
      const int32_t current = view_->GetCurrentLinkIndex();
      // Links step by one within the page. With 3 links, stepping forward from link 2 gives 3,
      // which is out of range, so the view's HandleMoveCommand takes the key. When there is no
      // current link, the view is told so.
      const int32_t next = current < 0 ? -1 : forward ? current + 1 : current - 1;
      if (current >= 0 && next >= 0 && next < view_->LinkAreaCount()) {
        view_->SetCurrentLink(next);
        return true;
      }
      return view_->HandleMoveCommand(code, current < 0);
    }
    default:
      return false;
  }
}

const ShapeArea* ReadingTextControl::AreaAt(int32_t index) {
  return layout_ != nullptr ? layout_->LinkArea(index) : view_->LinkAreaAt(index);
}

bool ReadingTextControl::StepBetweenControls(bool forward) {
  // The control that has the focus, not the current link, says where the
  // walk stands: laying the page out again (the input panel opening after
  // a tap on a field) starts its link areas afresh. The focus may lie with
  // a part of the control (a select's field): its area is the nearest
  // enclosing element's that has one.
  int32_t at = -1;
  // Walks up from the focused element towards this control and stops at the first inline object
  // that has a link area.
  for (UIElement* node = FindFocusedElement(); node != nullptr && node != this && at < 0; node = node->GetParent()) {
    InlineObject* object = node->AsInlineObject();
    if (object == nullptr) continue;
    at = layout_ != nullptr ? layout_->FindLinkAreaOfElement(object) : view_->FindLinkAreaOfElement(object);
  }
  const int32_t count = view_->LinkAreaCount();
  if (at < 0 || at >= count) return false;
  for (int32_t step = 1; step < count; ++step) {
    // Wraps around the areas in either direction. With 5 areas, standing at 1 and going back 2: (1
    // - 2) % 5 is -1, plus 5 is 4, so area 4. The loop visits every other area once and never the
    // starting one.
    const int32_t index = ((forward ? at + step : at - step) % count + count) % count;
    const ShapeArea* area = AreaAt(index);
    InlineObject* control = area != nullptr ? area->control.Get() : nullptr;
    if (control == nullptr || !control->TakesLinkFocus()) continue;
    // The control takes the focus from the one that had it (the page's
    // current link follows, OnChildFocusChanged); dropping the old focus
    // first would give it to the text for a moment, which lays the page out
    // again under this walk.
    RefPtr<InlineObject> held(control);
    // The held reference stays on the control while SetLinkFocus runs.
    control->SetLinkFocus(true);
    return true;
  }
  // The page's only control keeps the focus.
  return true;
}

// A second start command ends whichever mode is on. Starting clears the current link and picks
// caret mode for kStartSelection and stylus mode for kStartSelectionLookup. It then collapses both
// selection ends onto the caret that MoveCaret(4) places.
void ReadingTextControl::ToggleKeyboardSelection(int32_t command) {
  if (mode_ != kNone) {
    CancelSelection();
    return;
  }
  view_->SetCurrentLink(-1);
  mode_ = command == ToInt(CommandId::kStartSelection) ? kKeyboardCaret : kStylus;
  if (layout_ != nullptr) {
    layout_->ClearSelectionHighlight();
    layout_->MoveCaret(4);
    layout_->SetSelectionEnd(true, false);
    layout_->SetSelectionEnd(false, true);
    return;
  }
  PageSelection* selection = view_->Selection();
  if (view_->Highlight() != nullptr) view_->Highlight()->Clear(view_->Surface());
  if (selection == nullptr) return;
  selection->MoveCaret(4);
  selection->SetSelectionEnd(true);
  selection->SetSelectionEnd(false);
  RebuildHighlight();
}

// Step commands drop the shown page's selection before stepping, as StepLines does; the mode
// itself stays.
void ReadingTextControl::ExecuteCommand(int32_t command, intptr_t arg) {
  switch (command) {
    case ToInt(CommandId::kLineDown):
    case ToInt(CommandId::kLineUp):
    case ToInt(CommandId::kNext):
    case ToInt(CommandId::kPrev):
      ClearPageSelection();  // as StepLines
      break;
    default:
      break;
  }
  switch (command) {
    case ToInt(CommandId::kLineDown):
      view_->StepPage(kStepLine, kNoLinkIndex);
      break;
    case ToInt(CommandId::kLineUp):
      view_->StepPage(kStepLineBack, kNoLinkIndex);
      break;
    // kBack passes its argument on to the view's action command.
    case ToInt(CommandId::kBack):
      view_->ExecuteActionCommand(arg);
      break;
    case ToInt(CommandId::kStartSelection):
    case ToInt(CommandId::kStartSelectionLookup):
      ToggleKeyboardSelection(command);
      break;
    case ToInt(CommandId::kReadAloud):
    case ToInt(CommandId::kReadAloudFromStart):
      view_->ReadAloud(command == ToInt(CommandId::kReadAloudFromStart));
      break;
    case ToInt(CommandId::kNext):
      view_->StepPage(kStepPage, kNoLinkIndex);
      break;
    case ToInt(CommandId::kPrev):
      view_->StepPage(kStepPageBack, kNoLinkIndex);
      break;
    default:
      break;
  }
}

bool ReadingTextControl::IsCommandEnabled(int32_t command) {
  // Commands 26 to 39 are disabled before anything else is checked, with or without a layout.
  // Without a layout, every other command is enabled.
  if (command >= 26 && command <= 39) return false;
  if (!view_->HasLayout()) return true;
  if (DisabledForLocation(view_->LocationKind(), command)) return false;
  switch (command) {
    case ToInt(CommandId::kNext):
      return view_->CanStep(kStepPage);
    case ToInt(CommandId::kPrev):
      return view_->CanStep(kStepPageBack);
    case ToInt(CommandId::kNextLine):
      return view_->CanStep(kStepLine);
    case ToInt(CommandId::kPrevLine):
      return view_->CanStep(kStepLineBack);
    case ToInt(CommandId::kStartAutoScroll):
    case ToInt(CommandId::kToggleAutoScroll):
      // Auto-scrolling is offered only when a single column is preferred.
      return SingleColumn();
    default:
      return true;
  }
}
