// The crawler over the whole program (crawler_engine.h): each test case
// crawls a few screens of `tessalyn`, each on a root made afresh by
// deviceprep, and fails with every finding of the crawl listed (screen,
// item, check, what the program showed). The figures of the crawl (screens,
// items, checks, steps, runs, time) are printed beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/files/device_root.h"
#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_fixtures.h"
#include "tests/app/program/program_runner.h"

namespace {

using crawler::Crawler;
using crawler::ScreenPlan;
using MakeScreen = std::function<ScreenPlan()>;

// A fresh root: everything but the runs' own folder removed, then prepared.
bool FreshRoot() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(devicefs::RootFolder(), ignored))
    if (entry.path().filename() != ".program-test") fs::remove_all(entry.path(), ignored);
  return programtest::PrepareRoot();
}

// Faults the crawl finds that are not mended yet, each named by its screen,
// the start of its item and its check. They are printed with every crawl,
// not failed on, so that any other finding fails the test; once one is
// mended its line is taken out here.
struct OpenFault {
  const char* screen;  // empty: any screen
  const char* item;    // the item's text starts with this
  const char* check;
};
const std::vector<OpenFault> kOpenFaults = {};

bool IsOpenFault(const crawler::Finding& f) {
  for (const OpenFault& open : kOpenFaults) {
    if (open.screen[0] != 0 && f.screen != open.screen) continue;
    if (f.item.rfind(open.item, 0) != 0 || f.check != open.check) continue;
    return true;
  }
  return false;
}

// Crawls each screen in turn and reports the findings of all.
void CrawlScreens(const std::vector<MakeScreen>& screens) {
  const auto start = std::chrono::steady_clock::now();
  crawler::CrawlFigures total;
  std::string report;
  for (const MakeScreen& make : screens) {
    ASSERT_TRUE(FreshRoot()) << "deviceprep failed";
    Crawler crawl(make());
    crawl.Run();
    const crawler::CrawlFigures& f = crawl.figures();
    total.screens += f.screens;
    total.items += f.items;
    total.checks += f.checks;
    total.steps += f.steps;
    total.runs += f.runs;
    for (const crawler::Finding& finding : crawl.findings()) {
      const std::string line =
          "[" + finding.screen + "] " + finding.item + ": " + finding.check + "\n    seen: " + finding.seen + "\n";
      if (IsOpenFault(finding)) {
        std::printf("open fault, not failed on: %s", line.c_str());
      } else {
        report += line;
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("crawl: %d screens, %d items, %d checks, %d steps, %d runs, %.1f s\n", total.screens, total.items,
              total.checks, total.steps, total.runs, seconds);
  EXPECT_TRUE(report.empty()) << report;
}

}  // namespace

TEST(Crawler, TheBookPageOfACorvBook) { CrawlScreens({crawler::CorvBookPage}); }

// One book a case: each is a long crawl, and cases of about the same length
// let the test shards end together.
TEST(Crawler, TheBookPageOfAPalmDocBook) { CrawlScreens({crawler::PalmDocBookPage}); }

TEST(Crawler, TheBookPageOfALongPalmDocBookFarIn) { CrawlScreens({crawler::LongPalmDocBookPage}); }

TEST(Crawler, TheBookPageOfATextFile) { CrawlScreens({crawler::TextBookPage}); }

TEST(Crawler, TheBookPageOfAnHtmlFile) { CrawlScreens({crawler::HtmlBookPage}); }

TEST(Crawler, TheLibraryPageWithBooksEmptyAndWithACard) {
  CrawlScreens({crawler::LibraryWithBooks, crawler::EmptyLibrary, crawler::LibraryWithCard});
}

TEST(Crawler, TheAnnotationsPageAndTheDrawingEditor) {
  CrawlScreens({crawler::AnnotationsPage, crawler::DrawingEditor});
}

TEST(Crawler, TheIndexWidgetAndTheLookUpHistory) {
  CrawlScreens({crawler::IndexWidget, crawler::LookupHistory});
}

TEST(Crawler, TheVocabularyListAndAFormPage) { CrawlScreens({crawler::VocabularyList, crawler::FormPage}); }

TEST(Crawler, TheAudioPageAndTheImageView) { CrawlScreens({crawler::AudioPage, crawler::ImageView}); }
