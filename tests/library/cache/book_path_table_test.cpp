// The library's path table against a standard map from the path with its
// ASCII letters folded to what is filed under it: letter case ignored,
// replacing and keeping inserts, removals from the middle of probe runs, and
// enough keys to grow the table several times. (The map, not a list walked
// on each step: a walk of thousands of paths per step cost seconds.)
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_map>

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

// The map's key: the path with its ASCII letters in lower case.
std::u16string Folded(const SharedWideString& path) {
  std::u16string text(reinterpret_cast<const char16_t*>(path.Chars()), path.length);
  for (char16_t& ch : text) {
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 32);
  }
  return text;
}

TEST(BookPathTableTest, FindsWhatAStandardMapFinds) {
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
    std::unordered_map<std::u16string, std::unique_ptr<Held>> held;  // what the table should hold
    BookPathTable table;
    auto mapFind = [&](const SharedWideString& path) -> Held* {
      auto found = held.find(Folded(path));
      return found == held.end() ? nullptr : found->second.get();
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
        Held* known = mapFind(item->key);
        ASSERT_TRUE(table.Insert(&item->key, item.get(), replace));
        if (known == nullptr || replace) {
          const std::u16string folded = Folded(item->key);
          held[folded] = std::move(item);  // a replaced value is freed, as the table let go of it
        }
      } else if (action == 1) {
        Held* known = mapFind(probe);
        // Another value under the same path is not removed.
        Held other;
        EXPECT_FALSE(table.Remove(probe, &other));
        EXPECT_EQ(table.Remove(probe, known), known != nullptr);
        if (known != nullptr) held.erase(Folded(probe));
      }
      EXPECT_EQ(table.Find(probe), mapFind(probe)) << "step " << step;
      ASSERT_EQ(table.Count(), held.size());
    }
    for (const auto& entry : held) EXPECT_EQ(table.Find(entry.second->key), entry.second.get());
  }
}

TEST(BookPathTableTest, HashIgnoresLetterCaseOnly) {
  EXPECT_EQ(BookPathHash(SharedWideString(u"\\A\\b.TXT")), BookPathHash(SharedWideString(u"\\a\\B.txt")));
  EXPECT_NE(BookPathHash(SharedWideString(u"\\a\\b.txt")), BookPathHash(SharedWideString(u"\\a\\c.txt")));
}

// Every ASCII capital, at every place of a unit among its neighbours and
// in a path's last, shorter group of units, is found under its small
// letter; the characters beside the capitals and letters beyond ASCII
// keep their case.
TEST(BookPathTableTest, EveryCapitalAnywhereFindsItsSmallLetter) {
  for (char16_t capital = u'A'; capital <= u'Z'; ++capital) {
    for (size_t at = 0; at < 7; ++at) {
      std::u16string filed = u"\\x@[`{\u00C9\u8041";
      filed.resize(at + 1);
      filed[at] = capital;
      std::u16string asked = filed;
      asked[at] = static_cast<char16_t>(capital + 32);
      SCOPED_TRACE(testing::Message() << static_cast<char>(capital) << " at " << at);
      Held held{SharedWideString(filed.c_str())};
      BookPathTable table;
      ASSERT_TRUE(table.Insert(&held.key, &held, false));
      EXPECT_EQ(table.Find(SharedWideString(asked.c_str())), &held);
      EXPECT_EQ(BookPathHash(held.key), BookPathHash(SharedWideString(asked.c_str())));
    }
  }
  const char16_t* others[][2] = {{u"\\a@", u"\\a`"}, {u"\\a[", u"\\a{"}, {u"\\\u00C9", u"\\\u00E9"},
                                 {u"\\\u8041", u"\\\u8061"}};
  for (const auto& pair : others) {
    Held held{SharedWideString(pair[0])};
    BookPathTable table;
    ASSERT_TRUE(table.Insert(&held.key, &held, false));
    EXPECT_EQ(table.Find(SharedWideString(pair[1])), nullptr);
  }
}

}  // namespace
