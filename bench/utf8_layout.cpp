// A UTF-8 book against the same book in code page 1252: one generated
// prose book of about 2 MB of markup (mostly ASCII, with accented letters,
// curly quotes and dashes as European prose has them) stored twice as a
// PalmDOC-compressed corv book, once in each encoding, and both read as
// UTF-16 through the book reader. Each is laid out page by page at
// 240 x 320 from its first page to its end through the pager with its real
// item builder (styles resolved), and parsed alone (the markup parser
// walking every element). Goals, printed after the runs with the figures
// beside their references:
//   - laying out the UTF-8 book at most 1.1 times the 1252 book;
//   - the whole layout at most 6 times the parse, for each book.
// Thread CPU time (on a shared machine the others measure the neighbours);
// each round walks the UTF-8 book and its parse, then the 1252 book and its
// parse, and the verdicts take the median of the rounds' ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_process.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/lines/line_records.h"
#include "layout/markup/markup_parser.h"
#include "layout/pages/layout_context.h"
#include "layout/pages/page_item_builder.h"
#include "layout/styles/element_style.h"
#include "platform/files/device_root.h"
#include "platform/windows/windows.h"
#include "storage/books/book_document.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/one_face_font_table.h"

namespace {

using Fonts = OneFaceFontTable;

// A word of the prose in both encodings.
struct Word {
  const char* utf8;
  const char* cp1252;
};

// Prose in paragraphs, a heading every forty, a few words in italics; one
// word in about twenty-five carries a character outside ASCII.
void GenerateProse(size_t bytes, std::string* utf8, std::string* cp1252) {
  static const Word kPlain[] = {{"the", "the"},         {"road", "road"},       {"went", "went"},
                                {"on", "on"},           {"towards", "towards"}, {"evening", "evening"},
                                {"and", "and"},         {"people", "people"},   {"of", "of"},
                                {"village", "village"}, {"spoke", "spoke"},     {"little", "little"},
                                {"weather", "weather"}, {"bread", "bread"},     {"river", "river"},
                                {"a", "a"},             {"long", "long"},       {"while", "while"}};
  static const Word kAccented[] = {{"caf\xC3\xA9", "caf\xE9"},
                                   {"na\xC3\xAFve", "na\xEFve"},
                                   {"r\xC3\xA9sum\xC3\xA9", "r\xE9sum\xE9"},
                                   {"\xE2\x80\x9Cyes\xE2\x80\x9D", "\x93yes\x94"},
                                   {"\xE2\x80\x94", "\x97"},
                                   {"M\xC3\xBCller", "M\xFCller"},
                                   {"\xC3\xA0", "\xE0"},
                                   {"fa\xC3\xA7" "ade", "fa\xE7" "ade"},
                                   {"10\xE2\x82\xAC", "10\x80"}};
  std::mt19937 random(2026);
  const char* const head = "<html><head><title>Prose</title></head><body>\n";
  *utf8 = head;
  *cp1252 = head;
  for (uint32_t paragraph = 0; utf8->size() < bytes; ++paragraph) {
    if (paragraph % 40 == 0) {
      const std::string heading = "<h2>Chapter " + std::to_string(paragraph / 40 + 1) + "</h2>\n";
      *utf8 += heading;
      *cp1252 += heading;
    }
    *utf8 += "<p>";
    *cp1252 += "<p>";
    const uint32_t words = 40 + random() % 80;
    for (uint32_t w = 0; w < words; ++w) {
      const bool italic = random() % 60 == 0;
      const Word& word = random() % 25 == 0 ? kAccented[random() % 9] : kPlain[random() % 18];
      for (std::string* out : {utf8, cp1252}) {
        if (w != 0) *out += ' ';
        if (italic) *out += "<i>";
        *out += out == utf8 ? word.utf8 : word.cp1252;
        if (italic) *out += "</i>";
      }
    }
    *utf8 += ".</p>\n";
    *cp1252 += ".</p>\n";
  }
  *utf8 += "</body></html>\n";
  *cp1252 += "</body></html>\n";
}

struct Books {
  testbuild::OpenedBook utf8;
  testbuild::OpenedBook cp1252;
  size_t markupBytes = 0;
  std::filesystem::path root;  // the device root that holds them, removed at the end
};

Books& TheBooks() {
  static Books books = [] {
    const auto root = std::filesystem::temp_directory_path() / ("bench_utf8_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    devicefs::SetRoot(root, {});
    std::string utf8, cp1252;
    GenerateProse(2u << 20, &utf8, &cp1252);
    Books made;
    made.markupBytes = utf8.size();
    for (bool isUtf8 : {true, false}) {
      const std::string& text = isUtf8 ? utf8 : cp1252;
      testbuild::BookRecipe recipe;
      recipe.text.assign(text.begin(), text.end());
      recipe.codePage = isUtf8 ? 65001 : 1252;
      recipe.extraFlags = isUtf8 ? 1 : 0;  // characters cut at a record's end carried
      recipe.compression = testbuild::TextCompression::kPalmDoc;
      const std::u16string path = isUtf8 ? u"\\utf8.corv" : u"\\cp1252.corv";
      testbuild::WriteDeviceFile(path, testbuild::BuildBook(recipe).Bytes());
      (isUtf8 ? made.utf8 : made.cp1252) = testbuild::OpenBookFile(path, 65002);
    }
    made.root = root;
    return made;
  }();
  return books;
}

struct Reader {
  Fonts fonts;
  HWND window = nullptr;
  DrawingSurface surface{&fonts};
  DefaultStyle defaults;
  ElementStyle base;
  MarkupParser parser;
  PageItemBuilder builder;
  LayoutContext context;

  explicit Reader(Document* document) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Utf8LayoutBench";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, u"Utf8LayoutBench", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                             nullptr, nullptr);
    surface.SetWindow(window);
    surface.BeginDraw(false);
    builder.settings.defaults = &defaults;
    builder.settings.baseStyle = &base;
    parser.AttachSource(document, 0);
    context.AttachParser(&parser, document, &builder);
    context.SetSurface(&surface);
    context.SetBaseStyle(12, 1, TextStyle{});
    context.SetPageRect(Rect{0, 0, 240, 320});
    context.SetMargins(4, 4, 4, 4, true);
  }
  ~Reader() {
    context.Detach();
    surface.EndDraw();
    DestroyWindow(window);
  }
};

// BENCH_DUMP=file writes one line per page of the first walk of each book:
// its number, start, end, content height and a digest of every item the
// page holds (kinds, positions, records, measured texts), so that two builds
// can be compared for the same pages, line for line.
std::FILE* dumpFile = nullptr;

struct Digest {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t n) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
};

void DumpPage(const LaidOutPage& page) {
  LayoutItemStore& store = const_cast<LayoutItemStore&>(page.store);
  Digest d;
  for (LayoutCursor at = LayoutCursor::Begin(&store); !at.AtEnd(); at.Next()) {
    const uint32_t kind = at.KindAt();
    d.Add(kind);
    d.Add(store.Entry(at.order).position);
    if (kind == kMarkItem) {
      const MarkRecord* mark = MarkAt(at);
      d.Add(mark->code);
      d.Add(mark->flags);
      d.Add(mark->value);
    } else if (kind < kLayoutFixedKindCount) {
      d.Add(store.fixed[kind].At(at.index[kind]), static_cast<size_t>(kLayoutFixedRecordBytes[kind]));
    } else if (kind == kTextItem) {
      const LayoutItem* item = TextAt(at);
      d.Add(item->layoutWords);
      d.Add(item->width);
      d.Add(item->height);
      d.Add(item->text.Chars(), item->text.length * sizeof(WCHAR));
    } else if (kind == kStyleRunItem) {
      const TextStyle* style = StyleRunAt(at);
      d.Add(style->sizeStep);
      d.Add(style->flags);
      d.Add(style->face);
      d.Add(style->language);
    }
  }
  std::fprintf(dumpFile, "page %d start %u end %u height %d items %u digest %016llx\n",
               page.frame != nullptr ? page.frame->number : -1, page.frame != nullptr ? page.frame->start : 0,
               page.frame != nullptr ? page.frame->end : 0, page.contentHeight, store.Count(),
               static_cast<unsigned long long>(d.value));
}

// Pages from the first page to the end; the number of pages, or 0.
int64_t PageToTheEnd(Document* document) {
  Reader reader(document);
  if (!reader.context.Start()) return 0;
  int64_t pages = 0;
  for (;;) {
    const LaidOutPage* page = reader.context.GetCurrentPage();
    if (page == nullptr) return 0;
    if (dumpFile != nullptr) DumpPage(*page);
    ++pages;
    if (!reader.context.CanStep(kStepPage) ||
        !reader.context.StepPage(reader.context.GetCurrentPosition(), kStepPage))
      break;
  }
  return pages;
}

// The two books' walks under names of their own, so that a profile (or
// callgrind's --toggle-collect) tells them apart.
__attribute__((noinline)) int64_t PageUtf8Book(Document* document) { return PageToTheEnd(document); }
__attribute__((noinline)) int64_t Page1252Book(Document* document) { return PageToTheEnd(document); }

__attribute__((noinline)) int64_t ParseToTheEnd(Document* document) {
  MarkupParser parser;
  parser.AttachSource(document, 0);
  parser.Restart(0, false);
  int64_t elements = 0;
  for (int32_t kind = parser.Next(); kind != kElementEnd; kind = parser.Next()) ++elements;
  return elements;
}

struct Figures {
  double layout = 1e9;
  double parse = 1e9;
  int64_t pages = 0;
  int64_t elements = 0;
  std::vector<double> layoutOverParse;  // per round, both walks back to back
  double lastLayout = 0;
};
Figures utf8Figures, cp1252Figures;
std::vector<double> utf8Over1252;  // per round

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}


template <typename Walk>
double Seconds(Walk walk, int64_t* count) {
  const double start = benchprocess::ThreadCpuSeconds();
  *count = walk();
  return benchprocess::ThreadCpuSeconds() - start;
}

void LayOutAndParse(benchmark::State& state) {
  Books& books = TheBooks();
  if (books.utf8.error != 0 || books.cp1252.error != 0) {
    state.SkipWithError("a book did not open");
    return;
  }
  // BENCH_BOOK=utf8 or 1252 walks one book alone (for a profiler).
  const char* only = std::getenv("BENCH_BOOK");
  if (const char* dump = std::getenv("BENCH_DUMP")) dumpFile = std::fopen(dump, "w");
  for (auto _ : state) {
    for (bool isUtf8 : {true, false}) {
      if (only != nullptr && std::string(only) != (isUtf8 ? "utf8" : "1252")) continue;
      Document* document = (isUtf8 ? books.utf8 : books.cp1252).doc.get();
      Figures& f = isUtf8 ? utf8Figures : cp1252Figures;
      const double layout = Seconds([document, isUtf8] {
        return isUtf8 ? PageUtf8Book(document) : Page1252Book(document);
      }, &f.pages);
      const double parse = Seconds([document] { return ParseToTheEnd(document); }, &f.elements);
      f.layout = std::min(f.layout, layout);
      f.parse = std::min(f.parse, parse);
      f.layoutOverParse.push_back(layout / parse);
      f.lastLayout = layout;
    }
    if (only == nullptr) utf8Over1252.push_back(utf8Figures.lastLayout / cp1252Figures.lastLayout);
    if (dumpFile != nullptr) {
      std::fclose(dumpFile);
      dumpFile = nullptr;
    }
  }
  if (only == nullptr && (utf8Figures.pages == 0 || cp1252Figures.pages == 0)) state.SkipWithError("paging failed");
  state.counters["pages"] = static_cast<double>(utf8Figures.pages);
  state.counters["utf8_layout_ms"] = utf8Figures.layout * 1e3;
  state.counters["cp1252_layout_ms"] = cp1252Figures.layout * 1e3;
  state.counters["utf8_parse_ms"] = utf8Figures.parse * 1e3;
  state.counters["cp1252_parse_ms"] = cp1252Figures.parse * 1e3;
}

const char* Met(bool met) { return met ? "met" : "NOT MET"; }

void PrintGoals() {
  const Books& books = TheBooks();
  std::printf("books: %.1f MB of markup, %lld pages (UTF-8), %lld pages (1252), %lld elements\n",
              static_cast<double>(books.markupBytes) / 1e6, static_cast<long long>(utf8Figures.pages),
              static_cast<long long>(cp1252Figures.pages), static_cast<long long>(utf8Figures.elements));
  // The verdicts take the median of the rounds' ratios (each round times
  // the two walks back to back); the ratio of the best times is shown too.
  const double ratio = Median(utf8Over1252);
  std::printf("layout UTF-8 %.1f ms beside 1252 %.1f ms (best): %.2fx, median of rounds %.2fx (goal <= 1.10x): %s\n",
              utf8Figures.layout * 1e3, cp1252Figures.layout * 1e3, utf8Figures.layout / cp1252Figures.layout, ratio,
              Met(ratio <= 1.10));
  for (const auto& [name, f] : {std::pair<const char*, const Figures&>{"UTF-8", utf8Figures},
                                std::pair<const char*, const Figures&>{"1252", cp1252Figures}}) {
    const double over = Median(f.layoutOverParse);
    std::printf("layout %s %.1f ms beside its parse %.1f ms (best): %.2fx, median of rounds %.2fx (goal <= 6x): %s\n",
                name, f.layout * 1e3, f.parse * 1e3, f.layout / f.parse, over, Met(over <= 6.0));
  }
}

}  // namespace

BENCHMARK(LayOutAndParse)->Unit(benchmark::kMillisecond)->Iterations(11);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (utf8Figures.pages != 0 && cp1252Figures.pages != 0) PrintGoals();
  std::error_code ignored;
  std::filesystem::remove_all(TheBooks().root, ignored);
  return 0;
}
