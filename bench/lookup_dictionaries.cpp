// A dictionary look-up from command 45 to the painted pop-up, through the
// program's own window set (the reader's services, its library catalogue
// and loader), with 1 or 20 installed dictionaries of 50,000 entries each,
// made by the project's builders.
//   - in_every: the word is in every dictionary; one dictionary shows its
//     entry tip, twenty the list of dictionaries with their counts.
//   - in_first: the word is in the first of twenty only, which shows the
//     same entry tip as the single dictionary.
//   - Warm: the same look-up again in the same program (the loader keeps
//     the dictionaries it opened).
//   - Cold: the first look-up of a newly started program.
// The time is the command and the pumping of its messages (the tip is
// painted then); the tip left by the previous look-up is closed outside
// it. "ms_per_dictionary" is the time over the number of dictionaries,
// "files_opened" the files the view's loader opened in one look-up (those
// its cache gave are not counted).
// Goal: the warm look-up in 20 dictionaries takes at most 1.5 times 20
// warm single-dictionary look-ups; the closing lines print it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/reader_window_set.h"
#include "app/preferences/preferences.h"
#include "app/startup/reader_application.h"
#include "bench/bench_device_root.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "elements/popups/tip_popup.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/files/files.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/screen.h"
#include "platform/windows/windows.h"
#include "programs/reader_setup.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kEntries = 50000;
constexpr int kMostDictionaries = 20;
constexpr CommandId kLookupCommand = CommandId::kLookup;
constexpr uint32_t kMatchesInSeveralString = 5100;
constexpr uint32_t kClearSelectionAction = 9;
constexpr const char16_t* kBook = u"\\eBooks\\reading.corv";
// "walk" is in every dictionary, "stroll" in the first one only.
constexpr const char* kCommonWord = "walk";
constexpr const char* kRareWord = "stroll";

// The word looked up and how many of the installed dictionaries hold it.
struct Wanted {
  const char16_t* word;
  bool inEvery;
  int Holders(int dictionaries) const { return inEvery ? dictionaries : 1; }
};
constexpr Wanted kInEvery{u"walk", true};
constexpr Wanted kInFirst{u"stroll", false};

std::u16string DictionaryPath(int d) {
  const std::string name = "\\eBooks\\dictionary" + std::to_string(d) + ".corv";
  return std::u16string(name.begin(), name.end());
}

// 50,000 distinct lower-case words of 3 to 9 letters, the common word
// among them (and the rare one in the first); each dictionary has its own.
std::vector<std::string> Words(int d) {
  std::set<std::string> seen{kCommonWord, kRareWord};
  std::vector<std::string> words{kCommonWord};
  if (d == 0) words.push_back(kRareWord);
  uint64_t state = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(d + 1);
  auto next = [&state]() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  };
  while (words.size() < kEntries) {
    std::string word(3 + next() % 7, 'a');
    for (char& c : word) c = static_cast<char>('a' + next() % 26);
    if (seen.insert(word).second) words.push_back(word);
  }
  return words;
}

// A monolingual English dictionary: each entry's tag 6 range is its
// paragraph's headword and definition in the book's text, its tag 1 the
// paragraph's position.
std::vector<uint8_t> Dictionary(int d) {
  std::vector<testbuild::DictionaryWord> words;
  for (const std::string& w : Words(d)) {
    words.push_back({w, "the sense of " + w + " in dictionary " + std::to_string(d), -1});
  }
  std::map<std::string, std::string> definitions;
  for (const auto& w : words) definitions[w.word] = w.definition;
  // The builder sorts the words in the index's order; the text follows it.
  testbuild::IndexRecipe index = testbuild::DictionaryIndex(std::move(words));
  index.textRecords.clear();
  index.valuesPerItem[6] = 2;
  std::string html = "<html><body>";
  for (testbuild::IndexEntry& entry : index.entries) {
    const std::string word(entry.label.begin(), entry.label.end());
    const uint32_t position = static_cast<uint32_t>(html.size());
    html += "<p>";
    const uint32_t start = static_cast<uint32_t>(html.size());
    html += "<b>" + word + "</b> " + definitions[word];
    entry.values[6] = {start, static_cast<uint32_t>(html.size()) - start};
    entry.values[1] = {position};
    html += "</p>";
  }
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(html, 1252);
  const std::string title = "Dictionary " + std::to_string(d);
  recipe.fullName.assign(title.begin(), title.end());
  recipe.inputLanguage = 0x09;
  recipe.outputLanguage = 0x09;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(index), 0);
  return book.Bytes();
}

// The device once: the reader's services, the reading book, the made
// dictionaries kept to be installed as each benchmark wants them.
struct Device {
  std::filesystem::path root;  // removed at the end (the dictionaries are 34 MB)
  std::vector<std::vector<uint8_t>> dictionaries;
  uint64_t dictionaryBytes = 0;
};

Device& TheDevice() {
  static Device* device = [] {
    auto* made = new Device;
    made->root = benchroot::MakeDeviceRoot("bench_lookup_dictionaries");
    InstallReaderServices();
    CreateDirectoryW(u"\\eBooks", nullptr);
    testbuild::BookRecipe recipe;
    const std::string html = "<html><body><p>She went for a walk with a pen.</p></body></html>";
    recipe.text.assign(html.begin(), html.end());
    testbuild::WriteDeviceFile(kBook, testbuild::BuildBook(recipe).Bytes());
    for (int d = 0; d < kMostDictionaries; ++d) {
      made->dictionaries.push_back(Dictionary(d));
      made->dictionaryBytes += made->dictionaries.back().size();
    }
    return made;
  }();
  return *device;
}

// Exactly the first `count` dictionaries in \eBooks.
void InstallDictionaries(int count) {
  Device& device = TheDevice();
  for (int d = 0; d < kMostDictionaries; ++d) {
    const std::u16string path = DictionaryPath(d);
    if (d < count) {
      if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        testbuild::WriteDeviceFile(path, device.dictionaries[static_cast<size_t>(d)]);
    } else {
      DeleteFileW(path.c_str());
    }
  }
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::u16string Plain(const SharedWideString& text) {
  return text.Chars() != nullptr ? std::u16string(text.Chars(), text.length) : std::u16string();
}

// The reader started on the reading book, as the program starts it.
class Reader {
 public:
  bool Start() {
    set_ = new ReaderWindowSet;
    app_ = new ReaderApplication(set_);
    if (!app_->Init(true) || !app_->Create(nullptr, u"Corvelline Reader", true, false, nullptr)) return false;
    window_ = app_->window();
    EncodedString book;
    book.FromWide(kBook);
    app_->OpenFirstPage(book, false, false);
    Pump();
    AppFrame* frame = set_->MainFrame();
    if (frame == nullptr || frame->view == nullptr) return false;
    controller_ = frame->controller;
    surface_ = frame->view->PopupSurface();
    DocumentView* view = frame->view->PopupView();
    loader_ = view != nullptr ? view->GetLoader() : nullptr;
    // A selection only clears itself (action 9), leaving its word as the
    // last one: no selection menu waits for a choice, and the command is
    // given as the menu's "Lookup" would give it.
    if (frame->preferences == nullptr) return false;
    frame->preferences->defaultSelectionAction = kClearSelectionAction;
    return controller_ != nullptr && surface_ != nullptr && loader_ != nullptr;
  }
  // Files the view's loader has opened (not taken from its cache).
  uint32_t FilesOpened() const { return loader_->LoadCount(); }
  // The window's close tears the application and its window set down.
  void Stop() {
    if (window_ != nullptr && IsWindow(window_)) SendMessageW(window_, WM_CLOSE, 0, 0);
    Pump();
  }

  // The word selected (its tip closed), then the command timed to the
  // painted pop-up; false when nothing was painted.
  bool LookUp(const Wanted& wanted, double* seconds) {
    controller_->OnSelectionMade(true, SharedWideString(wanted.word), POINT{20, 40});
    CloseTips();
    Pump();
    const uint64_t stamp = devscreen::ScreenChangeStamp();
    const Clock::time_point start = Clock::now();
    controller_->ExecuteCommand(kLookupCommand, false);
    Pump();
    *seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return OpenTip() != nullptr && devscreen::ScreenChangeStamp() != stamp;
  }

  // What the tip shows: the first dictionary's entry when only it holds
  // the word, else the dictionaries with their counts.
  bool ShowsOutcome(int holders) {
    TipPopup* tip = OpenTip();
    if (tip == nullptr || tip->Box().RunCount() == 0) return false;
    if (holders == 1) {
      for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) {
        if (Plain(tip->Box().RunText(i)).find(u"in dictionary 0") != std::u16string::npos) return true;
      }
      return false;
    }
    SharedWideString heading;
    controller_->environment()->LoadString(kMatchesInSeveralString, &heading);
    return Plain(tip->Box().RunText(0)) == Plain(heading) &&
           tip->Box().RunCount() == static_cast<uint32_t>(holders) + 1;
  }

 private:
  void CloseTips() {
    for (TipPopup* tip = OpenTip(); tip != nullptr; tip = OpenTip()) tip->Show(false);
  }
  TipPopup* OpenTip() {
    TipPopup* tip = nullptr;
    for (uint32_t i = 0; i < surface_->ChildCount(); ++i) {
      auto* candidate = dynamic_cast<TipPopup*>(surface_->ChildAt(i));
      if (candidate != nullptr && candidate->IsOpen()) tip = candidate;
    }
    return tip;
  }

  ReaderWindowSet* set_ = nullptr;
  ReaderApplication* app_ = nullptr;
  HWND window_ = nullptr;
  ApplicationController* controller_ = nullptr;
  DrawingSurface* surface_ = nullptr;
  DocumentLoader* loader_ = nullptr;
};

void Report(benchmark::State& state, int dictionaries, double totalSeconds, double filesOpened) {
  state.counters["files_opened"] = filesOpened;
  state.counters["dictionaries"] = dictionaries;
  state.counters["MB_installed"] =
      static_cast<double>(TheDevice().dictionaryBytes) * dictionaries / kMostDictionaries / 1e6;
  const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
  state.counters["ms_per_dictionary"] = totalSeconds * 1e3 / iterations / dictionaries;
}

// The second and later look-ups of one started reader.
void WarmLookup(benchmark::State& state, Wanted wanted) {
  const int dictionaries = static_cast<int>(state.range(0));
  const int holders = wanted.Holders(dictionaries);
  InstallDictionaries(dictionaries);
  Reader reader;
  double seconds = 0;
  double total = 0;
  if (!reader.Start() || !reader.LookUp(wanted, &seconds) || !reader.ShowsOutcome(holders)) {
    reader.Stop();
    state.SkipWithError("the first look-up showed no painted outcome");
    return;
  }
  const uint32_t opened = reader.FilesOpened();
  for (auto _ : state) {
    if (!reader.LookUp(wanted, &seconds)) {
      state.SkipWithError("a look-up painted nothing");
      break;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const bool shown = reader.ShowsOutcome(holders);
  const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
  const double filesOpened = (reader.FilesOpened() - opened) / iterations;
  reader.Stop();
  if (!shown) state.SkipWithError("the last look-up showed the wrong outcome");
  Report(state, dictionaries, total, filesOpened);
}

// The first look-up of a newly started reader.
void ColdLookup(benchmark::State& state, Wanted wanted) {
  const int dictionaries = static_cast<int>(state.range(0));
  const int holders = wanted.Holders(dictionaries);
  InstallDictionaries(dictionaries);
  double total = 0;
  double filesOpened = 0;
  for (auto _ : state) {
    Reader reader;
    double seconds = 0;
    uint32_t before = 0;
    const bool ok = reader.Start() && (before = reader.FilesOpened(), reader.LookUp(wanted, &seconds)) &&
                    reader.ShowsOutcome(holders);
    if (ok) filesOpened = reader.FilesOpened() - before;
    reader.Stop();
    if (!ok) {
      state.SkipWithError("a cold look-up showed no painted outcome");
      break;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  Report(state, dictionaries, total, filesOpened);
}

BENCHMARK_CAPTURE(WarmLookup, in_every, kInEvery)
    ->Arg(1)
    ->Arg(kMostDictionaries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmLookup, in_first, kInFirst)->Arg(kMostDictionaries)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdLookup, in_every, kInEvery)
    ->Arg(1)
    ->Arg(kMostDictionaries)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdLookup, in_first, kInFirst)
    ->Arg(kMostDictionaries)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The console's table, then the goal from the warm runs of this one run.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      seconds_[run.run_name.str()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }

  // Against 20 single-dictionary look-ups: the word in every dictionary
  // (the goal's case) and in the first only (the same entry tip as the
  // single look-up shows).
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto one = seconds_.find("WarmLookup/in_every/1/manual_time");
    if (one == seconds_.end()) {
      std::printf("goal: not measured (WarmLookup/in_every/1 did not run)\n");
      return;
    }
    const double budget = kMostDictionaries * one->second;
    std::printf("goal: a warm look-up in %d dictionaries at most 1.5 times %d single-dictionary look-ups "
                "(%d x %.3f ms = %.3f ms)\n",
                kMostDictionaries, kMostDictionaries, kMostDictionaries, one->second * 1e3, budget * 1e3);
    for (const char* held : {"in_every", "in_first"}) {
      const std::string name =
          std::string("WarmLookup/") + held + "/" + std::to_string(kMostDictionaries) + "/manual_time";
      const auto many = seconds_.find(name);
      if (many == seconds_.end()) {
        std::printf("      %s: not measured\n", name.c_str());
        continue;
      }
      const double ratio = many->second / budget;
      std::printf("      %s: %.3f ms, ratio %.2f, goal %s\n", name.c_str(), many->second * 1e3, ratio,
                  ratio <= 1.5 ? "met" : "NOT met");
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::filesystem::path root = TheDevice().root;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
