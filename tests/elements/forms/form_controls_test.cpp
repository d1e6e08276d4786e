// The controls a form page builds, as the real view lays them out and
// draws them: which inputs give which control, their sizes, the same
// controls on a second layout, and the stylus and keys on them.
#include "elements/controls/form_button.h"
#include "elements/controls/form_hidden_field.h"
#include "layout/pages/layout_context.h"
#include "layout/shapes/shape_area.h"
#include "platform/input_panel/input_panel.h"
#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

const char* const kPage =
    "<html><body><form name=\"f\" action=\"results.html\">"
    "<input name=\"t\" value=\"abc\"> "
    "<input type=\"checkbox\" name=\"cb\"> "
    "<input type=\"checkbox\" name=\"on\" checked> "
    "<input type=\"submit\" name=\"s\"> <input type=\"reset\"> "
    "<input type=\"button\" name=\"b\"> "
    "<input type=\"image\" name=\"img\"> <input type=\"file\" name=\"file\"> "
    "<input type=\"nonsense\" name=\"odd\"> <input type=\"hidden\" name=\"h\" value=\"v\"> "
    "<textarea name=\"ta\">inside</textarea> <select name=\"sel\"><option>one</option></select>"
    "</form></body></html>";

TEST_F(FormViewTest, EachInputTypeGivesItsControlOrNone) {
  ASSERT_TRUE(OpenMarkup(kPage));
  ASSERT_EQ(Forms()->FormCount(), 1u);
  HtmlForm* form = Forms()->FormAt(0);
  EXPECT_EQ(S(form->Name()), u"f");
  EXPECT_EQ(S(form->Action()), u"results.html");

  struct Case {
    const char16_t* name;
    int32_t kind;  // -1: no control
    const char16_t* value;
  };
  const Case cases[] = {
      {u"t", kControlTextField, u"abc"},       {u"cb", kControlCheckBox, u"unchecked"},
      {u"on", kControlCheckBox, u"checked"},   {u"s", kControlPushButton, u""},
      {u"b", kControlPushButton, u""},         {u"h", kControlHidden, u"v"},
      {u"img", -1, nullptr},                   {u"file", -1, nullptr},
      {u"odd", -1, nullptr},                   {u"ta", -1, nullptr},
      {u"sel", kControlSelect, u"N0;one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::u16string(c.name).size());
    FormControl* control = Control(c.name);
    if (c.kind < 0) {
      EXPECT_EQ(control, nullptr);
      continue;
    }
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetControlKind(), c.kind);
    EXPECT_EQ(Value(control), c.value);
  }
  // The hidden field takes no room; the others were placed and drawn.
  EXPECT_EQ(Control(u"h")->Box().width, 0);
  EXPECT_GT(Control(u"t")->Box().width, 0);
  EXPECT_TRUE(Control(u"t")->IsShown());
}

TEST_F(FormViewTest, TextFieldWidthFollowsSize) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\">"
                         "<input name=\"a\"><br><input name=\"b\" size=\"20\"><br>"
                         "<input name=\"c\" size=\"0\"><br><input name=\"d\" size=\"-3\"><br>"
                         "<input name=\"e\" border=\"0\">"
                         "</form></body></html>"));
  Size m{};
  harness.surface.SetFont(FontSpec{});
  ASSERT_NE(Field(u"a"), nullptr);
  const int32_t twelve = Field(u"a")->Box().width;
  EXPECT_EQ(Field(u"c")->Box().width, twelve);
  EXPECT_EQ(Field(u"d")->Box().width, twelve);
  const int32_t twenty = Field(u"b")->Box().width;
  // 12 and 20 "m" and the same frame: the difference is 8 "m".
  EXPECT_EQ((twenty - 4) * 12, (twelve - 4) * 20);
  // Without a border the frame is 2 pixels narrower.
  EXPECT_EQ(Field(u"e")->Box().width, twelve - 2);
  (void)m;
}

TEST_F(FormViewTest, SecondLayoutReturnsTheSameControlsWithTheirValues) {
  ASSERT_TRUE(OpenMarkup(kPage));
  FormTextField* field = Field(u"t");
  ASSERT_NE(field, nullptr);
  FormCheckBox* box = Box(u"cb");
  Tap(field->Box());
  Type(u"xy");
  EXPECT_EQ(Value(field), u"abcxy");
  // A larger text size lays the page out again.
  ASSERT_TRUE(harness.view->ChangeTextSize(1));
  harness.Paint();
  EXPECT_EQ(Field(u"t"), field);
  EXPECT_EQ(Box(u"cb"), box);
  EXPECT_EQ(Value(Field(u"t")), u"abcxy");
  EXPECT_EQ(Forms()->FormAt(0)->EntryCount(), 8u);  // the select is a control too
}

TEST_F(FormViewTest, TapOnFieldShowsPanelAndTypingEdits) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\"><input name=\"t\" maxlength=\"3\"></form>"
                         "<p>after</p></body></html>"));
  FormTextField* field = Field(u"t");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(devsip::PanelShown());
  Tap(field->Box());
  EXPECT_TRUE(field->HasFocus());
  EXPECT_TRUE(devsip::PanelShown());
  EXPECT_TRUE(field->CaretShown());
  Type(u"abcd");
  EXPECT_EQ(Value(field), u"abc");  // a fourth character is refused
  EXPECT_GT(field->CaretX(), 0) << "the caret stands after the typed text";
  field->Select(1, 1);
  Type(u"X");
  EXPECT_EQ(Value(field), u"aXc");  // but one replacing a selection is taken
  // Backspace at the start and Delete at the end change nothing.
  Command(17);
  Command(19);
  EXPECT_EQ(Value(field), u"aXc");
  Command(18);
  Command(20);
  EXPECT_EQ(Value(field), u"aXc");
  Command(19);
  EXPECT_EQ(Value(field), u"aX");
  EXPECT_EQ(field->Caret(), 2u);
}

// Characters beyond the first plane (two units each): the keys step over
// and delete them whole, and a tap anywhere over them puts the caret at an
// edge of one, never between its halves.
TEST_F(FormViewTest, TextFieldKeepsCharactersBeyondTheFirstPlaneWhole) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\"><input name=\"t\"></form></body></html>"));
  FormTextField* field = Field(u"t");
  ASSERT_NE(field, nullptr);
  Tap(field->Box());
  const std::u16string clef = u"\U0001D11E";
  Type(clef + clef + clef);
  Command(3);
  EXPECT_EQ(field->Caret(), 4u);
  Command(19);
  EXPECT_EQ(Value(field), clef + clef);
  Command(17);
  Command(20);
  EXPECT_EQ(Value(field), clef);
  Type(clef + clef);
  const Rect box = field->Box();
  for (int32_t x = box.x + 1; x < box.x + box.width - 1; ++x) {
    harness.surface.SendPointerDown(Point{x, box.y + box.height / 2});
    harness.surface.SendPointerUp(Point{x, box.y + box.height / 2});
    EXPECT_EQ(field->Caret() % 2, 0u) << "a tap at " << x - box.x;
  }
}

TEST_F(FormViewTest, CheckBoxTogglesOnReleaseInsideOnly) {
  ASSERT_TRUE(OpenMarkup(kPage));
  FormCheckBox* box = Box(u"cb");
  ASSERT_NE(box, nullptr);
  Tap(box->Box());
  EXPECT_EQ(Value(box), u"checked");
  EXPECT_TRUE(box->IsSuccessful());
  Tap(box->Box());
  EXPECT_EQ(Value(box), u"unchecked");
  // Held, then released outside: no change.
  const Rect r = box->Box();
  harness.surface.SendPointerDown(Point{r.x + 2, r.y + 2});
  harness.surface.SendPointerMove(1, Point{r.x + r.width + 30, r.y + 2});
  harness.surface.SendPointerUp(Point{r.x + r.width + 30, r.y + 2});
  EXPECT_EQ(Value(box), u"unchecked");
  // Intermediate keeps its state on a click.
  box->SetValue(SharedWideString(u"intermediate"));
  Tap(box->Box());
  EXPECT_EQ(Value(box), u"intermediate");
  EXPECT_FALSE(box->IsSuccessful());
}

TEST_F(FormViewTest, RadioInputsOfOneNameKeepSeparateEntries) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\">"
                         "<input type=\"radio\" name=\"r\" value=\"1\"> <input type=\"radio\" name=\"r\" value=\"2\">"
                         "</form></body></html>"));
  FormCheckBox* first = Box(u"r", 0);
  FormCheckBox* second = Box(u"r", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  Tap(first->Box());
  Tap(second->Box());
  // One does not clear the other.
  EXPECT_EQ(Value(first), u"checked");
  EXPECT_EQ(Value(second), u"checked");
}

TEST_F(FormViewTest, TabIndexAndPersistenceAttributes) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\" qvr:persistent=\"no\" method=\"post\" enctype=\"xml\">"
                         "<input name=\"a\" tabindex=\"-1\"> <input name=\"b\" tabindex=\"+2\">"
                         " <input name=\"c\" tabindex=\"3\"> <input name=\"d\">"
                         "</form><form name=\"g\" qvr:persistent=\"yes\" enctype=\"multipart/form-data\">"
                         "<input name=\"e\"></form></body></html>"));
  ASSERT_EQ(Forms()->FormCount(), 2u);
  HtmlForm* f = Forms()->FormAt(0);
  HtmlForm* g = Forms()->FormAt(1);
  EXPECT_FALSE(f->IsPersistent());
  EXPECT_TRUE(g->IsPersistent());
  EXPECT_EQ(f->Method(), kFormMethodPost);
  EXPECT_EQ(f->Encoding(), kFormEncodingXml);
  EXPECT_EQ(g->Method(), kFormMethodGet);
  EXPECT_EQ(g->Encoding(), kFormEncodingMultipart);
  EXPECT_FALSE(Control(u"a")->IsFocusable());
  EXPECT_EQ(Control(u"b")->TabIndex(), 2);
  EXPECT_EQ(Control(u"c")->TabIndex(), 3);
  EXPECT_EQ(Control(u"d")->TabIndex(), -1);
  int32_t first = 0, second = 0;
  EXPECT_FALSE(Control(u"a")->GetFocusKeys(&first, &second));
  int32_t b1 = 7, b2 = 7, c1 = 7, c2 = 7, d1 = 7, d2 = 7;
  ASSERT_TRUE(Control(u"b")->GetFocusKeys(&b1, &b2));
  ASSERT_TRUE(Control(u"c")->GetFocusKeys(&c1, &c2));
  ASSERT_TRUE(Control(u"d")->GetFocusKeys(&d1, &d2));
  EXPECT_LT(b1, 0);  // tab indexes sort before the rest
  EXPECT_EQ(b1, c1);
  EXPECT_LT(b2, c2);
  EXPECT_EQ(d1, 0);
  EXPECT_EQ(d2, 7);  // left alone without a tab index
}

// A selection over the form copies a text field's text, never a password
// field's.
TEST_F(FormViewTest, SelectionCopiesFieldTextButNotPasswords) {
  ASSERT_TRUE(OpenMarkup("<html><body><p>before</p><form name=\"f\"><input name=\"t\" value=\"visible\">"
                         "<br><input type=\"password\" name=\"p\" value=\"secret\"></form><p>after</p>"
                         "</body></html>"));
  ASSERT_NE(Field(u"t"), nullptr);
  ASSERT_NE(Field(u"p"), nullptr);
  const Rect first = Field(u"t")->Box();
  const Rect second = Field(u"p")->Box();
  LayoutContext* layout = harness.view->GetLayout();
  ASSERT_TRUE(layout->SelectAt(Point{4, first.y - 6}, true));
  ASSERT_TRUE(layout->SelectAt(Point{200, second.y + second.height + 8}, false));
  ViewTextRange range;
  SharedWideString text;
  uint32_t a = 0, b = 0;
  Rect rect;
  ASSERT_TRUE(harness.view->GetSelection(&range, &text, &a, &b, &rect));
  const std::u16string copied = S(text);
  EXPECT_NE(copied.find(u"before"), std::u16string::npos) << std::string(copied.begin(), copied.end());
  EXPECT_NE(copied.find(u"visible"), std::u16string::npos) << std::string(copied.begin(), copied.end());
  EXPECT_NE(copied.find(u"after"), std::u16string::npos);
  EXPECT_EQ(copied.find(u"secret"), std::u16string::npos);
}

// Focus order of the page's areas: tab indexes first (grouped by form in
// text order, "+2" as 2), then the rest in text order; -1 keeps its place
// but never takes the focus.
TEST_F(FormViewTest, LinkAreasFollowTabIndexOrder) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\">"
                         "<input name=\"a\"> <input name=\"b\" tabindex=\"3\"> <input name=\"c\" tabindex=\"+2\">"
                         " <input name=\"n\" tabindex=\"-1\"></form><form name=\"g\">"
                         "<input name=\"d\" tabindex=\"1\"> <input name=\"e\"></form></body></html>"));
  ShapeAreaArray* areas = nullptr;
  ASSERT_TRUE(harness.view->GetLayout()->GetLinkAreas(&areas));
  std::vector<std::u16string> order;
  for (uint32_t i = 0; i < areas->Count(); ++i) {
    InlineObject* object = areas->At(i)->control.Get();
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e", u"n"})
      if (object != nullptr && object == Control(name)) order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::u16string>{u"c", u"b", u"d", u"a", u"n", u"e"}));
  // The unfocusable field never takes the focus from the link order.
  Control(u"n")->SetLinkFocus(true);
  EXPECT_FALSE(Field(u"n")->HasFocus());
  Control(u"c")->SetLinkFocus(true);
  EXPECT_TRUE(Field(u"c")->HasFocus());
}

}  // namespace
}  // namespace formtest
