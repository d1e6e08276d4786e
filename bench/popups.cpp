// The pop-ups' costs. Laying out a dictionary entry of 20 KB and of 200 KB
// into a stand-alone 240 x 320 rich text box (the goal: the 200 KB entry
// costs at most 1.2 times the 20 KB one, since the box's capacity bounds
// the text it accepts), with the text measurements per layout; opening and
// closing a two-pane pop-up over 10 and over 1,000 rows (the goal: at most
// 2 times, only the visible rows are drawn); writing and reading back the
// "LTTS" state of 1,000 and of 10,000 rows (the goal: linear).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_device_root.h"
#include "elements/popups/result_record_list.h"
#include "elements/popups/rich_text_box.h"
#include "elements/popups/two_pane_popup.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "tests/support/one_face_font_table.h"

namespace {

// A window of 240 x 320 with its surface, made once per benchmark.
struct Screen {
  OneFaceFontTable fonts;
  DrawingSurface surface{&fonts};
  bool made = false;
  explicit Screen(const char* name) {
    benchroot::MakeDeviceRoot(name);
    made = surface.CreateSurfaceWindow(true, nullptr, Rect{0, 0, 240, 320}, false);
    if (made) ShowWindow(surface.Window(), SW_SHOW);
  }
};

// Words of a dictionary entry, in runs of 257 characters as the tip's
// entry builder appends them.
std::u16string EntryText(size_t bytes) {
  std::u16string text;
  static const char16_t* kWords[] = {u"the ", u"meaning ", u"of ", u"a ", u"word, ", u"with ", u"examples; ",
                                     u"usage. ", u"(archaic) ", u"variant "};
  for (size_t i = 0; text.size() < bytes; ++i) text += kWords[(i * 7) % 10];
  text.resize(bytes);
  return text;
}

void EntryLayout(benchmark::State& state) {
  Screen screen("bench_popups_layout");
  if (!screen.made) {
    state.SkipWithError("no window");
    return;
  }
  const std::u16string text = EntryText(static_cast<size_t>(state.range(0)));
  RichTextBox box;
  box.Init(nullptr, false);
  box.SetSurface(&screen.surface);
  uint64_t layouts = 0;
  for (auto _ : state) {
    box.Reset();
    box.SetMaxBox(Rect{0, 0, 240, 320});
    for (size_t at = 0; at < text.size(); at += 257) {
      SharedWideString run;
      run.FromChars(text.data() + at, static_cast<uint32_t>(std::min<size_t>(257, text.size() - at)));
      if (box.AppendRun(run, 0, nullptr)) break;
    }
    box.AppendRun(u"  ", 0, nullptr);
    box.AppendRun(u"More", 0x15, nullptr);
    box.Layout();
    ++layouts;
  }
  state.counters["measurements_per_layout"] =
      layouts != 0 ? static_cast<double>(box.MeasureCount()) / static_cast<double>(layouts) : 0;
  state.counters["runs"] = box.RunCount();
}
BENCHMARK(EntryLayout)->Arg(20 * 1024)->Arg(200 * 1024)->Iterations(1000)->Unit(benchmark::kMicrosecond);

ResultRecordList* Rows(int count) {
  auto* results = new ResultRecordList();
  for (int i = 0; i < count; ++i) {
    ResultEntry row;
    row.text = SharedWideString(u"an entry of the dictionary");
    row.shortText = SharedWideString(u"e");
    row.kind = 1;
    row.score = i % 17;
    LinkAction* link = new LinkAction();
    link->kind = 8;
    link->target = SharedWideString(u"\\Dictionaries\\words.corv");
    link->number = i;
    row.link.Adopt(link);
    results->AddEntry(row);
  }
  results->Sort();
  return results;
}

void TwoPaneOpen(benchmark::State& state) {
  Screen screen("bench_popups_two_pane");
  if (!screen.made) {
    state.SkipWithError("no window");
    return;
  }
  ResultRecordList* results = Rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* popup = new TwoPanePopup(nullptr, &screen.surface, nullptr, nullptr);
    popup->SetTitle(SharedWideString(u"Results"));
    popup->SetFooter(SharedWideString(u"2 dictionaries"));
    popup->SetResults(results);
    popup->SetAnchor(Point{120, 160}, true);
    popup->Show(true);
    popup->Show(false);  // deletes it
  }
  results->Release();
}
BENCHMARK(TwoPaneOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void StateRoundTrip(benchmark::State& state) {
  ResultRecordList* results = Rows(static_cast<int>(state.range(0)));
  TwoPanePopup popup(nullptr, nullptr, nullptr, nullptr);
  popup.SetTitle(SharedWideString(u"Results"));
  popup.SetResults(results);
  results->Release();
  for (auto _ : state) {
    ByteStream stream;
    popup.WriteState(&stream);
    stream.readPos = 12;
    TwoPanePopup back(nullptr, nullptr, nullptr, nullptr);
    if (!back.ReadContent(&stream)) state.SkipWithError("the state did not read back");
  }
}
BENCHMARK(StateRoundTrip)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
