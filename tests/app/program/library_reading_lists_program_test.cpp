// Reading lists in the whole program, over lists written into the prepared
// root's settings and side files.
// - Lists "a", "b" and "c" (b holds two books, a and c one each); the
//   library is filtered by "b", and the reading-lists dialog removes "a",
//   the list before it. The filter stays on "b" (its button, its two rows,
//   and the position saved at exit): the lists after the removed one move up
//   a place, and a filter that was only the list's place showed "c" instead,
//   a list the reader never chose.
// - A list with a long name: filtered by it, the "Filter by" button shows
//   the name but leaves "Sort by" in sight at the right edge, where a tap
//   still opens its menu.
// - A new list named in the reading-lists dialog or on the book's
//   reading-list page and confirmed by the title bar's ok while its name is
//   still being typed: the list is made under the typed name (and on the
//   page the book joins it). The list was destroyed with its edit open,
//   which dropped the typed name for the proposed "My Reading list".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/settings/global_settings_file.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_reading_lists_program_test {

namespace {

using namespace programtest;

EncodedString Encoded(const std::u16string& text) {
  EncodedString s;
  s.FromWide(text.c_str());
  s.SelectAll();
  return s;
}

const std::u16string kSettings = u"\\Windows\\QVR_global_configuration.qvr";

bool AddReadingLists(const std::vector<std::u16string>& names) {
  GlobalSettingsFile settings;
  if (settings.OpenOrCreate(Encoded(kSettings), false) != RecordResult::kOk) return false;
  for (const std::u16string& name : names)
    if (settings.AddCategory(name.data(), static_cast<uint32_t>(name.size())) == 0xFFFFFFFFu) return false;
  return settings.Save();
}

// The book (a device path) joins one reading list.
bool Join(const std::u16string& book, const std::u16string& list) {
  auto* side = new BookParameterFile();
  bool done = side->Create(Encoded(book), nullptr, 0, false, true, false) == RecordResult::kOk &&
              side->SetCategoryList(list.data(), static_cast<uint32_t>(list.size())) == RecordResult::kOk &&
              side->Save();
  side->Release();
  return done;
}

// The library position saved at exit: the filter's kind and its name.
std::pair<uint32_t, std::u16string> SavedFilter() {
  GlobalSettingsFile settings;
  if (settings.OpenOrCreate(Encoded(kSettings), true) != RecordResult::kOk) return {0xFFFFFFFFu, u""};
  const uint32_t kind = settings.GetWord296() >> 16;
  // The text lives only until the next read of the file: copied at once.
  uint32_t count = 0;
  const WCHAR* name = settings.GetWideText52(&count);
  return {kind, name != nullptr ? std::u16string(name, count) : u""};
}

// The reading lists of the settings file, in their order.
std::vector<std::u16string> StoredReadingLists() {
  std::vector<std::u16string> names;
  GlobalSettingsFile settings;
  if (settings.OpenOrCreate(Encoded(kSettings), true) != RecordResult::kOk) return names;
  for (uint32_t id = settings.FirstCategory(); id != 0xFFFFFFFFu; id = settings.NextCategory()) {
    uint32_t count = 0;
    const WCHAR* name = settings.GetCategoryName(id, &count);
    names.push_back(name != nullptr ? std::u16string(name, count) : u"");
  }
  return names;
}

// The reading lists a book's side file names ("" without one).
std::u16string BookReadingLists(const std::u16string& book) {
  auto* side = new BookParameterFile();
  std::u16string names;
  if (side->OpenReadOnly(Encoded(book)) == RecordResult::kOk) {
    uint32_t count = 0;
    const WCHAR* list = side->GetCategoryList(&count);
    if (list != nullptr) names.assign(list, count);
  }
  side->Release();
  return names;
}

// An ASCII text for the failure messages.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The "Filter by" button of the library's header (base id + 103).
std::string FilterButtonText(const crawler::State& state) {
  for (const crawler::ButtonRecord& button : state.buttons)
    if (button.id == 10103) return button.text;
  return "(none)";
}

const crawler::ButtonRecord* HeaderButton(const crawler::State& state, int id) {
  for (const crawler::ButtonRecord& button : state.buttons)
    if (button.id == id) return &button;
  return nullptr;
}

int LibraryRows(const crawler::State& state) {
  for (const crawler::WindowRecord& window : state.windows)
    if (window.className == "SysListView32" && window.visible) return window.rows;
  return -1;
}

// The default 240 x 320 screen with the built-in font: the "Filter by"
// button, its items "b" and "Edit reading lists…" (below the two storage
// locations and the lists a, b, c), and in the reading-lists dialog its
// first row, "Remove", the message box's OK and the title bar's ok.
const std::string kFilterButton = "tap 20 33\n";
const std::string kListB = "tap 40 208\n";
const std::string kEditLists = "tap 60 262\n";
const std::string kFirstListRow = "tap 100 109\n";
const std::string kRemove = "tap 196 79\n";
const std::string kBoxOk = "tap 85 181\n";
const std::string kDialogOk = "tap 220 12\n";

}  // namespace

using LibraryReadingListFilter = ProgramTest;

TEST_F(LibraryReadingListFilter, RemovingAnEarlierListKeepsTheFilterOnItsList) {
  WriteCorvBook("\\eBooks\\alpha.corv", ProseHtml("Alpha", 2), "Alpha");
  WriteCorvBook("\\eBooks\\beta.corv", ProseHtml("Beta", 2), "Beta");
  WriteCorvBook("\\eBooks\\gamma.corv", ProseHtml("Gamma", 2), "Gamma");
  ASSERT_TRUE(AddReadingLists({u"a", u"b", u"c"}));
  ASSERT_TRUE(Join(u"\\eBooks\\sample.corv", u"a"));
  ASSERT_TRUE(Join(u"\\eBooks\\alpha.corv", u"b"));
  ASSERT_TRUE(Join(u"\\eBooks\\beta.corv", u"b"));
  ASSERT_TRUE(Join(u"\\eBooks\\gamma.corv", u"c"));

  const std::string input = "settle\n" + kFilterButton + "settle\n" + kListB + "settle\nstate " +
                            WorkPath("filtered.txt") + "\n" + kFilterButton + "settle\n" + kEditLists + "settle\n" +
                            kFirstListRow + "settle\n" + kRemove + "settle\n" + kBoxOk + "settle\n" + kDialogOk +
                            "settle\nstate " + WorkPath("after.txt") + "\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const crawler::State filtered = crawler::ParseState(ReadWorkFile("filtered.txt"));
  const crawler::State after = crawler::ParseState(ReadWorkFile("after.txt"));
  ASSERT_TRUE(filtered.read && after.read) << output;
  ASSERT_EQ(FilterButtonText(filtered), "b") << crawler::Describe(filtered);
  ASSERT_EQ(LibraryRows(filtered), 2);
  ASSERT_EQ(after.modal, 0) << "the dialog is still open\n" << crawler::Describe(after);
  EXPECT_EQ(FilterButtonText(after), "b");
  EXPECT_EQ(LibraryRows(after), 2) << "the books of list b";
  const auto saved = SavedFilter();
  EXPECT_EQ(saved.first, 6u) << "a reading-list filter";
  EXPECT_TRUE(saved.second == u"b");
}

TEST_F(LibraryReadingListFilter, ALongListNameLeavesSortByInSight) {
  const std::u16string name = u"Stories to read on the long winter evenings by the fire";
  ASSERT_TRUE(AddReadingLists({name}));
  ASSERT_TRUE(Join(u"\\eBooks\\sample.corv", name));

  // The list is the first item below the storage locations; then the
  // "Sort by" button at its usual place, the right end of the header.
  const std::string input = "settle\n" + kFilterButton + "settle\ntap 60 190\nsettle\nstate " +
                            WorkPath("filtered.txt") + "\ntap 233 33\nsettle\nstate " + WorkPath("sort.txt") +
                            "\nkey escape\nsettle\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const crawler::State filtered = crawler::ParseState(ReadWorkFile("filtered.txt"));
  const crawler::State sort = crawler::ParseState(ReadWorkFile("sort.txt"));
  ASSERT_TRUE(filtered.read && sort.read) << output;
  ASSERT_EQ(LibraryRows(filtered), 1) << "filtered by the list";
  const crawler::ButtonRecord* filter = HeaderButton(filtered, 10103);
  const crawler::ButtonRecord* sortBy = HeaderButton(filtered, 10101);
  ASSERT_TRUE(filter != nullptr && sortBy != nullptr) << crawler::Describe(filtered);
  EXPECT_EQ(filter->text, "Stories to read on the long winter evenings by the fire");
  EXPECT_LE(sortBy->rect.right, 240) << crawler::Describe(filtered);
  EXPECT_GE(sortBy->rect.left, 180) << "\"Name\" whole at the right edge";
  EXPECT_LE(filter->rect.right, sortBy->rect.left);
  bool sortMenu = false;
  for (const crawler::MenuItemRecord& item : sort.items) sortMenu = sortMenu || item.id == 40030;
  EXPECT_TRUE(sortMenu) << "the Sort by menu opens\n" << crawler::Describe(sort);
}

struct NamingCase {
  const char* name;
  const char* reachEditing;  // from the library to a new list's name being edited
  bool bookJoins;            // the selected book (the sample) joins the list
};

class ReadingListNamedOnOk : public ProgramTestWithParam<NamingCase> {};

TEST_P(ReadingListNamedOnOk, KeepsTheTypedName) {
  const NamingCase& c = GetParam();
  std::string output;
  ASSERT_EQ(RunToEnd({}, std::string("settle\n") + c.reachEditing + "settle\nkey z\nkey z\nsettle\n" + kDialogOk +
                             "settle\nquit\n",
                     &output),
            0)
      << output;
  const std::vector<std::u16string> lists = StoredReadingLists();
  ASSERT_EQ(lists.size(), 1u) << output;
  EXPECT_TRUE(lists[0] == u"zz") << Narrow(lists[0]);
  const std::u16string joined = BookReadingLists(u"\\eBooks\\sample.corv");
  EXPECT_TRUE(joined == (c.bookJoins ? u"zz" : u"")) << Narrow(joined);
}

// The dialog: "Filter by" > "Edit reading lists…" > "New". The page: the
// first row, Menu > "Properties...", the "Reading list" tab, "Create a new
// reading list".
INSTANTIATE_TEST_SUITE_P(
    Screens, ReadingListNamedOnOk,
    ::testing::Values(NamingCase{"Dialog", "tap 20 33\nsettle\ntap 60 208\nsettle\ntap 44 79\n", false},
                      NamingCase{"Page",
                                 "key down\nsettle\ntap 55 304\nsettle\ntap 50 224\nsettle\ntap 140 284\n"
                                 "settle\ntap 100 245\n",
                                 true}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

}  // namespace library_reading_lists_program_test
