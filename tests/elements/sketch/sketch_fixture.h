// A document view over a book with a side file, the drawing editor made by
// the installed page services, and pen strokes sent through the window's
// drawing surface as the window procedure sends them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "browser/host/page_services.h"
#include "elements/page_elements/page_services_install.h"
#include "elements/sketch/sketch_editor.h"
#include "storage/side_file/book_parameter_file.h"
#include "storage/side_file/bookmark_order.h"
#include "tests/browser/view/view_fixture.h"

namespace sketchtest {

constexpr uint32_t kNoMark = 0xFFFFFFFFu;

class SketchTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(240, 320); }
  void TearDown() override { InstallPageServiceFactory(PageServiceFactory{}); }

  void Start(int32_t width, int32_t height) {
    InstallPageServices();
    harness.environment.settings[16] = 15;
    harness.environment.settings[17] = 30;
    ASSERT_TRUE(harness.Create(width, height));
    ASSERT_TRUE(harness.view->Start(true));
    ASSERT_TRUE(testbuild::WriteDeviceFile(kBook, viewtest::MarkupBook(viewtest::NumberedParagraphs(40))));
    ASSERT_TRUE(harness.Open(kBook));
    Paint();
    ASSERT_NE(Editor(), nullptr);
  }

  // The editor among the surface's children.
  SketchEditor* Editor() {
    for (uint32_t i = 0; i < harness.surface.ChildCount(); ++i) {
      if (auto* editor = dynamic_cast<SketchEditor*>(harness.surface.ChildAt(i))) return editor;
    }
    return nullptr;
  }
  DocumentView& View() { return *harness.view; }
  BookParameterFile* Side() { return View().GetSideFile(); }

  // The view and the editor drawn as the window's paint does.
  void Paint() {
    harness.surface.BeginDraw(true);
    harness.surface.RedrawChildren(nullptr);
    harness.surface.EndDraw();
  }

  void Down(Point p) { harness.surface.SendPointerDown(p); }
  void Move(Point p) { harness.surface.SendPointerMove(1, p); }
  void Up(Point p) { harness.surface.SendPointerUp(p); }
  void Tap(Point p) {
    Down(p);
    Up(p);
  }
  // Down at the first point, moved through the others, up at the last.
  void Stroke(const std::vector<Point>& points) {
    Down(points.front());
    for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
    Up(points.back());
  }

  // "Add drawing" as the menu runs it: a transparent drawing opened.
  int32_t AddDrawing() {
    if (!View().EditDrawingAtSelection(-1)) return -1;
    return Editor()->CurrentMark();
  }

  // The drawing marks of the side file.
  std::vector<uint32_t> DrawingMarks() {
    std::vector<uint32_t> out;
    MarkIterator marks;
    for (uint32_t m = Side()->FirstBookmark(0, kNoMark, &marks); m != kNoMark; m = Side()->NextBookmark(&marks)) {
      if (Side()->GetBookmarkKind(m) == 8) out.push_back(m);
    }
    return out;
  }
  std::vector<uint8_t> Chunk(uint32_t mark) {
    uint32_t length = 0;
    const uint8_t* bytes = Side()->GetBookmarkState(mark, &length);
    return bytes == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes, bytes + length);
  }
  uint32_t Extra(uint32_t mark) {
    uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0, extra = 0;
    Side()->GetBookmarkRange(mark, &start, &end, &viewPosition, &viewExtra, &extra);
    return extra;
  }
  std::vector<SketchPoint> Points() {
    std::vector<SketchPoint> out;
    const SketchDrawing* drawing = Editor()->Drawing();
    for (uint32_t i = 0; drawing != nullptr && i < drawing->PointCount(); ++i) out.push_back(drawing->PointAt(i));
    return out;
  }
  // The pixels inside a rectangle of the window.
  std::vector<uint32_t> PixelsIn(const Rect& r) {
    const std::vector<uint32_t> all = harness.Pixels();
    std::vector<uint32_t> out;
    for (int32_t y = r.y; y < r.y + r.height; ++y)
      for (int32_t x = r.x; x < r.x + r.width; ++x) out.push_back(all[static_cast<size_t>(y) * harness.width + x]);
    return out;
  }

  static constexpr const char16_t* kBook = u"\\sketch.prc";
  ViewHarness harness;
};

inline void Put32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace sketchtest
