// What the look-up tests share: dictionaries made by the project's builders
// (keys, tag 8 definitions, tag 40 links, and for CJK a readings table as the
// look-up-key table, named for the default table by the naming table),
// installed in \eBooks, and the program's window set started over a small
// book, with the tips it shows read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/catalogue_maker.h"
#include "app/frame/reader_window_set.h"
#include "app/startup/reader_application.h"
#include "browser/host/view_lookup_history.h"
#include "browser/pages/index_page_elements.h"
#include "browser/view/document_view.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "elements/popups/tip_popup.h"
#include "layout/drawing/drawing_surface.h"
#include "library/catalogue/install_library_catalogue.h"
#include "platform/controls/control_classes.h"
#include "platform/files/files.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "tests/app/started_reader_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"
#include "tests/support/recording_controller_screens.h"

namespace lookuptest {

inline std::u16string Plain(const SharedWideString& text) {
  return text.Chars() != nullptr ? std::u16string(text.Chars(), text.length) : std::u16string();
}

// UTF-8 bytes of a text of the basic plane.
inline std::vector<uint8_t> Utf8(const std::u16string& text) {
  std::vector<uint8_t> out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
      out.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

struct FixtureEntry {
  std::u16string key;
  std::string definition;             // ASCII
  std::vector<std::u16string> links;  // keys of the entries its tag 40 names
};
// A key of the readings table and the keys of the entries it leads to.
struct FixtureReading {
  std::u16string reading;
  std::vector<std::u16string> keys;
  std::vector<uint32_t> numbers;  // entry numbers as they stand (a damaged table's)
};
struct FixtureDictionary {
  std::string title;
  uint32_t language = 0x09;  // 0x11: Japanese, keys in UTF-8
  std::vector<FixtureEntry> entries;
  std::vector<FixtureReading> readings;
};

constexpr uint8_t kReadingLinkTag = 30;

inline std::vector<uint8_t> BuildFixtureDictionary(FixtureDictionary d) {
  const bool cjk = d.language != 0x09;
  auto label = [cjk](const std::u16string& key) {
    return cjk ? Utf8(key) : testbuild::Latin1(key);
  };
  std::stable_sort(d.entries.begin(), d.entries.end(),
                   [&](const FixtureEntry& a, const FixtureEntry& b) { return label(a.key) < label(b.key); });
  auto number = [&](const std::u16string& key) {
    for (size_t i = 0; i < d.entries.size(); ++i)
      if (d.entries[i].key == key) return static_cast<uint32_t>(i);
    ADD_FAILURE() << "no entry for a link";
    return 0u;
  };
  std::string html;
  testbuild::IndexRecipe main;
  main.valuesPerItem = {{8, 2}, {40, 1}};
  if (cjk) {
    main.codePage = 65001;
    main.language = 0x0400 | d.language;
  }
  for (const FixtureEntry& e : d.entries) {
    html += "<p>";
    testbuild::IndexEntry entry;
    entry.label = label(e.key);
    entry.values[8] = {static_cast<uint32_t>(html.size()), static_cast<uint32_t>(e.definition.size())};
    for (const std::u16string& link : e.links) entry.values[40].push_back(number(link));
    html += e.definition + "</p>";
    main.entries.push_back(entry);
  }
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(html, 1252);
  recipe.fullName.assign(d.title.begin(), d.title.end());
  recipe.inputLanguage = d.language;
  recipe.outputLanguage = 0x09;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  const uint32_t h = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(main), 0);
  if (!d.readings.empty()) {
    std::stable_sort(d.readings.begin(), d.readings.end(), [](const FixtureReading& a, const FixtureReading& b) {
      return Utf8(a.reading) < Utf8(b.reading);
    });
    testbuild::IndexRecipe readings;
    readings.codePage = 65001;
    readings.language = 0x0400 | d.language;
    readings.name = {'r', 'e', 'a', 'd', 'i', 'n', 'g', 's'};
    readings.valuesPerItem[kReadingLinkTag] = 1;
    for (const FixtureReading& r : d.readings) {
      testbuild::IndexEntry entry;
      entry.label = Utf8(r.reading);
      for (const std::u16string& key : r.keys) entry.values[kReadingLinkTag].push_back(number(key));
      for (uint32_t n : r.numbers) entry.values[kReadingLinkTag].push_back(n);
      readings.entries.push_back(entry);
    }
    testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(readings), 9);
    // The naming table gives the readings' link tag for the default table.
    testbuild::IndexRecipe naming;
    naming.valuesPerItem[6] = 2;
    testbuild::IndexEntry name;
    name.label = readings.name;
    name.values[6] = {h - testbuild::BookRecordBase(book), kReadingLinkTag};
    naming.entries = {name};
    testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(naming), 7);
  }
  return book.Bytes();
}

// A dictionary whose words' definitions are tag 8 ranges of its text, in
// the order given; words may repeat (several entries of one key).
struct RangeDictionary {
  std::string title;
  std::vector<std::pair<std::string, std::string>> words;  // key, definition (ASCII)
  uint32_t input = 0x09;
  uint32_t output = 0x09;
  bool positions = false;  // tag 1: each definition's text position
  bool named = false;      // the title as its database name (what a redirect by title finds)
};

inline std::vector<uint8_t> BuildRangeDictionary(const RangeDictionary& d) {
  std::string html;
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  for (const auto& w : d.words) {
    html += "<p>";
    ranges.push_back({static_cast<uint32_t>(html.size()), static_cast<uint32_t>(w.second.size())});
    html += w.second + "</p>";
  }
  testbuild::IndexRecipe index;
  index.valuesPerItem = {{8, 2}};
  for (size_t i = 0; i < d.words.size(); ++i) {
    testbuild::IndexEntry entry;
    entry.label.assign(d.words[i].first.begin(), d.words[i].first.end());
    entry.values[8] = {ranges[i].first, ranges[i].second};
    if (d.positions) entry.values[1] = {ranges[i].first};
    index.entries.push_back(entry);
  }
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(html, 1252);
  recipe.fullName.assign(d.title.begin(), d.title.end());
  if (d.named) recipe.databaseName = d.title;
  recipe.inputLanguage = d.input;
  recipe.outputLanguage = d.output;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(index), 0);
  return book.Bytes();
}

// The program's window set over a small book; dictionaries are installed
// before Start. A fixture that needs the page elements (the word-list page,
// the look-up history) sets `installPageElements` before Start.
class LookupWindowTest : public apptest::StartedReaderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    testbuild::BookRecipe recipe;
    const std::string html = "<html><body><p>She went for a walk with a pen.</p></body></html>";
    recipe.text.assign(html.begin(), html.end());
    ASSERT_TRUE(testbuild::WriteDeviceFile(kReadingBook, testbuild::BuildBook(recipe).Bytes()));
  }
  // The book the window opens, UTF-8 markup.
  static void WriteReadingBook(const std::u16string& html) {
    testbuild::BookRecipe recipe;
    recipe.text = Utf8(html);
    recipe.codePage = 65001;
    ASSERT_TRUE(testbuild::WriteDeviceFile(kReadingBook, testbuild::BuildBook(recipe).Bytes()));
  }
  void Start() {
    testbuild::RecordingControllerScreens::Install();
    // The page elements and the look-up history, as the program installs
    // them.
    if (installPageElements) InstallReaderPageElements();
    // The library's catalogue, as the program installs it: the loader finds
    // the dictionaries of \eBooks through it.
    InstallLibraryCatalogue();
    ASSERT_NO_FATAL_FAILURE(StartReader(kReadingBook));
    view = frame->view->PopupView();
    surface = frame->view->PopupSurface();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(surface, nullptr);
    started = true;
  }
  void TearDown() override {
    if (!started) return;
    CloseTips();
    CloseReader();
    testbuild::RecordingControllerScreens::Uninstall();
    SetLibraryCatalogueMaker(nullptr);
    if (installPageElements) {
      InstallIndexPageElementMaker(nullptr);
      InstallViewLookupHistoryMaker(nullptr);
    }
  }
  static void Install(const char16_t* path, const FixtureDictionary& dictionary) {
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, BuildFixtureDictionary(dictionary)));
  }
  static void Install(const char16_t* path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, bytes));
  }
  // The word as the last looked-up one, then the command.
  void LookUp(const std::u16string& word, CommandId command = CommandId::kLookup) {
    controller->OnSelectionMade(true, SharedWideString(word.c_str()), POINT{20, 40});
    // A selection action may have run: only the command's tip is wanted.
    CloseTips();
    controller->ExecuteCommand(command, false);
    devtest::PumpMessages();
  }
  void CloseTips() {
    for (TipPopup* tip = OpenTip(); tip != nullptr; tip = OpenTip()) tip->Show(false);
  }
  TipPopup* OpenTip() {
    TipPopup* tip = nullptr;
    for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
      auto* candidate = dynamic_cast<TipPopup*>(surface->ChildAt(i));
      if (candidate != nullptr && candidate->IsOpen()) tip = candidate;
    }
    return tip;
  }
  // The runs of the open tip (none when no tip is open).
  std::vector<std::u16string> Runs() {
    std::vector<std::u16string> runs;
    TipPopup* tip = OpenTip();
    if (tip == nullptr) return runs;
    for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) runs.push_back(Plain(tip->Box().RunText(i)));
    return runs;
  }
  // The open tip's runs as one text.
  std::u16string TipText() {
    std::u16string text;
    for (const std::u16string& run : Runs()) text += run;
    return text;
  }
  std::u16string String(uint32_t id) {
    SharedWideString text;
    controller->environment()->LoadString(id, &text);
    return Plain(text);
  }
  static bool Holds(const std::vector<std::u16string>& runs, const std::u16string& piece) {
    for (const auto& r : runs) {
      if (r.find(piece) != std::u16string::npos) return true;
    }
    return false;
  }

  static constexpr const char16_t* kReadingBook = u"\\eBooks\\reading.corv";

  bool installPageElements = false;
  bool started = false;
  DocumentView* view = nullptr;  // the view pop-ups and links go through
  DrawingSurface* surface = nullptr;
};

}  // namespace lookuptest
