// A window's reading view over the browser window's document view.
#include "app/frame/document_frame_view.h"

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "app/window/key_records.h"
#include "browser/bar/docked_element.h"
#include "browser/loader/book_entry.h"
#include "browser/loader/document_loader.h"
#include "foundation/addresses/url.h"
#include "layout/elements/command_event.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/messages.h"
#include "storage/side_file/book_parameter_file.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"

namespace {

// The element contexts of the reading text control and of the display
// manager in the key records.
constexpr uint32_t kReadingTextContext = 2;
constexpr uint32_t kDisplayManagerContext = 3;
constexpr uint32_t kBookmarkKind = 1;
constexpr uint32_t kHighlightKind = 4;

SharedWideString WideOf(const EncodedString& text) {
  SharedWideString wide;
  if (!wide.AssignEncodedString(text)) wide.Clear();
  return wide;
}

ViewTextRange ViewRange(const TextRange& range) {
  return ViewTextRange{static_cast<uint32_t>(range.start), static_cast<uint32_t>(range.end)};
}

// A device path ("\eBooks\a#b.corv"), as opposed to an address with a
// scheme ("oeb:library").
bool IsDevicePath(const SharedWideString& text) { return text.length > 0 && text.Chars()[0] == u'\\'; }

// A catalogue title as it reads: the library keeps "&" as "&amp;".
bool ShownTitle(const SharedWideString& stored, SharedWideString* shown) {
  shown->Clear();
  const WCHAR* chars = stored.Chars();
  for (uint32_t i = 0; i < stored.length; ++i) {
    if (!shown->AppendChars(chars + i, 1)) return false;
    if (chars[i] == u'&' && i + 4 < stored.length && chars[i + 1] == u'a' && chars[i + 2] == u'm' &&
        chars[i + 3] == u'p' && chars[i + 4] == u';') {
      i += 4;
    }
  }
  return true;
}

}  // namespace

void DocumentFrameView::AttachWindow(HWND window) {
  surface_.SetWindow(window);
  Size client;
  surface_.GetClientSize(&client, true);
  display_.Attach(&surface_, controller_->displayHost(), client.width, client.height, false);
  surface_.FocusChild(&view_);
}

void DocumentFrameView::ElementCommand(CommandId command) { view_.ExecuteCommand(ToInt(command), 0); }

void DocumentFrameView::DisplayCommand(CommandId command) { display_.HandleCommand(ToInt(command)); }

bool DocumentFrameView::KeyCommand(const UiCommand& command) {
  // The reading text control reads its own column of the key record: its
  // code, the command of code 26 and the typed character; the display
  // manager, which sees the event first, reads its own.
  CommandEvent event;
  event.message = WM_KEYDOWN;
  event.wParam = command.character;
  event.lParam = static_cast<LPARAM>(CommandForContext(command, kReadingTextContext));
  event.command = static_cast<int32_t>(CodeForContext(command, kReadingTextContext));
  event.displayCode = static_cast<int32_t>(CodeForContext(command, kDisplayManagerContext));
  // A focused element of another context (a form field) reads its own.
  event.keyRecord = &command;
  event.codeForContext = [](const void* record, uint32_t context) {
    return ToUint(CodeForContext(*static_cast<const UiCommand*>(record), context));
  };
  return surface_.HandleCommand(event);
}

void DocumentFrameView::StylusEvent(uint32_t message, POINT point, bool leftDown) {
  const Point at{point.x, point.y};
  switch (message) {
    case WM_LBUTTONDOWN:
      surface_.SendPointerDown(at);
      break;
    case WM_LBUTTONUP:
      surface_.SendPointerUp(at);
      break;
    case WM_MOUSEMOVE:
      surface_.SendPointerMove(leftDown ? 1 : 0, at);
      break;
    default:
      break;
  }
}

void DocumentFrameView::StylusCaptureLost() { surface_.OnCaptureChanged(false); }

bool DocumentFrameView::DisplayTimer(uintptr_t id) {
  if (id != DisplayManager::kTimerId) return false;
  display_.OnTimer();
  return true;
}

void DocumentFrameView::Paint(HDC dc, const RECT& area) {
  // The page paints over the background; without a page the background
  // shows alone. While the display manager keeps a screen image the page
  // is drawn into that and the manager copies onto the screen only what
  // shows: during automatic scrolling the page still on the screen stays
  // there to be scrolled up, and a fill would blank it.
  if (!display_.ScreenImage().IsValid()) {
    const uint32_t colour = preferences_ != nullptr ? preferences_->GetBackgroundColor().value : 0xFFFFFF;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
  }
  Rect rect;
  DrawingSurface::RectFromEdges(&rect, area);
  surface_.BeginBackBuffer(dc);
  surface_.Redraw(&rect);
  surface_.EndBackBuffer();
  display_.Redraw();
}

void DocumentFrameView::Resize(int32_t width, int32_t height) {
  // The window's size is the screen's; a page turned a quarter in software
  // is laid out across it, so the manager swaps the two.
  display_.SetScreenSize(width, height);
  Size page{width, height};
  if (display_.IsActive() && display_.IsOrientationActive()) page = display_.LogicalSize();
  ArrangeElements(Rect{0, 0, page.width, page.height});
}

void DocumentFrameView::ArrangeElements(const Rect& area) {
  // Docked bands (the reading-position bar) take their side of the area
  // first; the page has what they leave.
  Rect left = area;
  for (uint32_t i = 0; i < surface_.ChildCount(); ++i) {
    UIElement* child = surface_.ChildAt(i);
    if (child->GetLayer() < DockedElement::kLayer) continue;
    Rect next = left;
    child->Arrange(&next, left);
    left = next;
  }
  Rect rest;
  view_.Arrange(&rest, left);
}

namespace {

// The request a page runs once it is loaded: the record's code is the
// method's atom, its command the host object's (23 "document", 25
// "window").
void SetRequest(const NavigationRequestCode& code, ScriptRequest* request) {
  request->methodAtom = static_cast<uint16_t>(code.code);
  request->objectAtom = static_cast<uint16_t>(code.command);
}

// The guide's references are document properties of this kind.
constexpr int32_t kGuideKind = 2;

}  // namespace

bool DocumentFrameView::OpenParsedLocation(Location* location, const NavigationRequestCode* request) {
  bool opened = false;
  if (request != nullptr) {
    ScriptRequest script;
    SetRequest(*request, &script);
    opened = view_.OpenLocationWithRequest(location, script);
  } else {
    opened = view_.OpenLocation(location);
  }
  // The title and bars follow a document through the view's report that
  // it is shown: the library and annotation pages, which open as
  // addresses too, stay on screen.
  return opened;
}

bool DocumentFrameView::OpenAddress(const EncodedString& address, const NavigationRequestCode* request) {
  const SharedWideString text = WideOf(address);
  if (text.IsEmpty()) return false;
  Location location;
  if (IsDevicePath(text)) {
    // A path names a file: "$" and "#" in it are part of its name. No name
    // holds a "?": one starts the query of a page inside a book (a script
    // page named with its query on the command line), kept as it is.
    const uint32_t question = text.IndexOfChar(u'?');
    SharedWideString path;
    path.AssignSubstring(text, 0, question < text.length ? question : text.length);
    if (!location.url.FromFilePath(path)) return false;
    if (question < text.length) {
      SharedWideString query;
      query.AssignFrom(text, question);
      if (!location.url.text.MakeWritable() || !location.url.text.Append(query)) return false;
    }
  } else {
    if (!Location::Parse(&location, text, nullptr)) return false;
  }
  return OpenParsedLocation(&location, request);
}

bool DocumentFrameView::OpenLastDocument(const NavigationRequestCode& request) {
  if (preferences_ == nullptr || preferences_->lastDocument.IsEmpty()) return false;
  // A copy: showing the book stores its address again.
  const SharedWideString last = preferences_->lastDocument;
  Location location;
  if (!Location::Parse(&location, last, nullptr)) return false;
  return OpenParsedLocation(&location, &request);
}

bool DocumentFrameView::ReloadWithRequest(const NavigationRequestCode& code) {
  // No request to run: the view would find nothing to do with it, close
  // the document and say it could not be opened.
  if (code.code == 0) return ReloadDocument();
  ScriptRequest request;
  SetRequest(code, &request);
  return view_.ReloadWithRequest(request);
}

bool DocumentFrameView::ReloadDocument() { return view_.ReloadCurrent(); }

bool DocumentFrameView::FollowGuideReference(const WCHAR* type) {
  DocumentSource* source = view_.GetDocumentSource();
  Document* document = source != nullptr ? source->GetDocument() : nullptr;
  if (document == nullptr || type == nullptr || IsInternalPage()) return false;
  uint32_t length = 0;
  while (type[length] != 0) ++length;
  DocumentProperty entry;
  if (!document->FindProperty(type, length, kGuideKind, &entry, 0)) return false;
  return view_.RunGuideEntryAction(entry);
}

bool DocumentFrameView::Start(bool doNotReopen, bool) {
  // A start that must not reopen the last book is the view's restart: the
  // caller opens what it names (or nothing, for a link target's window).
  const bool started = view_.Start(doNotReopen);
  return doNotReopen || started;
}

void DocumentFrameView::Reload(const EncodedString& path, bool force) { view_.Reload(WideOf(path), force); }

bool DocumentFrameView::HasDocument() const { return View().GetDocumentSource() != nullptr; }

bool DocumentFrameView::IsInternalPage() const {
  const Url& url = view_.GetLocation().url;
  return !HasDocument() || url.state == kUrlCommand || url.IsSpecialPage();
}

bool DocumentFrameView::GetDocumentTitle(EncodedString* out) const {
  DocumentSource* source = View().GetDocumentSource();
  SharedWideString title;
  if (source == nullptr) return false;
  // A book without a full name (a Palm Doc book) is named by its database
  // name, as the library names it.
  if (!source->GetTitle(&title) || title.IsEmpty()) {
    Document* document = source->GetDocument();
    title.Clear();
    if (document == nullptr || !document->GetStoreName(&title) || title.IsEmpty()) return false;
  }
  return title.ToEncodedString(out);
}

bool DocumentFrameView::GetDocumentPath(EncodedString* out) const {
  const Url& url = view_.GetLocation().url;
  if (!HasDocument() || !url.IsExternalOrPath()) return false;
  SharedWideString path;
  if (!url.GetBookPath(&path) && !url.GetText(&path, false)) return false;
  return !path.IsEmpty() && path.ToEncodedString(out);
}

bool DocumentFrameView::GetBaseAddress(SharedWideString* out) const {
  if (!HasDocument()) return false;
  Url base;
  return View().GetBaseUrl(&base) && base.GetText(out, true) && !out->IsEmpty();
}

bool DocumentFrameView::GetSelectedText(SharedWideString* out) const {
  TextRange range;
  return GetSelectionRange(&range, out) && !out->IsEmpty();
}

bool DocumentFrameView::GetSelectionRange(TextRange* range, SharedWideString* text) const {
  ViewTextRange selected;
  uint32_t first = 0;
  uint32_t second = 0;
  Rect onScreen;
  SharedWideString scratch;
  if (!View().GetSelection(&selected, text != nullptr ? text : &scratch, &first, &second, &onScreen)) return false;
  range->start = static_cast<int32_t>(selected.start);
  range->end = static_cast<int32_t>(selected.end);
  return true;
}

bool DocumentFrameView::GetSelectionWithLanguages(SharedWideString* text, uint32_t* inputLanguage,
                                                  uint32_t* outputLanguage, Rect* rect) const {
  ViewTextRange selected;
  return View().GetSelection(&selected, text, inputLanguage, outputLanguage, rect);
}

bool DocumentFrameView::GetPageRange(TextRange* range) const {
  ViewTextRange page;
  if (!View().GetPageRange(&page)) return false;
  range->start = static_cast<int32_t>(page.start);
  range->end = static_cast<int32_t>(page.end);
  return true;
}

bool DocumentFrameView::CurrentPageHasBookmark() const {
  TextRange page;
  return GetPageRange(&page) && FindMarkOfKind(page, kBookmarkKind) >= 0;
}

bool DocumentFrameView::SelectionHasHighlight() const {
  TextRange selected;
  return GetSelectionRange(&selected, nullptr) && FindMarkOfKind(selected, kHighlightKind) >= 0;
}

bool DocumentFrameView::OffersCommand(uint32_t command) const {
  return View().IsCommandEnabled(static_cast<int32_t>(command));
}

bool DocumentFrameView::GetLookupWord(SharedWideString* word) const {
  View().GetLookupWord(word);
  return !word->IsEmpty();
}

int32_t DocumentFrameView::FindMarkOfKind(const TextRange& range, uint32_t kinds) const {
  return View().FindMarkOfKinds(ViewRange(range), kinds);
}

bool DocumentFrameView::GetMark(int32_t index, uint32_t* kind, SharedWideString* markedText,
                                SharedWideString* note) const {
  BookParameterFile* sideFile = View().GetSideFile();
  if (sideFile == nullptr || index < 0) return false;
  const uint32_t mark = static_cast<uint32_t>(index);
  *kind = sideFile->GetBookmarkKind(mark);
  uint32_t count = 0;
  const WCHAR* text = sideFile->GetBookmarkText(mark, &count);
  if (text == nullptr || !markedText->FromChars(text, count)) markedText->Clear();
  count = 0;
  text = sideFile->GetBookmarkNote(mark, &count);
  if (text == nullptr || !note->FromChars(text, count)) note->Clear();
  return true;
}

bool DocumentFrameView::AddMark(const TextRange& range, uint32_t kind, uint32_t colour, const SharedWideString& note,
                                const SharedWideString& markedText) {
  // The view's own addition: it replaces the older marks of the family over
  // the range and draws the page again.
  Rect onPage;
  return view_.AddMark(&onPage, ViewRange(range), kind, colour, markedText.IsEmpty() ? nullptr : &markedText,
                       note.IsEmpty() ? nullptr : &note, -1, nullptr);
}

bool DocumentFrameView::DeleteMark(int32_t index) {
  if (index < 0 || view_.GetSideFile() == nullptr) return false;
  view_.DeleteMarkRecord(static_cast<uint32_t>(index));
  return true;
}

void DocumentFrameView::DeleteMarksInRange(uint32_t kinds, const TextRange& range) {
  view_.DeleteMarksInRange(kinds, ViewRange(range), -1);
}

bool DocumentFrameView::SetMarkNote(int32_t index, const SharedWideString& note) {
  return index >= 0 && view_.SetMarkNote(static_cast<uint32_t>(index), note);
}

bool DocumentFrameView::CompleteLinkRequest() {
  // The place shown now is the link's target: it is captured first, then
  // the link is stored, the request ends and the reader is back where the
  // link began.
  int32_t mark = -1;
  return view_.HasPendingSelection() && view_.SaveSelectionState() && view_.CompleteSelectionRequest(true, &mark);
}

uint32_t DocumentFrameView::ViewMode() const {
  const int32_t kind = View().FocusedElementKind();
  return kind > 0 ? static_cast<uint32_t>(kind) : 1;
}

uint32_t DocumentFrameView::GetRecentLocationCount() const {
  const DocumentLoader* loader = View().GetLoader();
  return loader != nullptr ? loader->GetRecentLocations().Count() : 0;
}

bool DocumentFrameView::GetRecentLocationText(uint32_t n, SharedWideString* text) const {
  const DocumentLoader* loader = View().GetLoader();
  if (text == nullptr || loader == nullptr || n >= loader->GetRecentLocations().Count()) return false;
  // Shown to a person: the book's title where the library knows the file,
  // else the address with its escapes undone ("\eBooks\a b.corv", not
  // "%5CeBooks%5Ca%20b.corv").
  const Url& url = loader->GetRecentLocations().Get(n).url;
  SharedWideString path;
  if (!url.GetText(&path, false)) return Location::GetText(loader->GetRecentLocations().Get(n), text);
  // A place inside a book is named by the book.
  SharedWideString inner;
  SharedWideString book;
  if (url.state != kUrlBookInnerPath || !url.GetBookPath(&inner) || !PercentDecode(inner, &book)) book = path;
  const LibraryCatalogue* catalogue = loader->GetCatalogue();
  const BookEntry* entry = catalogue != nullptr ? catalogue->FindEntryByPath(book) : nullptr;
  if (entry == nullptr || entry->Title().IsEmpty()) {
    *text = path;
    return true;
  }
  return ShownTitle(entry->Title(), text);
}

bool DocumentFrameView::OpenRecentLocation(uint32_t n) {
  const DocumentLoader* loader = view_.GetLoader();
  if (loader == nullptr || n >= loader->GetRecentLocations().Count()) return false;
  // A copy: opening records into the very list it comes from.
  SharedWideString text;
  if (!Location::GetText(loader->GetRecentLocations().Get(n), &text)) return false;
  Location location;
  if (!Location::Parse(&location, text, nullptr)) return false;
  return OpenParsedLocation(&location, nullptr);
}

void DocumentFrameView::PassBarCommand(uint32_t command, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  view_.ExecuteCommand(static_cast<int32_t>(command), static_cast<intptr_t>(lParam));
}
