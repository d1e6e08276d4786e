// ListLengthCache: a kept length is found again only under the same store
// generation, list place, span and entry count; a colliding list replaces
// it rather than answering for it.
#include <gtest/gtest.h>

#include "index/tables/list_length_cache.h"

namespace {

TEST(ListLengthCache, AnswersOnlyForTheSameList) {
  ListLengthCache cache;
  uint32_t length = 0;
  EXPECT_FALSE(cache.Find(1, 7, 40, 100, 5000, &length));
  cache.Keep(1, 7, 40, 100, 5000, 96);
  ASSERT_TRUE(cache.Find(1, 7, 40, 100, 5000, &length));
  EXPECT_EQ(length, 96u);
  struct Other {
    uint32_t generation, record, offset, span, entries;
  } others[] = {{2, 7, 40, 100, 5000}, {1, 8, 40, 100, 5000}, {1, 7, 41, 100, 5000},
                {1, 7, 40, 99, 5000},  {1, 7, 40, 100, 4999}};
  for (const Other& o : others)
    EXPECT_FALSE(cache.Find(o.generation, o.record, o.offset, o.span, o.entries, &length))
        << o.generation << " " << o.record << " " << o.offset << " " << o.span << " " << o.entries;
  // Many more lists than slots: every answer given is the kept one.
  for (uint32_t i = 0; i < 5000; ++i) cache.Keep(1, i / 50, i * 13, 200, 5000, i);
  for (uint32_t i = 0; i < 5000; ++i) {
    if (cache.Find(1, i / 50, i * 13, 200, 5000, &length)) {
      EXPECT_EQ(length, i);
    }
  }
}

}  // namespace
