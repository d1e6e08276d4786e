// The index widget on the screen (built-in font), against committed
// pictures at 240x320 and at 480x640 (192 dpi): the header box, "Search
// string:" with the typed text, the lines in dark blue, the heading in
// black, the indented entry, the cut headword with the tip icon, and the
// selected line inverted; and the XOR highlight drawn twice restoring the
// pixels.
#include <filesystem>

#include "platform/testing/profile.h"
#include "tests/elements/index/index_widget_fixture.h"
#include "tests/support/screen_golden.h"

namespace indexwidgettest {
namespace {

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(TESSALYN_SOURCE_DIR) / "tests" / "elements" / "index" / "golden" / name;
}

class IndexWidgetScreenTest : public IndexWidgetTest {
 protected:
  void SetUp() override {}
  void Start(int32_t width, int32_t height, int32_t dpi, int32_t textSize) {
    devtest::DeviceProfile profile;
    profile.screenWidth = width;
    profile.screenHeight = height;
    profile.dpi = dpi;
    devtest::SetProfile(profile);
    ASSERT_TRUE(harness.Create(width, height));
    harness.preferences.textSize = textSize;
    InstallBookIndexServices();
    InstallReaderPageElements();
    ASSERT_TRUE(OpenBook(u"\\dict.prc", DictionaryBook(&records)));
    ASSERT_TRUE(Fragment(MainList()));
    ASSERT_NE(Widget(), nullptr);
    Widget()->SetEntryTemplate(W(u"A small dictionary"));
  }
  void TearDown() override {
    IndexWidgetTest::TearDown();
    devtest::SetProfile(devtest::DeviceProfile{});
  }
};

TEST_F(IndexWidgetScreenTest, TypingBAndAAt240x320) {
  Start(240, 320, 96, 12);
  Type(u"b");
  harness.Paint();
  testpng::ExpectScreenMatchesGolden(GoldenPath("index_b_240x320.png"), "index_b_240x320.png");
  Type(u"a");
  harness.Paint();
  testpng::ExpectScreenMatchesGolden(GoldenPath("index_ba_240x320.png"), "index_ba_240x320.png");
}

TEST_F(IndexWidgetScreenTest, TypingBAndAAt480x640) {
  Start(480, 640, 192, 24);
  Type(u"b");
  harness.Paint();
  testpng::ExpectScreenMatchesGolden(GoldenPath("index_b_480x640.png"), "index_b_480x640.png");
  Type(u"a");
  harness.Paint();
  testpng::ExpectScreenMatchesGolden(GoldenPath("index_ba_480x640.png"), "index_ba_480x640.png");
}

TEST_F(IndexWidgetScreenTest, TheSelectionHighlightDrawnTwiceLeavesThePixels) {
  Start(240, 320, 96, 12);
  harness.Paint();
  const std::vector<uint32_t> before = harness.Pixels();
  IndexWidgetImpl* widget = Widget();
  ASSERT_GT(widget->LineCount(), 2u);
  const Rect line = widget->LineAt(2).rect;
  const Point inside{line.x + 2, line.y + line.height / 2};
  ASSERT_TRUE(widget->OnPointerDown(inside));
  EXPECT_EQ(widget->Current().selected, 2);
  const std::vector<uint32_t> selected = harness.Pixels();
  EXPECT_NE(selected, before) << "the line is inverted";
  // Tapped again: the highlight is taken off and drawn again.
  ASSERT_TRUE(widget->OnPointerDown(inside));
  EXPECT_EQ(harness.Pixels(), selected);
  // A page back at the start redraws the list without a selection.
  Key(12);
  EXPECT_EQ(widget->Current().selected, -1);
  EXPECT_EQ(harness.Pixels(), before);
}

}  // namespace
}  // namespace indexwidgettest
