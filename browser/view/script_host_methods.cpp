// The method table of the script host, rows of "document", "bookmarks" and
// "window": each row checks its arguments and calls the view's own
// operation or the application's service. A row whose arguments do not
// match does nothing and answers 0, without a message.
#include "browser/addresses/location.h"
#include "browser/host/view_application.h"
#include "browser/view/script_host_calls.h"
#include "foundation/encoded_string/encoded_string.h"
#include "index/records/record_source.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// Tip modes below this one exist; mode 2 centres the tip.
constexpr uint32_t kTipModes = 3;
// The alert row passes this mode to ShowTextPopup, so every alert is shown as a centred tip at the
// event point.
constexpr int32_t kTipCentred = 2;
// flash_message keeps its text on screen for this many milliseconds, one second.
constexpr uint32_t kFlashMilliseconds = 1000;

const char16_t kBookmarksAddress[] = u"oeb:bookmarks";
// All three word-list methods open this address with the script's request, so the page behind it
// receives the method code and its arguments.
const char16_t kWordListAddress[] = u"oeb:database?name=corvelline_wordlist";
const char16_t kSearchHistoryAddress[] = u"oeb:database?name=corvelline_history";

// The cast reads the same 16-bit units as WCHAR, which holds only where WCHAR is 16 bits wide, as
// on Windows.
SharedWideString Text16(const char16_t* text) { return SharedWideString(reinterpret_cast<const WCHAR*>(text)); }

// Answers 1 once the command is handed to the application, whatever the command then does; 0 only
// when there is no application.
int32_t Command(DocumentView* view, int32_t command) {
  ViewApplication* application = ScriptHostCalls::Application(view);
  if (application == nullptr) return 0;
  application->ExecuteCommand(command, 0);
  return 1;
}

// A text argument the row needs, or null.
const SharedWideString* OnlyText(const ScriptRequest& request) {
  // Null both for a lone argument that is not text and for any other count, so rows such as dial
  // and open_sync turn down extra arguments.
  return request.Count() == 1 ? request.GetText(0) : nullptr;
}

// The address is parsed without a base; an address that does not parse answers 0 before the view
// is asked.
int32_t OpenWithRequest(DocumentView* view, const char16_t* address, const ScriptRequest& request) {
  Location location;
  if (!Location::Parse(&location, Text16(address), nullptr)) return 0;
  return view->OpenLocationWithRequest(&location, request) ? 1 : 0;
}

// window.open with two texts or more: the target window's place is given by
// four signed numbers (top, left, width, height) after the target.
int32_t OpenInTarget(DocumentView* view, const ScriptRequest& request) {
  // When there are fewer than six arguments or any of the four is not a signed number, the Rect
  // stays as built by default; open("a.htm", "main") passes that Rect.
  Rect rect;
  int32_t top = 0, left = 0, width = 0, height = 0;
  if (request.Count() >= 6 && request.GetSigned(2, &top) && request.GetSigned(3, &left) &&
      request.GetSigned(4, &width) && request.GetSigned(5, &height)) {
    rect = Rect{left, top, width, height};
  }
  // Both texts are dereferenced here: WindowRow calls this only after checking that arguments 0
  // and 1 are texts.
  return view->OpenUrlInTarget(*request.GetText(0), *request.GetText(1), rect) ? 1 : 0;
}

// window.current_index_entry: a record set over the record source of the
// named table at the page shown; undefined when there is none.
int32_t CurrentIndexEntry(DocumentView* view, const ScriptRequest& request, ScriptValueStore* store,
                          ScriptValueHandle* result) {
  // A first argument that is not text turns the call down; with no argument the table name is
  // empty.
  if (request.Count() > 0 && request.GetText(0) == nullptr) return 0;
  const SharedWideString name = request.Count() > 0 ? *request.GetText(0) : SharedWideString();
  RecordPosition entry;
  // On success the source also fills `entry` with the position of the page shown; null answers 0.
  RecordSource* source = view->OpenRecordSource(name, 0, &entry);
  if (source == nullptr) return 0;
  // `made` starts non-zero, so without a store or a result slot the row releases the source and
  // answers 0.
  int32_t made = 1;
  // The record set stands on the entry of the page.
  if (store != nullptr && result != nullptr) made = source->CreateRecordSet(entry, store, result);
  source->Release();
  // CreateRecordSet's 0 means the set was made, which the row turns into its own answer of 1.
  return made == 0 ? 1 : 0;
}

}  // namespace

int32_t ScriptHostCalls::DocumentRow(DocumentView* view, const ScriptRequest& request) {
  const uint32_t count = request.Count();
  uint32_t n = 0;
  int32_t step = 0;
  switch (request.methodAtom) {
    case kAtom_close:
      return count == 0 ? view->CloseDocument() : 0;
    case kAtom_goto_page:
      if (count == 0) return Command(view, ToInt(CommandId::kGoToPage));
      // Without an argument the application's go-to-page command runs; with one, an unsigned
      // number above INT32_MAX (say 3000000000) is turned down rather than cast to a negative
      // page.
      return count == 1 && request.GetNumber(0, &n) && n <= INT32_MAX ? view->GoToPage(static_cast<int32_t>(n)) : 0;
    case kAtom_goto_page_relative:
      // Only the direction counts: one page back or forward.
      if (count != 1 || !request.GetSigned(0, &step)) return 0;
      // For example, a step of -3 or 0 moves one page back, and 5 moves one page forward.
      return view->GoToPageRelative(step < 1 ? kStepPageBack : kStepPage, 1, LayoutContext::kKeepLinkIndex);
    case kAtom_goto_first_page:
      return count == 0 ? view->GoToFirstPage() : 0;
    case kAtom_goto_last_page:
      return count == 0 ? view->GoToLastPage() : 0;
    case kAtom_goto_toc:
      return count == 0 ? view->GoToToc() : 0;
    case kAtom_goto_guide:
      return count == 1 && request.GetNumber(0, &n) ? view->GoToGuide(n) : 0;
    case kAtom_search:
      return Command(view, ToInt(CommandId::kFind));
    case kAtom_goto_random_entry:
      if (count == 0) return view->GoToRandomEntry(nullptr);
      // The first argument's text is taken whatever its type, unlike rows that check it with
      // GetText.
      return count == 1 ? view->GoToRandomEntry(&request.arguments[0].text) : 0;
    default:
      return 0;
  }
}

int32_t ScriptHostCalls::BookmarksRow(DocumentView* view, const ScriptRequest& request) {
  const uint32_t count = request.Count();
  uint32_t n = 0;
  switch (request.methodAtom) {
    case kAtom_add:
      // Without an argument the bookmark of the page shown is toggled through the command; with
      // one, that argument's text is added as a bookmark.
      if (count == 0) return Command(view, ToInt(CommandId::kToggleBookmark));
      return count == 1 ? view->AddBookmark(request.arguments[0].text) : 0;
    case kAtom_display_list:
      return count == 0 ? view->OpenUrl(Text16(kBookmarksAddress), true) : 0;
    case kAtom_previous:
      return count == 0 ? view->PreviousBookmark() : 0;
    case kAtom_next:
      return count == 0 ? view->NextBookmark() : 0;
    case kAtom_goto:
      // The first argument's text is used as it stands; only the second must be a number.
      return count == 2 && request.GetNumber(1, &n) ? view->GoToBookmark(&request.arguments[0].text, n, true) : 0;
    case kAtom_edit:
      // Only the first argument is checked; any further arguments are ignored.
      if (!request.GetNumber(0, &n)) return 0;
      // Answers 1 even when there is no application to edit the note.
      if (Application(view) != nullptr) Application(view)->EditAnnotation(n);
      return 1;
    case kAtom_remove:
      if (!request.GetNumber(0, &n)) return 0;
      view->DeleteBookmark(n);  // a mark that is not there changes nothing
      return 1;
    case kBookmarksOpenMarkCode: {
      int32_t word = 0;
      // OpenMark fills `word`, which the row does not use.
      return request.GetNumber(0, &n) ? view->OpenMark(n, &word) : 0;
    }
    default:
      return 0;
  }
}

int32_t ScriptHostCalls::WindowRow(DocumentView* view, const ScriptRequest& request, ScriptValueStore* store,
                                   ScriptValueHandle* result) {
  ViewApplication* application = Application(view);
  const uint32_t count = request.Count();
  // Null when the first argument is not text; each case that dereferences it checks it first.
  const SharedWideString* first = request.GetText(0);
  const Point point = EventPoint(view);
  int32_t a = 0, b = 0;
  uint32_t n = 0;
  switch (request.methodAtom) {
    case kAtom_open:
      if (count == 1 && first != nullptr) return view->OpenUrl(*first, false);
      // One text opens in this window; two texts or more open in the named target through
      // OpenInTarget, which places it only when four signed numbers follow.
      return count >= 2 && first != nullptr && request.GetText(1) != nullptr ? OpenInTarget(view, request) : 0;
    case kAtom_close:
      if (count != 0) return 0;
      view->CloseWindow();
      return 1;
    case kAtom_increase_font:
    case kAtom_decrease_font:
      // The text size changes by one step up or down; any argument turns the call down.
      return count == 0 ? view->ChangeTextSize(request.methodAtom == kAtom_increase_font ? 1 : -1) : 0;
    case kAtom_browse:
      return Command(view, ToInt(CommandId::kOpenFile));
    case kAtom_display_tip:
      // Only modes 0 to 2 are taken; display_tip("x", 3) answers 0.
      if (count != 2 || first == nullptr || !request.GetNumber(1, &n) || n >= kTipModes || application == nullptr) {
        return 0;
      }
      application->ShowTextPopup(*first, static_cast<int32_t>(n), point);
      return 1;
    case kAtom_play_music:
    case kAtom_play_music_ex:
      if (OnlyText(request) == nullptr || application == nullptr) return 0;
      // The _ex form passes true; both need exactly one text argument.
      return application->PlayMusic(*first, request.methodAtom == kAtom_play_music_ex);
    case kAtom_start_recorder:
      return application != nullptr ? application->StartVoiceRecorder() : 0;
    case kAtom_index_search:
    case kAtom_filtered_index_search:
    case kAtom_cond_index_search:
    case kAtom_sql_search:
    case kAtom_sql_bullet_search:
    case kAtom_ideogram_search:
      // Every search method reloads the view with the whole request; their arguments are not
      // checked here.
      return view->ReloadWithRequest(request);
    case kAtom_move_table:
      if (count == 2 && request.GetSigned(0, &a) && request.GetSigned(1, &b)) {
        return view->SelectTableAt(a, Point{b, 0});
      }
      // Two signed numbers select a table at a point; otherwise the table scrolls by the first
      // signed number, or by -1 when there is none, so move_table("x") scrolls by -1.
      return view->ScrollTable(request.GetSigned(0, &a) ? a : -1);
    case kAtom_display_bookmark_tip:
      if (count != 1 || !request.GetSigned(0, &a)) return 0;
      if (application != nullptr) application->ShowAnnotationTip(a, point);
      return 1;
    case kAtom_dial:
      return OnlyText(request) != nullptr && application != nullptr ? application->Dial(*first) : 0;
    case kAtom_start_popup_viewer:
      if (first == nullptr || application == nullptr) return 0;
      // Unless there are exactly three arguments with two signed numbers, both numbers become 0:
      // ("a.htm", 10) starts the viewer with 0 and 0.
      if (count != 3 || !request.GetSigned(1, &a) || !request.GetSigned(2, &b)) a = b = 0;
      return application->StartPopupViewer(*first, a, b);
    case kAtom_start_external_app:
      if (first == nullptr) return 0;
      // The second text is passed only when there are exactly two arguments; otherwise an empty
      // text goes in its place.
      if (count == 2 && request.GetText(1) != nullptr) return view->StartExternalApp(*first, *request.GetText(1));
      return view->StartExternalApp(*first, SharedWideString());
    case kAtom_open_sync:
      return OnlyText(request) != nullptr ? view->OpenSync(*first) : 0;
    case kAtom_start_web_browser:
      return first != nullptr && application != nullptr ? application->OpenInSystemBrowser(*first) : 0;
    case kAtom_rearrange:
      if (count != 1 || !request.GetSigned(0, &a)) return 0;
      // Any non-zero number counts as true.
      view->Rearrange(a != 0, true);
      return 1;
    case kAtom_alert:
      if (count != 1 || application == nullptr) return 0;
      // The argument's text is shown whatever its type.
      application->ShowTextPopup(request.arguments[0].text, kTipCentred, point);
      return 1;
    case kAtom_scroll:
      return Command(view, ToInt(CommandId::kStartAutoScroll));
    case kAtom_current_index_entry:
      return CurrentIndexEntry(view, request, store, result);
    case kAtom_display_wordlist:
    case kAtom_add_to_wordlist:
    case kAtom_add_entry_to_wordlist:
      return OpenWithRequest(view, kWordListAddress, request);
    case kAtom_flash_message:
      if (count != 1 || application == nullptr) return 0;
      application->ShowTimedMessage(request.arguments[0].text, kFlashMilliseconds);
      return 1;
    case kAtom_display_search_history:
      return OpenWithRequest(view, kSearchHistoryAddress, request);
    case kAtom_debug_alert: {
      // Converted as the device's debugger would take it; nothing is shown.
      if (count == 0) return 0;
      EncodedString text;
      request.arguments[0].text.ToEncodedString(&text);
      // Answers 0 even after converting, so the script sees the call as not done.
      return 0;
    }
    default:
      return 0;
  }
}
