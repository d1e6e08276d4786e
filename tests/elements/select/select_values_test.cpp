// Selects as the form builder makes them from a page, their saved values
// and what scripts read and write: options with and without VALUE, none,
// one or two SELECTED, a select without options, SIZE, and the "sql:"
// select over a dictionary's headwords.
#include "tests/elements/select/select_fixture.h"

namespace selecttest {
namespace {

const char* const kOptionsPage =
    "<html><body><form name=\"f\">"
    "<select name=\"plain\"><option>one</option><option>two</option><option>three</option></select> "
    "<select name=\"valued\"><option value=\"v1\">one</option><option value=\"v2\" selected>two</option>"
    "<option>three</option></select> "
    "<select name=\"twice\"><option selected>one</option><option>two</option><option selected>three</option>"
    "</select> "
    "<select name=\"empty\"></select> "
    "<select name=\"blank\"><option></option><option value=\"x\"> spaced  words </option></select> "
    "<select name=\"inline\" size=\"5\"><option>a</option><option>b</option></select> "
    "<select name=\"zero\" size=\"0\"><option>a</option></select> "
    "<select name=\"negative\" size=\"-4\"><option>a</option></select>"
    "</form><p>After the selects.</p></body></html>";

TEST_F(SelectViewTest, BuilderReadsOptionsValuesAndSelection) {
  ASSERT_TRUE(OpenMarkup(kOptionsPage));
  struct Case {
    const char16_t* name;
    uint32_t options;
    int32_t selected;
    const char16_t* field;  // what the one-line field shows
    const char16_t* value;  // "value" of scripts
    bool oneLine;
  };
  const Case cases[] = {
      {u"plain", 3, 0, u"one", u"one", true},        {u"valued", 3, 1, u"two", u"v2", true},
      {u"twice", 3, 2, u"three", u"three", true},    {u"empty", 0, -1, u"", u"", true},
      {u"inline", 2, 0, u"", u"a", false},           {u"zero", 1, 0, u"", u"a", false},
      {u"negative", 1, 0, u"a", u"a", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::u16string(c.name).size()));
    FormDropDownSelect* select = Select(c.name);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetControlKind(), kControlSelect);
    EXPECT_EQ(select->ListPart()->OptionCount(), c.options);
    EXPECT_EQ(select->ListPart()->SelectedOrdinal(), c.selected);
    EXPECT_EQ(select->IsOneLine(), c.oneLine);
    if (c.oneLine) {
      EXPECT_EQ(FieldText(select), c.field);
    }
    EXPECT_EQ(Get(select, u"value"), c.value);
  }
  // An empty option shows one space; text keeps its inner separators.
  FormDropDownSelect* blank = Select(u"blank");
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(formtest::S(blank->ListPart()->OptionAt(0)->text), u" ");
  EXPECT_EQ(formtest::S(blank->ListPart()->OptionAt(0)->value), u" ");
  EXPECT_EQ(formtest::S(blank->ListPart()->OptionAt(1)->value), u"x");
  // The selects took room in the page and the text after them was laid out.
  EXPECT_GT(Select(u"plain")->Box().width, 0);
  EXPECT_TRUE(Select(u"plain")->IsShown());
}

TEST_F(SelectViewTest, SavedValueFormsAndWhatTheyRestore) {
  ASSERT_TRUE(OpenMarkup(kOptionsPage));
  FormDropDownSelect* select = Select(u"valued");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(Value(select), u"N1;v2");
  EXPECT_EQ(Value(Select(u"empty")), u"");
  struct Case {
    const char16_t* text;
    bool accepted;
    int32_t selected;  // afterwards, from option 1 selected
  };
  const Case cases[] = {
      {u"N2;anything", true, 2},  {u"N0;", true, 0},       {u"N3;v", true, 1},   {u"N99;v", true, 1},
      {u"N-1;v", false, 1},       {u"N;v", false, 1},      {u"X1;v", false, 1},  {u"N1", false, 1},
      {u"", false, 1},            {u"N1x;v", false, 1},    {u"N99999999999;v", false, 1},
      {u"I0;select * from words", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::u16string(c.text).size()));
    select->SelectOption(1, true);
    EXPECT_EQ(select->SetValue(SharedWideString(c.text)), c.accepted);
    EXPECT_EQ(select->ListPart()->SelectedOrdinal(), c.selected);
  }
  select->SetValue(SharedWideString(u"N2;three"));
  EXPECT_EQ(FieldText(select), u"three");
  EXPECT_EQ(select->ListPart()->InitialIndex(), 2);
}

TEST_F(SelectViewTest, ScriptsReadAndSetTheOptionSelection) {
  ASSERT_TRUE(OpenMarkup(kOptionsPage));
  FormDropDownSelect* select = Select(u"valued");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(Get(select, u"selectedIndex"), u"1");
  EXPECT_EQ(SetNumber(select, u"selectedIndex", 2), kScriptOk);
  EXPECT_EQ(Get(select, u"selectedIndex"), u"2");
  EXPECT_EQ(Get(select, u"value"), u"three");
  EXPECT_EQ(FieldText(select), u"three");
  // The option count, -1 and fractions change nothing.
  for (double n : {3.0, -1.0, 1.5, 1e10}) {
    EXPECT_EQ(SetNumber(select, u"selectedIndex", n), kScriptOk);
    EXPECT_EQ(Get(select, u"selectedIndex"), u"2");
  }
  // "value" and "recordset" are not written; "recordset" of options is no
  // value; "form" is the control's.
  EXPECT_EQ(SetText(select, u"value", u"v1"), kScriptCannotSet);
  EXPECT_EQ(Get(select, u"recordset"), u"status 7");
  EXPECT_EQ(Get(select, u"source"), u"");
  EXPECT_EQ(Get(select, u"form").rfind(u"status", 0), std::u16string::npos) << "the form member";
  // Nothing selected: an empty value and index -1.
  FormDropDownSelect* empty = Select(u"empty");
  EXPECT_EQ(Get(empty, u"value"), u"");
  EXPECT_EQ(Get(empty, u"selectedIndex"), u"-1");
  EXPECT_EQ(SetNumber(empty, u"selectedIndex", 0), kScriptOk);
  EXPECT_EQ(Get(empty, u"selectedIndex"), u"-1");
}

// A larger text size measures the select again in the larger font: a
// taller field, a wider list, and the same control.
TEST_F(SelectViewTest, TextSizeChangeMeasuresTheSelectAgain) {
  ASSERT_TRUE(OpenMarkup(kOptionsPage));
  FormDropDownSelect* select = Select(u"plain");
  FormDropDownSelect* list = Select(u"inline");
  ASSERT_NE(select, nullptr);
  ASSERT_NE(list, nullptr);
  const Rect small = select->Box();
  const Rect smallList = list->Box();
  ASSERT_TRUE(harness.view->ChangeTextSize(2));
  harness.Paint();
  EXPECT_EQ(Select(u"plain"), select);
  EXPECT_GT(select->Box().height, small.height);
  EXPECT_GT(select->Box().width, small.width);
  EXPECT_GT(list->Box().height, smallList.height);
  // The field draws in the font it was measured in: it still fits.
  EXPECT_EQ(select->TextField()->Box().height, select->Box().height - 2);
}

const char* const kQueryPage =
    "<html><body><form name=\"q\" qvr:persistent=\"yes\">"
    "<select name=\"word\" src=\"sql:select * from words where orth like 'a%'\"/> "
    "<select name=\"bad\" src=\"SQL:select from\"/>"
    "</form><p>Words.</p></body></html>";

const std::vector<std::string> kWords = {"ant", "apple", "axe", "bee", "cat"};

std::vector<std::u16string> Rows(RecordSource* source) {
  std::vector<std::u16string> rows;
  for (RecordPosition at = source->Next(RecordPosition::Of(RecordPosition::kBeforeStart)); at.pastEnd == 0;
       at = source->Next(at)) {
    SharedWideString text;
    source->GetFormattedText(at, &text);
    rows.push_back(formtest::S(text));
  }
  return rows;
}

TEST_F(SelectViewTest, QuerySelectListsHeadwordsAndAnswersItsMembers) {
  ASSERT_TRUE(OpenDictionary(kQueryPage, kWords));
  FormDropDownSelect* select = Select(u"word");
  ASSERT_NE(select, nullptr);
  ASSERT_TRUE(select->ListPart()->FromQuery());
  EXPECT_EQ(Rows(select->ListPart()->RowSource()), (std::vector<std::u16string>{u"ant", u"apple", u"axe"}));
  // The saved form of no selection is row 0, which the form's entry gives
  // back when the control registers: a query select starts on its first
  // row as an option select starts on its first option.
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 0);
  EXPECT_EQ(FieldText(select), u"ant");
  EXPECT_EQ(Get(select, u"value"), u"status 7");
  EXPECT_EQ(Get(select, u"selectedIndex"), u"status 7");
  EXPECT_EQ(SetNumber(select, u"selectedIndex", 0), kScriptCannotSet);
  EXPECT_EQ(Get(select, u"source"), u"select * from words where orth like 'a%'");
  EXPECT_EQ(Value(select), u"I0;select * from words where orth like 'a%'");
  // A failing query leaves the rows; a new one replaces them.
  EXPECT_EQ(SetText(select, u"source", u"select from"), 19);
  EXPECT_EQ(Rows(select->ListPart()->RowSource()).size(), 3u);
  EXPECT_EQ(SetText(select, u"source", u"select * from words where orth like 'b%'"), kScriptOk);
  EXPECT_EQ(Rows(select->ListPart()->RowSource()), (std::vector<std::u16string>{u"bee"}));
  // The select with a bad query falls back to its (no) options.
  FormDropDownSelect* bad = Select(u"bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_FALSE(bad->ListPart()->FromQuery());
  EXPECT_EQ(bad->ListPart()->OptionCount(), 0u);
}

TEST_F(SelectViewTest, QuerySavedValueSelectsItsRowOrNothing) {
  ASSERT_TRUE(OpenDictionary(kQueryPage, kWords));
  FormDropDownSelect* select = Select(u"word");
  ASSERT_NE(select, nullptr);
  // Entry numbers of the table: ant 0, apple 1, axe 2, bee 3, cat 4.
  ASSERT_TRUE(select->SetValue(SharedWideString(u"I2;select * from words where orth like 'a%'")));
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 2);
  EXPECT_EQ(FieldText(select), u"axe");
  EXPECT_EQ(Value(select), u"I2;select * from words where orth like 'a%'");
  EXPECT_EQ(Get(select, u"recordset"), u"[Object RecordSet]");
  // An ordinal the query does not give: the query stays, nothing selected.
  ASSERT_TRUE(select->SetValue(SharedWideString(u"I4;select * from words where orth like 'a%'")));
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), -1);
  EXPECT_EQ(FieldText(select), u"");
  ASSERT_TRUE(select->SetValue(SharedWideString(u"I3;select * from words where orth like 'b%'")));
  EXPECT_EQ(FieldText(select), u"bee");
  EXPECT_EQ(Get(select, u"source"), u"select * from words where orth like 'b%'");
  // A query that fails is refused and changes nothing.
  EXPECT_FALSE(select->SetValue(SharedWideString(u"I0;select from")));
  EXPECT_FALSE(select->SetValue(SharedWideString(u"I0;")));
  EXPECT_EQ(FieldText(select), u"bee");
}

const char* const kPersistentPage =
    "<html><body><form name=\"kept\" qvr:persistent=\"yes\">"
    "<select name=\"s\"><option value=\"a\">first</option><option value=\"b\" selected>second</option>"
    "<option value=\"c\">third</option></select></form>"
    "<form name=\"lost\"><select name=\"t\"><option>x</option><option>y</option></select></form></body></html>";

TEST_F(SelectViewTest, PersistentFormKeepsTheChosenOptionAcrossClosing) {
  ASSERT_TRUE(OpenMarkup(kPersistentPage, u"\\kept.prc"));
  ASSERT_NE(Select(u"s"), nullptr);
  ASSERT_EQ(SetNumber(Select(u"s"), u"selectedIndex", 2), kScriptOk);
  ASSERT_EQ(SetNumber(Select(u"t"), u"selectedIndex", 1), kScriptOk);
  ASSERT_TRUE(OpenMarkup("<html><body><p>Elsewhere.</p></body></html>", u"\\other.prc"));
  ASSERT_TRUE(harness.Open(u"\\kept.prc"));
  harness.Paint();
  ASSERT_NE(Select(u"s"), nullptr);
  EXPECT_EQ(Value(Select(u"s")), u"N2;c");
  EXPECT_EQ(FieldText(Select(u"s")), u"third");
  EXPECT_EQ(Value(Select(u"t")), u"N0;x");
  // Reset goes back to the markup's choice.
  Forms()->FindFormByName(SharedWideString(u"kept"))->Reset();
  EXPECT_EQ(FieldText(Select(u"s")), u"second");
}

TEST_F(SelectViewTest, PersistentQuerySelectKeepsItsRowAcrossClosing) {
  ASSERT_TRUE(OpenDictionary(kQueryPage, kWords, u"\\dict.prc"));
  ASSERT_NE(Select(u"word"), nullptr);
  ASSERT_TRUE(Select(u"word")->SetValue(SharedWideString(u"I1;select * from words where orth like 'a%'")));
  ASSERT_TRUE(OpenMarkup("<html><body><p>Elsewhere.</p></body></html>", u"\\other.prc"));
  ASSERT_TRUE(harness.Open(u"\\dict.prc"));
  harness.Paint();
  ASSERT_NE(Select(u"word"), nullptr);
  EXPECT_EQ(FieldText(Select(u"word")), u"apple");
}

}  // namespace
}  // namespace selecttest
