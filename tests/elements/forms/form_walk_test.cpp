// Forms and the walk that learns where pages start: laying out pages no
// one is shown (the page count, a jump to a page) gives no form a control
// for the fields on those pages, and the page then shown has its forms'
// own controls, the value typed on it kept when the reader comes back.
#include <string>

#include "layout/pages/layout_context.h"
#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

// Field a on the first page, field b some pages on, then more text.
std::string LongForm() {
  std::string markup = "<html><body><form name=\"w\"><input name=\"a\" value=\"pen\">";
  for (int i = 0; i < 60; ++i) markup += "<p>Filler line " + std::to_string(i) + ".</p>";
  markup += "<input name=\"b\" value=\"ink\"></form>";
  for (int i = 0; i < 60; ++i) markup += "<p>Tail line " + std::to_string(i) + ".</p>";
  return markup + "</body></html>";
}

// The page that holds field b's control, found by paging from the first.
int32_t PageOfFieldB(DocumentView* view, LayoutContext* layout) {
  view->GoToFirstPage();
  for (int i = 0; i < 100; ++i) {
    bool holds = false;
    layout->ForEachPageObject(
        [](LayoutContext*, InlineObject* object, void* out) {
          SharedWideString value;
          if (auto* field = dynamic_cast<FormTextField*>(object); field != nullptr && field->GetValue(&value) &&
                                                                  S(value) == u"ink")
            *static_cast<bool*>(out) = true;
        },
        &holds);
    if (holds) return layout->GetCurrentPageNumber();
    if (!view->GoToPageRelative(+2, 1, 255)) break;
  }
  return -1;
}

using FormWalk = FormViewTest;

TEST_F(FormWalk, TheWalkGivesNoFormAControlAndThePageShownHasTheFormsOwn) {
  ASSERT_TRUE(OpenMarkup(LongForm()));
  DocumentView* view = harness.view.get();
  LayoutContext* layout = view->GetLayout();
  ASSERT_NE(Field(u"a"), nullptr);
  // Every page laid out to count them: field b's page among them.
  EXPECT_GT(view->LearnPageCount(), 4);
  EXPECT_EQ(Control(u"b"), nullptr) << "the count made field b the form's control";
  // Going to the page by its number: the control shown is the entry's.
  const int32_t page = PageOfFieldB(view, layout);
  ASSERT_GT(page, 1);
  FormTextField* shown = Field(u"b");
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->SetValue(SharedWideString(u"quill")));
  ASSERT_TRUE(view->GoToFirstPage());
  ASSERT_TRUE(view->GoToPage(page));
  harness.Paint();
  bool entryShown = false;
  struct Look {
    FormControl* entry;
    bool* shown;
  } look{Field(u"b"), &entryShown};
  layout->ForEachPageObject(
      [](LayoutContext*, InlineObject* object, void* out) {
        Look* l = static_cast<Look*>(out);
        if (object == l->entry) *l->shown = true;
      },
      &look);
  EXPECT_TRUE(entryShown) << "the page shows a control other than field b's entry's";
  EXPECT_EQ(Value(Field(u"b")), u"quill");
}

}  // namespace
}  // namespace formtest
