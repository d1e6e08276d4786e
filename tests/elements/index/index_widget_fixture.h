// What the index widget's tests share: a dictionary book built with the
// index builders (a main table with a heading, an indented entry, a cut
// headword and tag 1 positions into the book's text; a key table whose
// key tag lists main-table entries, one of them a bad number; a naming
// table), opened in the view harness with the reader's page-element maker,
// and the keys and taps a user gives the widget.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/pages/index_page_elements.h"
#include "elements/index/index_widget.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "index/books/book_index_services.h"
#include "layout/elements/command_event.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/support/index_builder.h"

namespace indexwidgettest {

using viewtest::S;
using viewtest::W;

// Main-table entries in key order; the numbers are their entry numbers.
inline const std::vector<std::string>& Headwords() {
  static const std::vector<std::string> words = {
      "b",  "ba",  "bad",  "badge", "bag", "bat", "bazookas of the extraordinarily long kind",
      "it", "it's", "item", "zz1", "zz2", "zzbook-gone.prc", "zzbook-here.prc"};
  return words;
}
constexpr int kHeading = 0;      // tag 4 flag 0x10
constexpr int kIndented = 9;     // tag 3
constexpr int kLongWord = 6;
constexpr uint8_t kKeyTag = 7;
// "zz1" and "zz2" are in other books: tag 41 names the entries whose labels
// are those books' locations, one missing and one present.
constexpr int kInMissingBook = 10;
constexpr int kInOtherBook = 11;
constexpr uint32_t kMissingBookEntry = 12;
constexpr uint32_t kOtherBookEntry = 13;
inline const char16_t kOtherBookPath[] = u"\\zzbook-here.prc";

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline std::string DictionaryMarkup() {
  std::string markup = "<html><body><p>Front page of the dictionary.</p>";
  for (const std::string& word : Headwords()) markup += "<p>" + word + ": the meaning of " + word + ".</p>";
  return markup + "</body></html>";
}

inline uint32_t PositionOf(const std::string& word) {
  return static_cast<uint32_t>(DictionaryMarkup().find("<p>" + word + ":"));
}

struct DictionaryRecords {
  uint32_t main = 0;
  uint32_t keys = 0;
};

inline std::vector<uint8_t> DictionaryBook(DictionaryRecords* records) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(DictionaryMarkup(), 1252);
  recipe.databaseName = "Dictionary";
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t base = testbuild::BookRecordBase(built);

  testbuild::IndexRecipe main;
  for (size_t i = 0; i < Headwords().size(); ++i) {
    testbuild::IndexEntry entry;
    entry.label = Bytes(Headwords()[i]);
    entry.values[1] = {PositionOf(Headwords()[i])};
    if (static_cast<int>(i) == kHeading) entry.values[4] = {0x10};
    if (static_cast<int>(i) == kIndented) entry.values[3] = {0};  // indented, nothing cut from its head
    if (static_cast<int>(i) == kInMissingBook) entry.values[41] = {kMissingBookEntry};
    if (static_cast<int>(i) == kInOtherBook) entry.values[41] = {kOtherBookEntry};
    main.entries.push_back(entry);
  }
  records->main = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(main), 0);

  // Key entries: "b" lists the b-words, "i" the i-words, "item" exactly its
  // own entry, "x" a number that is no entry of the main table.
  testbuild::IndexRecipe keys;
  const std::vector<std::pair<std::string, std::vector<uint32_t>>> keyEntries = {
      {"b", {1, 2, 3, 4, 5, 6}}, {"i", {7, 8, 9}}, {"item", {9}}, {"x", {99}}};
  for (const auto& [label, values] : keyEntries) {
    testbuild::IndexEntry entry;
    entry.label = Bytes(label);
    entry.values[kKeyTag] = values;
    keys.entries.push_back(entry);
  }
  keys.valuesPerItem[kKeyTag] = 1;
  records->keys = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(keys), -1);
  (void)base;
  return built.Bytes();
}

class IndexWidgetTest : public viewtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    InstallBookIndexServices();
    InstallReaderPageElements();
    ASSERT_TRUE(OpenBook(u"\\dict.prc", DictionaryBook(&records)));
  }
  void TearDown() override { harness.view.reset(); }

  std::u16string Id(uint32_t record) {
    const std::string text = std::to_string(record);
    return std::u16string(text.begin(), text.end());
  }
  bool Fragment(const std::u16string& fragment) {
    bool repaint = false;
    const bool opened = view().OpenFragment(W(fragment), false, &repaint, false);
    harness.Paint();
    return opened;
  }
  IndexWidgetImpl* Widget() {
    PageElement* element = view().GetDocumentElement();
    return element != nullptr && element->GetKind() == 2 ? static_cast<IndexWidgetImpl*>(element) : nullptr;
  }
  // A key as the window gives it: an element code and a character.
  bool Key(int32_t code, char16_t character = 0) {
    CommandEvent event;
    event.message = 0x0100;
    event.wParam = character;
    event.command = code;
    return view().HandleCommand(event);
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) Key(25, c);
  }
  std::u16string LineLabel(uint32_t line) {
    IndexWidgetImpl* widget = Widget();
    SharedWideString label;
    widget->CurrentTable()->GetLabel(widget->LineAt(line).entry, &label);
    return S(label);
  }
  std::vector<std::u16string> Lines() {
    std::vector<std::u16string> lines;
    for (uint32_t i = 0; i < Widget()->LineCount(); ++i) lines.push_back(LineLabel(i));
    return lines;
  }
  std::u16string MainList() { return u"$qvrindex&" + Id(records.main); }
  std::u16string KeyList() { return u"$qvrindex&" + Id(records.main) + u"&" + Id(records.keys) + u"&7"; }

  DictionaryRecords records;
};

}  // namespace indexwidgettest
