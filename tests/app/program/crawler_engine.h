// The crawler: on one screen of the program (reached by a command line and
// a few input lines), every soft key, every icon button of its bar and
// every command item of every menu and sub-menu its keys open, each read
// from the program's resources (crawler_resources.h) and found on the
// screen through the state dump, is activated as a user does: a tap on the
// key, then a tap on each item of the way down. Whatever the activation
// opened is left again (Escape, as Cancel; a dialog or sheet a second time
// with Return, as OK or Done; a window that is not modal, such as the Find
// bar, by its close label; a screen the item went to by its bar's left
// key, never by the screen's own "Back", which would leave the screen),
// and the invariants are checked after the activation and once back:
//  - the program runs (ends only on Exit, with status 0 and no sanitizer
//    report at the end of the run);
//  - an item that opens something ("...", and the screens and dialogs of
//    kOpeningItems) changed the screen;
//  - no modal loop runs without its window shown where a tap reaches it;
//  - once back: no modal loop runs, the title bar (the foreground
//    window's title) is the screen's title as it was at its start, the
//    keys reach the screen without a tap (Page Down moves a page; the
//    focus is in the main window elsewhere);
//  - the library page, wherever it shows, lists the books of the root;
//  - the book's side file and the settings file stay readable;
//  - on a screen that pages, Page Down then Page Up shows the same page
//    again (at the last page: Up then Down);
//  - where asked: the Back key (and a left key that reads "Back") leaves
//    the screen; the reading Menu greys exactly the items whose command
//    the screen refuses or that do not apply in its mode;
//  - a dialog left with Cancel, or a message box answered, leaves the left
//    key reading as before (it went nowhere, so it made no step of the
//    history);
//  - while a box or dialog is modal, a tap on the screen's bar (its Menu
//    key) or on the page where nothing opened covers it does nothing: no
//    menu, no second box, no screen over the box;
//  - where the plan names it, the title bar reads the screen's title at
//    its start (the book's name, the page's title).
// A screen without a bar (the look-up history, the vocabulary list) is
// crawled by its keys.
// A check that fails is kept as a finding (screen, item, check, what was
// seen); the test reports every finding of the crawl at its end.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/program/crawler_resources.h"
#include "tests/app/program/crawler_session.h"

namespace crawler {

struct ScreenPlan {
  std::string name;
  std::vector<std::string> arguments;           // the program's command line
  std::map<std::string, std::string> environment;
  std::string enter;      // input lines that reach the screen after the start
  // Then soft keys and items activated by id as the crawl activates them:
  // {key, item}, item 0 for a key alone, key 0 for an item of a menu that
  // the lines before opened.
  std::vector<std::pair<int, int>> enterItems;
  std::string then;  // and input lines after those (select a row)
  int barId = 0;          // the soft-key bar the screen shows (0: none)
  // Keys crawled as the screen's items, {name, input lines}: on a screen
  // without a bar they are the reader's only means.
  std::vector<std::pair<std::string, std::string>> keys;
  // The Back key (Backspace, command 23) leaves the screen; a left soft
  // key reading "Back" does too.
  bool backLeaves = false;
  int backBarId = 0;  // the bar the page that Back goes to shows (0: any)
  // The reading bar's mode on this screen (1 a page, 2 an index widget;
  // 0: the Menu's items are not checked) and the commands the screen's
  // page or element refuses: the Menu greys exactly the items whose
  // command is refused or that do not apply in the mode.
  int readingMode = 0;
  std::set<int> refused;
  bool paged = false;     // Page Down turns a page here
  std::string sideFile;   // the device path of the book's side file, if any
  int libraryBooks = -1;  // the rows the library lists (-1: not checked)
  std::string title;      // what the title bar reads on the screen ("": not checked)
  // Items not crawled here, each with the reason (an item that would end
  // what the crawl stands on, e.g. deleting the book shown).
  std::map<int, std::string> skipped;
};

struct Finding {
  std::string screen, item, check, seen;
};

struct CrawlFigures {
  int screens = 0;
  int items = 0;   // activations
  int checks = 0;  // invariant checks made
  int steps = 0;   // input steps with a state dump
  int runs = 0;    // program runs
};

class Crawler {
 public:
  explicit Crawler(ScreenPlan plan);
  ~Crawler();
  // Crawls the screen; false when it could not even be reached.
  bool Run();
  const std::vector<Finding>& findings() const { return findings_; }
  const CrawlFigures& figures() const { return figures_; }
  // The findings as text, one a line.
  std::string Report() const;

 private:
  struct Target {
    Target(int key, int item, std::string name, bool opens = false)
        : key(key), item(item), name(std::move(name)), opens(opens) {}
    int key = 0;   // the soft key (or icon button) tapped first
    int item = 0;  // the menu item then (0: none)
    std::string name;
    bool opens = false;  // the item opens something
    bool exits = false;  // the item ends the program
    std::string line;    // input lines sent instead of taps (a key)
    bool leaves = false;  // the activation leaves the screen (Back)
  };

  bool Start();
  void Restart();
  // Ends the run (its input closed) and checks how it ended.
  void EndRun();
  std::vector<Target> Targets();
  // Activates and leaves; `withOk` leaves a dialog with Return.
  void Crawl(const Target& target, bool withOk, bool* openedDialog);
  // Taps the key and the items down to the target; false when a step of
  // the way was not there (a finding says which).
  bool Activate(const Target& target, State* state, bool* grey);
  bool AtHome(const State& state) const;
  // The screen's own left key reading "Back": it leaves the screen, so it
  // is no way out of a window the item opened over it.
  bool OwnBack(const ButtonRecord& left) const;
  std::string Signature(const State& state) const;
  // The checks that hold on any screen at any time.
  void CheckAlways(const Target& target, const State& state, const char* when);
  // While a box or dialog is modal, a tap on the screen's bar or page does
  // nothing; `state` is the screen after the taps.
  void CheckModalHoldsTheScreen(const Target& target, State* state);
  void CheckBack(const Target& target, const State& state, const testpng::Picture& shot);
  void CheckLibrary(const Target& target, const State& state);
  void CheckFiles(const Target& target);
  // The reading Menu's items greyed as the mode and the refused commands say.
  void CheckMenuStates(const State& open);
  void Expect(bool ok, const Target& target, const std::string& check, const std::string& seen);
  void Fail(const Target& target, const std::string& check, const std::string& seen);

  ScreenPlan plan_;
  std::unique_ptr<Session> session_;
  State home_;
  std::string homeSignature_;
  std::string homeTitle_;
  std::vector<Finding> findings_;
  CrawlFigures figures_;
  bool rootKept_ = false;
  bool restart_ = false;  // the next item starts a new run
  int itemsInRun_ = 0;    // items activated since the run started
};

// The text of a state for a finding: the visible windows and the focus.
std::string Describe(const State& state);

}  // namespace crawler
