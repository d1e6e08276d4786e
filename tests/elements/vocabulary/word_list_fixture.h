// What the word-list tests share: a real object database at a device path,
// tables made with chosen columns, the page shown over one of them in the
// view harness, and the table as the database's file holds it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/vocabulary/word_list_element.h"
#include "index/database/database.h"
#include "index/database/object_table.h"
#include "index/dbscript/database_record_set.h"
#include "index/dbscript/word_list_table.h"
#include "platform/files/files.h"
#include "tests/support/view_harness.h"

namespace wordlisttest {

// Every test's database lives at this one path; SavedWords, the mark test and the read-only test
// all reopen it.
inline constexpr char16_t kPath[] = u"\\words.ebase";

// Reinterprets the char16_t data as WCHAR, which needs WCHAR to be a 16-bit type.
inline SharedWideString W(const std::u16string& text) {
  SharedWideString out;
  out.FromChars(reinterpret_cast<const WCHAR*>(text.data()), static_cast<uint32_t>(text.size()));
  return out;
}

// Empty text gives an empty result without touching Chars; otherwise length units are copied.
inline std::u16string S(const SharedWideString& text) {
  return text.IsEmpty() ? std::u16string() : std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.length);
}

// One word row as AddRow writes it; an empty text leaves its cell null.
struct Row {
  std::u16string orth;
  std::u16string formatted;
  std::u16string dict;
  // int64_t lets -1 mean none while entries up to the full uint32_t range, such as 4000000000,
  // still fit.
  int64_t ent = -1;  // none when negative
};

class WordListTest : public ::testing::Test {
 protected:
  // Each test gets a 240x320 view and a new database bound to kPath; nothing is loaded from the
  // file.
  void SetUp() override {
    ASSERT_TRUE(harness.Create(240, 320));
    database.Adopt(DeviceNew<Database>());
    ASSERT_TRUE(database->SetPath(kPath));
  }
  // The list is deleted before the record set it was shown over is released; both are null if Show
  // never ran.
  void TearDown() override {
    delete list;
    if (records != nullptr) records->Release();
  }
  // A table of the given name with the named columns (all six by default).
  int32_t MakeTable(const std::u16string& name, const std::vector<std::u16string>& columns = {
                                                    u"orth", u"dict", u"icon", u"formatted", u"ent", u"shortid"}) {
    const int32_t table = database->CreateTable(W(name));
    EXPECT_GE(table, 0);
    for (const std::u16string& column : columns) {
      // icon and ent are unsigned columns; any other name makes a string column.
      const int32_t type = column == u"icon" || column == u"ent" ? kColumnUnsigned : kColumnString;
      EXPECT_GE(database->GetTable(table)->AddColumn(W(column), type), 0);
    }
    return table;
  }
  // Only columns that exist and texts that are non-empty are written, so a missing column or empty
  // text leaves the cell null.
  void AddRow(int32_t table, const Row& row) {
    ObjectTable* t = database->GetTable(table);
    const int32_t r = t->AppendEmptyRow();
    auto set = [&](const char16_t* name, const std::u16string& text) {
      const int32_t column = t->FindColumn(W(name));
      if (column >= 0 && !text.empty()) t->SetText(r, column, W(text));
    };
    set(u"orth", row.orth);
    set(u"formatted", row.formatted);
    set(u"dict", row.dict);
    const int32_t ent = t->FindColumn(W(u"ent"));
    // ent is written only when the column exists and the value is not negative, narrowed to
    // uint32_t.
    if (ent >= 0 && row.ent >= 0) t->SetNumber(r, ent, static_cast<uint32_t>(row.ent));
  }
  // Each call makes a new record set and element, lays the list out in the top 300 of the
  // 320-pixel screen and draws it once, so boxes and rows can be checked.
  void Show(int32_t table) {
    records = new DatabaseRecordSet(database.Get(), table);
    list = new WordListElement(harness.view.get(), &harness.application, &harness.surface);
    // Starting at kPastEnd leaves no row selected, which is why tests call SelectFirstRowIfNone.
    list->SetRecordSource(records, RecordPosition::Of(RecordPosition::kPastEnd));
    Rect remaining;
    list->Arrange(&remaining, Rect{0, 0, 240, 300});
    list->Redraw(nullptr);
  }
  // The table as the list holds it in memory, which may differ from the file.
  ObjectTable* Table() { return records->GetTable(); }
  // The rows of the table as the file holds it now.
  std::vector<std::u16string> SavedWords(const std::u16string& name) {
    // A second database reads the file, so only saved changes show; a missing table gives an empty
    // vector and a null orth cell an empty string.
    DatabasePtr saved;
    saved.Adopt(DeviceNew<Database>());
    EXPECT_TRUE(saved->SetPath(kPath));
    EXPECT_EQ(saved->LoadFromFile(), 0);
    std::vector<std::u16string> words;
    const int32_t table = saved->FindTable(W(name));
    if (table < 0) return words;
    ObjectTable* t = saved->GetTable(table);
    const int32_t orth = t->FindColumn(W(u"orth"));
    for (int32_t r = t->FirstRow(); r >= 0; r = t->NextRow(r)) {
      const SharedWideString* text = t->GetText(r, orth);
      words.push_back(text != nullptr ? S(*text) : u"");
    }
    return words;
  }
  std::vector<FakeViewApplication::Event> Messages() { return harness.application.Messages(); }
  uint32_t Icon(int32_t row) {
    const int32_t icon = Table()->FindColumn(W(u"icon"));
    // A null icon reads as 99, outside the marks 0 to 2 the tests expect, so an unset mark never
    // equals a real one.
    return Table()->IsNull(row, icon) ? 99u : Table()->GetNumber(row, icon);
  }

  ViewHarness harness;
  DatabasePtr database;
  DatabaseRecordSet* records = nullptr;
  WordListElement* list = nullptr;
};

}  // namespace wordlisttest
