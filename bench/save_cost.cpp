// What one save of the reading state costs late in a big book: a 20 MB corv
// book is opened in a document view, paged forwards to page 1, 5,000 and
// 20,000 (each from a fresh opening of its own copy, so that no save before
// it helps), and bookmarks are added there: the view captures the page's
// state (the layout's saved state), the side file takes the mark, and the
// view's state is saved with the side file written, as the application
// does at every change of a mark. The time of a save (the thread's CPU
// time), the heap and resident size the first leaves behind, and what the
// paging itself kept. A save after a jump to the same page (a
// move to its text position, as the position bar makes, with no paging
// before) is timed beside it: nothing was read from the first page there,
// so a save at once is beyond the replay budget (below) and keeps the page
// by its position. A third road jumps and then gives the view the idle
// time it reads ahead in (its slices run one after another, as its timer
// runs them when no input waits) before the save: the slices' CPU time,
// the longest slice and the marks' memory are reported with it. A fourth
// road is the second with the budget lifted: the save replays from the
// first page, as every save after a jump did before the budget. A fifth
// is the fourth with the replay making every item as the pager does
// instead of skimming: what the skimming spares. Beside the fourth, the
// document's own reading of the text before the page (records decompressed
// and converted, nothing parsed): the floor of any reading that gives the
// saved state exactly.
//
// A save replays at most the layout's budget of text (a save beyond it
// keeps the page by its position alone): a sixth road jumps a given
// distance past the first page, with the budget lifted, and times the
// save's replay of that distance from the first page, so that the budget
// can be held to the goal; the budget's own distance is the dearest save
// that replays.
//
// The goal: a save at page 20,000 costs at most twice a save at page 1.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_device_root.h"
#include "bench/bench_process.h"
#include "bench/bench_view_harness.h"
#include "browser/view/document_view.h"
#include "layout/markup/element_stream.h"
#include "layout/markup/markup_tokenizer.h"
#include "layout/pages/layout_context.h"
#include "resources/tessalyn_resources.h"
#include "storage/documents/document.h"
#include "tests/support/book_builder.h"
#include "tests/support/view_harness.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kBookBytes = 20 * 1024 * 1024;

fs::path Root() {
  static const fs::path root = benchroot::MakeDeviceRoot("bench_save_cost");
  return root;
}

// The book's file, written once; each measurement opens a copy of its own,
// so that it starts without a side file.
const fs::path& BookFile() {
  static const fs::path path = [] {
    const fs::path folder = Root();
    std::string markup = "<html><body>";
    const std::string text = testbuild::SampleText(kBookBytes, 20, 0);
    for (size_t at = 0; at < text.size(); at += 600) markup += "<p>" + text.substr(at, 600) + "</p>\n";
    markup += "</body></html>";
    testbuild::BookRecipe recipe;
    recipe.text = testbuild::EncodeBookText(markup, 1252);
    recipe.databaseName = "Save cost book";
    testbuild::WriteDeviceFile(u"\\big.prc", testbuild::BuildBook(recipe).Bytes());
    return folder / "big.prc";
  }();
  return path;
}

std::u16string FreshCopy() {
  static int n = 0;
  const std::string name = "copy" + std::to_string(++n) + ".prc";
  fs::copy_file(BookFile(), Root() / name, fs::copy_options::overwrite_existing);
  return u"\\" + testbuild::Utf8ToUtf16(name);
}

ViewHarness& Harness() { return benchview::OneViewHarness([] { Root(); }); }

double ThreadMilliseconds() { return benchprocess::ThreadCpuSeconds() * 1000.0; }

long HeapKilobytes() { return static_cast<long>(mallinfo2().uordblks / 1024); }

constexpr int kSaves = 5;

// One save as the application makes it at a change of the marks: a
// bookmark added, then the view's state saved with the side file written.
// Its thread CPU time into *ms; false when no bookmark was added.
bool TimedSave(ViewHarness& harness, double* ms) {
  harness.application.Clear();
  const double begin = ThreadMilliseconds();
  const bool saved = harness.view->AddBookmark(SharedWideString());
  harness.view->SaveViewState(false);
  *ms = ThreadMilliseconds() - begin;
  return saved;
}

struct SaveFigures {
  double milliseconds = 0;       // the median of the saves at the page
  double firstMilliseconds = 0;  // the first of them
  long heapKb = 0;        // heap the save left behind
  long rssKb = 0;         // resident size the save added
  long pagingHeapKb = 0;  // heap the paging to the page left behind
  uint32_t replayMarks = 0;
  uint32_t replayMarkBytes = 0;
  double readAheadMs = 0;      // the idle slices before the save, in all
  double longestSliceMs = 0;
  uint32_t slices = 0;
  double readAloneMs = 0;  // the document's reading of the text before the page alone
};
std::map<std::string, SaveFigures> figures;
// Where each page reached by paging starts, for the jumps to it.
std::map<int64_t, uint32_t> pageStarts;

// The floor of any reading of the text before `end`: its blocks read
// through the document one after another (records decompressed, characters
// converted to UTF-16) and given back, with nothing parsed.
double ReadTextAloneMs(LayoutContext* layout, uint32_t end) {
  ElementStream* stream = layout->Stream();
  MarkupTokenizer* tokenizer = stream != nullptr ? stream->GetTokenizer() : nullptr;
  Document* document = tokenizer != nullptr ? tokenizer->Source() : nullptr;
  if (document == nullptr) return 0;
  const double begin = ThreadMilliseconds();
  for (uint32_t at = 0; at < end;) {
    TextBlock block;
    if (!document->ReadBlock(at, &block, tokenizer->Argument(), false)) break;
    const uint32_t next = block.start + block.sourceLength;
    document->ReleaseBlock(block.blockId);
    if (next <= at) break;
    at = next;
  }
  return ThreadMilliseconds() - begin;
}

// Opens a fresh copy, reaches page `page` by paging forwards (or, with
// jump, by the position bar's move to where that page starts), and times
// one bookmark added there.
enum class Road { kPaging, kJump, kJumpThenIdle, kJumpExact, kJumpFullReplay };

void MeasureSave(benchmark::State& state, Road road) {
  const bool jump = road != Road::kPaging;
  const int64_t page = state.range(0);
  ViewHarness& harness = Harness();
  DocumentView& view = *harness.view;
  for (auto _ : state) {
    view.CloseCurrentDocument();
    if (!harness.Open(FreshCopy())) {
      state.SkipWithError("the book did not open");
      return;
    }
    const long heapOpen = HeapKilobytes();
    LayoutContext* layout = view.GetLayout();
    layout->SetReplaySkims(road != Road::kJumpFullReplay);
    const bool exact = road == Road::kJumpExact || road == Road::kJumpFullReplay;
    layout->SetSaveReplayBudget(exact ? UINT32_MAX : LayoutContext::kSaveReplayBudget);
    if (jump) {
      const auto known = pageStarts.find(page);
      if (known == pageStarts.end() || !view.GoToTextPosition(known->second)) {
        state.SkipWithError("no jump (the paging benchmark of the page runs first)");
        return;
      }
    } else {
      for (int64_t i = 1; i < page; ++i) {
        if (!view.GoToPageRelative(+2, 1, 255)) {
          state.SkipWithError("the book ended before the page");
          return;
        }
        // The fake application keeps every call it hears (a page turn's
        // commands among them); the paging's heap is the reader's alone.
        if (i % 256 == 0) harness.application.Clear();
      }
      harness.application.Clear();
      pageStarts[page] = layout->GetCurrentPosition();
    }
    SaveFigures f;
    if (road == Road::kJumpThenIdle) {
      for (bool more = true; more;) {
        const double sliceBegin = ThreadMilliseconds();
        more = view.ReadAheadForSaves();
        const double slice = ThreadMilliseconds() - sliceBegin;
        f.readAheadMs += slice;
        if (slice > f.longestSliceMs) f.longestSliceMs = slice;
        ++f.slices;
      }
    }
    f.pagingHeapKb = HeapKilobytes() - heapOpen;
    const long heap = HeapKilobytes();
    const long rss = benchprocess::ResidentKilobytes();
    // The mark, then the reading state and the side file saved, as the
    // application does at every change of a mark; kSaves times at the
    // page, the median taken (a save of a few milliseconds is too short to
    // time once on a shared machine), the first kept beside it. A second
    // save of the same page start takes the state the first replayed to, so
    // on the paging road a page is turned before each later save: every
    // save timed is one that follows a page turn, as a reader's does.
    // Right after a jump only the first save (the one timed) could read
    // from the first page: beyond the budget it does not, and with the
    // budget lifted it does.
    const int saves = road == Road::kJump || exact ? 1 : kSaves;
    double times[kSaves] = {};
    for (int i = 0; i < saves; ++i) {
      if (i != 0 && road == Road::kPaging && !view.GoToPageRelative(+2, 1, 255)) {
        state.SkipWithError("the book ended before the page");
        return;
      }
      if (!TimedSave(harness, &times[i])) {
        state.SkipWithError("no bookmark");
        return;
      }
      if (i == 0) {
        f.heapKb = HeapKilobytes() - heap;
        f.rssKb = benchprocess::ResidentKilobytes() - rss;
      }
    }
    if (road == Road::kJumpExact) f.readAloneMs = ReadTextAloneMs(layout, pageStarts[page]);
    f.firstMilliseconds = times[0];
    std::sort(times, times + saves);
    f.milliseconds = times[saves / 2];
    state.SetIterationTime(f.milliseconds / 1000);
    state.counters["first_ms"] = f.firstMilliseconds;
    f.replayMarks = layout->ReplayMarkCount();
    f.replayMarkBytes = layout->ReplayMarkBytes();
    state.counters["heap_kb"] = static_cast<double>(f.heapKb);
    state.counters["rss_kb"] = static_cast<double>(f.rssKb);
    state.counters["paging_heap_kb"] = static_cast<double>(f.pagingHeapKb);
    state.counters["replay_marks"] = static_cast<double>(f.replayMarks);
    state.counters["marks_kb"] = static_cast<double>(f.replayMarkBytes) / 1024;
    if (road == Road::kJumpThenIdle) {
      state.counters["idle_ms"] = f.readAheadMs;
      state.counters["slice_max_ms"] = f.longestSliceMs;
      state.counters["slices"] = static_cast<double>(f.slices);
    }
    const char* prefix = road == Road::kPaging          ? "page "
                         : road == Road::kJump           ? "jump "
                         : road == Road::kJumpExact      ? "exact "
                         : road == Road::kJumpFullReplay ? "full "
                                                         : "idle ";
    figures[prefix + std::to_string(page)] = f;
  }
  view.GetLayout()->SetReplaySkims(true);
  view.GetLayout()->SetSaveReplayBudget(LayoutContext::kSaveReplayBudget);
  view.CloseCurrentDocument();
}

// One save on a fresh copy before any is timed: the first side file the
// process writes pays for what every later one finds ready (the book's
// folder read, the allocator's arenas grown).
void WarmUp() {
  ViewHarness& harness = Harness();
  if (harness.Open(FreshCopy())) {
    harness.view->AddBookmark(SharedWideString());
    harness.view->SaveViewState(false);
  }
  harness.view->CloseCurrentDocument();
}

// Opens a fresh copy kSaves times, jumps `state.range(0)` KB of text past
// the first page each time, and times the first save there, which replays
// that distance from the first page (the budget lifted, so that it does).
std::map<int64_t, double> shortJumpMs;

void BM_SaveAfterShortJump(benchmark::State& state) {
  const int64_t kilobytes = state.range(0);
  ViewHarness& harness = Harness();
  DocumentView& view = *harness.view;
  for (auto _ : state) {
    double times[kSaves] = {};
    for (int i = 0; i < kSaves; ++i) {
      view.CloseCurrentDocument();
      if (!harness.Open(FreshCopy())) {
        state.SkipWithError("the book did not open");
        return;
      }
      LayoutContext* layout = view.GetLayout();
      layout->SetSaveReplayBudget(UINT32_MAX);
      const uint32_t at = layout->GetFirstPagePosition() + static_cast<uint32_t>(kilobytes * 1024);
      if (!view.GoToTextPosition(at) || layout->GetCurrentPosition() > at + 2048) {
        state.SkipWithError("no jump");
        return;
      }
      if (!TimedSave(harness, &times[i])) {
        state.SkipWithError("no bookmark");
        return;
      }
    }
    std::sort(times, times + kSaves);
    shortJumpMs[kilobytes] = times[kSaves / 2];
    state.SetIterationTime(times[kSaves / 2] / 1000);
  }
  view.CloseCurrentDocument();
}

void BM_SaveAfterPaging(benchmark::State& state) { MeasureSave(state, Road::kPaging); }
void BM_SaveAfterJump(benchmark::State& state) { MeasureSave(state, Road::kJump); }
void BM_SaveAfterJumpAndIdleTime(benchmark::State& state) { MeasureSave(state, Road::kJumpThenIdle); }
void BM_SaveAfterJumpExact(benchmark::State& state) { MeasureSave(state, Road::kJumpExact); }
void BM_SaveAfterJumpFullReplay(benchmark::State& state) { MeasureSave(state, Road::kJumpFullReplay); }
BENCHMARK(BM_SaveAfterPaging)->Arg(1)->Arg(5000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterJump)->Arg(1)->Arg(5000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterJumpAndIdleTime)->Arg(1)->Arg(5000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterJumpExact)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterJumpFullReplay)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterShortJump)
    ->Arg(64)
    ->Arg(LayoutContext::kSaveReplayBudget / 1024)
    ->Arg(192)
    ->Arg(256)
    ->Arg(512)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A save at page 20,000 reached by a jump, held to the paged save's goal
// against the save at page 1 reached by paging.
void PrintJumpGoal(const char* when, const SaveFigures& late, const SaveFigures& first) {
  const double ratio = late.milliseconds / first.milliseconds;
  std::printf("goal | one save (a bookmark, the side file written) at page 20,000 of a 20 MB book, jumped to by its position, "
              "%s | %.2f ms, %.2fx page 1's | within 2x of page 1's | %s\n",
              when, late.milliseconds, ratio, ratio <= 2.0 ? "met" : "NOT met");
}

void PrintGoal() {
  const auto first = figures.find("page 1");
  const auto late = figures.find("page 20000");
  if (first == figures.end() || late == figures.end()) return;
  const double ratio = late->second.milliseconds / first->second.milliseconds;
  std::printf("goal | one save (a bookmark, the side file written) at page 20,000 of a 20 MB book, paged to | %.2f ms, %.2fx page 1's "
              "(%.2f ms); the first save %.2f ms against %.2f ms | within 2x of page 1's | %s\n",
              late->second.milliseconds, ratio, first->second.milliseconds, late->second.firstMilliseconds,
              first->second.firstMilliseconds, ratio <= 2.0 ? "met" : "NOT met");
  std::printf("info | the replay marks at page 20,000, paged to | %u marks, %.1f KB\n", late->second.replayMarks,
              late->second.replayMarkBytes / 1024.0);
  // After a jump nothing was read from the first page: the save is held to
  // the same goal, against the save at page 1 reached by paging; at once
  // (beyond the replay budget: no replay), and after the idle time the view
  // reads ahead in.
  const auto jump = figures.find("jump 20000");
  if (jump != figures.end()) PrintJumpGoal("at once", jump->second, first->second);
  // What a save at once there cost with a replay from the first page (the
  // budget lifted), and what bounds such a save: the text before the page
  // read once, by the lightest reading that gives the saved state exactly.
  const auto exact = figures.find("exact 20000");
  const auto start = pageStarts.find(20000);
  if (exact != figures.end() && start != pageStarts.end() && start->second != 0) {
    const double megabytes = start->second / (1024.0 * 1024.0);
    std::printf("info | the same save replaying from the first page (the budget lifted) | %.2f ms, %.2fx page 1's; "
                "%.1f MB at %.1f ms a MB\n",
                exact->second.milliseconds, exact->second.milliseconds / first->second.milliseconds, megabytes,
                exact->second.milliseconds / megabytes);
    // The document's own reading of that text (every record decompressed
    // and converted), which any exact reading needs.
    std::printf("info | the document's reading of that text alone, nothing parsed | %.2f ms, %.2f ms a MB, %.1fx "
                "page 1's save\n",
                exact->second.readAloneMs, exact->second.readAloneMs / megabytes,
                exact->second.readAloneMs / first->second.milliseconds);
    const auto full = figures.find("full 20000");
    if (full != figures.end())
      std::printf("info | that replay making every item | %.2f ms, %.1f ms a MB, %.2fx the skimming one\n",
                  full->second.milliseconds, full->second.milliseconds / megabytes,
                  full->second.milliseconds / exact->second.milliseconds);
  }
  // The dearest save that replays: the budget's distance from the first
  // page.
  for (const auto& [kilobytes, ms] : shortJumpMs)
    std::printf("info | a save replaying %lld KB from the first page (the budget lifted) | %.2f ms, %.2fx page 1's\n",
                static_cast<long long>(kilobytes), ms, ms / first->second.milliseconds);
  const auto budget = shortJumpMs.find(LayoutContext::kSaveReplayBudget / 1024);
  if (budget != shortJumpMs.end()) {
    const double ratio = budget->second / first->second.milliseconds;
    std::printf("goal | the dearest save that replays: %u KB (the budget) from the first page | %.2f ms, %.2fx page "
                "1's | within 2x of page 1's | %s\n",
                LayoutContext::kSaveReplayBudget / 1024, budget->second, ratio, ratio <= 2.0 ? "met" : "NOT met");
  }
  const auto idle = figures.find("idle 20000");
  if (idle != figures.end()) {
    PrintJumpGoal("after the view's idle reading", idle->second, first->second);
    std::printf("info | the idle reading after that jump | %u slices, %.1f ms CPU in all, the longest %.2f ms; %u marks, "
                "%.1f KB\n",
                idle->second.slices, idle->second.readAheadMs, idle->second.longestSliceMs, idle->second.replayMarks,
                idle->second.replayMarkBytes / 1024.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  InstallTessalynResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  WarmUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintGoal();
  return 0;
}
