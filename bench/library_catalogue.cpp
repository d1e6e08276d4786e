// The library's catalogue over a generated device: 5,000 books in 100
// folders three levels deep under "\eBooks" (60 % Palm Doc, 40 % corv, one
// in ten with a side file, 20 of them 16 MB) and a card with 500 books.
// Timed: a cold scan of the 5,500 (no cache), one small book against one
// of 16 MB, a warm start (the cache loaded, the folders walked, nothing
// changed), the cache's load alone, writing it at exit for 5,500 and for
// 11,000 books, and the heap the catalogue of 5,500 takes.
//
// Then the growth with the library's size, on flat folders of 1,000, 5,500
// and 20,000 books (one folder each, as a user who copies every book into
// "\eBooks" has them): a cold scan and a warm start at each size, and the
// goals' lines: linear, 20,000 within 4x of 5,500 cold and warm, and a warm
// start of 20,000 under 0.3 s. TESSALYN_BENCH_FLAT=0 leaves them out;
// TESSALYN_BENCH_FLAT_ONLY, ..._COLD_RUNS and ..._WARM_RUNS serve profiling.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/environment/app_environment.h"
#include "bench/bench_device_root.h"
#include "library/cache/library_catalogue_cache.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"
#include "tools/flat_library.h"

namespace {

namespace fs = std::filesystem;

// Folders of 50 books on the device; TESSALYN_BENCH_BOOK_FOLDERS sets
// another count, for the growth figures (20, 100 and 400 folders give 1,000,
// 5,000 and 20,000 books beside the card's).
int Folders() {
  static const int folders = [] {
    const char* text = std::getenv("TESSALYN_BENCH_BOOK_FOLDERS");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 100;
  }();
  return folders;
}
constexpr int kBooksPerFolder = 50;
constexpr int kCardBooks = 500;
constexpr int kLargeBooks = 20;
constexpr size_t kLargeBytes = 16u << 20;
constexpr const char16_t* kCache = u"\\Windows\\CorvellineCache.qvr";

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

EncodedString Encoded(const std::u16string& text) {
  EncodedString s;
  s.FromWide(text.c_str());
  s.SelectAll();
  return s;
}

void MakeFolders(const std::u16string& path) {
  for (size_t slash = path.find(u'\\', 1); slash != std::u16string::npos; slash = path.find(u'\\', slash + 1))
    CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
}

std::vector<uint8_t> PalmDoc(int n) {
  testbuild::PalmDocRecipe recipe;
  const std::string text = testbuild::SampleText(2000, static_cast<uint32_t>(n), 0);
  recipe.text.assign(text.begin(), text.end());
  recipe.name = "Palm Doc " + std::to_string(n);
  return testbuild::BuildPalmDoc(recipe).Bytes();
}

std::vector<uint8_t> CorvBook(int n, bool large) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>" + testbuild::SampleText(2000, static_cast<uint32_t>(n), 0) + "</p>", 1252);
  recipe.databaseName = "corv " + std::to_string(n);
  recipe.fullName = testbuild::EncodeBookText("Corv Book Number " + std::to_string(n), 1252);
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  // Two records of 8 MB: one record cannot pass 16 MB - 1.
  if (large) {
    built.db.AddRecord(std::vector<uint8_t>(kLargeBytes / 2, 0x5A));
    built.db.AddRecord(std::vector<uint8_t>(kLargeBytes / 2, 0xA5));
  }
  return built.Bytes();
}

void WriteBook(const std::u16string& path, int n, int* large) {
  MakeFolders(path);
  const bool corv = n % 5 >= 3;  // 40 %
  const bool isLarge = corv && *large < kLargeBooks && n % 97 == 3;
  if (isLarge) ++*large;
  testbuild::WriteDeviceFile(path + (corv ? u".prc" : u".pdb"), corv ? CorvBook(n, isLarge) : PalmDoc(n));
  if (n % 10 == 0) {
    auto* side = new BookParameterFile();
    if (side->Create(Encoded(path + (corv ? u".prc" : u".pdb")), "side", 4, false, true, false) == RecordResult::kOk) {
      side->SetWord52(3);
      side->SetCategoryList(u"Shelf", 5);
      side->Save();
    }
    side->Release();
  }
}

// The device, made once per process.
AppEnvironment& Device() {
  static AppEnvironment* environment = [] {
    static const fs::path root =
        fs::temp_directory_path() / ("bench_library_catalogue_" + std::to_string(::getpid()));
    fs::create_directories(root / "Storage Card");
    // The generated device is some 350 MB: it goes with the process.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(root, ignored);
    });
    devicefs::SetRoot(root, {u"Storage Card"});
    CreateDirectoryW(u"\\Windows", nullptr);
    int large = 0;
    for (int folder = 0; folder < Folders(); ++folder) {
      const std::u16string base = u"\\eBooks\\g" + Wide(std::to_string(folder / 25)) + u"\\s" +
                                  Wide(std::to_string(folder / 5 % 5)) + u"\\f" + Wide(std::to_string(folder)) + u"\\";
      for (int i = 0; i < kBooksPerFolder; ++i) {
        const int n = folder * kBooksPerFolder + i;
        WriteBook(base + u"book" + Wide(std::to_string(n)), n, &large);
      }
    }
    for (int i = 0; i < kCardBooks; ++i)
      WriteBook(u"\\Storage Card\\eBooks\\card" + Wide(std::to_string(i)), 100000 + i, &large);
    EncodedString folder;
    folder.FromWide(u"\\Program Files\\tessalyn\\");
    return new AppEnvironment(folder, nullptr);
  }();
  return *environment;
}

void ColdScan(benchmark::State& state) {
  AppEnvironment& environment = Device();
  for (auto _ : state) {
    DeleteFileW(kCache);
    BookCatalogue catalogue(&environment, nullptr, false);
    catalogue.ScanAllLocations();
    if (catalogue.AllEntries().Count() != static_cast<uint32_t>(Folders() * kBooksPerFolder + kCardBooks)) state.SkipWithError("books missed");
  }
}
BENCHMARK(ColdScan)->Unit(benchmark::kMillisecond)->Iterations(3);

// One book added to an empty catalogue: a small one and one of 16 MB.
void AddOneBook(benchmark::State& state) {
  AppEnvironment& environment = Device();
  // Book 3 of folder 0 is the first large one, book 8 a small corv book.
  const std::u16string path = state.range(0) != 0 ? u"\\eBooks\\g0\\s0\\f0\\book3.prc" : u"\\eBooks\\g0\\s0\\f0\\book8.prc";
  const SharedWideString wide(path.c_str());
  for (auto _ : state) {
    BookCatalogue catalogue(&environment, nullptr, false);
    catalogue.ListStorageLocations();
    if (catalogue.AddBookFile(wide, false) == nullptr) state.SkipWithError("not added");
  }
  state.SetLabel(state.range(0) != 0 ? "16 MB" : "small");
}
BENCHMARK(AddOneBook)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void WriteCacheOnce(AppEnvironment& environment) {
  BookCatalogue catalogue(&environment, nullptr, true);
  catalogue.ScanAllLocations();
}

void WarmStart(benchmark::State& state) {
  AppEnvironment& environment = Device();
  WriteCacheOnce(environment);
  for (auto _ : state) {
    BookCatalogue catalogue(&environment, nullptr, false);
    catalogue.ScanAllLocations();
    if (catalogue.AllEntries().Count() != static_cast<uint32_t>(Folders() * kBooksPerFolder + kCardBooks)) state.SkipWithError("books missed");
  }
}
BENCHMARK(WarmStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void CacheLoad(benchmark::State& state) {
  AppEnvironment& environment = Device();
  WriteCacheOnce(environment);
  for (auto _ : state) {
    LibraryCatalogueCache cache;
    if (cache.OpenThroughEnvironment(environment) != 0) state.SkipWithError("no cache");
    for (uint32_t i = 0; i < cache.BookCount(); ++i) delete cache.ReadBook(i);
  }
}
BENCHMARK(CacheLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cache loaded into a catalogue (each book's file and side file looked
// up), without the walk.
void CacheIntoCatalogue(benchmark::State& state) {
  AppEnvironment& environment = Device();
  WriteCacheOnce(environment);
  for (auto _ : state) {
    BookCatalogue catalogue(&environment, nullptr, false);
    catalogue.ListStorageLocations();
    catalogue.LoadFromCache();
  }
}
BENCHMARK(CacheIntoCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

// Writing the cache of 5,500 books, or of 11,000 (each book twice, under a
// second folder name).
void CacheWrite(benchmark::State& state) {
  AppEnvironment& environment = Device();
  BookCatalogue catalogue(&environment, nullptr, false);
  catalogue.ScanAllLocations();
  if (state.range(0) == 2) {
    const uint32_t count = catalogue.AllEntries().Count();
    for (uint32_t i = 0; i < count; ++i) {
      const BookEntry* source = catalogue.AllEntries().At(i);
      auto* copy = DeviceNew<BookEntry>();
      SharedWideString path(u"\\Copies");
      path.Append(source->Path());
      copy->SetPath(path);
      copy->SetTitleText(source->Title());
      copy->SetKind(source->Kind());
      copy->SetDatabaseName(source->DatabaseName());
      copy->SetFileSize(source->FileSize());
      catalogue.AddEntry(copy);
    }
  }
  for (auto _ : state) {
    LibraryCatalogueCache cache;
    if (cache.WriteAll(environment, &catalogue) != 0) state.SkipWithError("not written");
  }
  state.counters["books"] = catalogue.AllEntries().Count();
}
BENCHMARK(CacheWrite)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void CatalogueMemory(benchmark::State& state) {
  AppEnvironment& environment = Device();
  WriteCacheOnce(environment);
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto* catalogue = new BookCatalogue(&environment, nullptr, false);
    catalogue->ScanAllLocations();
    const size_t after = mallinfo2().uordblks;
    state.counters["heap_mb"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    delete catalogue;
  }
}
BENCHMARK(CatalogueMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Growth on flat folders ----

// A device whose "\eBooks" holds `books` books, one in ten with a side file
// (tools/flat_library.h, as libraryroot makes them).
fs::path MakeFlatDevice(int books) {
  const fs::path root = fs::temp_directory_path() /
                        ("bench_library_flat_" + std::to_string(books) + "_" + std::to_string(::getpid()));
  fs::create_directories(root);
  devicefs::SetRoot(root, {});
  CreateDirectoryW(u"\\Windows", nullptr);
  CreateDirectoryW(u"\\eBooks", nullptr);
  for (int n = 0; n < books; ++n) flatlibrary::WriteBook(root, n);
  return root;
}

// The process's CPU time in milliseconds: on a machine shared with other
// work, the time a scan takes on the clock is mostly the waiting.
double CpuMilliseconds() {
  struct timespec t {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A count from the environment (for profiling one size: more warm runs,
// one cold), else the default.
int EnvCount(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : fallback;
}

struct FlatFigures {
  int books = 0;
  double coldMs = 0;
  double warmMs = 0;
};

// One scan into a catalogue that writes its cache at the end (untimed).
double TimedScan(AppEnvironment& environment, int books, bool cold) {
  if (cold) DeleteFileW(kCache);
  const double start = CpuMilliseconds();
  auto* catalogue = new BookCatalogue(&environment, nullptr, true);
  catalogue->ScanAllLocations();
  const double ms = CpuMilliseconds() - start;
  if (catalogue->AllEntries().Count() != static_cast<uint32_t>(books))
    std::printf("flat folder of %d: %u books found\n", books, catalogue->AllEntries().Count());
  delete catalogue;
  return ms;
}

// One scan of the device at `root` (made the platform's root for it).
double TimedScanAt(const fs::path& root, int books, bool cold) {
  devicefs::SetRoot(root, {});
  EncodedString folder;
  folder.FromWide(u"\\Program Files\\tessalyn\\");
  AppEnvironment environment(folder, nullptr);
  return TimedScan(environment, books, cold);
}

// A device of `books` books and its cold scans; the device stays for the
// warm starts, which are measured beside another size's (see WarmStarts).
struct FlatDevice {
  fs::path root;
  FlatFigures figures;
};

FlatDevice MeasureFlatCold(int books) {
  FlatDevice device;
  device.root = MakeFlatDevice(books);
  device.figures.books = books;
  std::vector<double> cold;
  for (int i = 0; i < EnvCount("TESSALYN_BENCH_FLAT_COLD_RUNS", 3); ++i)
    cold.push_back(TimedScanAt(device.root, books, true));
  device.figures.coldMs = Median(cold);
  return device;
}

// Warm starts of every device, the devices taken in turn round after round,
// so that a change of the machine's load between sizes meets every size and
// not only the one measured then. The caches were written by the cold scans.
// Answers the median over the rounds of each round's ratio of the last
// device's time to the second's.
double WarmStarts(std::vector<FlatDevice>& devices) {
  std::vector<std::vector<double>> warm(devices.size());
  std::vector<double> ratios;
  for (int i = 0; i < EnvCount("TESSALYN_BENCH_FLAT_WARM_RUNS", 7); ++i) {
    for (size_t d = 0; d < devices.size(); ++d)
      warm[d].push_back(TimedScanAt(devices[d].root, devices[d].figures.books, false));
    if (devices.size() >= 2) ratios.push_back(warm.back().back() / warm[1].back());
  }
  for (size_t d = 0; d < devices.size(); ++d) devices[d].figures.warmMs = Median(warm[d]);
  return ratios.empty() ? 0 : Median(ratios);
}

void RemoveDevices(const std::vector<FlatDevice>& devices) {
  std::error_code ignored;
  for (const FlatDevice& device : devices) fs::remove_all(device.root, ignored);
}

void Goal(const char* what, const std::string& figure, const char* goal, bool met) {
  std::printf("goal | %s | %s | %s | %s\n", what, figure.c_str(), goal, met ? "met" : "NOT met");
}

std::string Fixed(double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f%s", value, unit);
  return text;
}

void FlatFolderGrowth() {
  const char* env = std::getenv("TESSALYN_BENCH_FLAT");
  if (env != nullptr && std::string(env) == "0") return;
  std::vector<FlatFigures> figures;
  // TESSALYN_BENCH_FLAT_ONLY=n measures that size alone, without goals.
  if (const int only = EnvCount("TESSALYN_BENCH_FLAT_ONLY", 0); only > 0) {
    std::vector<FlatDevice> devices{MeasureFlatCold(only)};
    WarmStarts(devices);
    const FlatFigures& f = devices[0].figures;
    std::printf("flat folder of %d books: cold %.1f ms, warm %.1f ms (CPU)\n", f.books, f.coldMs, f.warmMs);
    RemoveDevices(devices);
    return;
  }
  std::vector<FlatDevice> devices;
  for (int books : {1000, 5500, 20000}) devices.push_back(MeasureFlatCold(books));
  const double warmRatio = WarmStarts(devices);
  RemoveDevices(devices);
  for (const FlatDevice& device : devices) figures.push_back(device.figures);
  std::printf("\nlibrary in one flat folder (CPU time, medians: cold of 3, warm of 7, the sizes' warm starts taken in turn)\n");
  std::printf("%8s %12s %12s\n", "books", "cold ms", "warm ms");
  for (const FlatFigures& f : figures) std::printf("%8d %12.1f %12.1f\n", f.books, f.coldMs, f.warmMs);
  const FlatFigures& mid = figures[1];
  const FlatFigures& big = figures[2];
  const double coldRatio = big.coldMs / mid.coldMs;
  Goal("library cold scan, flat folder, 20,000 / 5,500 books", Fixed(coldRatio, "x") + " (" + Fixed(big.coldMs, " ms") + ")",
       "at most 4x (linear)", coldRatio <= 4.0);
  Goal("library warm start, flat folder, 20,000 / 5,500 books (median of the rounds' ratios)", Fixed(warmRatio, "x"),
       "at most 4x (linear)",
       warmRatio <= 4.0);
  Goal("library warm start, flat folder, 20,000 books", Fixed(big.warmMs, " ms"), "under 300 ms", big.warmMs < 300.0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FlatFolderGrowth();
  return 0;
}
