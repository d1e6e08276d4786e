// The library's path table against a plain list of (path, value) pairs:
// letter case ignored, replacing and keeping inserts, removals from the
// middle of probe runs, and enough keys to grow the table several times.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "browser/loader/book_entry.h"
#include "library/cache/book_path_table.h"

namespace {

struct Held {
  SharedWideString key;
};

std::u16string Name(int n, bool upper) {
  std::u16string text = u"\\Books\\book" + std::u16string(1, static_cast<char16_t>(u'a' + n % 26)) + u"-";
  for (char ch : std::to_string(n)) text.push_back(static_cast<char16_t>(ch));
  text += u".txt";
  if (upper) {
    for (char16_t& ch : text) {
      if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
    }
  }
  return text;
}

TEST(BookPathTableTest, FindsWhatAPlainListFinds) {
  struct Case {
    const char* name;
    uint32_t seed;
    int steps;
    int paths;  // distinct names drawn from
  };
  const Case cases[] = {
      {"few paths, many repeats", 1, 400, 4},
      {"many paths", 2, 20000, 5000},
      {"mixed", 3, 6000, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(c.seed);
    std::vector<std::unique_ptr<Held>> held;  // what the table should hold
    BookPathTable table;
    auto listFind = [&](const SharedWideString& path) -> Held* {
      for (const std::unique_ptr<Held>& h : held) {
        if (SameBookPath(h->key, path)) return h.get();
      }
      return nullptr;
    };
    auto drop = [&](Held* h) {
      for (size_t i = 0; i < held.size(); ++i) {
        if (held[i].get() == h) held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
      }
    };
    for (int step = 0; step < c.steps; ++step) {
      const int n = static_cast<int>(random() % static_cast<uint32_t>(c.paths));
      const bool upper = random() % 2 == 0;
      const SharedWideString probe(Name(n, !upper).c_str());
      const uint32_t action = random() % 3;
      if (action == 0) {
        const bool replace = random() % 2 == 0;
        auto item = std::make_unique<Held>();
        item->key = SharedWideString(Name(n, upper).c_str());
        Held* known = listFind(item->key);
        ASSERT_TRUE(table.Insert(&item->key, item.get(), replace));
        if (known == nullptr || replace) {
          if (known != nullptr) drop(known);
          held.push_back(std::move(item));
        }
      } else if (action == 1) {
        Held* known = listFind(probe);
        // Another value under the same path is not removed.
        Held other;
        EXPECT_FALSE(table.Remove(probe, &other));
        EXPECT_EQ(table.Remove(probe, known), known != nullptr);
        if (known != nullptr) drop(known);
      }
      EXPECT_EQ(table.Find(probe), listFind(probe)) << "step " << step;
      ASSERT_EQ(table.Count(), held.size());
    }
    for (const std::unique_ptr<Held>& h : held) EXPECT_EQ(table.Find(h->key), h.get());
  }
}

TEST(BookPathTableTest, HashIgnoresLetterCaseOnly) {
  EXPECT_EQ(BookPathHash(SharedWideString(u"\\A\\b.TXT")), BookPathHash(SharedWideString(u"\\a\\B.txt")));
  EXPECT_NE(BookPathHash(SharedWideString(u"\\a\\b.txt")), BookPathHash(SharedWideString(u"\\a\\c.txt")));
}

}  // namespace
