// Opening addresses in the view: parsing, the pages the view builds itself,
// loading through the loader, showing the loaded source with its fragment
// or request, and the one message of a failed navigation.
#include "browser/host/view_application.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "foundation/language/string_ids.h"
#include "foundation/time/date_time_file_time.h"
#include "layout/drawing/drawing_surface.h"
#include "storage/documents/document_host.h"
#include "storage/side_file/book_parameter_file.h"

namespace {

// Object and method atoms of the script request that opens the word list and search history pages.
constexpr uint16_t kWindowObjectAtom = 25;
constexpr uint16_t kDisplayWordListAtom = 109;
constexpr uint16_t kDisplaySearchHistoryAtom = 115;

}  // namespace

// A relative address is parsed against the view's base URL, and fails when there is no base.
bool DocumentView::OpenUrl(const SharedWideString& text, bool absolute) {
  Location location;
  if (absolute) {
    if (!Location::Parse(&location, text, nullptr)) return false;
  } else {
    Url base;
    if (!GetBaseUrl(&base) || !Location::Parse(&location, text, &base)) return false;
  }
  return OpenLocation(&location);
}

// *reported always starts false, so a missing loader yields null with no message claimed.
DocumentSource* DocumentView::LoadLocation(Location* location, bool* reported) {
  *reported = false;
  if (loader_ == nullptr) return nullptr;
  return loader_->Load(location, reported);
}

// Returns true when a page was shown. It returns false with *messageShown true only when the
// bookmarks page has no marks and its own message was shown.
bool DocumentView::ShowSpecialPage(const Location& location, bool* messageShown) {
  if (messageShown != nullptr) *messageShown = false;
  if (controller_ == nullptr) return false;
  switch (location.url.commandKind) {
    case kCommandLibrary:
      controller_->ShowLibrary();
      return true;
    case kCommandBookmarks: {
      MarkIterator marks;
      // Marks of the text or of the audio page (the side file's second class).
      if (sideFile_ != nullptr && (sideFile_->FirstBookmark(0, 0xFFFFFFFFu, &marks) != 0xFFFFFFFFu ||
                                   sideFile_->FirstBookmarkOfKind2(&marks) != 0xFFFFFFFFu)) {
        controller_->ShowAnnotations();
        return true;
      }
      // The message is flagged so that OpenLocation does not show a second, generic failure.
      controller_->ShowMessage(kStringInformation, kStringNoAnnotation, kMessageInformation);
      if (messageShown != nullptr) *messageShown = true;
      return false;
    }
    default:
      return false;
  }
}

// The word list and search history are opened through a script request path, which neither adjusts
// historyRecording_ nor guards the view's lifetime.
bool DocumentView::OpenLocation(Location* location) {
  const int32_t kind = location->url.commandKind;
  if (kind == kCommandWordList || kind == kCommandSearchHistory) {
    ScriptRequest request;
    request.objectAtom = kWindowObjectAtom;
    request.methodAtom = kind == kCommandWordList ? kDisplayWordListAtom : kDisplaySearchHistoryAtom;
    return OpenLocationWithRequest(location, request);
  }
  // Loading or navigation may destroy the view. Once the guard stops watching, no member is
  // touched and only the result is returned.
  LifetimeGuard alive(Anchor());
  openingMessageShown_ = false;
  // kRecordNormally becomes kRecordOnce, so only the RecordHistory call below records and switches
  // recording off during the navigation. The saved mode is restored afterwards, and a suppressed
  // mode stays suppressed.
  const int32_t recording = historyRecording_;
  if (historyRecording_ == kRecordNormally) historyRecording_ = kRecordOnce;
  bool added = false;
  // added tells ReportLoadFailure whether a history step was recorded that must be taken back.
  RecordHistory(&added);
  bool shown = false;
  bool reported = false;
  if (location->url.IsSpecialPage()) {
    shown = ShowSpecialPage(*location, &reported);
    // The annotation page's own message stands for the failure; the view
    // stays where it was, and the step of history recorded for the page
    // is taken back as after any other failure (Back would else return to
    // the page shown now).
    if (!shown && reported) {
      if (!alive.IsWatching()) return false;
      historyRecording_ = recording;
      ReportLoadFailure(*location, nullptr, true, added);
      return false;
    }
  } else {
    // An internal address closes the current document before loading.
    if (location->url.IsInternal()) CloseCurrentDocument();
    DocumentSource* source = LoadLocation(location, &reported);
    if (source != nullptr && alive.IsWatching()) {
      shown = PerformNavigation(source, location->fragment, true);
    }
    // The loader's reference is released whether or not the source was shown.
    if (source != nullptr) source->Release();
  }
  if (!alive.IsWatching()) return shown;
  historyRecording_ = recording;
  if (shown) return true;
  // The generic message is skipped when the loader or the opening already showed one.
  ReportLoadFailure(*location, nullptr, reported || openingMessageShown_, added);
  return false;
}

// Follows OpenLocation without a lifetime guard or a change of recording mode: the history step is
// recorded, then the request runs on the loaded source.
bool DocumentView::OpenLocationWithRequest(Location* location, const ScriptRequest& request) {
  bool added = false;
  openingMessageShown_ = false;
  RecordHistory(&added);
  if (location->url.IsInternal()) CloseCurrentDocument();
  bool reported = false;
  DocumentSource* source = LoadLocation(location, &reported);
  bool shown = false;
  if (source != nullptr) {
    shown = PerformRequestNavigation(source, request, true);
    source->Release();
  }
  if (shown) return true;
  ReportLoadFailure(*location, &request, reported || openingMessageShown_, added);
  return false;
}

// Switches the document, then opens the fragment, and closes the document again if the fragment
// fails. With countOpen, an empty fragment on a book whose reading position is valid opens the
// audio fragment instead.
bool DocumentView::PerformNavigation(DocumentSource* source, const SharedWideString& fragment, bool countOpen) {
  DrawPass pass(surface_);
  bool changed = false;
  if (!SwitchDocument(source, &changed, 0)) return false;
  SharedWideString shownFragment = fragment;
  if (countOpen && shownFragment.IsEmpty() && sideFile_ != nullptr && sideFile_->IsReadingPositionValid())
    SetAudioFragment(&shownFragment);
  bool repaint = false;
  if (!OpenFragment(shownFragment, changed, &repaint, false)) {
    CloseCurrentDocument();
    return false;
  }
  if (countOpen && sideFile_ != nullptr) {
    // The open count and the time of this opening (UTC minutes since
    // 1970), which the library shows as the book's last reading.
    sideFile_->SetWord76(sideFile_->GetWord76() + 1);
    sideFile_->SetWord80(CurrentUnixMinutes());
  }
  HoldRepaint();
  FinishNavigation(countOpen, changed, repaint, true);
  if (countOpen && announcePending_ != 0) OnDocumentShown();
  ReleaseRepaint();
  return true;
}

// Mirrors PerformNavigation but runs a script request instead of a fragment. The request decides
// whether the state is restored, and the open count is left unchanged.
bool DocumentView::PerformRequestNavigation(DocumentSource* source, const ScriptRequest& request, bool full) {
  DrawPass pass(surface_);
  bool changed = false;
  if (!SwitchDocument(source, &changed, 0)) return false;
  bool repaint = false;
  bool restore = true;
  if (!ExecuteRequest(request, changed, &repaint, &restore, false)) {
    CloseCurrentDocument();
    return false;
  }
  HoldRepaint();
  FinishNavigation(full, changed, repaint, restore);
  if (full && announcePending_ != 0) OnDocumentShown();
  ReleaseRepaint();
  return true;
}

// Shows a source without recording history or counting an open. A negative embedding_ is passed as
// 0.
bool DocumentView::ShowLoadedSource(DocumentSource* source, const SharedWideString& fragment) {
  DrawPass pass(surface_);
  bool changed = false;
  if (!SwitchDocument(source, &changed, embedding_ < 0 ? 0 : embedding_)) return false;
  bool repaint = false;
  if (!OpenFragment(fragment, changed, &repaint, false)) {
    CloseCurrentDocument();
    return false;
  }
  Invalidate(true);
  return true;
}

// Returns the result of GoBack when goBack is set, and false otherwise.
bool DocumentView::ReportLoadFailure(const Location& location, const ScriptRequest* request, bool messageShown,
                                     bool goBack) {
  if (!messageShown && controller_ != nullptr) {
    // The address as the user reads it: escapes turned back.
    SharedWideString arguments[2];
    // If unescaping fails, the raw address text is shown instead.
    if (Location::GetText(location, &arguments[0])) {
      SharedWideString decoded = arguments[0];
      if (decoded.UrlEscape(false, true)) arguments[0] = decoded;
    }
    // The request, in parentheses, becomes the second argument. Without a request that argument
    // stays empty, but two arguments are always passed.
    if (request != nullptr) {
      static const WCHAR kOpen[] = {'('};
      static const WCHAR kClose[] = {')'};
      arguments[1].AppendChars(kOpen, 1);
      AppendRequestText(*request, &arguments[1]);
      arguments[1].AppendChars(kClose, 1);
    }
    controller_->ShowFormattedMessage(kNoCaption, kStringCouldNotOpen, kMessageError, arguments, 2);
  }
  if (goBack) return GoBack(false);
  return false;
}
