// Switching books in a running reader deep in a long book, in the reader as
// a whole (headless, driven by its input file, read back from its
// screenshots). Book A is the licence texts as a Palm Doc of more pages
// than the reader keeps (beyond its first 128); book B a shorter one. The
// run pages forwards through A, shooting every page, comes back to a page
// far into it, opens B from the library, pages in B and comes back to A
// through the library: A shows the page it was left on under its number,
// and paging back and forwards from it shows A's forward pages in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_switch_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBookA[] = "\\eBooks\\alpha.pdb";
constexpr char kBookB[] = "\\eBooks\\beta.pdb";
// A's page the roads leave from, and the forward pages shot.
constexpr int kLeft = 150;
constexpr int kForwardPages = kLeft + kRoadBack;

// The reading bar's Menu key and its "Library" item; the library's rows,
// by name: "Alpha", then "Beta".
const std::string kLibrary = "tap 60 307\nsettle\ntap 60 127\nsettle\n";
const std::string kOpenA = "tap 100 53\nsettle\n";
const std::string kOpenB = "tap 100 70\nsettle\n";
const std::string kPagesInB = "key next\nkey next\nkey next\nkey next\nkey next\nsettle\n";

struct SwitchRoad {
  const char* id;
  std::string road;   // from A's page kLeft, through B, back to A
};

void PrintTo(const SwitchRoad& road, std::ostream* out) { *out << road.id; }

const SwitchRoad kSwitchRoads[] = {
    {"Library", kLibrary + kOpenB + kPagesInB + kLibrary + kOpenA},
    {"LibraryTwice", kLibrary + kOpenB + kPagesInB + kLibrary + kOpenA + kLibrary + kOpenB + kLibrary + kOpenA},
};

}  // namespace

using LongSwitch = ProgramTestWithParam<SwitchRoad>;

TEST_P(LongSwitch, BookAComesBackOnItsPageAndPagesInOrder) {
  const SwitchRoad& road = GetParam();
  ASSERT_TRUE(WritePalmDoc(kBookA, "Alpha", Licences({"GPL-3", "GFDL-1.3"})));
  ASSERT_TRUE(WritePalmDoc(kBookB, "Beta", Licences({"Apache-2.0", "MPL-2.0"})));
  SetProgressBar(true);
  std::string input = "settle\n" + ForwardShots(kForwardPages);
  for (int k = kForwardPages; k > kLeft; --k) input += "key prior\n";
  input += "settle\n" + road.road + BackAndOn("c");
  std::string output;
  ASSERT_EQ(RunToEnd({kBookA}, input + "quit\n", &output), 0) << output;

  const std::map<uint64_t, int> forward = ForwardPages(kForwardPages, PageHash, output);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(RoadPages("c", forward, PageHash), ExpectedRoadPages(kLeft)) << "A's forward pages shown (0: no forward page)";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongSwitch, ::testing::ValuesIn(kSwitchRoads),
                         [](const ::testing::TestParamInfo<SwitchRoad>& info) { return std::string(info.param.id); });

}  // namespace long_switch_test
