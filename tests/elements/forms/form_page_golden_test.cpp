// The form page as the reader shows it, headless with the built-in font,
// pixel for pixel at 240x320 (96 dpi) and 480x640 (192 dpi): framed Submit
// and Reset buttons, an empty BUTTON, an unchecked and a checked box, text
// fields 12 "m" wide (20 with SIZE 20; 12 with SIZE 0 or negative), and no
// room at all for IMAGE, FILE, an unknown type or HIDDEN (the letters
// around them touch).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/testing/profile.h"
#include "tests/elements/forms/form_fixture.h"
#include "tests/support/screen_golden.h"

namespace formtest {
namespace {

const char kFormPage[] =
    "<html><body><form name=\"f\" action=\"results.html\">"
    "<p><input type=\"submit\"> <input type=\"reset\"> [<input type=\"button\">]</p>"
    "<p><input type=\"checkbox\" name=\"a\"> off <input type=\"checkbox\" name=\"b\" checked> on</p>"
    "<p>[<input name=\"t12\">]</p>"
    "<p>[<input name=\"t20\" size=\"20\">]</p>"
    "<p>[<input name=\"t0\" size=\"0\">]</p>"
    "<p>[<input name=\"tneg\" size=\"-5\">]</p>"
    "<p>x<input type=\"image\" name=\"i\">x<input type=\"file\" name=\"fl\">x<input type=\"widget\" name=\"w\">"
    "x<input type=\"hidden\" name=\"h\" value=\"v\">x</p>"
    "</form></body></html>";

struct Screen {
  int width, height, dpi;
  const char* suffix;
};

class FormPageGoldenTest : public ::testing::TestWithParam<Screen> {};

TEST_P(FormPageGoldenTest, TheFormPageMatchesItsGolden) {
  const Screen& screen = GetParam();
  devtest::DeviceProfile profile;
  profile.screenWidth = screen.width;
  profile.screenHeight = screen.height;
  profile.dpi = screen.dpi;
  profile.bitsPerPixel = 16;
  devtest::SetProfile(profile);
  FormServicesInstalled installed;
  ViewHarness harness;
  // The program's default colours of the controls: button face and text,
  // field background, selection and selected text.
  harness.environment.colors = {{21, Color{0xC0C0C0}}, {22, Color{0x000000}}, {37, Color{0xFFFFFF}},
                                {39, Color::FromRgb(0x31, 0x6A, 0xC5)}, {40, Color{0xFFFFFF}}};
  ASSERT_TRUE(harness.Create(screen.width, screen.height));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\formpage.prc", MarkupBook(kFormPage)));
  ASSERT_TRUE(harness.Open(u"\\formpage.prc"));
  harness.Paint();

  // The widths the picture shows, as numbers: 12 "m" and 20 "m" plus the
  // frame's 4 pixels.
  auto* forms = static_cast<FormCollection*>(harness.view->GetFormCollection());
  ASSERT_EQ(forms->FormCount(), 1u);
  HtmlForm* form = forms->FormAt(0);
  auto box = [form](const std::u16string& name) {
    for (uint32_t i = 0; i < form->EntryCount(); ++i)
      if (S(form->EntryAt(i)->name) == name && form->EntryAt(i)->control != nullptr)
        return form->EntryAt(i)->control->Box();
    return Rect{-1, -1, -1, -1};
  };
  const int32_t m = (box(u"t20").width - box(u"t12").width) / 8;
  ASSERT_GT(m, 0);
  EXPECT_EQ(box(u"t12").width, 12 * m + 4);
  EXPECT_EQ(box(u"t20").width, 20 * m + 4);
  EXPECT_EQ(box(u"t0").width, box(u"t12").width);
  EXPECT_EQ(box(u"tneg").width, box(u"t12").width);
  EXPECT_EQ(box(u"i").width, -1) << "IMAGE gives no control";
  EXPECT_EQ(box(u"fl").width, -1) << "FILE gives no control";
  EXPECT_EQ(box(u"w").width, -1) << "an unknown type gives no control";
  EXPECT_EQ(box(u"h").width, 0) << "HIDDEN takes no room";

  const std::string name = std::string("form_page_") + screen.suffix + ".png";
  testpng::ExpectScreenMatchesGolden(
      std::filesystem::path(TESSALYN_SOURCE_DIR) / "tests" / "elements" / "forms" / "golden" / name, name);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, FormPageGoldenTest,
                         ::testing::Values(Screen{240, 320, 96, "240x320"}, Screen{480, 640, 192, "480x640"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace formtest
