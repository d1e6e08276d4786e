// What the select tests share: form books with selects (plain markup, or a
// dictionary whose "words" table a "sql:" select queries), the selects the
// view built, and their script members read and written as a script would.
#pragma once

#include <string>
#include <vector>

#include "elements/select/form_drop_down_select.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"
#include "script/builtins/builtin_arguments.h"
#include "tests/elements/forms/form_fixture.h"
#include "tests/support/index_builder.h"

namespace selecttest {

// A book of that markup whose "words" table holds the words (a dictionary
// as `bookmake --dictionary` makes one).
inline std::vector<uint8_t> DictionaryBook(const std::string& markup, const std::vector<std::string>& words) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  recipe.databaseName = "Select book";
  recipe.bookType = 2;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  std::vector<testbuild::DictionaryWord> list;
  for (const std::string& w : words) list.push_back({w, w});
  const uint32_t base = testbuild::BookRecordBase(book);
  const uint32_t header =
      testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(testbuild::DictionaryIndex(list)), 0);
  testbuild::IndexRecipe naming;
  testbuild::IndexEntry table;
  const std::string name = "words";
  table.label.assign(name.begin(), name.end());
  table.values[1] = {header - base};
  naming.entries = {table};
  testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(naming), 7);
  return book.Bytes();
}

class SelectViewTest : public formtest::FormViewTest {
 protected:
  FormDropDownSelect* Select(const std::u16string& name) { return dynamic_cast<FormDropDownSelect*>(Control(name)); }

  bool OpenDictionary(const std::string& markup, const std::vector<std::string>& words,
                      const std::u16string& path = u"\\words.prc") {
    if (!testbuild::WriteDeviceFile(path, DictionaryBook(markup, words)) || !harness.Open(path)) return false;
    harness.Paint();
    return true;
  }

  static std::u16string FieldText(FormDropDownSelect* select) {
    return formtest::S(select->TextField()->Text());
  }

  // A member read as a script reads it: its text, or "status N".
  std::u16string Get(FormDropDownSelect* select, const char16_t* member) {
    ScriptObject* object = select->ScriptPart();
    ScriptNameToken name;
    name.SetText(SharedWideString(member));
    ScriptMemberRef ref;
    int32_t status = kScriptOk;
    if (*object->ResolveMember(&status, name, &ref, 0) != kScriptOk) return u"status " + Number(status);
    ScriptValueHandle value = kScriptEmptyHandle;
    if (*ref.owner->GetMemberValue(&status, ref, &store, &value, 15) != kScriptOk) return u"status " + Number(status);
    SharedWideString text;
    store.ToString(&status, value, &text, 0);
    store.Release(&value);
    return formtest::S(text);
  }
  // A member written as a script writes it: the status.
  int32_t SetNumber(FormDropDownSelect* select, const char16_t* member, double number) {
    ScriptValueHandle value = kScriptEmptyHandle;
    int32_t status = kScriptOk;
    ResultNumber(&status, &store, number, &value);
    status = Set(select, member, value);
    store.Release(&value);
    return status;
  }
  int32_t SetText(FormDropDownSelect* select, const char16_t* member, const char16_t* text) {
    ScriptValueHandle value = kScriptEmptyHandle;
    int32_t status = kScriptOk;
    ResultString(&status, &store, SharedWideString(text), &value);
    status = Set(select, member, value);
    store.Release(&value);
    return status;
  }

  ScriptValueStore store;

 private:
  static std::u16string Number(int32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  int32_t Set(FormDropDownSelect* select, const char16_t* member, ScriptValueHandle value) {
    ScriptObject* object = select->ScriptPart();
    ScriptNameToken name;
    name.SetText(SharedWideString(member));
    ScriptMemberRef ref;
    int32_t status = kScriptOk;
    if (*object->ResolveMember(&status, name, &ref, 0) != kScriptOk) return status;
    ref.owner->SetMemberValue(&status, ref, &store, value);
    return status;
  }
};

}  // namespace selecttest
