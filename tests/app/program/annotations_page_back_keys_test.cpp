// The annotations page left by the keyboard: Escape and the Back key
// (Backspace) return to the book, as its Close does. The page reached from
// the keyboard alone (the reading Menu's "Add bookmark", then its
// "Annotations") could be left only through its soft keys' menu, and
// Escape, which leaves every dialog and the Find bar, did nothing there.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace annotations_page_back_keys_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr int kAnnotationsFilterButton = 12103;

// The reading Menu by its soft key (F2), its fourth item "Add bookmark",
// then its second, "Annotations".
const char kBookmarkThenAnnotations[] =
    "key f2\nkey down\nkey down\nkey down\nkey down\nkey return\nsettle\n"
    "key f2\nkey down\nkey down\nkey return\nsettle\n";

}  // namespace

class AnnotationsPageBackKeys : public ProgramTestWithParam<const char*> {};

TEST_P(AnnotationsPageBackKeys, ReturnsToTheBook) {
  crawler::Session session({kSample});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  const std::string reading = look.Key(kLeftSoftKey);
  look = See(session, kBookmarkThenAnnotations);
  ASSERT_NE(look.Button(kAnnotationsFilterButton), nullptr) << look.dump;
  ASSERT_EQ(look.Texts().size(), 1u) << look.dump;

  look = See(session, std::string("key ") + GetParam() + "\nsettle\n");
  EXPECT_EQ(look.Button(kAnnotationsFilterButton), nullptr) << look.dump;
  EXPECT_EQ(look.Key(kLeftSoftKey), reading) << look.dump;
  EXPECT_TRUE(look.rows.empty()) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Keys, AnnotationsPageBackKeys, ::testing::Values("escape", "back"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace annotations_page_back_keys_test
