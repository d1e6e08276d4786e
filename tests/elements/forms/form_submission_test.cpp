// Direct submission: the query the form opens, built from its successful
// controls, escaped, joined to the action; reset back to the markup
// values.
#include <string>
#include <vector>

#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

// A view that notes the addresses a form asks it to open (device paths,
// the tests' own books, it opens).
class OpenRecordingView : public DocumentView {
 public:
  std::vector<std::u16string> opened;
  bool OpenUrl(const SharedWideString& text, bool absolute) override {
    if (text.length != 0 && text.Chars()[0] == u'\\') return DocumentView::OpenUrl(text, absolute);
    opened.push_back(S(text));
    return true;
  }
};

class FormSubmissionTest : public FormViewTest {
 protected:
  void SetUp() override {
    harness.view = std::make_unique<OpenRecordingView>();
    FormViewTest::SetUp();
  }
  OpenRecordingView& View() { return static_cast<OpenRecordingView&>(*harness.view); }
};

struct SubmitCase {
  const char* name;
  const char* form;      // the FORM element's own attributes
  const char* controls;  // the markup inside it
  const char16_t* typed;  // typed into the field "a" (null: nothing)
  const char16_t* expected;  // the address opened (null: nothing opened)
};

const SubmitCase kCases[] = {
    {"query", "action=\"results.html\"", "<input name=\"a\" value=\"x y\"><input name=\"b\" value=\"\xC3\xA9\">", nullptr,
     u"results.html?a=x%20y&b=%E9"},
    {"action with a query", "action=\"page.html?s=1\"", "<input type=\"checkbox\" name=\"c\" value=\"1\" checked>",
     nullptr, u"page.html?s=1&c=1"},
    {"nothing checked", "action=\"results.html\"", "<input type=\"checkbox\" name=\"c\" value=\"1\">", nullptr,
     u"results.html"},
    {"reserved characters", "action=\"r.html\"", "<input name=\"a\">", u"&=+/\u0152", u"r.html?a=%26%3D%2B%2F\u0152"},
    {"nameless control", "action=\"r.html\"", "<input value=\"v\">", nullptr, u"r.html?=v"},
    {"buttons are not sent", "action=\"r.html\"", "<input type=\"submit\" name=\"s\"><input name=\"a\" value=\"1\">",
     nullptr, u"r.html?a=1"},
    {"queued action", "action=\"http://sync.example/x\"", "<input name=\"a\" value=\"1\">", nullptr, nullptr},
};

TEST_F(FormSubmissionTest, QueryOfTheSuccessfulControls) {
  int n = 0;
  for (const SubmitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = u"\\form" + std::u16string(1, static_cast<char16_t>(u'a' + n++)) + u".prc";
    const std::string markup = std::string("<html><body><form name=\"f\" ") + c.form + ">" + c.controls +
                               "</form></body></html>";
    ASSERT_TRUE(OpenMarkup(markup, path));
    ASSERT_EQ(Forms()->FormCount(), 1u);
    if (c.typed != nullptr) {
      FormTextField* field = Field(u"a");
      ASSERT_NE(field, nullptr);
      ASSERT_TRUE(field->InsertText(reinterpret_cast<const WCHAR*>(c.typed), std::u16string(c.typed).size()));
    }
    View().opened.clear();
    const bool sent = Forms()->FormAt(0)->Submit();
    if (c.expected == nullptr) {
      EXPECT_FALSE(sent);
      EXPECT_TRUE(View().opened.empty());
      continue;
    }
    EXPECT_TRUE(sent);
    ASSERT_EQ(View().opened.size(), 1u);
    EXPECT_EQ(View().opened[0], c.expected);
  }
}

TEST_F(FormSubmissionTest, ResetGoesBackToTheMarkupValues) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\"><input name=\"a\" value=\"start\">"
                         "<input type=\"checkbox\" name=\"c\" checked></form></body></html>"));
  FormTextField* field = Field(u"a");
  FormCheckBox* box = Box(u"c");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(box, nullptr);
  field->InsertText(u"!", 1);
  box->SetState(FormCheckBox::kUnchecked);
  Forms()->FormAt(0)->Reset();
  EXPECT_EQ(Value(field), u"start");
  EXPECT_EQ(Value(box), u"checked");
}

}  // namespace
}  // namespace formtest
