// A change of text size measures the page's form controls again: the same
// control objects, placed at their new size.
#include <string>
#include <vector>

#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

using FormRemeasureTest = FormViewTest;

TEST_F(FormRemeasureTest, ALargerTextSizeMeasuresFieldsAndButtonsAgain) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\" action=\"r.html\"><input name=\"t\" value=\"x\">"
                         "<input type=\"submit\"></form></body></html>"));
  FormTextField* field = Field(u"t");
  FormControl* button = Control(u"");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(button, nullptr);
  const Rect fieldBefore = field->Box();
  const Rect buttonBefore = button->Box();
  ASSERT_GT(fieldBefore.width, 0);

  ASSERT_TRUE(harness.view->ChangeTextSize(2));
  harness.Paint();
  ASSERT_EQ(Field(u"t"), field) << "the same control, measured again";
  EXPECT_GT(field->Box().width, fieldBefore.width);
  EXPECT_GT(field->Box().height, fieldBefore.height);
  EXPECT_GT(button->Box().width, buttonBefore.width);

  // And back: the first size again.
  ASSERT_TRUE(harness.view->ChangeTextSize(-2));
  harness.Paint();
  EXPECT_EQ(field->Box().width, fieldBefore.width);
  EXPECT_EQ(field->Box().height, fieldBefore.height);
}

// A page that begins inside a paragraph starts from the items its frame
// carried over from the page before: a control among them is measured
// again too, so every field of the page has the new size.
TEST_F(FormRemeasureTest, AControlCarriedToTheNextPageIsMeasuredAgain) {
  std::string markup = "<html><body><form name=\"f\"><p>";
  for (int i = 0; i < 100; ++i) markup += "word <input name=\"c" + std::to_string(i) + "\" size=\"3\"> ";
  markup += "</p></form></body></html>";
  ASSERT_TRUE(OpenMarkup(markup));
  ASSERT_TRUE(harness.view->GoToPageRelative(1, 0, 0));
  harness.Paint();
  // The page's first control came with the frame; the next was read anew.
  FormControl* first = nullptr;
  FormControl* second = nullptr;
  for (int i = 0; i < 100 && second == nullptr; ++i) {
    const std::string number = std::to_string(i);
    FormControl* control = Control(u"c" + std::u16string(number.begin(), number.end()));
    if (control == nullptr || !control->IsShown()) continue;
    (first == nullptr ? first : second) = control;
  }
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first->Key(), Control(u"c0")->Key()) << "the page begins after the first control";
  const int32_t before = first->Box().width;
  ASSERT_EQ(second->Box().width, before);
  ASSERT_TRUE(harness.view->ChangeTextSize(2));
  harness.Paint();
  EXPECT_GT(first->Box().width, before);
  EXPECT_EQ(first->Box().width, second->Box().width);
  EXPECT_EQ(first->Box().height, second->Box().height);
}

}  // namespace
}  // namespace formtest
