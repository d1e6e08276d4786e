// The crawler of crawler_engine.h.
#include "tests/app/program/crawler_engine.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "foundation/encoded_string/encoded_string.h"
#include "platform/files/device_root.h"
#include "storage/settings/global_settings_file.h"
#include "storage/side_file/book_parameter_file.h"

namespace crawler {
namespace {

using programtest::DifferingPixels;
using programtest::kPageBottom;
using programtest::kPageTop;

// Items that open a screen, a dialog or a sheet although their text has no
// "...": the library and annotations pages, About, Go to page, Volume, the
// note editor (Modify), the colour pickers, an annotation opened.
const std::set<int> kOpeningItems = {40075, 40076, 40040, 40092, 40088, 40171, 40163, 40164};
// Items whose pop-up closes, choosing nothing, on a tap outside it (the
// colour pickers): such a tap may close it, and must do nothing else.
const std::set<int> kLightDismissItems = {40163, 40164};
// Resource items that stand in for what the program puts in their place:
// not looked for on the screen when they are not there.
const std::map<int, const char*> kPlaceholders = {
    {40090, "Navigate's placeholder: the start, Page number and the guide's entries replace it"},
    {40001, "the resource's Filter by sub-menu, removed when the page is made"},
    {40073, "the resource's Reading lists sub-menu, removed when the page is made"},
};
// Items that end the program.
const std::set<int> kExitItems = {40048};
// Items that switch on something that outlasts them (automatic scrolling,
// which moves the page by itself): a new run follows them.
const std::set<int> kSwitchItems = {40086};
// The left soft key of every bar: the way back from a screen an item went to.
constexpr int kLeftKey = 40167;
constexpr int kMenuKey = 40176;
constexpr int kReadingBar = 103;

// The reading Menu's items whose state the bar keeps: the item, the modes
// it applies in (bit 0 a page, bit 1 an index widget) and the command the
// view is asked about (-1: none). In a page's mode Find and Add bookmark
// are enabled whatever the view answers.
struct MenuAvailability {
  int item;
  int modes;
  int command;
};
constexpr MenuAvailability kReadingMenuRows[] = {
    {40075, 3, 0}, {40076, 3, 15}, {40078, 1, 4},  {40079, 1, 16},
    {40085, 1, 74}, {40086, 1, -1}, {40084, 1, 55}, {40041, 3, 6},
};
constexpr int kAlwaysInPageMode[] = {40078, 40079};

bool EndsWithDots(const std::string& text) { return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0; }

// The visible top-level windows that are not pop-up menus, by handle.
std::set<std::string> Shown(const State& state) {
  std::set<std::string> shown;
  for (const WindowRecord* w : state.VisibleTopLevel())
    if (w->className != "MNU") shown.insert(w->handle);
  return shown;
}

// The title the title bar shows: the foreground window's.
std::string Title(const State& state) {
  const WindowRecord* foreground = state.Find(state.foreground);
  if (foreground != nullptr) return foreground->title;
  return "(no foreground window: " + state.foreground + ")";
}

// A window the item opened that is not modal (the Find bar) is closed by
// its close label, as a user does: a tap on the visible "Close" control of
// a top-level window that was not shown before; null when there is none.
const WindowRecord* CloseLabel(const State& state, const std::set<std::string>& before) {
  for (const WindowRecord* top : state.VisibleTopLevel()) {
    if (before.count(top->handle)) continue;
    for (const WindowRecord& w : state.windows)
      if (w.parent == top->handle && w.visible && w.hit && w.title == "Close" && !w.rect.Empty()) return &w;
  }
  return nullptr;
}

}  // namespace

std::string Describe(const State& state) {
  if (!state.read) return "no state (the program ended or does not answer)";
  std::ostringstream out;
  out << "modal=" << state.modal << " focus=" << state.focus;
  const WindowRecord* focus = state.Find(state.focus);
  if (focus != nullptr) out << " (" << focus->className << ")";
  out << " title=\"" << Title(state) << "\" shown:";
  for (const WindowRecord* w : state.VisibleTopLevel())
    out << " [" << w->className << " \"" << w->title << "\" " << w->rect.left << "," << w->rect.top << ","
        << w->rect.right << "," << w->rect.bottom << (w->hit ? "" : " covered") << "]";
  out << " keys:";
  for (const ButtonRecord* b : state.BarButtons()) out << " " << b->id;
  if (!state.menus.empty()) out << " menu-levels=" << state.menus.size();
  return out.str();
}

Crawler::Crawler(ScreenPlan plan) : plan_(std::move(plan)) {}

Crawler::~Crawler() {
  if (session_) session_->Finish();
}

// Every run of a screen starts from the root as the screen's fixture left
// it (a run before may have opened a book the next start would reopen,
// deleted one, or changed the settings): kept at the first start, put
// back at the next ones.
void KeepOrRestoreRoot(bool* kept) {
  namespace fs = std::filesystem;
  const fs::path root = devicefs::RootFolder();
  const fs::path copy = programtest::WorkPath("crawl-root");
  std::error_code ignored;
  if (!*kept) fs::remove_all(copy, ignored);
  else
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored))
      if (entry.path().filename() != ".program-test") fs::remove_all(entry.path(), ignored);
  const fs::path from = *kept ? copy : root;
  const fs::path to = *kept ? root : copy;
  fs::create_directories(to, ignored);
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ignored))
    if (entry.path().filename() != ".program-test")
      fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive, ignored);
  *kept = true;
}

bool Crawler::Start() {
  KeepOrRestoreRoot(&rootKept_);
  itemsInRun_ = 0;
  session_ = std::make_unique<Session>(plan_.arguments, plan_.environment);
  ++figures_.runs;
  // The first dump waits for the start; the screen's own way in follows.
  State first = session_->Step("", std::chrono::seconds(60));
  if (!plan_.enter.empty() && first.read) first = session_->Step(plan_.enter, std::chrono::seconds(30));
  for (const auto& [key, item] : plan_.enterItems) {
    bool grey = false;
    Target step{key, item, "(the way to the screen: " + std::to_string(key) + " " + std::to_string(item) + ")"};
    if (!first.read || !Activate(step, &first, &grey)) return false;
  }
  if (!plan_.then.empty() && first.read) first = session_->Step(plan_.then);
  // The screen as it stays (a page still being laid out or a window still
  // going away would make a home that the screen never shows again).
  if (first.read) first = session_->Step("settle\n");
  if (!first.read) return false;
  // The screen shows its bar's keys and nothing modal over it.
  bool keys = true;
  for (const ResourceKey& key : ReadBar(plan_.barId).keys) keys = keys && first.BarButton(key.command) != nullptr;
  // A screen without a bar shows none (a bar left over from the page
  // before would cover the screen's foot and take its taps).
  if (plan_.barId == 0) keys = first.BarButtons().empty();
  if (first.modal != 0 || !keys) {
    Fail(Target{0, 0, "(start)"}, "the screen is reached", Describe(first));
    return false;
  }
  home_ = first;
  homeSignature_ = Signature(first);
  homeTitle_ = Title(first);
  // The title bar names what the screen shows (a title kept from start
  // to back would not see a title that was wrong from the start).
  if (!plan_.title.empty()) {
    ++figures_.checks;
    Expect(homeTitle_ == plan_.title, Target{0, 0, "(start)"}, "the title bar names the screen",
           "\"" + homeTitle_ + "\" instead of \"" + plan_.title + "\"");
  }
  return true;
}

void Crawler::EndRun() {
  if (!session_) return;
  const int status = session_->Finish();
  ++figures_.checks;
  if (status != 0 || !session_->Clean())
    Fail(Target{0, 0, "(the run's end)"}, "the program exits with status 0 and no sanitizer report",
         "status " + std::to_string(status) + "\n" + session_->Output());
  figures_.steps += session_->steps();
  session_.reset();
}

void Crawler::Restart() {
  EndRun();
  Start();
}

std::string Crawler::Signature(const State& state) const {
  std::ostringstream out;
  // The bar shown (each screen has a bar window of its own), the windows
  // shown and the pages shown inside the main window.
  // (A bar window stays the same for the whole run; several bars share
  // their keys' ids.)
  std::set<std::string> bars;
  for (const ButtonRecord* b : state.BarButtons()) bars.insert(b->toolbar);
  for (const std::string& bar : bars) out << bar << " ";
  out << "|";
  for (const WindowRecord* w : state.VisibleTopLevel())
    if (w->className != "MNU") out << " " << w->className;
  out << " |";
  if (const WindowRecord* main = state.Main())
    for (const WindowRecord& w : state.windows)
      if (w.parent == main->handle && w.visible) out << " " << w.className;
  return out.str();
}

bool Crawler::OwnBack(const ButtonRecord& left) const {
  const ButtonRecord* home = home_.BarButton(kLeftKey);
  return home != nullptr && left.toolbar == home->toolbar && left.text == "Back";
}

bool Crawler::AtHome(const State& state) const {
  return state.read && state.menus.empty() && state.modal == 0 && Signature(state) == homeSignature_;
}

std::vector<Crawler::Target> Crawler::Targets() {
  std::vector<Target> targets;
  std::vector<Target> last;
  const ResourceBar bar = ReadBar(plan_.barId);
  std::set<int> keys;
  for (const ResourceKey& key : bar.keys) {
    keys.insert(key.command);
    if (key.menuIndex < 0) {
      const ButtonRecord* shown = home_.BarButton(key.command);
      Target target{key.command, 0, "soft key " + std::to_string(key.command) + (shown ? " \"" + shown->text + "\"" : ""),
                    false};
      // A left key that reads "Exit" (an empty list) ends the program; one
      // that reads "Back" leaves the screen.
      target.exits = shown != nullptr && shown->text == "Exit";
      target.leaves = plan_.backLeaves && shown != nullptr && shown->text == "Back";
      (target.exits ? last : targets).push_back(target);
      continue;
    }
    // The items the resources give, then those the program adds to the
    // menu when it is made or opened (guide entries, filters, places).
    std::vector<int> ids;
    std::map<int, std::string> names;
    for (const ResourceItem& item : key.items) {
      ids.push_back(item.id);
      std::string name;
      for (const std::string& step : item.path) name += step + " > ";
      names[item.id] = name + item.text;
    }
    const ButtonRecord* button = home_.BarButton(key.command);
    State open;
    if (button != nullptr) {
      open = session_->Step(Tap(button->rect));
      for (const MenuItemRecord& item : open.items) {
        if (item.level != 0 || item.popup || item.separator || item.id == 0) continue;
        if (std::find(ids.begin(), ids.end(), item.id) == ids.end()) ids.push_back(item.id);
        if (!item.text.empty()) names[item.id] = item.text;
      }
      if (plan_.barId == kReadingBar && key.command == kMenuKey && plan_.readingMode != 0) CheckMenuStates(open);
      std::string escapes;
      for (size_t i = 0; i < std::max<size_t>(open.menus.size(), 1); ++i) escapes += "key escape\n";
      session_->Step(escapes);
    }
    std::set<int> shown;
    for (const MenuItemRecord& item : open.items) shown.insert(item.id);
    for (int id : ids) {
      if (plan_.skipped.count(id) || (kPlaceholders.count(id) && !shown.count(id))) continue;
      Target target{key.command, id, names[id] + " (" + std::to_string(id) + ")", false};
      target.opens = kOpeningItems.count(id) != 0 || EndsWithDots(names[id]);
      (kExitItems.count(id) ? last : targets).push_back(target);
    }
  }
  // The bar's icon buttons beside its keys.
  for (const ButtonRecord* button : home_.BarButtons()) {
    if (keys.count(button->id) || plan_.skipped.count(button->id)) continue;
    Target target{button->id, 0, "button \"" + button->text + "\" (" + std::to_string(button->id) + ")", false};
    target.opens = kOpeningItems.count(button->id) != 0;
    (kExitItems.count(button->id) ? last : targets).push_back(target);
  }
  // The keys of the screen, then Back.
  for (const auto& [name, line] : plan_.keys) {
    Target target{0, 0, "the key " + name, false};
    target.line = line;
    targets.push_back(target);
  }
  if (plan_.backLeaves) {
    Target back{0, 0, "the Back key", false};
    back.line = "key back\n";
    back.leaves = true;
    targets.push_back(back);
  }
  targets.insert(targets.end(), last.begin(), last.end());
  return targets;
}

bool Crawler::Run() {
  ++figures_.screens;
  if (!Start()) {
    if (findings_.empty())
      Fail(Target{0, 0, "(start)"}, "the screen is reached",
           std::string("no state came; the program ") + (session_ && session_->Running() ? "still runs" : "ended") +
               "; its output:\n" + (session_ ? session_->Output() : ""));
    if (session_) session_->Finish();
    session_.reset();
    return false;
  }
  CheckLibrary(Target{0, 0, "(start)"}, home_);
  const std::vector<Target> targets = Targets();
  for (const Target& target : targets) {
    bool dialog = false;
    Crawl(target, false, &dialog);
    if (dialog) Crawl(target, true, &dialog);
  }
  EndRun();
  return true;
}

bool Crawler::Activate(const Target& target, State* state, bool* grey) {
  ++figures_.checks;
  if (!target.line.empty()) {
    *state = session_->Step(target.line);
    return true;
  }
  if (target.key != 0) {
    const ButtonRecord* key = state->BarButton(target.key);
    if (key == nullptr) {
      Fail(target, "the soft key or button is on the screen's bar", Describe(*state));
      return false;
    }
    *state = session_->Step(Tap(key->rect));
  }
  if (target.item == 0) return true;
  for (int depth = 0; depth < 5; ++depth) {
    ++figures_.checks;
    if (!state->read) {
      Fail(target, "the program runs", "it ended while its menu opened");
      return false;
    }
    if (state->menus.empty()) {
      Fail(target, "the key opens its menu", Describe(*state));
      return false;
    }
    const int level = static_cast<int>(state->menus.size()) - 1;
    const MenuItemRecord* next = nullptr;
    bool leaf = false;
    for (const MenuItemRecord* item : state->LevelItems(level))
      if (!item->popup && !item->separator && item->id == target.item) {
        next = item;
        leaf = true;
      }
    if (next == nullptr) {
      // A sub-menu of this level that holds it.
      for (const MenuItemRecord& deep : state->items) {
        if (deep.level != level || deep.Direct() || deep.id != target.item) continue;
        const std::string top = deep.path.substr(0, deep.path.find('.'));
        for (const MenuItemRecord* item : state->LevelItems(level))
          if (item->path == top) next = item;
        break;
      }
    }
    if (next == nullptr || !next->hasRect) {
      Fail(target, "the item is in the menu its key opens", Describe(*state));
      std::string escapes;
      for (size_t i = 0; i < state->menus.size(); ++i) escapes += "key escape\n";
      *state = session_->Step(escapes);
      return false;
    }
    if (next->grey) {
      *grey = true;
      std::string escapes;
      for (size_t i = 0; i < state->menus.size(); ++i) escapes += "key escape\n";
      *state = session_->Step(escapes);
      return false;
    }
    *state = session_->Step(Tap(next->rect));
    if (leaf) return true;
  }
  Fail(target, "the item is reached", Describe(*state));
  return false;
}

void Crawler::Crawl(const Target& target, bool withOk, bool* openedDialog) {
  *openedDialog = false;
  State state = session_ ? session_->Step("") : State();
  // Back is tried on a fresh run: the items before it may have left places
  // in the history that Back would go to.
  // A dialog is opened from a history the items before did not add to
  // (its left key reads "Library", not "Back"), so that one it adds shows.
  const ButtonRecord* leftNow = state.read ? state.BarButton(kLeftKey) : nullptr;
  const bool historyMade = leftNow != nullptr && leftNow->text == "Back" && itemsInRun_ > 0;
  if (restart_ || !AtHome(state) || (target.leaves && itemsInRun_ > 0) || (target.opens && !withOk && historyMade)) {
    restart_ = false;
    Restart();
    if (!session_) return;
    state = session_->Step("");
    if (!AtHome(state)) {
      Fail(target, "the screen is reached", Describe(state));
      return;
    }
  }
  // The page shown right before Back (the audio page changes by itself).
  testpng::Picture beforeBack;
  if (target.leaves) state = session_->StepWithShot("", &beforeBack);
  const std::set<std::string> before = Shown(state);
  const ButtonRecord* leftKey = state.BarButton(kLeftKey);
  const std::string leftBefore = leftKey != nullptr ? leftKey->text : "";
  const std::string laidOutBefore = LaidOut(state);
  bool grey = false;
  if (!Activate(target, &state, &grey)) {
    if (!state.read) session_.reset();
    return;
  }
  const bool modalOpened = state.read && state.modal > 0;
  ++figures_.items;
  ++itemsInRun_;
  CheckAlways(target, state, "after the activation");
  if (!state.read) {
    const int status = session_->Finish();
    ++figures_.checks;
    const bool exits = kExitItems.count(target.item) || kExitItems.count(target.key) || target.exits;
    if (!exits) Fail(target, "the program runs", "it ended with status " + std::to_string(status));
    else if (status != 0 || !session_->Clean())
      Fail(target, "Exit ends the program with status 0 and no sanitizer report",
           "status " + std::to_string(status) + "\n" + session_->Output());
    figures_.steps += session_->steps();
    session_.reset();
    return;
  }
  if (target.leaves) {
    // Back goes to the page before: another screen, or another page shown.
    testpng::Picture left;
    state = session_->StepWithShot("settle\n", &left);
    ++figures_.checks;
    const int changed = DifferingPixels(beforeBack, left, kPageTop, kPageBottom);
    bool barShown = true;
    for (const ResourceKey& key : ReadBar(plan_.backBarId).keys)
      barShown = barShown && state.BarButton(key.command) != nullptr;
    const bool gone = state.read && (Signature(state) != homeSignature_ || changed > 0) && barShown;
    Expect(gone, target, "Back leaves the screen",
           std::to_string(changed) + " pixels of the page changed; " + Describe(state));
    CheckAlways(target, state, "after Back");
    // The next item starts a new run: the page Back went to may look like
    // the screen to the state's signature (the same bar, no other window).
    restart_ = true;
    return;
  }
  std::set<std::string> after = Shown(state);
  bool newWindow = false;
  for (const std::string& handle : after) newWindow = newWindow || !before.count(handle);
  const bool opened = state.modal > 0 || !state.menus.empty() || newWindow || Signature(state) != homeSignature_ ||
                      Title(state) != homeTitle_;
  if (target.opens) Expect(opened, target, "the item opens something", Describe(state));
  // A dialog or sheet is crawled a second time, left with OK; a message
  // box's OK may be what the item asks for (delete the book), so not.
  bool messageBox = false;
  for (const WindowRecord* w : state.VisibleTopLevel()) messageBox = messageBox || w->className == "TessalynMessageBox";
  *openedDialog = state.modal > 0 && state.menus.empty() && !messageBox && !withOk;
  const bool boxOpened = state.modal > 0 && state.menus.empty() && messageBox;
  if (state.modal > 0 && state.menus.empty()) CheckModalHoldsTheScreen(target, &state);
  CheckLibrary(target, state);
  // The way back: Cancel (or OK) for what is open, the bar's left key for
  // a screen the item went to.
  // Before a key that may act on the screen itself (Escape to a window
  // that is not modal, the left key, which may read "Back"), the program
  // is given time to settle once: on a loaded machine a window still
  // taking the focus or going away would let the key reach the page.
  bool settled = false;
  for (int tries = 0; tries < 7 && state.read && !AtHome(state); ++tries) {
    std::set<std::string> shown = Shown(state);
    bool extra = false;
    for (const std::string& handle : shown) extra = extra || !before.count(handle);
    std::string line;
    const ButtonRecord* left = state.BarButton(kLeftKey);
    const WindowRecord* close = extra ? CloseLabel(state, before) : nullptr;
    if (!state.menus.empty()) line = "key escape\n";
    else if (state.modal > 0) line = withOk ? "key return\n" : "key escape\n";
    else if (!settled && ((extra && tries < 2) || left != nullptr)) {
      line = "settle\n";
      settled = true;
    } else if (extra && tries < 3) line = "key escape\n";
    else if (close != nullptr) line = Tap(close->rect);
    else if (left != nullptr && !(extra && OwnBack(*left))) line = Tap(left->rect);
    else break;
    state = session_->Step(line);
    CheckAlways(target, state, "on the way back");
    CheckLibrary(target, state);
  }
  if (!state.read) {
    Fail(target, "the program runs", "it ended on the way back:\n" + session_->Output());
    figures_.steps += session_->steps();
    session_.reset();
    return;
  }
  if (!AtHome(state)) return;  // another screen: the next item starts a new run
  // A switch (automatic scrolling, which moves the page by itself) is
  // left on: the next item starts a new run, and the page is not looked
  // at here.
  if (kSwitchItems.count(target.item)) {
    restart_ = true;
    return;
  }
  testpng::Picture shot;
  state = session_->StepWithShot("", &shot);
  CheckBack(target, state, shot);
  // A dialog, sheet or message box closed again leaves the screen's windows
  // where they stood: one that lays the page out anew on its way out (a
  // font applied again) must put every part back in its place.
  if (modalOpened) {
    ++figures_.checks;
    const std::string laidOut = LaidOut(state);
    Expect(laidOut == laidOutBefore, target, "once what it opened is closed, the screen's windows stand where they stood",
           "before:\n" + laidOutBefore + "after:\n" + laidOut);
  }
  // A dialog left with Cancel went nowhere: the left key reads as before
  // (a step of the history made by the dialog would turn "Library" into a
  // "Back" that shows the same page again).
  if ((*openedDialog || boxOpened) && !withOk && !leftBefore.empty()) {
    // Read after the page keys of the check once back: a step of history
    // left behind shows in the key's text once the page moved.
    if (plan_.paged) state = session_->Step("");
    const ButtonRecord* left = state.BarButton(kLeftKey);
    ++figures_.checks;
    Expect(left != nullptr && left->text == leftBefore, target,
           boxOpened ? "once a message box is answered, the left key reads as before"
                     : "once a dialog is cancelled, the left key reads as before",
           "\"" + (left != nullptr ? left->text : std::string("(no key)")) + "\" instead of \"" + leftBefore + "\"");
  }
  // After a dialog or sheet over a book, the library (the bar's left key,
  // once it no longer reads "Back" for the places gone to before) still
  // lists the books of the root.
  if (plan_.paged && plan_.libraryBooks >= 0 && (withOk || *openedDialog)) {
    Target after = target;
    after.name += ", then the left key";
    bool listed = false;
    for (int steps = 0; steps < 6 && !listed; ++steps) {
      const ButtonRecord* left = state.BarButton(kLeftKey);
      if (left == nullptr) break;
      const bool back = left->text == "Back";
      state = session_->Step(Tap(left->rect));
      for (const WindowRecord& w : state.windows) listed = listed || (w.className == "SysListView32" && w.visible);
      if (!back) break;
    }
    ++figures_.checks;
    Expect(listed, after, "the library page shows", Describe(state));
    CheckLibrary(after, state);
    // Its own left key ("Read") leads back to the book.
    if (listed)
      if (const ButtonRecord* read = state.BarButton(kLeftKey)) session_->Step(Tap(read->rect));
  }
}

void Crawler::CheckModalHoldsTheScreen(const Target& target, State* state) {
  // Where a tap lands on the screen's own windows: not inside any window
  // shown since the screen was at home (the box or dialog itself).
  const std::set<std::string> home = Shown(home_);
  auto covered = [&](int x, int y) {
    for (const WindowRecord* w : state->VisibleTopLevel()) {
      if (home.count(w->handle) || w->className == "MNU") continue;
      if (x >= w->rect.left && x < w->rect.right && y >= w->rect.top && y < w->rect.bottom) return true;
    }
    return false;
  };
  std::vector<std::pair<std::string, std::string>> taps;  // {what, input line}
  // The home bar's Menu key, where its bar still shows and nothing opened covers it.
  if (const ButtonRecord* menu = home_.BarButton(kMenuKey)) {
    const ButtonRecord* now = state->BarButton(kMenuKey);
    if (now != nullptr && now->toolbar == menu->toolbar && !covered(menu->rect.CentreX(), menu->rect.CentreY()))
      taps.emplace_back("the bar's Menu key", Tap(menu->rect));
  }
  // A point of the page that nothing opened covers.
  if (const WindowRecord* main = state->Main()) {
    bool found = false;
    for (int y = main->rect.top + 8; y < main->rect.bottom - 30 && !found; y += 16)
      for (int x = main->rect.left + 8; x < main->rect.right - 8 && !found; x += 16)
        if (!covered(x, y)) {
          taps.emplace_back("the page", "tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
          found = true;
        }
  }
  const std::set<std::string> before = Shown(*state);
  const int depth = state->modal;
  for (const auto& [what, line] : taps) {
    State after = session_->Step(line + "settle\n");
    if (!after.read) {
      *state = after;
      return;
    }
    ++figures_.checks;
    const bool held = after.modal == depth && after.menus.empty() && Shown(after) == before;
    const bool dismissed = kLightDismissItems.count(target.item) != 0 && after.modal == depth - 1 &&
                           after.menus.empty() && Shown(after) == home;
    if (dismissed) {
      *state = after;
      return;  // the pop-up is gone: the way back has nothing to close
    }
    Expect(held, target, "while a box or dialog is modal, a tap on " + what + " does nothing", Describe(after));
    // What the tap opened is closed again, so that the way back starts
    // from the box or dialog.
    for (int tries = 0; tries < 4 && after.read && (!after.menus.empty() || after.modal > depth); ++tries)
      after = session_->Step("key escape\n");
    *state = after;
    if (!state->read || state->modal != depth) return;
  }
}

void Crawler::CheckAlways(const Target& target, const State& state, const char* when) {
  if (!state.read) return;
  ++figures_.checks;
  if (state.modal > 0) {
    // A window shown since the screen was at home (not a bar) must take
    // the user's taps.
    const std::set<std::string> home = Shown(home_);
    bool reachable = false;
    for (const WindowRecord* w : state.VisibleTopLevel())
      if (!home.count(w->handle) && w->className != "menu_worker" && w->hit && w->enabled) reachable = true;
    Expect(reachable, target, std::string("no modal loop runs without a window a tap reaches (") + when + ")",
           Describe(state));
  }
}

void Crawler::CheckBack(const Target& target, const State& state, const testpng::Picture& shot) {
  CheckLibrary(target, state);
  ++figures_.checks;
  Expect(state.modal == 0, target, "no modal loop is left running once back", Describe(state));
  ++figures_.checks;
  Expect(Title(state) == homeTitle_, target, "the title bar names what is shown once back",
         "\"" + Title(state) + "\" instead of \"" + homeTitle_ + "\"");
  ++figures_.checks;
  if (plan_.paged) {
    // A page key moves the page without a tap first (either way: the page
    // may be the last or the first), and the other key brings the same
    // page back.
    testpng::Picture next;
    session_->StepWithShot("key next\n", &next);
    int changed = DifferingPixels(shot, next, kPageTop, kPageBottom);
    const char* back = "key prior\n";
    if (changed == 0) {
      session_->StepWithShot("key prior\n", &next);
      changed = DifferingPixels(shot, next, kPageTop, kPageBottom);
      back = "key next\n";
    }
    const WindowRecord* focus = state.Find(state.focus);
    Expect(changed > 0, target, "once back, Page Down (or Up) moves the page",
           "the page did not move; focus " + state.focus + (focus ? " (" + focus->className + ")" : "") + "; " +
               Describe(state));
    if (changed > 0) {
      testpng::Picture again;
      session_->StepWithShot(back, &again);
      ++figures_.checks;
      const int differing = DifferingPixels(shot, again, kPageTop, kPageBottom);
      Expect(differing == 0, target, "Page Down then Page Up shows the same page again",
             std::to_string(differing) + " pixels of the page differ from the page before " +
                 (back[4] == 'p' ? "Page Down" : "Page Up"));
    }
  } else {
    const WindowRecord* main = state.Main();
    Expect(main != nullptr && !state.focus.empty() && state.focus != "0x0" && state.Inside(state.focus, main->handle),
           target, "once back, the focus is in the main window (keys work without a tap)", Describe(state));
  }
  CheckFiles(target);
}

void Crawler::CheckMenuStates(const State& open) {
  for (const MenuAvailability& row : kReadingMenuRows) {
    const MenuItemRecord* item = nullptr;
    for (const MenuItemRecord& each : open.items)
      if (!each.popup && !each.separator && each.id == row.item) item = &each;
    Target target{kMenuKey, row.item, "Menu item " + std::to_string(row.item), false};
    ++figures_.checks;
    if (item == nullptr) {
      Fail(target, "the item is in the Menu", Describe(open));
      continue;
    }
    target.name = item->text + " (" + std::to_string(row.item) + ")";
    bool grey = (plan_.readingMode & row.modes) == 0 || (row.command >= 0 && plan_.refused.count(row.command) != 0);
    if (plan_.readingMode == 1)
      for (int always : kAlwaysInPageMode) grey = grey && row.item != always;
    Expect(item->grey == grey, target,
           std::string("the Menu shows the item ") + (grey ? "greyed" : "enabled"),
           std::string("it is ") + (item->grey ? "greyed" : "enabled"));
  }
}

void Crawler::CheckLibrary(const Target& target, const State& state) {
  if (plan_.libraryBooks < 0 || !state.read) return;
  // The library page shows its status bar ("3 eBooks", "0 eNews", ...)
  // along the main window's bottom.
  const WindowRecord* main = state.Main();
  if (main == nullptr) return;
  bool library = false;
  for (const WindowRecord& w : state.windows) {
    if (w.parent != main->handle || w.className != "msctls_statusbar32" || !w.visible) continue;
    const size_t space = w.title.find(' ');
    library = space != std::string::npos && space > 0 && w.title.compare(space, 2, " e") == 0 &&
              w.title.find_first_not_of("0123456789") == space;
  }
  if (!library) return;
  for (const WindowRecord& w : state.windows) {
    // The page's own list (a dialog over it may show a list of its own).
    if (w.className != "SysListView32" || !w.visible || w.rows < 0 || !state.Inside(w.handle, main->handle)) continue;
    ++figures_.checks;
    Expect(w.rows == plan_.libraryBooks, target, "the library page lists the books of the root",
           std::to_string(w.rows) + " rows instead of " + std::to_string(plan_.libraryBooks));
    return;
  }
}

void Crawler::CheckFiles(const Target& target) {
  ++figures_.checks;
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  const bool settingsOk = settings.OpenOrCreate(path, true) == RecordResult::kOk;
  settings.Close();
  Expect(settingsOk, target, "the settings file stays readable", "it does not open");
  if (plan_.sideFile.empty()) return;
  ++figures_.checks;
  EncodedString book;
  std::u16string wide(plan_.sideFile.begin(), plan_.sideFile.end());
  book.FromWide(wide.c_str());
  book.SelectAll();
  auto* side = new BookParameterFile();
  const RecordResult result = side->OpenReadOnly(book);
  side->Release();
  Expect(result == RecordResult::kOk, target,
         "the book's side file stays readable", "open answered " + std::to_string(static_cast<int>(result)));
}

void Crawler::Expect(bool ok, const Target& target, const std::string& check, const std::string& seen) {
  if (!ok) Fail(target, check, seen);
}

void Crawler::Fail(const Target& target, const std::string& check, const std::string& seen) {
  for (const Finding& f : findings_)
    if (f.item == target.name && f.check == check) return;  // once per item and check
  findings_.push_back(Finding{plan_.name, target.name, check, seen});
}

std::string Crawler::Report() const {
  std::ostringstream out;
  for (const Finding& f : findings_)
    out << "[" << f.screen << "] " << f.item << ": " << f.check << "\n    seen: " << f.seen << "\n";
  return out.str();
}

}  // namespace crawler
