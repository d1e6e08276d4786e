// The reading bar refreshed on a page turn in the middle of a book, with
// icon buttons: nothing changes, so no toolbar message that changes a
// button may be sent (the run fails otherwise), and a refresh should stay
// under 50 microseconds. The queries it asks per refresh are counted too.
#include <benchmark/benchmark.h>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/preferences/preferences.h"
#include "foundation/system/late_bound_apis.h"
#include "library/bars/reader_soft_key_bar.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/toolbar.h"
#include "platform/shell_windows/shell_windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/windows.h"
#include "resources/tessalyn_resources.h"
#include "bench/bench_device_root.h"
#include "tests/support/fake_frame_view.h"

namespace {

int g_changingMessages = 0;
int g_queries = 0;
WNDPROC g_barProc = nullptr;

LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TB_SETSTATE:
    case TB_ENABLEBUTTON:
    case TB_CHANGEBITMAP:
    case TB_SETBUTTONINFOW:
    case TB_SETTOOLTIPS:
    case TB_INSERTBUTTONW:
    case TB_SETIMAGELIST:
      ++g_changingMessages;
      break;
    default:
      // The queries that compare before changing (TB_GETSTATE, and
      // TB_BUTTONCOUNT for icon buttons gone).
      if (message >= 0x0400 && message < 0x0400 + 100) ++g_queries;
      break;
  }
  return CallWindowProcW(g_barProc, window, message, wParam, lParam);
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

void RefreshOnAPageTurn(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_soft_key_bar_refresh");
  InstallTessalynResources();
  InitCommonControls();
  devshellwin::InstallShellWindows();
  LateBoundApis::Instance().Load();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.lpszClassName = u"BenchMain";
  RegisterClassW(&windowClass);
  HWND main = CreateWindowExW(0, u"BenchMain", u"Bench", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                              nullptr);
  EncodedString folder;
  folder.FromWide(u"\\Program Files\\tessalyn");
  AppEnvironment environment(folder, nullptr);
  ApplicationController controller(&environment);
  Preferences preferences;
  preferences.SetEnvironment(&environment);
  preferences.Load(true);
  preferences.toolbarBits = 0x1FFFF;  // every icon button, no plain soft keys
  controller.SetPreferences(&preferences);
  testbuild::FakeFrameView view;
  view.hasDocument = true;
  view.pageCount = 100;
  view.pageNumber = 50;
  controller.SetDocumentView(&view);
  controller.SetMainWindow(main);
  {
    ReaderSoftKeyBar bar;
    if (!bar.Create(&controller)) {
      state.SkipWithError("the bar could not be made");
      return;
    }
    bar.Show(true);
    bar.Refresh();
    g_barProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar.window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    g_changingMessages = 0;
    g_queries = 0;
    int32_t page = 50;
    for (auto _ : state) {
      page = page == 50 ? 51 : 50;
      view.pageNumber = page;
      bar.Refresh();
    }
    state.counters["changing_messages"] = g_changingMessages;
    state.counters["queries_per_refresh"] =
        state.iterations() > 0 ? static_cast<double>(g_queries) / static_cast<double>(state.iterations()) : 0;
    if (g_changingMessages != 0) state.SkipWithError("a refresh that changed nothing sent toolbar messages");
    SetWindowLongPtrW(bar.window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
  }
  DestroyWindow(main);
}
BENCHMARK(RefreshOnAPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
