// The list box over a source of 100,000 records (built-in font, a 20-row
// list on a 240 x 320 screen):
// - Redraw: 1,000 whole redraws (every row read, measured, cut and drawn,
//   the arrow column too). Goal: under 1 s.
// - PageDownThenUp: 100 page-downs then 100 page-ups. Goal: under 0.5 s,
//   with the source's Next and Previous calls per page a small multiple of
//   the visible rows (the counters say how many), never a walk from the
//   start of the source.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_device_root.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/windows.h"
#include "tests/support/fake_view_application.h"
#include "tests/support/memory_record_source.h"
#include "tests/support/one_face_font_table.h"

namespace {

constexpr int32_t kRecords = 100000;
constexpr int32_t kRows = 20;

class BenchEnvironment : public FakeViewEnvironment {
 public:
  BenchEnvironment() { settings[44] = 3; }
  Color GetDefaultColor(uint32_t key) override {
    return key == 38 || key == 41 ? Color::FromRgb(0, 0, 0) : Color::FromRgb(255, 255, 255);
  }
};

// A shown window, its surface and a mode-1 list of 20 rows over the source.
struct ListScene {
  ListScene() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"ListBoxBench";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, u"ListBoxBench", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                             nullptr, nullptr);
    surface.SetWindow(window);
    source = new MemoryRecordSource(MemoryRecordSource::Numbered(kRecords, 12));
    list = new ListBoxElement(&environment, nullptr);
    list->SetParent(&surface);
    list->SetMode(1);
    list->SetRowFont(FontSpec{12, 0, 1});
    list->SetRowSource(source);
    int32_t rowHeight = 0, arrowWidth = 0;
    list->MeasureForRows(kRows, 20, &rowHeight, &arrowWidth);
    Rect rest;
    list->Arrange(&rest, Rect{0, 0, 240, kRows * rowHeight});
    list->Show(true);
    list->Redraw(nullptr);
  }
  ~ListScene() {
    delete list;
    source->Release();
    DestroyWindow(window);
  }

  OneFaceFontTable fonts;
  BenchEnvironment environment;
  DrawingSurface surface{&fonts};
  MemoryRecordSource* source = nullptr;
  ListBoxElement* list = nullptr;
  HWND window = nullptr;
};

void Redraw(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_list_box");
  ListScene scene;
  scene.list->ScrollBy(kRecords / 2, false);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) scene.list->Redraw(nullptr);
  }
  state.counters["rows"] = scene.list->RowCount();
  state.counters["goal_ms"] = 1000;
}

void PageDownThenUp(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_list_box");
  ListScene scene;
  int64_t next = 0, previous = 0;
  for (auto _ : state) {
    scene.list->ExecuteCommand(ListBoxElement::kToTop, 0);
    scene.source->ResetCounters();
    for (int i = 0; i < 100; ++i) scene.list->ExecuteCommand(ListBoxElement::kPageDown, 0);
    for (int i = 0; i < 100; ++i) scene.list->ExecuteCommand(ListBoxElement::kPageUp, 0);
    next = scene.source->nextCalls;
    previous = scene.source->previousCalls;
    if (scene.list->TopPosition().GetOrdinal() != 0) state.SkipWithError("not back at the top");
  }
  state.counters["rows"] = scene.list->RowCount();
  state.counters["next_per_page"] = static_cast<double>(next) / 200.0;
  state.counters["previous_per_page"] = static_cast<double>(previous) / 200.0;
  state.counters["goal_ms"] = 500;
}

}  // namespace

BENCHMARK(Redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDownThenUp)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("TESSALYN_FONTS", "builtin", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
