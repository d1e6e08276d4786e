// IntersectLists: the values two sound entry lists share, as a sound list,
// against a plain set intersection over lists of every density (runs,
// sparse values, values of one to three varint bytes, an empty side, a few
// values against a list long enough for the skips to double many times).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "index/query/entry_list.h"

namespace {

// Each value becomes base-128 groups, most significant first, and the last group carries 0x80 to
// end the number. For example, 300 is 2·128+44, which gives the groups 0x2C and 0x02. Marking the
// low group gives 0xAC, and reversing them writes 0x02 0xAC.
std::vector<uint8_t> Encode(const std::vector<uint32_t>& values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values) {
    std::vector<uint8_t> groups;
    do {
      groups.push_back(static_cast<uint8_t>(v & 0x7F));
      v >>= 7;
    } while (v != 0);
    groups.front() |= 0x80;
    out.insert(out.end(), groups.rbegin(), groups.rend());
  }
  return out;
}

std::vector<uint32_t> Decode(const std::vector<uint8_t>& bytes, uint32_t length) {
  std::vector<uint32_t> out;
  // The walk stops once the offset reaches `length`, so only the first `length` bytes of `bytes`
  // are read.
  for (uint32_t at = 0; at < length; at = ListNextOffset(bytes.data(), length, at))
    out.push_back(ListValueAt(bytes.data(), length, at));
  return out;
}

std::vector<uint32_t> Sample(std::mt19937& random, uint32_t count, uint32_t limit) {
  std::vector<uint32_t> values;
  // Draws may repeat. After sorting and removing duplicates, the list strictly ascends but can be
  // shorter than `count`.
  for (uint32_t i = 0; i < count; ++i) values.push_back(random() % limit);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

TEST(EntryListIntersect, AgreesWithASetIntersection) {
  // A fixed seed makes every run the same, and the failure messages print it.
  const uint32_t seed = 20261212;
  std::mt19937 random(seed);
  // The shapes cover an empty side, dense and sparse lists, and very lopsided lengths. The
  // lopsided ones make the skip over the longer list double many times.
  struct Shape {
    uint32_t aCount, bCount, limit;
  } shapes[] = {{0, 50, 100}, {50, 0, 100}, {100, 100, 150}, {5, 3000, 4000}, {3000, 5, 4000},
                {2000, 2000, 300000}, {1, 1, 2}, {40, 100000, 120000}, {100000, 40, 120000}};
  for (const Shape& shape : shapes) {
    for (int round = 0; round < 5; ++round) {
      const std::vector<uint32_t> a = Sample(random, shape.aCount, shape.limit);
      const std::vector<uint32_t> b = Sample(random, shape.bCount, shape.limit);
      std::vector<uint32_t> expected;
      std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(expected));
      const std::vector<uint8_t> aBytes = Encode(a);
      const std::vector<uint8_t> bBytes = Encode(b);
      // A shared value has the same bytes in both encodings, so the result fits in the shorter
      // list. The extra byte is slack.
      std::vector<uint8_t> out(std::min(aBytes.size(), bBytes.size()) + 1);
      const uint32_t written = IntersectLists(aBytes.data(), static_cast<uint32_t>(aBytes.size()), bBytes.data(),
                                              static_cast<uint32_t>(bBytes.size()), out.data());
      ASSERT_LE(written, std::min(aBytes.size(), bBytes.size())) << "seed " << seed;
      EXPECT_EQ(Decode(out, written), expected) << "seed " << seed << " shape " << shape.aCount << "/"
                                                 << shape.bCount;
      // The output must be a sound list under the sampling limit: its whole written length counts
      // as sound.
      EXPECT_EQ(SoundListLength(out.data(), written, shape.limit), written);
    }
  }
}

}  // namespace
