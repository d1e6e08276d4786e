// A text field's input restriction: INPUT_RESTRICT's keyword gives the
// conversion mode its input context is handed when the field takes the
// focus; the platform's input methods take no mode, so what is typed
// arrives as typed.
#include <string>

#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

using FormInputRestrictionTest = FormViewTest;

TEST_F(FormInputRestrictionTest, TheKeywordGivesTheModeOfTheInputContext) {
  struct Case {
    const char* attribute;
    int32_t mode;
  };
  const Case kCases[] = {
      {" input_restrict=\"HIRA\"", 0x20000}, {" input_restrict=\"KATA\"", 0x10000},
      {" input_restrict=\"LATN\"", 0x30000}, {" input_restrict=\"latn\"", 0x30000},
      {" input_restrict=\"GREK\"", -1},      {" input_restrict=\"\"", -1},
      {"", -1},
  };
  std::string markup = "<html><body><form name=\"f\">";
  int n = 0;
  for (const Case& c : kCases) markup += "<input name=\"t" + std::to_string(n++) + "\"" + c.attribute + "> ";
  markup += "<input name=\"ro\" readonly input_restrict=\"KATA\"></form></body></html>";
  ASSERT_TRUE(OpenMarkup(markup));
  n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.attribute);
    FormTextField* field = Field(u"t" + std::u16string(1, static_cast<char16_t>(u'0' + n++)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->InputMode(), c.mode);
    EXPECT_TRUE(field->Context().IsEnabled());
  }
  EXPECT_EQ(Field(u"ro")->InputMode(), 0x10000);
  EXPECT_FALSE(Field(u"ro")->Context().IsEnabled()) << "a read-only field takes no input";

  // Focused, the field's context stands in the view's window; typing is
  // not filtered.
  FormTextField* kana = Field(u"t1");
  EXPECT_EQ(kana->Context().window(), nullptr);
  Tap(kana->Box());
  ASSERT_TRUE(kana->HasFocus());
  ASSERT_NE(harness.surface.Window(), nullptr);
  EXPECT_EQ(kana->Context().window(), harness.surface.Window());
  Type(u"x1");
  EXPECT_EQ(Value(kana), u"x1");
}

}  // namespace
}  // namespace formtest
