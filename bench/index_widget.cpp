// The index widget over a dictionary of 200,000 English words (Debian's
// wamerican-huge list, the words code page 1252 holds, taken evenly), in a
// document view on a headless 240x320 window with the built-in font:
//   TypedCharacter: one typed character, its look-up and the list's
//     repaint, over the words "house", "mouse", "zebra" typed and emptied
//     again; the median and the 95th percentile are its counters;
//   FallbackChain: a confirmed text that matches no entry, through every
//     fall-back the widget has (exact label, inflections, spelling) to the
//     closing pop-up, over the plain dictionary ("Sorry, can't help.") and
//     over one with spelling blocks (up to six corrections).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "browser/view/document_view.h"
#include "elements/index/index_widget.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "elements/popups/tip_popup.h"
#include "index/books/book_index_services.h"
#include "layout/elements/command_event.h"
#include "resources/tessalyn_resources.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"
#include "tests/support/ngram_index_builder.h"
#include "tests/support/spelling_rules_builder.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/view_harness.h"

namespace {

constexpr const char* kWordList = "/usr/share/dict/american-english-huge";
constexpr uint32_t kWords = 200000;

// Words of the list that code page 1252 holds (ASCII and the two-byte
// forms of U+0080-U+00FF), n of them taken evenly.
std::vector<std::string> Words(uint32_t n) {
  std::ifstream in(kWordList);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) {
    bool ok = !line.empty();
    for (size_t i = 0; i < line.size() && ok; ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (c >= 0x80) ok = (c == 0xC2 || c == 0xC3) && ++i < line.size();
    }
    if (ok) all.push_back(line);
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < all.size() && out.size() < n; ++i)
    if ((i + 1) * n / all.size() > i * n / all.size()) out.push_back(all[i]);
  return out;
}

// The words as the book's main index; with spelling, the index carries the
// spelling blocks and is followed by its n-gram table (as bookmake
// --spelling writes it).
std::vector<uint8_t> DictionaryBook(uint32_t* tableRecord, bool spelling) {
  std::vector<testbuild::DictionaryWord> list;
  for (const std::string& w : Words(kWords)) list.push_back({w, "d"});
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<html><body><p>A dictionary.</p></body></html>", 1252);
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  if (!spelling) {
    *tableRecord = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex(list)), 0);
    return built.Bytes();
  }
  testbuild::SpellingRecipe rules = testbuild::LetterSpelling("", true);
  rules.maxKeyLength = 4;
  testbuild::NgramOptions options;
  options.maxListValues = 15000;
  testbuild::SpellingDictionaryTables tables = testbuild::SpellingDictionary(list, rules, options);
  *tableRecord = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(tables.main), 0);
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(tables.following), -1);
  return built.Bytes();
}

struct Shown {
  std::unique_ptr<ViewHarness> harness;
  IndexWidgetImpl* widget = nullptr;
};

Shown* Show(bool spelling) {
  benchroot::MakeDeviceRoot(spelling ? "bench_index_widget_spelling" : "bench_index_widget");
  InstallTessalynResources();  // the pop-ups' strings
  InstallBookIndexServices();
  InstallReaderPageElements();
  Shown* s = new Shown();
  {
    s->harness = std::make_unique<ViewHarness>();
    uint32_t table = 0;
    const std::u16string path = spelling ? u"\\spelling.prc" : u"\\dictionary.prc";
    if (!s->harness->Create(240, 320) || !testbuild::WriteDeviceFile(path, DictionaryBook(&table, spelling)) ||
        !s->harness->Open(path)) {
      return s;
    }
    const std::string fragment = "$qvrindex&" + std::to_string(table);
    bool repaint = false;
    if (!s->harness->view->OpenFragment(SharedWideString(std::u16string(fragment.begin(), fragment.end()).c_str()),
                                        false, &repaint, false)) {
      return s;
    }
    s->harness->Paint();
    PageElement* element = s->harness->view->GetDocumentElement();
    if (element != nullptr && element->GetKind() == 2) s->widget = static_cast<IndexWidgetImpl*>(element);
  }
  return s;
}

Shown& Dictionary() {
  static Shown* shown = Show(false);
  return *shown;
}

Shown& SpellingDictionary() {
  static Shown* shown = Show(true);
  return *shown;
}

bool Key(Shown& shown, int32_t code, char16_t character) {
  CommandEvent event;
  event.message = 0x0100;
  event.wParam = character;
  event.command = code;
  return shown.harness->view->HandleCommand(event);
}

void TypedCharacter(benchmark::State& state) {
  Shown& shown = Dictionary();
  if (shown.widget == nullptr) {
    state.SkipWithError("the dictionary's widget was not made");
    return;
  }
  const std::u16string words[] = {u"house", u"mouse", u"zebra", u"antelope", u"quixotic"};
  std::vector<double> times;
  size_t word = 0;
  size_t letter = 0;
  for (auto _ : state) {
    const std::u16string& w = words[word];
    const auto start = std::chrono::steady_clock::now();
    Key(shown, 25, w[letter]);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000.0);
    if (++letter == w.size()) {
      letter = 0;
      word = (word + 1) % (sizeof(words) / sizeof(words[0]));
      Key(shown, 24, 0);  // emptied for the next word, not timed
    }
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  }
  state.counters["entries"] = shown.widget->CurrentTable() ? shown.widget->CurrentTable()->GetTotalEntries() : 0;
  // Lines painted by the last key: the list was drawn.
  Key(shown, 25, u'h');
  state.counters["lines"] = shown.widget->LineCount();
  Key(shown, 24, 0);
}

void RunChain(benchmark::State& state, Shown& shown, const SharedWideString& text) {
  if (shown.widget == nullptr) {
    state.SkipWithError("the dictionary's widget was not made");
    return;
  }
  shown.widget->SetModes(false, IndexWidgetImpl::kExactLabel | IndexWidgetImpl::kInflectionFallback |
                                    IndexWidgetImpl::kSpellingFallback);
  uint64_t tips = 0;
  uint32_t runs = 0;
  for (auto _ : state) {
    shown.widget->RunFallbacks(text);
    // The pop-up at the end of the chain is closed again (and deletes
    // itself), as the user's next tap does.
    DrawingSurface& surface = shown.harness->surface;
    for (uint32_t i = surface.ChildCount(); i-- > 0;) {
      if (auto* tip = dynamic_cast<TipPopup*>(surface.ChildAt(i)); tip != nullptr && tip->IsOpen()) {
        runs = tip->Box().RunCount();
        tip->Show(false);
        ++tips;
      }
    }
  }
  // Every run ended in the pop-up.
  state.counters["popups_per_run"] = static_cast<double>(tips) / static_cast<double>(state.iterations());
  state.counters["popup_runs"] = runs;
}

// No spelling data: the chain ends in "Sorry, can't help.".
void FallbackChain(benchmark::State& state) { RunChain(state, Dictionary(), SharedWideString(u"Hosue's")); }

// With the spelling blocks: the corrections pop-up (a title and up to six
// matches, two runs each).
void FallbackChainWithSpelling(benchmark::State& state) {
  RunChain(state, SpellingDictionary(), SharedWideString(u"Hosue's"));
}

BENCHMARK(TypedCharacter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(FallbackChain)->Unit(benchmark::kMillisecond);
BENCHMARK(FallbackChainWithSpelling)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
