// ApplicationController: the library and annotations pages, made when first
// needed rather than with the bars. Neither shows on the first page, and
// making them (their windows, menus, bars, image lists and fonts) was about
// a third of a start. A page made late must be the page made early: it is
// laid out to the area the pages last had, and its windows are moved to
// where they would have stacked (children of the main window at the bottom,
// the annotations page's below the library page's; its shell bar just above
// the windows that were on top when the bars were made). Making a page has
// no effect outside it at creation: it reads its settings and the bookstore
// list, scans nothing and writes nothing until it is shown or used.
#include "app/controller/application_controller.h"

#include "foundation/system/late_bound_apis.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// More windows than a page makes: a count beyond it is left as made.
constexpr int32_t kMaxPageWindows = 16;

int32_t CountFrom(HWND top) {
  int32_t count = 0;
  for (HWND window = top; window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) ++count;
  return count;
}

// The `made` windows at the top of the stack that begins at `top` (they were
// just made, and a window is made on top of its siblings) go directly above
// `floor` (at the bottom when null), keeping their own order; answers the
// highest of them (null when none). Top-level windows are moved only when
// every one is owned by `owner` (the page's shell bar). Hidden as they are,
// nothing is repainted.
HWND SettleAbove(HWND top, int32_t made, HWND floor, HWND owner) {
  if (top == nullptr || made <= 0 || made > kMaxPageWindows) return nullptr;
  HWND windows[kMaxPageWindows] = {};
  int32_t count = 0;
  for (HWND window = top; window != nullptr && count < made; window = GetWindow(window, GW_HWNDNEXT)) {
    if (owner != nullptr && GetWindow(window, GW_OWNER) != owner) return nullptr;
    windows[count++] = window;
  }
  if (count < made) return nullptr;
  if (floor != nullptr && !IsWindow(floor)) return windows[0];
  HWND anchor = floor != nullptr ? GetWindow(floor, GW_HWNDPREV) : GetWindow(top, GW_HWNDLAST);
  if (anchor == nullptr) return windows[0];
  for (int32_t i = 0; i < count; ++i)
    if (windows[i] == anchor) return windows[0];  // nothing older above the place: already there
  constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW;
  for (int32_t i = 0; i < count; ++i) {
    SetWindowPos(windows[i], anchor, 0, 0, 0, 0, kOrderOnly);
    anchor = windows[i];
  }
  return windows[0];
}

}  // namespace

// The main window's children and the top-level windows before a page is made.
struct ApplicationController::PageStacking {
  int32_t children = 0;
  int32_t windows = 0;
};

void ApplicationController::BeginPage(PageStacking* stacking) const {
  stacking->children = CountFrom(GetWindow(mainWindow_, GW_CHILD));
  stacking->windows = CountFrom(GetWindow(mainWindow_, GW_HWNDFIRST));
}

void ApplicationController::SettlePage(const PageStacking& stacking, HWND childFloor, HWND windowFloor,
                                       HWND* topChild, HWND* topWindow) {
  HWND firstChild = GetWindow(mainWindow_, GW_CHILD);
  *topChild = SettleAbove(firstChild, CountFrom(firstChild) - stacking.children, childFloor, nullptr);
  // The top-level stack has older windows than the bars' (the shell's); with
  // no place taken, the page's bar stays where it was made.
  *topWindow = nullptr;
  if (windowFloor == nullptr) return;
  HWND firstWindow = GetWindow(mainWindow_, GW_HWNDFIRST);
  *topWindow = SettleAbove(firstWindow, CountFrom(firstWindow) - stacking.windows, windowFloor, mainWindow_);
}

void ApplicationController::ReplayOnMadePage(bool annotations, bool laidToOwner) {
  // The early page's last layout: a hidden page lays itself out over the
  // main window's client area, the window's layouts give it the pages' area.
  RECT area = pagesArea_;
  bool laidOut = pagesLaidOut_;
  if (laidToOwner) {
    area = RECT{};
    laidOut = GetClientRect(mainWindow_, &area) != FALSE;
  }
  if (laidOut) {
    if (annotations) annotationsPage_->Layout(area);
    else libraryPage_->Layout(area);
  }
  // And the bars' refresh it had been given.
  if (barsRefreshed_) {
    if (annotations) annotationsPage_->RefreshBar();
    else libraryPage_->RefreshBar();
  }
}

void ApplicationController::HideLibraryPage() {
  if (libraryPage_ != nullptr) libraryPage_->Show(false);
  else if (pagesAllowed_) libraryLaidToOwner_ = true;
}

void ApplicationController::HideAnnotationsPage() {
  if (annotationsPage_ != nullptr) {
    annotationsPage_->Show(false);
    return;
  }
  if (!pagesAllowed_) return;
  annotationsLaidToOwner_ = true;
  // A hidden annotations page takes the shell's Done button away (it shows
  // it while shown); one not made yet is hidden as a made one would be.
  if (!annotationsPageTried_ && mainWindow_ != nullptr && GetAnnotationsPageMaker() != nullptr)
    CallSHDoneButton(mainWindow_, SHDB_HIDE);
}

AnnotationsPageView* ApplicationController::annotationsPage() {
  if (annotationsPage_ != nullptr || annotationsPageTried_ || !pagesAllowed_) return annotationsPage_;
  AnnotationsPageMaker maker = GetAnnotationsPageMaker();
  if (maker == nullptr) return nullptr;
  annotationsPageTried_ = true;
  PageStacking stacking;
  BeginPage(&stacking);
  AnnotationsPageView* page = maker(this);
  // The page takes its caption bar from the settings when made, and while
  // hidden does not follow them (only a shown page takes the command that
  // turns it over): made late, it starts with the setting of the start.
  const bool restoreCaptionBar = preferences_ != nullptr && preferences_->showCaptionBar != startCaptionBar_;
  const uint8_t captionBar = preferences_ != nullptr ? preferences_->showCaptionBar : 0;
  if (restoreCaptionBar) preferences_->showCaptionBar = startCaptionBar_;
  if (page != nullptr && !page->Create(mainWindow_)) {
    delete page;
    page = nullptr;
  }
  if (restoreCaptionBar) preferences_->showCaptionBar = captionBar;
  if (page == nullptr) return nullptr;
  // Below everything of the main window's, the library page's too; its bar
  // just above the windows on top when the bars were made.
  SettlePage(stacking, nullptr, barsTopWindow_, &annotationsTopChild_, &annotationsTopWindow_);
  annotationsPage_ = page;
  ReplayOnMadePage(true, annotationsLaidToOwner_);
  return page;
}

LibraryPageView* ApplicationController::libraryPage() {
  if (libraryPage_ != nullptr || libraryPageTried_ || !pagesAllowed_) return libraryPage_;
  LibraryPageMaker maker = GetLibraryPageMaker();
  if (maker == nullptr) return nullptr;
  libraryPageTried_ = true;
  PageStacking stacking;
  BeginPage(&stacking);
  LibraryPageView* page = maker(this);
  if (page != nullptr && !page->Create(mainWindow_)) {
    delete page;
    page = nullptr;
  }
  if (page == nullptr) return nullptr;
  // Just above the annotations page's windows when that page was made.
  HWND topChild = nullptr;
  HWND topWindow = nullptr;
  SettlePage(stacking, annotationsTopChild_, annotationsTopWindow_ != nullptr ? annotationsTopWindow_ : barsTopWindow_,
             &topChild, &topWindow);
  libraryPage_ = page;
  ReplayOnMadePage(false, libraryLaidToOwner_);
  return page;
}
