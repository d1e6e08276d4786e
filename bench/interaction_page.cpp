// The drug-interactions page for a cart of 30 drugs of 5 classes each, over
// a drug book of 150 classes in which each class interacts with 6 others.
// Measured: the search, the page writing (templates, labels and links) and
// the container it makes. Goal: writing the page takes at most 2 times
// writing the same text through the writer (one write of the finished
// text, then Finish: a container equal to the page's byte for byte, which
// is checked), in CPU time.
//
// The search alone runs at 30, 50, 100 and 200 drugs. Goals: 200 drugs
// under 0.2 s, and the time growing no faster than n log n in the
// interactions found (which grow with the pairs of drugs), both from
// medians of rounds that run the sizes in turn.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "bench/bench_goal.h"
#include "bench/bench_process.h"
#include "elements/generated/cart_page_writer.h"
#include "elements/generated/drug_interaction_search.h"
#include "elements/log/cart.h"
#include "index/tables/index_table.h"
#include "resources/tessalyn_resources.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace {

constexpr int kDrugs = 30;
constexpr int kClassesPerDrug = 5;
constexpr int kClasses = 150;
constexpr int kInteractingPerClass = 6;
constexpr int kTexts = 300;
constexpr double kGoalRatio = 2.0;
constexpr int kRounds = 31;

std::string Name(const char* stem, int n) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s%03d", stem, n);
  return text;
}

testbuild::IndexEntry Entry(const std::string& label, std::map<uint8_t, std::vector<uint32_t>> values = {}) {
  return testbuild::IndexEntry{std::vector<uint8_t>(label.begin(), label.end()), std::move(values)};
}

// The drug book's three indexes in one in-memory store, and the cart of
// all its drugs.
struct DrugBook {
  std::unique_ptr<PalmDatabase> store;
  uint32_t records[3] = {};
  std::unique_ptr<Cart> cart;

  explicit DrugBook(int drugCount = kDrugs) {
    std::mt19937 random(53);
    testbuild::IndexRecipe drugs, classes, texts;
    for (int d = 0; d < drugCount; ++d) {
      std::vector<uint32_t> own;
      while (own.size() < kClassesPerDrug) {
        const uint32_t c = random() % kClasses;
        if (std::find(own.begin(), own.end(), c) == own.end()) own.push_back(c);
      }
      drugs.entries.push_back(Entry(Name("drug", d), {{40, own}}));
    }
    for (int c = 0; c < kClasses; ++c) {
      std::vector<uint32_t> others, textNumbers;
      while (others.size() < kInteractingPerClass) {
        const uint32_t o = random() % kClasses;
        if (std::find(others.begin(), others.end(), o) == others.end()) others.push_back(o);
      }
      for (size_t i = 0; i < others.size(); ++i) textNumbers.push_back(random() % kTexts);
      classes.entries.push_back(Entry(Name("Class ", c), {{23, others}, {37, textNumbers}}));
    }
    for (int t = 0; t < kTexts; ++t) {
      texts.entries.push_back(Entry("<p>" + testbuild::SampleText(160 + t % 80, 100 + t, 0) + "</p>"));
    }
    int32_t error = 0;
    store.reset(OpenRecordDatabase(u"\\drugs.corv", kDatabaseModeMemoryOnly | 0x17, MakeFourCC("CORV"),
                                   MakeFourCC("BOOK"), &error));
    const testbuild::IndexRecipe* recipes[3] = {&drugs, &classes, &texts};
    for (int i = 0; i < 3 && store; ++i) {
      records[i] = store->GetRecordCount();
      for (const std::vector<uint8_t>& bytes : testbuild::BuildIndexRecords(*recipes[i]).records) {
        RecordBuffer* record = store->InsertRecord(store->GetRecordCount(), static_cast<uint32_t>(bytes.size()));
        if (record == nullptr) continue;
        record->Write(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
        store->ReleaseRecord(record, true);
      }
    }
    cart = std::make_unique<Cart>(SharedWideString(u"interactions"));
    for (int d = 0; d < drugCount; ++d) {
      const std::string name = Name("drug", d);
      const std::u16string wide(name.begin(), name.end());
      cart->AddItem(SharedWideString(wide.c_str()), SharedWideString());
    }
  }

  // A search that has run over the cart (its indexes left open for the
  // labels the page reads).
  std::unique_ptr<DrugInteractionSearch> Search() {
    auto search = std::make_unique<DrugInteractionSearch>();
    bool error = false;
    search->SetCart(cart.get());
    if (!store || search->RunQuery(store.get(), records[0], records[1], records[2]) != 0) return nullptr;
    search->Run(&error);
    if (error) return nullptr;
    return search;
  }
};

uint32_t ContainerBytes(PalmDatabase* db, uint32_t* textRecords) {
  uint32_t total = 0;
  *textRecords = db->GetRecordCount() - 1;
  for (uint16_t r = 0; r < db->GetRecordCount(); ++r) {
    uint32_t size = 0;
    if (db->GetRecordSize(r, &size)) total += size;
  }
  // The container's own header and record list as a file holds them.
  return total + 78 + 8 * db->GetRecordCount() + 2;
}

std::u16string PageText(PalmDatabase* db) {
  std::u16string text;
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    for (uint32_t i = 0; i + 1 < buffer->GetSize(); i += 2)
      text.push_back(static_cast<char16_t>(buffer->GetData()[i] << 8 | buffer->GetData()[i + 1]));
    db->ReleaseRecord(buffer, false);
  }
  return text;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

using benchprocess::ThreadCpuSeconds;

// One whole search over the book's cart, from making the search to freeing
// it; false when it failed. A function of its own so that a profiler can
// count it alone (callgrind's --toggle-collect).
[[gnu::noinline]] bool SearchOnce(DrugBook& book, uint32_t* found) {
  std::unique_ptr<DrugInteractionSearch> search = book.Search();
  if (!search) return false;
  *found = search->FoundCount();
  search->Clear();
  return true;
}

// The search alone: the cart's drugs looked up and every pair examined;
// the argument is the number of drugs in the cart (and the book). Shown
// for each size; the goals come from InteractionSearchGrowth.
void InteractionSearchRun(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_interaction_page");
  DrugBook book(static_cast<int>(state.range(0)));
  uint32_t found = 0;
  for (auto _ : state) {
    if (!SearchOnce(book, &found)) {
      state.SkipWithError("the search failed");
      return;
    }
  }
  state.counters["interactions"] = found;
}

// The search's goals: 200 drugs under 0.2 s, and from 50 to 200 drugs the
// time growing at most as I log I does in the interactions I. One figure of
// a loaded machine can be off by half, so the three sizes run in turn, a
// round at a time, and each size's figure is the median of its rounds; the
// growth is the median of the rounds' own ratios, each taken between
// searches made moments apart.
void InteractionSearchGrowth(benchmark::State& state) {
  constexpr int kSizes[3] = {50, 100, 200};
  constexpr int kGrowthRounds = 15;
  constexpr double kGoalSeconds = 0.2;
  constexpr double kRoundSeconds = 0.02;  // the least CPU time a size takes in a round
  benchroot::MakeDeviceRoot("bench_interaction_page");
  std::unique_ptr<DrugBook> books[3];
  for (int s = 0; s < 3; ++s) books[s] = std::make_unique<DrugBook>(kSizes[s]);
  std::vector<double> seconds[3], growth;
  uint32_t found[3] = {};
  for (auto _ : state) {
    for (int round = 0; round < kGrowthRounds; ++round) {
      double perSearch[3] = {};
      for (int s = 0; s < 3; ++s) {
        int searches = 0;
        double spent = 0;
        do {
          // Every search starts from a heap that holds no free memory, as
          // a reader's first search does: otherwise a small search reuses
          // what the one before freed while a large one takes fresh pages
          // (the allocator keeps up to a threshold), and the growth would
          // measure that threshold.
          malloc_trim(0);
          const double start = ThreadCpuSeconds();
          if (!SearchOnce(*books[s], &found[s])) {
            state.SkipWithError("the search failed");
            return;
          }
          spent += ThreadCpuSeconds() - start;
          ++searches;
        } while (spent < kRoundSeconds);
        perSearch[s] = spent / searches;
        seconds[s].push_back(perSearch[s]);
      }
      growth.push_back(perSearch[2] / perSearch[0]);
    }
  }
  const double small = Median(seconds[0]), middle = Median(seconds[1]), large = Median(seconds[2]);
  const double timeGrowth = Median(growth);
  const double lowest = *std::min_element(growth.begin(), growth.end());
  const double highest = *std::max_element(growth.begin(), growth.end());
  for (int s = 0; s < 3; ++s) state.counters[benchgoal::Format("interactions_%d", kSizes[s])] = found[s];
  state.counters["growth"] = timeGrowth;
  benchgoal::Print("drug-interaction search, 200 drugs", benchgoal::Format("%.1f ms CPU", large * 1e3),
                   "under 200 ms", large < kGoalSeconds);
  if (found[0] < 2) {
    benchgoal::Print("drug-interaction search growth, 50 to 200 drugs", "-", "at most n log n in the interactions",
                     false);
    return;
  }
  const double i50 = found[0], i200 = found[2];
  const double allowed = i200 * std::log(i200) / (i50 * std::log(i50));
  benchgoal::Print("drug-interaction search growth, 50 to 200 drugs",
                   benchgoal::Format("%.2f / %.2f / %.2f ms at 50 / 100 / 200 drugs (medians of %d rounds): "
                                     "x%.1f (rounds x%.1f-x%.1f) for x%.1f interactions",
                                     small * 1e3, middle * 1e3, large * 1e3, kGrowthRounds, timeGrowth, lowest,
                                     highest, i200 / i50),
                   benchgoal::Format("at most n log n in the interactions (x%.1f)", allowed), timeGrowth <= allowed);
}

// The two sides, each a function of its own so that a profiler can count
// one side alone (callgrind's --toggle-collect).
[[gnu::noinline]] void WritePage(DrugInteractionSearch* search, const SharedWideString& title) {
  CartPageWriter writer(nullptr);
  writer.WriteInteractionPage(search, title);
  delete writer.Close();
}

PalmDatabase* PlainContainer(const std::u16string& text, const uint8_t* titleBytes, uint32_t titleLength) {
  GeneratedPageWriter writer(nullptr);
  writer.Open(u"\\plain.qvg", titleLength, kGeneratedUtf16);
  writer.WriteWide(text.data(), static_cast<uint32_t>(text.size()));
  writer.Finish(kInteractionPageType, kGeneratedUtf16, -1, titleBytes, titleLength);
  return writer.Close();
}

[[gnu::noinline]] void WritePlain(const std::u16string& text, const uint8_t* titleBytes, uint32_t titleLength) {
  delete PlainContainer(text, titleBytes, titleLength);
}

// The two containers hold the same records byte for byte, the header's
// drawn unique identifier (bytes 32 to 35 of record 0) aside: the plain
// side writes the very page, only without making it.
bool SameContainer(PalmDatabase* a, PalmDatabase* b) {
  if (a == nullptr || b == nullptr || a->GetRecordCount() != b->GetRecordCount()) return false;
  for (uint16_t r = 0; r < a->GetRecordCount(); ++r) {
    RecordBuffer* x = a->LockRecord(r, false);
    RecordBuffer* y = b->LockRecord(r, false);
    bool same = x != nullptr && y != nullptr && x->GetSize() == y->GetSize();
    for (uint32_t i = 0; same && i < x->GetSize(); ++i) {
      same = (r == 0 && i >= 32 && i < 36) || x->GetData()[i] == y->GetData()[i];
    }
    if (x != nullptr) a->ReleaseRecord(x, false);
    if (y != nullptr) b->ReleaseRecord(y, false);
    if (!same) return false;
  }
  return true;
}

// The page written from a search that has run, beside the same text
// written plainly; interleaved rounds, medians of each side's CPU time
// compared.
void InteractionPageWriting(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_interaction_page");
  DrugBook book;
  std::unique_ptr<DrugInteractionSearch> search = book.Search();
  if (!search) {
    state.SkipWithError("the search failed");
    return;
  }
  const SharedWideString title(u"Prescription");
  const uint8_t titleBytes[] = {0, 'P', 0, 'r', 0, 'e', 0, 's', 0, 'c', 0, 'r', 0, 'i', 0, 'p', 0, 't', 0, 'i', 0, 'o', 0, 'n'};
  std::u16string text;
  uint32_t bytes = 0, textRecords = 0;
  {
    CartPageWriter writer(nullptr);
    if (writer.WriteInteractionPage(search.get(), title) != 0) {
      state.SkipWithError("the page failed");
      return;
    }
    std::unique_ptr<PalmDatabase> page(writer.Close());
    text = PageText(page.get());
    bytes = ContainerBytes(page.get(), &textRecords);
    std::unique_ptr<PalmDatabase> plain(PlainContainer(text, titleBytes, sizeof(titleBytes)));
    if (!SameContainer(page.get(), plain.get())) {
      state.SkipWithError("the plain side does not write the page's container");
      return;
    }
  }
  // Each side frees a container of some 660 KB after it. Whether the
  // allocator hands those pages back to the kernel at once, so that the next
  // side takes fresh pages (some 160 page faults, about 1.5 ms of this
  // machine's time), depends on where the freed blocks happen to lie: one
  // more container made above took both sides from tens of microseconds to
  // two milliseconds, and a change elsewhere in the process has moved the
  // plain side by a third. Both sides write into memory the process keeps,
  // so that what is compared is the writers' own work.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  std::vector<double> pageTimes, plainTimes, labelTimes;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      double start = ThreadCpuSeconds();
      WritePage(search.get(), title);
      pageTimes.push_back((ThreadCpuSeconds() - start) * 1e6);
      start = ThreadCpuSeconds();
      WritePlain(text, titleBytes, sizeof(titleBytes));
      plainTimes.push_back((ThreadCpuSeconds() - start) * 1e6);
      // What the page reads of the book: each interaction's text (drug and
      // class labels are read once a page).
      start = ThreadCpuSeconds();
      for (uint32_t i = 0; i < search->FoundCount(); ++i) {
        SharedWideString label;
        search->TextIndex()->GetLabel(search->FoundAt(i).text, &label);
        benchmark::DoNotOptimize(label.length);
      }
      labelTimes.push_back((ThreadCpuSeconds() - start) * 1e6);
    }
  }
  const double page = Median(pageTimes);
  const double plain = Median(plainTimes);
  const double labels = Median(labelTimes);
  const double ratio = page / plain;
  state.counters["interactions"] = search->FoundCount();
  state.counters["page_us"] = page;
  state.counters["plain_us"] = plain;
  state.counters["ratio"] = ratio;
  state.counters["texts_read_us"] = labels;
  state.counters["goal_ratio"] = kGoalRatio;
  state.counters["met"] = ratio <= kGoalRatio ? 1 : 0;
  state.counters["container_bytes"] = bytes;
  state.counters["text_records"] = textRecords;
  std::printf("interactions page, %d drugs of %d classes: %u interactions, %zu characters, %u text records, "
              "container %u bytes\n"
              "page writing %.0f us CPU, the same text written plainly %.0f us: ratio %.2f (goal at most %.1f): %s\n"
              "of the page writing, reading the interaction texts from the book alone takes %.0f us\n",
              kDrugs, kClassesPerDrug, search->FoundCount(), text.size(), textRecords, bytes, page, plain, ratio,
              kGoalRatio, ratio <= kGoalRatio ? "met" : "NOT met", labels);
  benchgoal::Print("interactions page writing / the same text written plainly",
                   benchgoal::Format("%.2fx (%.0f / %.0f us)", ratio, page, plain),
                   benchgoal::Format("at most %.0fx", kGoalRatio), ratio <= kGoalRatio);
  search->Clear();
}

}  // namespace

BENCHMARK(InteractionSearchRun)->Unit(benchmark::kMillisecond)->Arg(30)->Arg(50)->Arg(100)->Arg(200);
BENCHMARK(InteractionSearchGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InteractionPageWriting)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  InstallTessalynResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
