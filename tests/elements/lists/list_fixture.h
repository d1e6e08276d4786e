// What the list box tests share: a shown top-level window of the headless
// device whose procedure hands the stylus to its drawing surface and its
// timers to a TimerTable, an environment with the program's default
// colours, and a list box under a parent that runs its page commands (as
// the word list does for mode 0), over an in-memory record source.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "elements/controls/form_button.h"
#include "elements/lists/list_box_element.h"
#include "foundation/system/timer_table.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/elements/ui_container.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/painting.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "tests/support/fake_view_application.h"
#include "tests/support/memory_record_source.h"
#include "tests/support/view_harness.h"

namespace listtest {

// The program's default colours of the keys the list reads.
class ListEnvironment : public FakeViewEnvironment {
 public:
  ListEnvironment() { settings[44] = 3; }
  Color GetDefaultColor(uint32_t key) override {
    switch (key) {
      case 37: return Color::FromRgb(0xFF, 0xFF, 0xFF);
      case 38: return Color::FromRgb(0x00, 0x00, 0x00);
      case 39: return Color::FromRgb(0x31, 0x6A, 0xC5);
      case 40: return Color::FromRgb(0xFF, 0xFF, 0xFF);
      case 41: return Color::FromRgb(0x00, 0x00, 0x7F);
      case 42: return Color::FromRgb(0xF7, 0xF7, 0xF7);
      default: return Color{0xFFFFFF};
    }
  }
};

// The word list's part for mode 0: page commands come back to the list.
class CommandParent : public UIContainer {
 public:
  ListBoxElement* list = nullptr;
  std::vector<int32_t> commands;
  void ExecuteCommand(int32_t code, intptr_t arg) override {
    commands.push_back(code);
    if (list != nullptr) list->ExecuteCommand(code, arg);
  }
};

// Records what the list tells its owner.
class RecordingListener : public ListBoxListener {
 public:
  std::vector<std::string> events;
  void OnRowActivated(const RecordPosition& position) override {
    events.push_back("activated " + std::to_string(position.GetOrdinal()));
  }
  void OnRowIconClicked(const RecordPosition& position) override {
    events.push_back("icon " + std::to_string(position.GetOrdinal()));
  }
  int32_t OnListEvent(int32_t code) override {
    events.push_back("event " + std::to_string(code));
    return 1;
  }
  bool TranslateCommand(const CommandEvent&, int32_t*) override { return false; }
};

// A key whose record names one code per element context.
struct KeyCodes {
  uint32_t codes[12] = {};
};
inline uint32_t KeyCodeForContext(const void* record, uint32_t context) {
  return context < 12 ? static_cast<const KeyCodes*>(record)->codes[context] : 0;
}
// A key that reads `reading` in the reading text and `code` in every list
// column (6, 7 and 8).
inline CommandEvent ListKey(const KeyCodes* record) {
  CommandEvent event;
  event.message = 0x0100;  // WM_KEYDOWN
  event.command = static_cast<int32_t>(record->codes[2]);
  event.keyRecord = record;
  event.codeForContext = KeyCodeForContext;
  return event;
}
inline KeyCodes ListColumns(uint32_t code) {
  KeyCodes key;
  key.codes[2] = 2;
  key.codes[6] = key.codes[7] = key.codes[8] = code;
  return key;
}

class ListTest : public ::testing::Test {
 protected:
  static ListTest*& Current() {
    static ListTest* current = nullptr;
    return current;
  }
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListTest* test = Current();
    if (test != nullptr) {
      const Point point{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
      switch (message) {
        case WM_TIMER:
          if (test->timers.Dispatch(static_cast<TimerId>(wParam))) return 0;
          break;
        case WM_LBUTTONDOWN:
          test->surface.SendPointerDown(point);
          return 0;
        case WM_MOUSEMOVE:
          test->surface.SendPointerMove(static_cast<uint32_t>(wParam), point);
          return 0;
        case WM_LBUTTONUP:
          test->surface.SendPointerUp(point);
          return 0;
        default:
          break;
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void SetUp() override { Current() = this; }
  void TearDown() override {
    if (list != nullptr) delete list;
    list = nullptr;
    if (window != nullptr) DestroyWindow(window);
    window = nullptr;
    Current() = nullptr;
  }

  // The window, the parent and a list of that mode over the records,
  // arranged at `bounds` and drawn.
  void Make(int32_t mode, std::vector<MemoryRecord> records, Rect bounds = Rect{10, 10, 200, 150},
            int32_t width = 240, int32_t height = 320) {
    screenWidth = width;
    screenHeight = height;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Procedure;
    wc.lpszClassName = u"ListTestWindow";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, u"ListTestWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    surface.SetWindow(window);
    SetOwnerWindow(&timers, window);
    surface.BeginDraw(false);
    surface.SetFillColor(Color::FromRgb(0xE0, 0xFF, 0xE0));
    surface.SetPenColor(Color::FromRgb(0xE0, 0xFF, 0xE0));
    surface.DrawRect(Rect{0, 0, width, height}, true);
    surface.EndDraw();
    parent.SetParent(&surface);
    Rect rest;
    parent.Arrange(&rest, Rect{0, 0, width, height});
    list = new ListBoxElement(&environment, &timers);
    parent.list = list;
    list->SetParent(&parent);
    list->SetMode(mode);
    list->SetRowFont(FontSpec{14, 0, 1});
    list->SetListener(&listener);
    source = new MemoryRecordSource(std::move(records));
    list->SetRowSource(source);
    source->Release();  // the list holds it
    list->Arrange(&rest, bounds);
    list->Show(true);
    list->Redraw(nullptr);
  }

  bool Command(uint32_t code) {
    const KeyCodes key = ListColumns(code);
    return list->HandleCommand(ListKey(&key));
  }
  int32_t Top() const { return list->TopPosition().GetOrdinal(); }
  int32_t RowOrdinal(uint32_t row) const { return list->RowAt(row).position.GetOrdinal(); }

  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = surface.CreateDibSection(Size{screenWidth, screenHeight}, &bits);
    if (screen != nullptr && memory != nullptr && bitmap != nullptr) {
      HGDIOBJ previous = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, screenWidth, screenHeight, screen, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
      pixels = devgdi::BitmapPixelsRgb(bitmap);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    if (screen != nullptr) ReleaseDC(window, screen);
    return pixels;
  }
  uint32_t PixelAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(screenWidth) + static_cast<size_t>(x)];
  }

  int32_t screenWidth = 240;
  int32_t screenHeight = 320;
  ListEnvironment environment;
  HarnessFontTable fonts;
  DrawingSurface surface{&fonts};
  TimerTable timers;
  CommandParent parent;
  RecordingListener listener;
  ListBoxElement* list = nullptr;
  MemoryRecordSource* source = nullptr;  // the list's
  HWND window = nullptr;
};

inline std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(TESSALYN_SOURCE_DIR) / "tests" / "elements" / "lists" / "golden" / name;
}

}  // namespace listtest
