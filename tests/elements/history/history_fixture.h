// What the look-up history tests share: dictionary books written into
// \eBooks (entries with a template over the naming table's "def" field,
// text positions in tag 1 and references in tags 25 and 22), a document
// loader over the device's "\eBooks\database" folder, and lists made and
// walked through it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "elements/history/lookup_history_list.h"
#include "index/database/database.h"
#include "platform/files/files.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"
#include "tests/support/palm_database_builder.h"

namespace historytest {

inline SharedWideString W(const std::u16string& text) { return SharedWideString(text.c_str()); }
inline std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

constexpr char16_t kHistoryFile[] = u"\\eBooks\\database\\corvelline_history.ebase";

// One entry of a test dictionary: its word and definition, its text
// position (tag 1, none when negative) and the entries its tags 25 and 22
// name (none when negative).
struct Word {
  std::string word;
  std::string definition;
  int64_t position = -1;
  int64_t seeAlso = -1;    // tag 25
  int64_t mainEntry = -1;  // tag 22
};

// A dictionary book with every entry formatted "word: definition" through
// the naming table; *tableId receives the main table's id.
inline std::vector<uint8_t> DictionaryBook(const std::vector<Word>& words, const std::string& shortName,
                                           uint32_t* tableId) {
  testbuild::IndexRecipe main;
  const uint32_t format = testbuild::AddIndexText(main, std::string("orth': 'def"));
  for (const Word& w : words) {
    testbuild::IndexEntry e;
    e.label.assign(w.word.begin(), w.word.end());
    e.values[5] = {format};
    e.values[6] = {testbuild::AddIndexText(main, w.definition)};
    if (w.position >= 0) e.values[1] = {static_cast<uint32_t>(w.position)};
    if (w.seeAlso >= 0) e.values[25] = {static_cast<uint32_t>(w.seeAlso)};
    if (w.mainEntry >= 0) e.values[22] = {static_cast<uint32_t>(w.mainEntry)};
    main.entries.push_back(e);
  }
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>The words of the book.</p>", 1252);
  const std::string title = "Words of " + shortName;
  recipe.fullName.assign(title.begin(), title.end());
  if (!shortName.empty()) recipe.exth.push_back({200, std::vector<uint8_t>(shortName.begin(), shortName.end())});
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t header = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(main), 0);
  testbuild::IndexRecipe naming;
  naming.valuesPerItem[11] = 3;
  testbuild::IndexEntry def;
  def.label = {'d', 'e', 'f'};
  def.values[11] = {0, header - testbuild::BookRecordBase(built), 6};
  naming.entries.push_back(def);
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  if (tableId != nullptr) *tableId = header;
  return built.Bytes();
}

// The folder of object databases, made when missing, as the application's
// environment does.
class DatabaseFolderEnvironment : public LoaderEnvironment {
 public:
  bool GetDatabaseFolder(SharedWideString* folder) override {
    CreateDirectoryW(u"\\eBooks", nullptr);
    CreateDirectoryW(u"\\eBooks\\database", nullptr);
    *folder = W(u"\\eBooks\\database");
    return true;
  }
};

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryW(u"\\eBooks", nullptr);
    loader = std::make_unique<DocumentLoader>();
    loader->Bind(nullptr, &environment, nullptr, ScriptPageServices());
  }
  void TearDown() override {
    if (list != nullptr) list->Release();
    list = nullptr;
    loader.reset();
  }

  // A new list over the loader (the one the fixture releases).
  LookupHistoryList* MakeList() {
    if (list != nullptr) list->Release();
    list = new LookupHistoryList();
    list->SetLoader(loader.get());
    return list;
  }
  // Writes a dictionary into \eBooks; its book URL text and table id.
  void WriteBook(const std::u16string& path, const std::vector<Word>& words, const std::string& shortName,
                 uint32_t* tableId) {
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, DictionaryBook(words, shortName, tableId)));
  }
  // The list's rows, newest first, as one text each (the text operation
  // given).
  template <typename Read>
  std::vector<std::u16string> Rows(RecordSource* source, Read read) {
    std::vector<std::u16string> rows;
    for (RecordPosition p = source->Next(RecordPosition::Of(RecordPosition::kBeforeStart));
         p.GetOrdinal() >= 0 && rows.size() < 1000; p = source->Next(p)) {
      SharedWideString text;
      read(source, p, &text);
      rows.push_back(S(text));
    }
    return rows;
  }
  std::vector<std::u16string> HeadWords(RecordSource* source) {
    return Rows(source, [](RecordSource* s, RecordPosition p, SharedWideString* t) { s->GetText(p, t); });
  }
  std::vector<std::u16string> Formatted(RecordSource* source) {
    return Rows(source, [](RecordSource* s, RecordPosition p, SharedWideString* t) { s->GetFormattedText(p, t); });
  }
  std::vector<std::u16string> ShortIds(RecordSource* source) {
    return Rows(source, [](RecordSource* s, RecordPosition p, SharedWideString* t) { s->GetShortId(p, t); });
  }

  DatabaseFolderEnvironment environment;
  std::unique_ptr<DocumentLoader> loader;
  LookupHistoryList* list = nullptr;
};

}  // namespace historytest
