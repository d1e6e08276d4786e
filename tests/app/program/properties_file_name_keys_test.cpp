// A book's file name read whole from the keyboard on its Properties page:
// the name's box is a tab stop after the rating, and End shows the name's
// end, which a long name pushes past the box. The box took no focus, so
// the end of a long name could not be read without a stylus.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace properties_file_name_keys_test {

namespace {

using namespace programtest;

// The last book selected (End: the long-named text, after the sample's
// "The Ledger ..."), the library's Menu by its soft key, "Properties..." the
// fourth item from the menu's foot.
const char kOpenProperties[] =
    "settle\nkey 35\nsettle\nkey f2\nsettle\nkey up\nkey up\nkey up\nkey up\nkey return\nsettle\n";

}  // namespace

using PropertiesFileNameKeys = ProgramTest;

TEST_F(PropertiesFileNameKeys, TabReachesTheNameAndEndShowsItsEnd) {
  WriteHostFile("\\eBooks\\the-lighthouse-keepers-ledger-of-weather-and-ships-volume-two.txt", "A line.\r\n");
  crawler::Session session({});
  Look look = See(session, kOpenProperties);
  const crawler::WindowRecord* name = look.Shown("EDIT");
  ASSERT_NE(name, nullptr) << look.dump;
  const crawler::Box box = name->rect;
  const std::string handle = name->handle;

  testpng::Picture before;
  look = See(session, "key tab\nsettle\n", &before);
  EXPECT_EQ(look.state.focus, handle) << look.dump;
  testpng::Picture after;
  See(session, "key 35\nsettle\n", &after);
  ASSERT_GT(after.width, 0);
  EXPECT_NE(PixelsIn(after, box), PixelsIn(before, box)) << "the name did not move to its end";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace properties_file_name_keys_test
