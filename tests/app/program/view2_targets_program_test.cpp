// Addresses and link targets as a reader meets them in the real program: a
// link to "http:" (exactly that prefix, in lower case) is handed unchanged
// to the desktop's browser (a test build starts none, so the reader says it
// could not open it), another case of the prefix is a document address that
// is not there; a page's script opening a book in this view ("_self", "_top"
// or no target) shows it and Back returns, while a target naming a window
// the reader does not have ("_blank", "help", "_SELF") opens nothing and
// says nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_targets_program_test {
namespace {

using namespace programtest;

struct Link {
  const char* name;
  std::string anchor;  // the A element's attributes
  // What a tap shows: "browser ADDRESS" (the desktop's browser asked,
  // then the message), "missing" (the message alone), "opened" (the second
  // book in this view), "nothing".
  const char* shows;
};

std::string Open(const char* target) {
  return std::string("href=\"#\" onclick=\"window.open('two.corv', '") + target + "'); return false;\"";
}

const std::vector<Link>& Links() {
  static const std::vector<Link> links = {
      {"web", "href=\"http://x/a\"", "browser http://x/a"},
      {"upper", "href=\"HTTP://x/b\"", "missing"},
      {"mixed", "href=\"Http://x/c\"", "missing"},
      {"self", Open("_self"), "opened"},
      {"none", Open(""), "opened"},
      {"top", Open("_top"), "opened"},
      {"blank", Open("_blank"), "nothing"},
      {"named", Open("help"), "nothing"},
      {"wrongcase", Open("_SELF"), "nothing"},
      {"webself", "href=\"#\" onclick=\"window.open('http://x/d', '_self'); return false;\"", "browser http://x/d"},
  };
  return links;
}

std::string LinksPage() {
  std::string page = "<html><head><title>Targets</title></head><body>\n";
  for (const Link& link : Links()) page += std::string("<p><a ") + link.anchor + ">" + link.name + "</a></p>\n";
  return page + "</body></html>\n";
}

std::string TapLink(size_t index) { return "tap 30 " + std::to_string(42 + 22 * static_cast<int>(index)) + "\nsettle\n"; }

// The addresses the desktop's browser was asked for, in order.
std::vector<std::string> Launched(const std::string& dump) {
  std::vector<std::string> files;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("launch ShellExecuteExW \"", 0) != 0) continue;
    const size_t start = line.find('"') + 1;
    files.push_back(line.substr(start, line.find('"', start) - start));
  }
  return files;
}

std::string Caption(const Look& look) {
  const crawler::WindowRecord* main = look.Shown("Corvelline Reader");
  return main == nullptr ? "(no main window)" : main->title;
}

int MainWindows(const Look& look) {
  int count = 0;
  for (const crawler::WindowRecord& w : look.state.windows) count += w.className == "Corvelline Reader";
  return count;
}

TEST(View2TargetsProgram, HttpGoesToTheBrowserOnlyInLowerCaseAndOnlyThisViewsTargetsOpen) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\one.corv", LinksPage(), "One");
  WriteCorvBook("\\eBooks\\two.corv", ProseHtml("Two", 3), "Two");
  crawler::Session session({"\\eBooks\\one.corv"});
  testpng::Picture page;
  Look look = See(session, "settle\n", &page);
  ASSERT_TRUE(look.state.read) << session.Output();
  const std::string caption = Caption(look);
  ASSERT_EQ(caption.rfind("One - ", 0), 0u) << caption;
  size_t launches = 0;

  for (size_t i = 0; i < Links().size(); ++i) {
    const Link& link = Links()[i];
    SCOPED_TRACE(link.name);
    const std::string shows = link.shows;
    look = See(session, TapLink(i));
    const std::vector<std::string> launched = Launched(look.dump);
    if (shows.rfind("browser ", 0) == 0) {
      ASSERT_EQ(launched.size(), launches + 1) << look.dump;
      EXPECT_EQ(launched.back(), shows.substr(8)) << "the address as written";
      launches = launched.size();
    } else {
      EXPECT_EQ(launched.size(), launches) << "no browser for " << link.anchor;
    }
    if (shows == "opened") {
      EXPECT_EQ(Caption(look).rfind("Two - ", 0), 0u) << Caption(look);
      EXPECT_EQ(look.state.modal, 0) << look.dump;
      testpng::Picture back;
      look = See(session, "key back\nsettle\n", &back);
      EXPECT_EQ(Caption(look), caption);
      EXPECT_EQ(DifferingPixels(page, back, kPageTop, kPageBottom), 0) << "Back did not return";
    } else if (shows == "nothing") {
      testpng::Picture after;
      look = See(session, "settle\n", &after);
      EXPECT_EQ(look.state.modal, 0) << look.dump;
      EXPECT_EQ(Caption(look), caption);
      EXPECT_EQ(MainWindows(look), 1) << look.dump;
      EXPECT_EQ(DifferingPixels(page, after, kPageTop, kPageBottom), 0) << "the page changed";
    } else {
      // The browser could not be started, or there is no such book: the
      // reader says so in an error box; answered, the page stays.
      const crawler::WindowRecord* box = look.Shown("TessalynMessageBox");
      ASSERT_NE(box, nullptr) << look.dump;
      EXPECT_EQ(box->title, "Error");
      testpng::Picture answered;
      look = See(session, "key return\nsettle\n", &answered);
      EXPECT_EQ(look.state.modal, 0) << look.dump;
      EXPECT_EQ(Caption(look), caption);
      EXPECT_EQ(DifferingPixels(page, answered, kPageTop, kPageBottom), 0) << "the page changed";
    }
  }
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace
}  // namespace view2_targets_program_test
