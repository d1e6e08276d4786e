// The library page over a catalogue of 5,500 books (text files in 100
// folders under "\eBooks" and on a card, with sizes, authors, ratings and
// times of their own). Timed: filling the page and sorting it by each of
// the six keys; showing the library again when nothing changed (the
// catalogue's rescan of what is unscanned, the items rebuilt, the rows
// filled).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/preferences/preferences.h"
#include "bench/bench_device_root.h"
#include "browser/loader/book_entry.h"
#include "library/catalogue/book_catalogue.h"
#include "library/pages/library_page.h"
#include "platform/controls/control_classes.h"
#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "platform/windows/windows.h"
#include "resources/tessalyn_resources.h"
#include "tests/support/palm_database_builder.h"

namespace {

// With 50 books in each of the 100 folders and 500 on the card, the catalogue holds 5,000 + 500 =
// 5,500 books.
constexpr int kFolders = 100;
constexpr int kBooksPerFolder = 50;
constexpr int kCardBooks = 500;

// Made once on first use and kept for the whole process. The controller, preferences, catalogue
// and page all point at the environment and at each other, so the members are wired in the order
// TheLibrary sets them.
struct Library {
  std::unique_ptr<AppEnvironment> environment;
  std::unique_ptr<ApplicationController> controller;
  Preferences preferences;
  std::unique_ptr<BookCatalogue> catalogue;
  std::unique_ptr<LibraryPage> page;
  HWND owner = nullptr;
};

// The file size runs from 100 to 5,099 bytes, so the size key has varied values to sort. For
// example, n = 1 gives 100 + 7919 % 5000 = 3,019 bytes of 'b'.
void WriteText(const std::u16string& path, int n) {
  testbuild::WriteDeviceFile(path, std::vector<uint8_t>(100 + (n * 7919) % 5000, 'a' + n % 26));
}

// The device root must be set before any file is created. The catalogue must be scanned before its
// entries can be changed, and the page is created last, over the finished catalogue.
Library& TheLibrary() {
  static Library* library = [] {
    const auto root = benchroot::MakeDeviceRoot("bench_library_page");
    std::filesystem::create_directories(root / "Storage Card");
    devicefs::SetRoot(root, {u"Storage Card"});
    InstallTessalynResources();
    InitCommonControls();
    CreateDirectoryW(u"\\eBooks", nullptr);
    CreateDirectoryW(u"\\Storage Card\\eBooks", nullptr);
    int n = 0;
    for (int folder = 0; folder < kFolders; ++folder) {
      const std::string name = "\\eBooks\\shelf " + std::to_string(folder);
      const std::u16string path(name.begin(), name.end());
      CreateDirectoryW(path.c_str(), nullptr);
      for (int book = 0; book < kBooksPerFolder; ++book, ++n) {
        // The name's number is scrambled so that name order differs from write order: n = 1 gives
        // "book 7717", n = 2 gives 15434 % 10007 = "book 5427". Because 10007 is prime, the 5,000
        // numbers are distinct.
        const std::string file = "\\book " + std::to_string((n * 7717) % 10007) + ".txt";
        WriteText(path + std::u16string(file.begin(), file.end()), n);
      }
    }
    // n keeps counting from 5,000, so card books get sizes and letters of their own.
    for (int book = 0; book < kCardBooks; ++book, ++n) {
      const std::string file = "\\Storage Card\\eBooks\\card " + std::to_string(book) + ".txt";
      WriteText(std::u16string(file.begin(), file.end()), n);
    }
    auto* made = new Library;
    EncodedString folder;
    folder.FromWide(u"\\Program Files\\tessalyn");
    made->environment = std::make_unique<AppEnvironment>(folder, nullptr);
    made->controller = std::make_unique<ApplicationController>(made->environment.get());
    made->preferences.SetEnvironment(made->environment.get());
    made->preferences.SetHost(made->controller.get());
    made->preferences.Load(true);
    made->controller->SetPreferences(&made->preferences);
    made->owner = CreateWindowExW(0, WC_STATICW, u"", WS_VISIBLE, 0, 0, 240, 294, nullptr, nullptr, nullptr, nullptr);
    made->controller->SetMainWindow(made->owner);
    made->catalogue = std::make_unique<BookCatalogue>(made->environment.get(), nullptr, false);
    made->controller->SetCatalogue(made->catalogue.get());
    // Entries exist only after the scan, so authors, ratings and times can be set only once it is
    // done.
    made->catalogue->ScanAllLocations();
    // Authors, ratings and times of their own, so that every key sorts.
    int i = 0;
    BookEntryIterator entries(made->catalogue.get(), kBookKindFirst, kBookKindLast, -1);
    for (BookEntry* entry = entries.Next(); entry != nullptr; entry = entries.Next(), ++i) {
      const std::string author = "Author " + std::to_string((i * 31) % 997);
      entry->SetAuthorText(SharedWideString(std::u16string(author.begin(), author.end()).c_str()));
      // Ratings cycle through 0 to 5.
      entry->SetRatingValue(static_cast<uint32_t>(i % 6));
      // Added times lie within 100,000 minutes of the base; i = 1 gives 1600000000 + 7919 × 60 =
      // 1600475140.
      entry->SetAddedTime(1600000000u + static_cast<uint32_t>((i * 7919) % 100000) * 60u);
      // Every third entry keeps a last-read time of 0, so the last-read key also meets many equal
      // values.
      entry->SetLastReadTime(i % 3 == 0 ? 0 : 1700000000u + static_cast<uint32_t>((i * 104729) % 100000) * 60u);
    }
    made->page = std::make_unique<LibraryPage>(made->controller.get());
    made->page->Create(made->owner);
    made->page->Show(true);
    return made;
  }();
  return *library;
}

// Indexed by the benchmark argument; DenseRange(0, 5) below reaches each of the six commands once.
constexpr uint32_t kSortCommands[] = {40030, 40032, 40031, 40033, 40034, 40062};

// Arg: the sort key's command index (name, size, author, added, last
// read, rating).
void FillAndSort(benchmark::State& state) {
  Library& library = TheLibrary();
  const uint32_t command = kSortCommands[state.range(0)];
  // The key is chosen once, outside the timing, so only Fill is measured.
  library.page->OnCommand(command);
  for (auto _ : state) {
    library.page->Fill(15);
    // Using the count keeps the fill from being optimised away.
    benchmark::DoNotOptimize(library.page->Count());
  }
  state.counters["rows"] = library.page->Count();
}
BENCHMARK(FillAndSort)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

void ShowAgain(benchmark::State& state) {
  Library& library = TheLibrary();
  for (auto _ : state) {
    // The page is hidden first so that each Show(true) takes the full path of showing the library
    // again.
    library.page->Show(false);
    library.page->Show(true);
    benchmark::DoNotOptimize(library.page->Count());
  }
  state.counters["rows"] = library.page->Count();
}
BENCHMARK(ShowAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
