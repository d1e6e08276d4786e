// Reading lists: names in the settings file compared exactly, members in
// the side files; renames, merges and deletes save only the books that
// held the name; without a settings file every list operation answers
// false. And the search of the installed dictionaries.
#include <gtest/gtest.h>

#include <algorithm>

#include "library/catalogue/book_catalogue.h"
#include "platform/memory/allocator.h"
#include "tests/library/library_fixture.h"

namespace librarytest {
namespace {

class ReadingListsTest : public LibraryTest {
 protected:
  // Two books in lists, one in none and without a side file.
  void MakeBooks() {
    MakeFile(u"\\eBooks\\a.txt");
    WriteSideFile(u"\\eBooks\\a.txt", {0, u"", u"", std::u16string(u"Fiction\0Later", 13), 0});
    MakeFile(u"\\eBooks\\b.txt");
    WriteSideFile(u"\\eBooks\\b.txt", {0, u"", u"", u"Later", 0});
    MakeFile(u"\\eBooks\\c.txt");
  }
  std::vector<std::string> Names(BookCatalogue& catalogue) {
    std::vector<std::string> names;
    SharedWideString name;
    for (bool more = catalogue.FirstCategory(&name); more; more = catalogue.NextCategory(&name))
      names.push_back(Narrow(Text(name)));
    // The walk's order adds the names of the side files.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ReadingListsTest, NamesAreKeptInTheSettingsFileAndComparedExactly) {
  MakeBooks();
  auto catalogue = MakeCatalogue(true);
  catalogue->ScanAllLocations();
  EXPECT_EQ(Names(*catalogue), (std::vector<std::string>{"Fiction", "Later"}));
  EXPECT_TRUE(catalogue->AddCategory(Wide(u"later")));  // another name
  EXPECT_FALSE(catalogue->AddCategory(Wide(u"Later")));
  EXPECT_FALSE(catalogue->AddCategory(Wide(u"")));
  EXPECT_EQ(catalogue->CountCategories(), 3u);
  SharedWideString name;
  ASSERT_TRUE(catalogue->GetCategoryName(2, &name));  // in the file's order
  EXPECT_EQ(Text(name), u"later");
  EXPECT_FALSE(catalogue->GetCategoryName(3, &name));
  // A name no book holds goes; one that does not exist does not.
  EXPECT_TRUE(catalogue->DeleteCategory(Wide(u"later")));
  EXPECT_FALSE(catalogue->DeleteCategory(Wide(u"later")));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\c.txt"), u"<none>");
}

TEST_F(ReadingListsTest, DeletingANameSavesOnlyTheBooksThatHeldIt) {
  MakeBooks();
  auto catalogue = MakeCatalogue(true);
  catalogue->ScanAllLocations();
  EXPECT_TRUE(catalogue->DeleteCategory(Wide(u"Later")));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\a.txt"), u"Fiction");
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\b.txt"), u"");
  // The book in no list got no side file.
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\c.txt"), u"<none>");
  EXPECT_EQ(Names(*catalogue), (std::vector<std::string>{"Fiction"}));
}

TEST_F(ReadingListsTest, RenamingAndMerging) {
  MakeBooks();
  auto catalogue = MakeCatalogue(true);
  catalogue->ScanAllLocations();
  BookEntry* a = catalogue->FindEntryByPath(Wide(u"\\eBooks\\a.txt"));
  BookEntry* b = catalogue->FindEntryByPath(Wide(u"\\eBooks\\b.txt"));
  // Onto an existing name: refused (that is a merge); onto itself: done,
  // nothing changes; from a name that does not exist: refused.
  EXPECT_FALSE(catalogue->RenameCategory(Wide(u"Later"), Wide(u"Fiction")));
  EXPECT_TRUE(catalogue->RenameCategory(Wide(u"Later"), Wide(u"Later")));
  EXPECT_FALSE(catalogue->RenameCategory(Wide(u"Nope"), Wide(u"New")));
  EXPECT_EQ(Names(*catalogue), (std::vector<std::string>{"Fiction", "Later"}));
  EXPECT_TRUE(catalogue->RenameCategory(Wide(u"Later"), Wide(u"Soon")));
  EXPECT_EQ(Names(*catalogue), (std::vector<std::string>{"Fiction", "Soon"}));
  EXPECT_TRUE(a->IsInCategory(Wide(u"Soon")));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\a.txt"), std::u16string(u"Fiction\0Soon", 12));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\b.txt"), u"Soon");
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\c.txt"), u"<none>");

  // A merge into itself changes nothing; into a missing name nothing.
  EXPECT_FALSE(catalogue->MergeCategory(Wide(u"Soon"), Wide(u"Soon")));
  EXPECT_FALSE(catalogue->MergeCategory(Wide(u"Soon"), Wide(u"Missing")));
  EXPECT_EQ(Names(*catalogue), (std::vector<std::string>{"Fiction", "Soon"}));
  EXPECT_TRUE(catalogue->MergeCategory(Wide(u"Soon"), Wide(u"Fiction")));
  EXPECT_EQ(Names(*catalogue), (std::vector<std::string>{"Fiction"}));
  EXPECT_EQ(a->CategoryCount(), 1u);
  EXPECT_TRUE(b->IsInCategory(Wide(u"Fiction")));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\a.txt"), u"Fiction");
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\b.txt"), u"Fiction");
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\c.txt"), u"<none>");
}

TEST_F(ReadingListsTest, WithoutASettingsFileListsAnswerNothing) {
  MakeBooks();
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  SharedWideString name;
  EXPECT_FALSE(catalogue->AddCategory(Wide(u"New")));
  EXPECT_FALSE(catalogue->DeleteCategory(Wide(u"Later")));
  EXPECT_FALSE(catalogue->RenameCategory(Wide(u"Later"), Wide(u"X")));
  EXPECT_FALSE(catalogue->MergeCategory(Wide(u"Later"), Wide(u"Fiction")));
  EXPECT_FALSE(catalogue->CategoryExists(Wide(u"Later")));
  EXPECT_EQ(catalogue->CountCategories(), 0u);
  EXPECT_FALSE(catalogue->FirstCategory(&name));
  EXPECT_FALSE(catalogue->GetCategoryName(0, &name));
  // The book still joins a list in its own side file.
  BookEntry* c = catalogue->FindEntryByPath(Wide(u"\\eBooks\\c.txt"));
  EXPECT_TRUE(c->AddToCategory(Wide(u"Mine"), true));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\c.txt"), u"Mine");
  EXPECT_TRUE(c->RemoveFromCategory(Wide(u"Mine"), true));
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\c.txt"), u"");
}

// ---- Dictionaries ----

BookEntry* Dictionary(const char16_t* path, uint32_t input, uint32_t output) {
  auto* entry = DeviceNew<BookEntry>();
  entry->SetPath(Wide(path));
  entry->SetKind(2);
  entry->SetLanguageWord((input << 8) | output);
  entry->SetDatabaseName(Wide(path + 1));
  return entry;
}

TEST_F(ReadingListsTest, DictionariesAreFoundExactFirstThenMonolingualThenTheRest) {
  auto catalogue = MakeCatalogue(false);
  // Valid indexes: 0 fr-en, 1 en-en, 2 fr-de, 3 fr-fr, 4 de-en, (none) 0-en.
  catalogue->AddEntry(Dictionary(u"\\fr-en", 12, 9));
  catalogue->AddEntry(Dictionary(u"\\en-en", 9, 9));
  BookEntry* gone = Dictionary(u"\\gone", 12, 9);
  catalogue->AddEntry(gone);
  catalogue->SetEntryValid(gone, false);
  catalogue->AddEntry(Dictionary(u"\\fr-de", 12, 7));
  catalogue->AddEntry(Dictionary(u"\\fr-fr", 12, 12));
  catalogue->AddEntry(Dictionary(u"\\de-en", 7, 9));
  catalogue->AddEntry(Dictionary(u"\\zero", 0, 9));
  auto* plain = DeviceNew<BookEntry>();
  plain->SetPath(Wide(u"\\plain"));
  plain->SetLanguageWord(0xFFFF);
  catalogue->AddEntry(plain);
  const BookEntryList& dictionaries = catalogue->Dictionaries();
  EXPECT_EQ(dictionaries.CountValid(), 6u);
  SharedWideString text;
  ASSERT_TRUE(dictionaries.GetTitle(4, &text));
  EXPECT_EQ(Text(text), u"de-en");
  EXPECT_FALSE(dictionaries.GetPath(6, &text));

  struct Case {
    uint32_t inputA, inputB, output;
    WCHAR mode;
    std::vector<uint32_t> expected;
  };
  const std::vector<Case> cases = {
      {12, 12, 9, u' ', {0, 3, 2}},       // exact, monolingual, the rest
      {12, 9, 9, u' ', {0, 1, 3, 2}},     // either input
      {12, 12, 9, u'.', {0, 2}},          // bilingual only
      {12, 12, 9, u'/', {3}},             // monolingual only
      {0, 0, 9, u' ', {0, 1, 4, 3, 2}},   // any input, never input 0
      {7, 7, 9, u' ', {4}},
      {5, 5, 9, u' ', {}},
      {12 | 0x400, 12, 9 | 0x800, u' ', {0, 3, 2}},  // languages on their low 10 bits
  };
  for (const Case& c : cases) {
    SegmentedTypedArray<uint32_t> found;
    const bool any = dictionaries.FindDictionaries(c.inputA, c.inputB, c.output, &found, c.mode);
    std::vector<uint32_t> got;
    for (uint32_t i = 0; i < found.Count(); ++i) got.push_back(found[i]);
    EXPECT_EQ(got, c.expected) << c.inputA << " " << c.output << " " << static_cast<char>(c.mode);
    EXPECT_EQ(any, !c.expected.empty());
  }
  EXPECT_TRUE(catalogue->HasDictionaries(7, 9));
  EXPECT_TRUE(catalogue->HasDictionaries(7, 12));  // a dictionary of that input, whatever its output
  EXPECT_FALSE(catalogue->HasDictionaries(5, 9));
}

}  // namespace
}  // namespace librarytest
