// The back/forward history: stepping back and forward through the recorded
// entries, checkpoints, clearing, searching the list, and closing what is
// shown by going back to the page behind it; the layouts the places of
// bookmarks and reading states were saved under in this run.
#include <new>

#include "browser/host/view_application.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "layout/reading/page_element.h"
#include "storage/side_file/book_parameter_file.h"

namespace {

bool IsListPageCommand(const Url& url, int32_t kind) {
  return url.state == kUrlCommand && url.commandKind == kind;
}

// Two locations show the same page: both the library page, or both the
// annotations page, with equal fragments; else equal addresses and fragments.
bool SamePage(const Location& a, const Location& b) {
  for (int32_t kind : {static_cast<int32_t>(kCommandLibrary), static_cast<int32_t>(kCommandBookmarks)}) {
    if (IsListPageCommand(a.url, kind) && IsListPageCommand(b.url, kind))
      return a.fragment.CompareTo(b.fragment) == 0;
  }
  return Location::Compare(a, b) == 0;
}

}  // namespace

// The shown state is recorded at the end of the list before a step back,
// so that forward returns to it. A page's script (recording once) records
// it too, as its one entry: a script's back then forward comes back.
bool DocumentView::RecordCurrentBeforeStep() {
  if (historyIndex_ != static_cast<int32_t>(history_.Count())) return true;
  if (historyRecording_ != kRecordNormally && historyRecording_ != kRecordOnce) return true;
  bool added = false;
  if (!RecordHistory(&added)) return false;
  // The shown state is now the entry at the index.
  if (added) historyIndex_ -= 1;
  return true;
}

bool DocumentView::GoBack(bool fallBackToStart) {
  if (historyIndex_ > 0) {
    if (!RecordCurrentBeforeStep()) return false;
    historyIndex_ -= 1;
    return RestoreHistoryEntry(*history_.At(static_cast<uint32_t>(historyIndex_)), false);
  }
  if (source_.Get() == nullptr || !fallBackToStart) return false;
  PageElement* focused = FocusedPageElement();
  const int32_t kind = focused == nullptr ? 0 : (focused == &text_ ? kElementReadingText : focused->GetKind());
  if (kind == kElementReadingText &&
      (IsListPageCommand(location_.url, kCommandLibrary) || IsListPageCommand(location_.url, kCommandBookmarks))) {
    ReopenLastBook();
  } else if (kind == kElementReadingText || kind == kElementIndexWidget || kind == kElementImageView) {
    if (controller_ != nullptr) controller_->ExecuteCommand(ToInt(CommandId::kLibrary), 0);
  }
  return true;
}

void DocumentView::ExecuteActionCommand(intptr_t /*arg*/) { GoBack(true); }

bool DocumentView::GoForward() {
  if (historyIndex_ + 1 >= static_cast<int32_t>(history_.Count())) return false;
  historyIndex_ += 1;
  return RestoreHistoryEntry(*history_.At(static_cast<uint32_t>(historyIndex_)), false);
}

void DocumentView::SetCheckpoint() { checkpointFlag_ = 1; }

bool DocumentView::GoToCheckpoint() {
  for (uint32_t i = history_.Count(); i > 0; --i) {
    HistoryEntry* entry = *history_.At(i - 1);
    if (entry->checkpoint != 0) {
      RestoreHistoryEntry(entry, false);
      return true;
    }
  }
  return false;
}

void DocumentView::ClearHistory() {
  historyIndex_ = 0;
  checkpointFlag_ = 0;
  ClearHistoryEntries();
}

int32_t DocumentView::FindInHistory(const Location& location) {
  const uint32_t count = history_.Count();
  for (uint32_t i = 0; i < count; ++i) {
    if (Location::Compare((*history_.At(i))->location, location) == 0) return static_cast<int32_t>(count - 1 - i);
  }
  return -1;
}

bool DocumentView::CloseDocument() {
  bool found = false;
  if (historyIndex_ > 0 && source_.Get() != nullptr) {
    RecordCurrentBeforeStep();
    while (historyIndex_ > 0) {
      historyIndex_ -= 1;
      if (!SamePage((*history_.At(static_cast<uint32_t>(historyIndex_)))->location, location_)) {
        found = true;
        break;
      }
    }
  }
  if (focusedElement_ == nullptr || TextHasFocus() || found) {
    if (found) {
      historyIndex_ += 1;
      while (historyIndex_ > 0) {
        if (GoBack(false)) return true;
      }
    }
    const bool onLibrary = IsListPageCommand(location_.url, kCommandLibrary) ||
                           (controller_ != nullptr && controller_->GetActiveListPage() == kCommandLibrary);
    if ((!onLibrary || !ReopenLastBook()) && controller_ != nullptr)
      controller_->ExecuteCommand(ToInt(CommandId::kLibrary), 0);
    return true;
  }
  // A page element with nothing behind it: the reading text comes back.
  bool repaint = false;
  SharedWideString none;
  if (!OpenFragment(none, false, &repaint, false)) return false;
  Invalidate(repaint);
  return true;
}

uint32_t DocumentView::SavedPlaceLayout(const EncodedString& book, uint32_t mark) const {
  for (uint32_t i = 0; i < placeLayouts_.Count(); ++i) {
    const PlaceLayout& place = placeLayouts_[i];
    if (place.mark == mark && place.book.Equals(book)) return place.layout;
  }
  return 0;
}

void DocumentView::NoteSavedPlaceLayout(const EncodedString& book, uint32_t mark, uint32_t layout) {
  if (mark == kReadingState) lastSavedLayout_ = layout;
  for (uint32_t i = 0; i < placeLayouts_.Count(); ++i) {
    PlaceLayout& place = placeLayouts_[i];
    if (place.mark == mark && place.book.Equals(book)) {
      place.layout = layout;
      return;
    }
  }
  // Without room the place is not known, and is restored as saved.
  PlaceLayout place;
  place.book = book;
  place.mark = mark;
  place.layout = layout;
  if (place.book.IsOk()) placeLayouts_.Append(place);
}

void DocumentView::KeepPlaceOnThisLayout(const HistoryEntry& entry) {
  if (layout_ == nullptr || !TextHasFocus()) return;
  if (entry.layout == layout_->LayoutSignature()) return;
  // A place this run did not save (a mark of an earlier run): its layout
  // is not known, but its number is the one the walk it was saved under
  // gave it. A number this layout's walk does not give the page marks a
  // place of another layout.
  if (entry.layout == 0 && layout_->RestoredNumberFitsWalk(entry.elementPosition)) return;
  // The place restored stays the place read while the walk page holding it
  // is shown, so that leaving the book again saves the place, not the
  // start of that page.
  const uint32_t place = layout_->GetCurrentPosition();
  if (layout_->ShowRestoredPageOnWalk()) NoteKeptPage(place);
}

void DocumentView::ForgetNumbersOfOtherLayouts() {
  for (uint32_t i = 0; i < placeLayouts_.Count(); ++i) {
    const PlaceLayout& place = placeLayouts_[i];
    if (place.mark != kReadingState || place.layout == 0 || place.layout == lastSavedLayout_) continue;
    // The copy the loader holds open, else the file itself.
    BookParameterFile* file = nullptr;
    SharedWideString path;
    if (loader_ != nullptr && path.AssignEncodedString(place.book)) file = loader_->FindSideFile(path);
    if (file == nullptr) {
      file = new (std::nothrow) BookParameterFile();
      if (file == nullptr) continue;
      if (file->Open(place.book, false) != RecordResult::kOk) {
        file->Release();
        continue;
      }
    }
    uint32_t number = 0, start = 0, length = 0;
    const uint8_t* data = file->GetFramePosition(&number, &start, &length);
    ByteStream state;
    if (data != nullptr && number != kNoPosition && (length == 0 || state.WriteBytes(data, length)) &&
        file->SetFramePosition(kNoPosition, start, state) == RecordResult::kOk)
      file->Save();
    file->Release();
  }
}

