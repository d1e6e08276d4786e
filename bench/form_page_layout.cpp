// Laying out a page of 40 form controls again (the text size one step up
// and back, each a new layout of the page shown and drawn), against the same page
// with a word of each field's width in place of each field. Goal: the
// controls' page costs at most 1.5 times the words' page.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_device_root.h"
#include "browser/host/page_services.h"
#include "elements/forms/form_collection.h"
#include "tests/support/book_builder.h"
#include "tests/support/view_harness.h"

namespace {

constexpr int kControls = 40;

// Fields are 12 "m" wide by default: each word is twelve of them.
std::string Page(bool controls) {
  std::string markup = "<html><body><form name=\"f\">";
  for (int i = 0; i < kControls; ++i) {
    if (controls) {
      markup += "<input name=\"t" + std::to_string(i) + "\" value=\"v\"> ";
    } else {
      markup += "mmmmmmmmmmmm ";
    }
  }
  return markup + "</form></body></html>";
}

// Seconds per new layout of the page, over `rounds` rounds of two.
double RelayoutSeconds(bool controls, int rounds, bool* ok) {
  ViewHarness harness;
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(Page(controls), 1252);
  recipe.resourceRecords = 2;
  const std::u16string path = controls ? u"\\controls.prc" : u"\\words.prc";
  if (!harness.Create(240, 320) || !testbuild::WriteDeviceFile(path, testbuild::BuildBook(recipe).Bytes()) ||
      !harness.Open(path)) {
    *ok = false;
    return 0;
  }
  harness.Paint();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    // Each new size lays the page out when it is next drawn.
    *ok = harness.view->ChangeTextSize(1) && *ok;
    harness.Paint();
    *ok = harness.view->ChangeTextSize(-1) && *ok;
    harness.Paint();
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / (2.0 * rounds);
}

void RelayoutControlsAgainstWords(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_form_page_layout");
  InstallFormServices();
  double controls = 0;
  double words = 0;
  bool ok = true;
  for (auto _ : state) {
    controls = RelayoutSeconds(true, 50, &ok);
    words = RelayoutSeconds(false, 50, &ok);
  }
  InstallPageServiceFactory(PageServiceFactory{});
  if (!ok) {
    state.SkipWithError("a page did not open");
    return;
  }
  state.counters["controls_us"] = controls * 1e6;
  state.counters["words_us"] = words * 1e6;
  state.counters["ratio"] = words > 0 ? controls / words : 0;
  std::printf("a page of 40 controls laid out again: %.1f us, the words' page %.1f us: ratio %.2f (goal at most 1.5)\n",
              controls * 1e6, words * 1e6, words > 0 ? controls / words : 0);
}

}  // namespace

BENCHMARK(RelayoutControlsAgainstWords)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
