// Forms and controls that a book's main index defines: a control outside
// any FORM element belongs to the index form whose text range holds it;
// scripts and submissions meet index-only controls as hidden fields of
// their kind; bad index entries give no form and no control.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "browser/view/script_context.h"
#include "elements/controls/form_hidden_field.h"
#include "script/interpreter/interpreter_builtins.h"
#include "script/values/value_store.h"
#include "tests/elements/forms/form_fixture.h"
#include "tests/support/index_builder.h"
#include "tests/support/byte_string_order.h"

namespace formtest {
namespace {

using testbuild::IndexEntry;
using testbuild::IndexRecipe;

constexpr uint8_t kKind = 1, kKey = 2, kRange = 6, kFlags = 7, kTexts = 11, kLink = 21;

const std::string kMarkup =
    "<html><body><p>Before the form.</p><p>Name <input name=\"t\" value=\"abc\"> "
    "<input type=\"submit\"></p><p>Outside <input name=\"outside\" value=\"z\"></p></body></html>";

uint32_t PositionOf(const std::string& what, int nth = 0) {
  size_t at = kMarkup.find(what);
  while (nth-- > 0) at = kMarkup.find(what, at + 1);
  return static_cast<uint32_t>(at);
}

std::vector<uint8_t> Label(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A text of the index for a triple: its position (past the length byte) and
// length.
std::vector<uint32_t> Text(IndexRecipe& recipe, uint32_t attribute, const std::string& text) {
  return {attribute, testbuild::AddIndexText(recipe, text) + 1, static_cast<uint32_t>(text.size())};
}

// What one index book holds: the form entry and its controls, by label.
struct IndexForms {
  std::string formName = "idx";
  uint32_t rangeEnd = 0;  // 0: the end of the second paragraph
  std::map<std::string, std::map<uint8_t, std::vector<uint32_t>>> controls;
  // Entries of other forms, by their whole label (texts as characters).
  std::map<std::string, std::map<uint8_t, std::vector<uint32_t>>> others;
};

std::vector<uint8_t> IndexBook(IndexForms forms, IndexRecipe* recipeOut = nullptr) {
  testbuild::BookRecipe book;
  book.text = testbuild::EncodeBookText(kMarkup, 1252);
  book.databaseName = "Index forms";
  book.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(book);

  IndexRecipe recipe;
  recipe.valuesPerItem = {{kRange, 2}, {kFlags, 2}, {kTexts, 3}};
  // Labels in byte order: the position key (digits), the form, its controls.
  std::map<std::vector<uint8_t>, std::map<uint8_t, std::vector<uint32_t>>, testbuild::BytesLess> entries;
  const uint32_t start = PositionOf("<p>Name");
  const uint32_t end = forms.rangeEnd != 0 ? forms.rangeEnd : PositionOf("<p>Outside");
  std::vector<uint32_t> texts = Text(recipe, 0, "results.html");
  const std::vector<uint32_t> method = Text(recipe, 2, "post");
  texts.insert(texts.end(), method.begin(), method.end());
  entries[Label(forms.formName)] = {{kRange, {start, end}}, {kTexts, texts}, {kFlags, {9, 1}}};
  for (auto& [name, tags] : forms.controls) {
    auto values = tags;
    if (values.count(kTexts) != 0) {
      // The value text is given as its characters, one per value.
      std::string text(values[kTexts].begin(), values[kTexts].end());
      values[kTexts] = Text(recipe, 3, text);
    }
    entries[Label(forms.formName + "." + name)] = values;
  }
  for (auto& [label, tags] : forms.others) {
    auto values = tags;
    if (values.count(kTexts) != 0) {
      std::string text(values[kTexts].begin(), values[kTexts].end());
      values[kTexts] = Text(recipe, label.find('.') == std::string::npos ? 0 : 3, text);
    }
    entries[Label(label)] = values;
  }
  entries[Label(std::to_string(PositionOf("<input")))] = {};
  // The position entry links to the form's entry by its number.
  uint32_t number = 0, formNumber = 0;
  for (auto& [label, tags] : entries) {
    if (label == Label(forms.formName)) formNumber = number;
    ++number;
  }
  entries[Label(std::to_string(PositionOf("<input")))] = {{kLink, {formNumber}}};
  for (auto& [label, tags] : entries) recipe.entries.push_back(IndexEntry{label, tags});
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(recipe), 0);
  if (recipeOut != nullptr) *recipeOut = recipe;
  return built.Bytes();
}

std::vector<uint32_t> Chars(const std::string& text) { return std::vector<uint32_t>(text.begin(), text.end()); }

// A view that notes the addresses it is asked to open, with a script
// context made as the browser view makes it (the view the global object).
class RecordingView : public DocumentView {
 public:
  std::vector<std::u16string> opened;
  ScriptContext* context = nullptr;
  int32_t locationKind = -1;  // -1: the view's own answer
  int32_t LocationKind() override { return locationKind >= 0 ? locationKind : DocumentView::LocationKind(); }
  ScriptContext* GetScriptContext() override { return context; }
  bool OpenUrl(const SharedWideString& text, bool absolute) override {
    if (text.length != 0 && text.Chars()[0] == u'\\') return DocumentView::OpenUrl(text, absolute);
    opened.push_back(S(text));
    return true;
  }
};

class FormIndexTest : public FormViewTest {
 protected:
  void SetUp() override {
    harness.view = std::make_unique<RecordingView>();
    FormViewTest::SetUp();
    View().context = &context;
    int32_t status = 0;
    ASSERT_EQ(*InstallBuiltinObjects(&context.interpreter, &status, &store, &context.globalObject, &View()), 0);
    ASSERT_EQ(*context.scopeChain.PushObject(&status, Forms()->AsScriptObject(), false), 0);
    ASSERT_EQ(*context.scopeChain.PushValue(&status, context.globalObject, true), 0);
  }
  ~FormIndexTest() override {
    context.scopeChain.Clear();
    store.Release(&context.globalObject);
    View().context = nullptr;
  }
  RecordingView& View() { return static_cast<RecordingView&>(*harness.view); }

  bool OpenBook(const IndexForms& forms, const std::u16string& path = u"\\indexforms.prc") {
    if (!testbuild::WriteDeviceFile(path, IndexBook(forms)) || !harness.Open(path)) return false;
    harness.Paint();
    return true;
  }
  // A script's answer as text, run with the form as "this".
  ScriptValueStore store;
  ScriptContext context{&store};

  std::u16string Run(const std::u16string& script) {
    SharedWideString result;
    HtmlForm* form = Forms()->FormCount() != 0 ? Forms()->FormAt(0) : nullptr;
    const std::u16string text = u"return " + script + u";";
    if (!harness.view->DispatchWidgetEvent(form != nullptr ? form->ScriptPart() : nullptr,
                                           SharedWideString(text.c_str()), Point{0, 0}, &result))
      return u"<did not run>";
    return S(result);
  }
};

TEST_F(FormIndexTest, TheIndexFormHoldsTheControlsOfItsRangeAndSubmits) {
  ASSERT_TRUE(OpenBook(IndexForms{}));
  ASSERT_EQ(Forms()->FormCount(), 1u);
  HtmlForm* form = Forms()->FormAt(0);
  EXPECT_EQ(S(form->Name()), u"idx");
  EXPECT_EQ(S(form->Action()), u"results.html");
  EXPECT_EQ(form->Method(), kFormMethodPost);
  EXPECT_TRUE(form->IsPersistent());
  FormTextField* field = Field(u"t");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Key(), static_cast<int32_t>(PositionOf("<input")));
  EXPECT_TRUE(field->IsShown());
  EXPECT_GT(field->Box().width, 0);
  // The control past the form's range finds no form and is not built.
  EXPECT_EQ(Control(u"outside"), nullptr);

  field->InsertText(u"d", 1);
  View().opened.clear();
  EXPECT_TRUE(form->Submit());
  ASSERT_EQ(View().opened.size(), 1u);
  EXPECT_EQ(View().opened[0], u"results.html?t=abcd");
}

TEST_F(FormIndexTest, AControlOnlyInTheIndexIsAHiddenFieldOfItsKind) {
  IndexForms forms;
  forms.controls["x"] = {{kKind, {2}}, {kTexts, Chars("hid")}};
  forms.controls["c"] = {{kKind, {4}}, {kTexts, Chars("on")}, {kFlags, {5, 1}}};
  ASSERT_TRUE(OpenBook(forms));
  ASSERT_EQ(Forms()->FormCount(), 1u);
  EXPECT_EQ(Run(u"idx.x.value"), u"hid");
  EXPECT_EQ(Run(u"idx.c.checked"), u"true");
  EXPECT_EQ(Run(u"idx.name"), u"idx");
  FormHiddenField* x = dynamic_cast<FormHiddenField*>(Control(u"x"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetControlKind(), 2);
  Run(u"idx.x.value = 'new'");
  EXPECT_EQ(Run(u"idx.x.value"), u"new");
  // The index controls now have entries, and submit with the page's.
  View().opened.clear();
  EXPECT_TRUE(Forms()->FormAt(0)->Submit());
  ASSERT_EQ(View().opened.size(), 1u);
  EXPECT_EQ(View().opened[0], u"results.html?t=abc&x=new&c=on");
}

TEST_F(FormIndexTest, AScriptNamingAnIndexFormMakesIt) {
  IndexForms forms;
  forms.others["other"] = {{kTexts, Chars("elsewhere.html")}};
  forms.others["other.y"] = {{kKind, {7}}, {kTexts, Chars("v")}};
  ASSERT_TRUE(OpenBook(forms));
  ASSERT_EQ(Forms()->FormCount(), 1u);
  EXPECT_EQ(Run(u"other.y.value"), u"v");
  ASSERT_EQ(Forms()->FormCount(), 2u);
  EXPECT_EQ(S(Forms()->FormAt(1)->Action()), u"elsewhere.html");
  EXPECT_EQ(Run(u"typeof nosuchform"), u"undefined");
  EXPECT_EQ(Forms()->FormCount(), 2u);
}

// A control that goes away while its form lives (the entry lets it go, as
// the form does when another control takes its place): the index's
// control of that name stands in for scripts that held it, and a script
// holding it through later layouts always meets a live object.
TEST_F(FormIndexTest, AVanishedControlHeldByAScriptIsAnsweredByTheIndexControl) {
  IndexForms forms;
  forms.controls["t"] = {{kKind, {2}}, {kTexts, Chars("fromindex")}};
  ASSERT_TRUE(OpenBook(forms));
  FormTextField* field = Field(u"t");
  ASSERT_NE(field, nullptr);
  // A value of the page's script store holds the field, as a script
  // variable would.
  int32_t status = 0;
  ScriptValueHandle held{};
  ASSERT_EQ(*store.NewObject(&status, field->ScriptPart(), &held), 0);
  field->InsertText(u"d", 1);

  field->DetachFromForm();
  field->Release();  // the entry's reference; the layout still holds one
  FormHiddenField* substitute = dynamic_cast<FormHiddenField*>(Control(u"t"));
  ASSERT_NE(substitute, nullptr);
  EXPECT_EQ(field->Replacement(), substitute);
  EXPECT_EQ(substitute->GetControlKind(), 2);
  EXPECT_EQ(Value(substitute), u"abcd") << "the typed value, not the index's";
  EXPECT_EQ(Run(u"idx.t.value"), u"abcd");

  // A new layout builds a field again in place of the stand-in; the old
  // field and the stand-in go, and the script's object follows them.
  ASSERT_TRUE(harness.view->ChangeTextSize(2));
  harness.Paint();
  FormTextField* rebuilt = Field(u"t");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(Value(rebuilt), u"abcd");
  ASSERT_NE(store.GetObjectSlot(held), nullptr);
  EXPECT_EQ(store.GetObjectSlot(held)->attached, rebuilt->ScriptPart());
  store.Release(&held);
}

// On a page the program built (location kind 2) a vanished control leaves
// a value holder of its own kind, scripts or not; elsewhere, a control no
// script reached, or one the form made itself, leaves nothing.
TEST_F(FormIndexTest, AVanishedControlLeavesAHolderOfItsKindOnABuiltPage) {
  struct Case {
    const char* name;
    int32_t locationKind;
    bool indexOnly;  // the index's own control of "x" goes instead
    int32_t kindLeft;  // 0: no entry control left
  };
  const Case kCases[] = {
      {"built page, text field", 2, false, 2},
      {"book page, no script held it", 0, false, 0},
      {"built page, the form's own control", 2, true, 0},
  };
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IndexForms forms;
    forms.controls["x"] = {{kKind, {4}}, {kTexts, Chars("on")}, {kFlags, {5, 1}}};
    const std::u16string path = u"\\vanish" + std::u16string(1, static_cast<char16_t>(u'a' + n++)) + u".prc";
    View().locationKind = -1;
    ASSERT_TRUE(OpenBook(forms, path));
    View().locationKind = c.locationKind;
    const std::u16string name = c.indexOnly ? u"x" : u"t";
    if (c.indexOnly) {
      EXPECT_EQ(Run(u"idx.x.checked"), u"true");
    }
    FormControl* control = Control(name);
    ASSERT_NE(control, nullptr);
    control->DetachFromForm();
    control->Release();
    FormControl* left = Control(name);
    if (c.kindLeft == 0) {
      EXPECT_EQ(left, nullptr);
      continue;
    }
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetControlKind(), c.kindLeft);
    EXPECT_EQ(Value(left), u"abc");
    // The holder's value is submitted in the field's place.
    View().opened.clear();
    EXPECT_TRUE(Forms()->FormAt(0)->Submit());
    ASSERT_EQ(View().opened.size(), 1u);
    EXPECT_EQ(View().opened[0], u"results.html?t=abc");
  }
}

// Bad entries: each gives no form, or no control, and nothing else breaks.
TEST_F(FormIndexTest, BadEntriesGiveNoFormAndNoControl) {
  struct ControlCase {
    const char* name;
    std::map<uint8_t, std::vector<uint32_t>> tags;
  };
  const ControlCase kControls[] = {
      {"nokind", {{kTexts, Chars("a")}}},
      {"kindone", {{kKind, {1}}, {kTexts, Chars("a")}}},
      {"kindfifteen", {{kKind, {15}}, {kTexts, Chars("a")}}},
      {"keypast", {{kKind, {2}}, {kKey, {0x7FFF0}}, {kTexts, Chars("a")}}},
  };
  IndexForms forms;
  for (const ControlCase& c : kControls) forms.controls[c.name] = c.tags;
  forms.controls["good"] = {{kKind, {14}}};
  ASSERT_TRUE(OpenBook(forms));
  ASSERT_EQ(Forms()->FormCount(), 1u);
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(u"typeof idx." + std::u16string(c.name, c.name + std::string(c.name).size())), u"undefined");
    EXPECT_EQ(Control(std::u16string(c.name, c.name + std::string(c.name).size())), nullptr);
  }
  EXPECT_EQ(Run(u"typeof idx.good"), u"object");

  // A form whose name is empty, or whose range runs past the book's text.
  struct FormCase {
    const char* name;
    std::string formName;
    uint32_t rangeEnd;
  };
  const FormCase kForms[] = {{"empty name", "", 0}, {"range past the text", "idx", 0x7FFFFFF0}};
  int n = 0;
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    IndexForms bad;
    bad.formName = c.formName;
    bad.rangeEnd = c.rangeEnd;
    const std::u16string path = u"\\bad" + std::u16string(1, static_cast<char16_t>(u'a' + n++)) + u".prc";
    ASSERT_TRUE(OpenBook(bad, path));
    EXPECT_EQ(Forms()->FormCount(), 0u);
    EXPECT_EQ(Control(u"t"), nullptr);
  }
}

}  // namespace
}  // namespace formtest
