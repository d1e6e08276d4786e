// The look-up history shown from a cold start: 100 history rows over six
// dictionary books, a fresh loader (no book open yet), the list opened and
// painted page after page in a list box with icons and short ids (built-in
// font, 240 x 320) until every row has been drawn. Each row reads its
// headword, formatted entry and short id from its book; the six kept books
// make that one load per book.
// Goal: under 50 ms, with "loads" (files the loader opened: the history
// database and each book once) at 7.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "browser/loader/document_loader.h"
#include "elements/history/lookup_history_list.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/files/files.h"
#include "platform/windows/windows.h"
#include "tests/support/book_builder.h"
#include "tests/support/fake_view_application.h"
#include "tests/support/index_builder.h"
#include "tests/support/one_face_font_table.h"
#include "tests/support/palm_database_builder.h"

namespace {

constexpr int kBooks = 6;
constexpr uint32_t kWordsPerBook = 17;
constexpr uint32_t kHistoryRows = 100;

class BenchEnvironment : public FakeViewEnvironment {
 public:
  BenchEnvironment() { settings[44] = 3; }
  Color GetDefaultColor(uint32_t key) override {
    return key == 38 || key == 41 ? Color::FromRgb(0, 0, 0) : Color::FromRgb(255, 255, 255);
  }
};

class Databases : public LoaderEnvironment {
 public:
  bool GetDatabaseFolder(SharedWideString* folder) override {
    CreateDirectoryW(u"\\eBooks\\database", nullptr);
    *folder = SharedWideString(u"\\eBooks\\database");
    return true;
  }
};

std::u16string BookPath(int b) { return u"\\eBooks\\dictionary" + std::u16string(1, u'0' + b) + u".corv"; }

// A dictionary whose entries format as "word: definition" through the
// naming table; its main table's id.
uint32_t WriteBook(int b) {
  testbuild::IndexRecipe main;
  const uint32_t format = testbuild::AddIndexText(main, std::string("orth': 'def"));
  for (uint32_t w = 0; w < kWordsPerBook; ++w) {
    testbuild::IndexEntry e;
    const std::string word = "word" + std::to_string(100 + w);
    e.label.assign(word.begin(), word.end());
    e.values[1] = {w * 40};
    e.values[5] = {format};
    e.values[6] = {testbuild::AddIndexText(main, "the meaning of " + word + " in book " + std::to_string(b))};
    main.entries.push_back(e);
  }
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>A dictionary.</p>", 1252);
  const std::string title = "Dictionary " + std::to_string(b);
  recipe.fullName.assign(title.begin(), title.end());
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t header = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(main), 0);
  testbuild::IndexRecipe naming;
  naming.valuesPerItem[11] = 3;
  testbuild::IndexEntry def;
  def.label = {'d', 'e', 'f'};
  def.values[11] = {0, header - testbuild::BookRecordBase(built), 6};
  naming.entries.push_back(def);
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  testbuild::WriteDeviceFile(BookPath(b), built.Bytes());
  return header;
}

// The books and a saved history of 100 rows spread over them.
void Prepare() {
  benchroot::MakeDeviceRoot("bench_lookup_history");
  CreateDirectoryW(u"\\eBooks", nullptr);
  uint32_t tables[kBooks];
  for (int b = 0; b < kBooks; ++b) tables[b] = WriteBook(b);
  Databases databases;
  DocumentLoader loader;
  loader.Bind(nullptr, &databases, nullptr, ScriptPageServices());
  LookupHistoryList* list = new LookupHistoryList();
  list->SetLoader(&loader);
  for (uint32_t i = 0; i < kHistoryRows; ++i) {
    const int b = static_cast<int>(i % kBooks);
    list->AddEntry(SharedWideString(BookPath(b).c_str()), tables[b], i / kBooks);
  }
  list->Save();
  list->Release();
}

void ShowHistory(benchmark::State& state) {
  Prepare();
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"LookupHistoryBench";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"LookupHistoryBench", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                nullptr, nullptr, nullptr);
  OneFaceFontTable fonts;
  BenchEnvironment environment;
  DrawingSurface surface{&fonts};
  surface.SetWindow(window);
  Databases databases;
  uint32_t loads = 0;
  int32_t painted = 0;
  for (auto _ : state) {
    DocumentLoader loader;
    loader.Bind(nullptr, &databases, nullptr, ScriptPageServices());
    LookupHistoryList* history = new LookupHistoryList();
    history->SetLoader(&loader);
    RecordSource* rows = history->Open();
    history->Release();
    ListBoxElement* list = new ListBoxElement(&environment, nullptr);
    list->SetParent(&surface);
    list->SetMode(4);
    list->SetRowFont(FontSpec{12, 0, 1});
    list->SetRowSource(rows);
    if (rows != nullptr) rows->Release();
    Rect rest;
    list->Arrange(&rest, Rect{0, 0, 240, 320});
    list->Show(true);
    list->Redraw(nullptr);
    painted = static_cast<int32_t>(list->RowCount());
    const int32_t page = painted > 0 ? painted : 1;
    for (int32_t shown = page; shown < static_cast<int32_t>(kHistoryRows); shown += page) {
      list->ScrollBy(page, false);
      list->Redraw(nullptr);
    }
    delete list;  // the last reference: the list and its kept books go
    loads = loader.LoadCount();
  }
  state.counters["loads"] = loads;
  state.counters["rows_per_page"] = painted;
  state.counters["goal_ms"] = 50;
  DestroyWindow(window);
}

BENCHMARK(ShowHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
