// A keystroke in a page's text field at 480 x 640: the typed character
// (and a Backspace taking it away again) handed to the focused field, then
// the window's pending paint. Goal: a median under 1 ms a keystroke; the
// field repaints only its own box, so the cost does not grow with the page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "browser/host/page_services.h"
#include "elements/controls/form_text_field.h"
#include "elements/forms/form_collection.h"
#include "elements/forms/html_form.h"
#include "layout/elements/command_event.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/windows.h"
#include "tests/support/book_builder.h"
#include "tests/support/view_harness.h"

namespace {

constexpr int32_t kTypeCode = 25;
constexpr int32_t kBackspaceCode = 19;

std::string FormPage() {
  std::string markup = "<html><body><h1>Order</h1><form name=\"f\"><input name=\"t\" value=\"pen\"><br>";
  // A full page of prose around the field: a repaint of the whole page
  // would show in the figure.
  for (int i = 0; i < 12; ++i) markup += "<p>" + testbuild::SampleText(400, 3 + i, 0) + "</p>";
  return markup + "</form></body></html>";
}

bool Key(ViewHarness* harness, int32_t code, char16_t character) {
  CommandEvent event;
  event.message = WM_KEYDOWN;
  event.wParam = character;
  event.command = code;
  const bool handled = harness->surface.HandleCommand(event);
  UpdateWindow(harness->window);
  return handled;
}

void TypeInField(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_form_keystroke");
  InstallFormServices();
  {
    ViewHarness harness;
    testbuild::BookRecipe recipe;
    recipe.text = testbuild::EncodeBookText(FormPage(), 1252);
    recipe.resourceRecords = 2;
    if (!harness.Create(480, 640) || !testbuild::WriteDeviceFile(u"\\form.prc", testbuild::BuildBook(recipe).Bytes()) ||
        !harness.Open(u"\\form.prc")) {
      state.SkipWithError("the form page did not open");
      return;
    }
    harness.Paint();
    auto* forms = static_cast<FormCollection*>(harness.view->GetFormCollection());
    HtmlForm* form = forms != nullptr && forms->FormCount() != 0 ? forms->FormAt(0) : nullptr;
    FormControl* control = form != nullptr && form->EntryCount() != 0 ? form->EntryAt(0)->control : nullptr;
    auto* field = dynamic_cast<FormTextField*>(control);
    if (field == nullptr) {
      state.SkipWithError("no text field");
      return;
    }
    const Rect box = field->Box();
    const Point at{box.x + box.width / 2, box.y + box.height / 2};
    harness.surface.SendPointerDown(at);
    harness.surface.SendPointerUp(at);
    UpdateWindow(harness.window);
    long unhandled = 0;
    for (auto _ : state) {
      if (!Key(&harness, kTypeCode, u'x')) ++unhandled;
      if (!Key(&harness, kBackspaceCode, 0)) ++unhandled;
    }
    if (unhandled != 0) state.SkipWithError("the field did not take the keys");
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["field_w"] = box.width;
    state.counters["field_h"] = box.height;
  }
  InstallPageServiceFactory(PageServiceFactory{});
}

}  // namespace

// Each iteration is two keystrokes; the median of 15 repetitions.
BENCHMARK(TypeInField)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("per_key_median_us", [](const std::vector<double>& v) {
      std::vector<double> sorted(v);
      std::sort(sorted.begin(), sorted.end());
      return sorted[sorted.size() / 2] / 2;
    });

int main(int argc, char** argv) {
  setenv("TESSALYN_SCREEN", "480x640", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("goal: per_key_median_us under 1000 (1 ms a keystroke)\n");
  return 0;
}
