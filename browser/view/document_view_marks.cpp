// Marks made from the view: adding bookmarks, notes, highlights and
// drawings to the book's side file, finding them over a text range and
// deleting them. A mark is written whole or not at all: when any of its
// linked records cannot be written, the mark is deleted again.
#include <new>

#include "browser/host/page_services.h"
#include "browser/host/view_application.h"
#include "browser/pages/index_page_elements.h"
#include "browser/view/document_view.h"
#include "layout/pages/layout_context.h"
#include "storage/side_file/book_parameter_file.h"

namespace {

// Returned by AddBookmark when no record was made and by FirstBookmark/NextBookmark when a walk
// ends; DeleteMarkRecord also uses it to mean a link has no target.
constexpr uint32_t kNoMark = 0xFFFFFFFFu;
// Notes, highlights and links: one of these replaces the others over a range.
constexpr uint32_t kReplacingFamily = 0x36;
constexpr uint32_t kKindBookmark = 1;
constexpr uint32_t kKindAudioBookmark = 65;
constexpr uint32_t kKindLink = 32;
constexpr uint32_t kKindLinkTarget = 0x4000;

// Writes one optional text record through the given member setter. A null or empty text counts as
// written, so an absent title, note or text never makes AddMarkRecord delete the mark again.
bool WriteText(BookParameterFile* file, uint32_t mark, const SharedWideString* text,
               RecordResult (BookParameterFile::*setter)(uint32_t, const WCHAR*, uint32_t)) {
  if (text == nullptr || text->length == 0) return true;
  return (file->*setter)(mark, text->Chars(), text->length) == RecordResult::kOk;
}

}  // namespace

// Creates the record, then writes its view state, target, title, note and text in that order. The
// chain of && stops at the first failed write, and the half-written mark is deleted. Callers
// therefore see either a complete mark or false, and *mark is only set on success.
bool DocumentView::AddMarkRecord(const ViewTextRange& range, const SharedWideString* note,
                                 const SharedWideString* text, uint32_t extra, uint32_t kind, int32_t target,
                                 const SharedWideString* title, uint32_t* mark) {
  if (!IsTextShown() || sideFile_ == nullptr) return false;
  HistoryEntry entry;
  // The captured element position, value, state and layout are stored with the mark so that
  // GoToBookmark can later restore the same view.
  if (!CaptureState(&entry, false)) return false;
  uint32_t start = range.start;
  uint32_t end = range.end;
  // An empty range becomes a point mark: for example {40, 40} is stored at CurrentPagePosition()
  // for both ends, not at 40.
  if (start == end) start = end = CurrentPagePosition();
  const uint32_t added = sideFile_->AddBookmark(start, end, static_cast<uint32_t>(entry.elementPosition),
                                                static_cast<uint32_t>(entry.value), extra, kind);
  // Nothing has been written yet, so a failure here needs no cleanup.
  if (added == kNoMark) return false;
  bool written = sideFile_->SetBookmarkViewState(added, entry.state) == RecordResult::kOk;
  // A negative target means the mark links nowhere, and no target record is written.
  if (written && target >= 0) {
    written = sideFile_->SetBookmarkTarget(added, static_cast<uint32_t>(target)) == RecordResult::kOk;
  }
  written = written && WriteText(sideFile_, added, title, &BookParameterFile::SetBookmarkTitle);
  written = written && WriteText(sideFile_, added, note, &BookParameterFile::SetBookmarkNote);
  written = written && WriteText(sideFile_, added, text, &BookParameterFile::SetBookmarkText);
  // Any failed write leaves a partial mark, which is removed before reporting failure.
  if (!written) {
    sideFile_->DeleteBookmark(added);
    return false;
  }
  if (mark != nullptr) *mark = added;
  // Only a complete mark gets its layout noted and is announced to listeners as added.
  NoteSavedPlaceLayout(sideFile_->BookPath(), added, entry.layout);
  OnMarkChanged(added, true);
  return true;
}

// *out is cleared first and is never set to anything else, so every caller gets an empty
// rectangle.
bool DocumentView::AddMark(Rect* out, const ViewTextRange& range, uint32_t kind, uint32_t extra,
                           const SharedWideString* text, const SharedWideString* note, int32_t target,
                           const SharedWideString* title) {
  if (out != nullptr) *out = Rect{0, 0, 0, 0};
  // Marks are added from the view only while the reading text itself has focus.
  if (!ReadingTextFocused()) return false;
  uint32_t mark = kNoMark;
  if (!AddMarkRecord(range, note, text, extra, kind, target, title, &mark)) return false;
  // A kind in the replacing family sweeps the whole family: kind 2 gives 2 & 0x36 = 2, so the mask
  // is 0x36. Any other kind sweeps only kinds sharing its bits: kind 1 gives 1 & 0x36 = 0, so the
  // mask is 1.
  const uint32_t mask = (kind & kReplacingFamily) != 0 ? kReplacingFamily : kind;
  // The new mark is passed as exceptMark so that it survives its own replacement sweep over the
  // same range.
  DeleteMarksOfKinds(sideFile_, mask, range, static_cast<int32_t>(mark));
  CancelSelection();
  // The layout keeps no rectangle per mark: the whole view is drawn again.
  RefreshMarks();
  return true;
}

// Adds a point mark at the current page without a replacement sweep, so bookmarks accumulate. The
// note is chosen in this order: the playing track on the audio page, then the given text, then the
// selection, then the lookup word.
bool DocumentView::AddBookmark(const SharedWideString& text) {
  if (focusedElement_ == nullptr) return false;
  SharedWideString note(text);
  PageElement* element = FocusedPageElement();
  if (IsAudioFragment(location_.fragment) && element != nullptr && element != &text_ &&
      element->GetKind() == kElementMediaPlayer) {
    // On the audio page the note names the track that plays.
    SharedWideString track;
    // The track name replaces even a non-empty given text, but only when the command succeeds and
    // returns a name.
    if (static_cast<MediaPlayerElement*>(element)->SendCommand(&track) && track.length != 0) note = track;
  }
  if (note.length == 0 && ReadingTextFocused()) {
    ViewTextRange range;
    uint32_t first = 0, second = 0;
    Rect rect;
    // With no selection, or an empty one, the word under lookup becomes the note.
    if (!GetSelection(&range, &note, &first, &second, &rect) || note.length == 0) GetLookupWord(&note);
  }
  const uint32_t kind = IsAudioFragment(location_.fragment) ? kKindAudioBookmark : kKindBookmark;
  // The empty range places the mark at the current page. It has no target (-1) and no title, and
  // the mark number is not needed.
  if (!AddMarkRecord(ViewTextRange{}, &note, nullptr, 0, kind, -1, nullptr, nullptr)) return false;
  RefreshMarks();
  return true;
}

// Returns the new mark number, or -1 when AddMarkRecord fails. The text is stored as the mark's
// text record and no note is written.
int32_t DocumentView::AddMarkWithText(const ViewTextRange& range, uint32_t kind, uint32_t extra,
                                      const SharedWideString& text) {
  uint32_t mark = kNoMark;
  if (!AddMarkRecord(range, nullptr, &text, extra, kind, -1, nullptr, &mark)) return -1;
  return static_cast<int32_t>(mark);
}

// Deletes every mark the walk finds for the range whose kind shares a bit with kindMask. An
// exceptMark of -1 spares none, because the walk ends at kNoMark before that value can be
// compared. sideFile may be another file than the view's own.
void DocumentView::DeleteMarksOfKinds(BookParameterFile* sideFile, uint32_t kindMask, const ViewTextRange& range,
                                      int32_t exceptMark) {
  if (sideFile == nullptr) return;
  MarkIterator marks;
  uint32_t mark = sideFile->FirstBookmark(range.start, range.end, &marks);
  while (mark != kNoMark) {
    // The walk moves on before the mark goes, so that it never reads a
    // deleted record.
    const uint32_t next = sideFile->NextBookmark(&marks);
    if (static_cast<int32_t>(mark) != exceptMark && (sideFile->GetBookmarkKind(mark) & kindMask) != 0 &&
        sideFile->DeleteBookmark(mark) == RecordResult::kOk) {
      // Only marks of the view's own file go through MarkDeleted, which also drops the sketch
      // editor's tab for that mark.
      if (sideFile == sideFile_) {
        MarkDeleted(mark);
      } else {
        OnMarkChanged(mark, false);
      }
    }
    mark = next;
  }
}

void DocumentView::MarkDeleted(uint32_t mark) {
  // A drawing's tab of that mark goes with it, whatever road deleted it.
  if (sketchEditor_ != nullptr) sketchEditor_->ForgetMark(mark);
  OnMarkChanged(mark, false);
}

// The view is repainted once, after the whole sweep.
void DocumentView::DeleteMarksInRange(uint32_t kindMask, const ViewTextRange& range, int32_t exceptMark) {
  if (sideFile_ == nullptr) return;
  DeleteMarksOfKinds(sideFile_, kindMask, range, exceptMark);
  RefreshMarks();
}

// The kind and target are read before deletion, because the record is gone afterwards.
void DocumentView::DeleteMarkRecord(uint32_t mark) {
  if (sideFile_ == nullptr) return;
  // A link's target record belongs to the link alone: it goes with it.
  const uint32_t target = sideFile_->GetBookmarkKind(mark) == kKindLink ? sideFile_->GetBookmarkTarget(mark) : kNoMark;
  // If deleting the mark fails, its target record, listeners and the view are left untouched.
  if (sideFile_->DeleteBookmark(mark) != RecordResult::kOk) return;
  // The target is removed only when its kind is exactly kKindLinkTarget, so a link pointing at an
  // ordinary mark leaves that mark in place.
  if (target != kNoMark && sideFile_->GetBookmarkKind(target) == kKindLinkTarget) sideFile_->DeleteBookmark(target);
  MarkDeleted(mark);
  RefreshMarks();
}

// Returns the first mark in the walk whose kind equals kind exactly, or -1. FindMarkOfKinds below
// instead accepts any shared bit.
int32_t DocumentView::FindMarkOfKind(const ViewTextRange& range, uint32_t kind) {
  if (sideFile_ == nullptr) return -1;
  MarkIterator marks;
  for (uint32_t mark = sideFile_->FirstBookmark(range.start, range.end, &marks); mark != kNoMark;
       mark = sideFile_->NextBookmark(&marks)) {
    if (sideFile_->GetBookmarkKind(mark) == kind) return static_cast<int32_t>(mark);
  }
  return -1;
}

int32_t DocumentView::FindMarkOfKinds(const ViewTextRange& range, uint32_t kindMask) {
  if (sideFile_ == nullptr) return -1;
  MarkIterator marks;
  for (uint32_t mark = sideFile_->FirstBookmark(range.start, range.end, &marks); mark != kNoMark;
       mark = sideFile_->NextBookmark(&marks)) {
    if ((sideFile_->GetBookmarkKind(mark) & kindMask) != 0) return static_cast<int32_t>(mark);
  }
  return -1;
}

// Returns false, without notifying anyone or repainting, when there is no side file or the note
// cannot be written.
bool DocumentView::SetMarkNote(uint32_t mark, const SharedWideString& note) {
  if (sideFile_ == nullptr || sideFile_->SetBookmarkNote(mark, note.Chars(), note.length) != RecordResult::kOk) {
    return false;
  }
  OnMarkChanged(mark, false);
  RefreshMarks();
  return true;
}

// ORs the kinds of all marks in the walk: marks of kinds 1 and 32 give 33. The result is 0 with no
// side file or no marks.
uint32_t DocumentView::CollectMarkKinds(const ViewTextRange& range) {
  if (sideFile_ == nullptr) return 0;
  uint32_t kinds = 0;
  MarkIterator marks;
  for (uint32_t mark = sideFile_->FirstBookmark(range.start, range.end, &marks); mark != kNoMark;
       mark = sideFile_->NextBookmark(&marks)) {
    kinds |= sideFile_->GetBookmarkKind(mark);
  }
  return kinds;
}

// Appends each matching mark's note followed by CR LF to *text without clearing it, so a mark with
// no note still adds a line end. The title and target come from the first matching mark that
// yields a title, and *target is overwritten while *title stays empty. The result is true when
// *text is non-empty, which counts any text it held before the call.
bool DocumentView::GetMarkText(uint32_t kind, const ViewTextRange& range, SharedWideString* text, int32_t* target,
                               SharedWideString* title) {
  if (text == nullptr) return false;
  if (sideFile_ == nullptr) return text->length != 0;
  static const WCHAR kLineEnd[2] = {u'\r', u'\n'};
  MarkIterator marks;
  for (uint32_t mark = sideFile_->FirstBookmark(range.start, range.end, &marks); mark != kNoMark;
       mark = sideFile_->NextBookmark(&marks)) {
    if (sideFile_->GetBookmarkKind(mark) != kind) continue;
    uint32_t count = 0;
    const WCHAR* note = sideFile_->GetBookmarkNote(mark, &count);
    if (note != nullptr) text->AppendChars(note, count);
    text->AppendChars(kLineEnd, 2);
    if (title != nullptr && title->length == 0) {
      if (target != nullptr) *target = static_cast<int32_t>(sideFile_->GetBookmarkTarget(mark));
      EncodedString stored;
      if (sideFile_->GetBookmarkTitle(mark, &stored) == RecordResult::kOk) title->AssignEncodedString(stored);
    }
  }
  return text->length != 0;
}

// Finds the mark the sketch editor ties to the selection word, loads its drawing, reapplies the
// progress bar setting and opens the mark. Returns false when the editor, side file or layout is
// missing, or when no mark matches.
bool DocumentView::EditDrawingAtSelection(int32_t selectionWord) {
  if (sketchEditor_ == nullptr || sideFile_ == nullptr || layout_ == nullptr) return false;
  CancelSelection();
  const int32_t mark = sketchEditor_->FindMarkForSelection(selectionWord);
  if (mark < 0) return false;
  sketchEditor_->LoadDrawing();
  if (controller_ != nullptr) controller_->ApplyProgressBarSetting();
  return OpenMark(static_cast<uint32_t>(mark), nullptr);
}

// Clears the layout's link areas and invalidates the whole view; most mark changes in this file
// end here.
void DocumentView::RefreshMarks() {
  if (layout_ != nullptr) layout_->ClearLinkAreas();
  Invalidate(true);
}
