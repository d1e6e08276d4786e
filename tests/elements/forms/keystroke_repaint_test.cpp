// A keystroke in a text field repaints the field alone: every drawing call
// the key and the window's next paint make falls inside the field's box,
// however much of the page lies around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/gdi_hooks.h"
#include "platform/windows/painting.h"
#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

// The numbers in the brackets of a journal line ("Rectangle(4,24,92,40)").
std::vector<long> Numbers(const std::string& line) {
  std::vector<long> numbers;
  const size_t open = line.find('(');
  if (open == std::string::npos) return numbers;
  const char* at = line.c_str() + open + 1;
  while (*at != '\0' && *at != ')' && *at != '"') {
    char* end = nullptr;
    const long n = std::strtol(at, &end, 10);
    if (end == at) break;
    numbers.push_back(n);
    at = *end == ',' ? end + 1 : end;
  }
  return numbers;
}

std::string Name(const std::string& line) { return line.substr(0, line.find('(')); }

TEST_F(FormViewTest, AKeystrokeDrawsOnlyInsideItsField) {
  std::string page = "<html><body><h1>Order</h1><form name=\"f\"><input name=\"t\" value=\"pen\"></form>";
  for (int i = 0; i < 6; ++i) page += "<p>" + testbuild::SampleText(300, 3 + i, 0) + "</p>";
  ASSERT_TRUE(OpenMarkup(page + "</body></html>"));
  FormTextField* field = Field(u"t");
  ASSERT_NE(field, nullptr);
  Tap(field->Box());
  UpdateWindow(harness.window);
  const Rect box = field->Box();
  for (bool backspace : {false, true}) {
    devtest::SetGdiJournal(true);
    devtest::ClearGdiJournal();
    if (backspace) {
      Command(19);
    } else {
      Type(u"x");
    }
    UpdateWindow(harness.window);
    const std::vector<std::string> lines = devtest::GdiJournal();
    devtest::SetGdiJournal(false);
    EXPECT_EQ(Value(field), backspace ? u"pen" : u"penx");
    int drawn = 0;
    for (const std::string& line : lines) {
      const std::string name = Name(line);
      const std::vector<long> n = Numbers(line);
      // Calls with a rectangle {left, top, right, bottom}, and calls at a
      // point {x, y}; the rest set state or draw through a point list.
      const bool rectangle = name == "Rectangle" || name == "Ellipse" || name == "FillRect" || name == "RoundRect";
      const bool point = name == "ExtTextOutW" || name == "SetPixel" || name == "LineTo" || name == "MoveToEx" ||
                         name == "BitBlt" || name == "PatBlt" || name == "StretchBlt" || name == "DrawIconEx";
      if (!rectangle && !point) continue;
      ++drawn;
      ASSERT_GE(n.size(), 2u) << line;
      EXPECT_GE(n[0], box.x) << line;
      EXPECT_GE(n[1], box.y) << line;
      EXPECT_LT(n[0], box.x + box.width) << line;
      EXPECT_LT(n[1], box.y + box.height) << line;
      if (rectangle && n.size() >= 4) {
        EXPECT_LE(n[2], box.x + box.width) << line;
        EXPECT_LE(n[3], box.y + box.height) << line;
      }
    }
    EXPECT_GT(drawn, 1) << "the key drew nothing";
  }
}

}  // namespace
}  // namespace formtest
