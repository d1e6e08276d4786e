// Typing in the library goes to the book whose name begins with the letters
// typed, as the device's list does, and Enter opens it: a library of
// thousands of books is crossed without the stylus. Typed letters did
// nothing. The real program, headless, driven by its input; the book opened
// read from the window's title.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/library_at_start.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace library_typing_test {
namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

struct Case {
  const char* name;
  const char* typed;  // input lines
  const char* opened;  // the window's title after Enter
};
// The library by name: Apple.txt, Banana.txt, Blueberry.txt, Cherry.txt,
// The Ledger of the Salt Lamp (the sample book).
const Case kCases[] = {
    {"OneLetter", "type c\n", "Cherry - Corvelline Reader"},
    {"LetterCaseIgnored", "type C\n", "Cherry - Corvelline Reader"},
    {"TheFirstOfSeveral", "type b\n", "Banana - Corvelline Reader"},
    {"TwoLetters", "type bl\n", "Blueberry - Corvelline Reader"},
    {"TheSameLetterAgainStepsOn", "type bb\n", "Blueberry - Corvelline Reader"},
    {"ABlankInsideTheBeginning", "type the l\n", "The Ledger of the Salt Lamp - Corvelline Reader"},
    // After a pause the next letter begins anew: no book begins with "l".
    {"APauseBeginsAnew", "type b\nwait 1500\ntype l\n", "Banana - Corvelline Reader"},
    // No book begins so: the row chosen stays.
    {"NoBookBeginsSo", "type a\ntype x\n", "Apple - Corvelline Reader"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LibraryTyping : public programtest::ProgramTestWithParam<Case> {};

TEST_P(LibraryTyping, TheBookWhoseNameBeginsWithTheLettersOpensOnEnter) {
  for (const char* name : {"Apple", "Banana", "Blueberry", "Cherry"})
    programtest::WriteHostFile(std::string("\\eBooks\\") + name + ".txt", std::string("The book ") + name + ".\n");
  Session session({});
  State library = crawler::LibraryAtStart(session);
  ASSERT_TRUE(library.read);
  ASSERT_NE(library.Main(), nullptr);
  ASSERT_EQ(library.Main()->title, "Corvelline Reader") << crawler::Describe(library);
  const State opened = session.Step(std::string(GetParam().typed) + "settle\nkey return\nsettle\n");
  ASSERT_NE(opened.Main(), nullptr);
  EXPECT_EQ(opened.Main()->title, GetParam().opened);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Typed, LibraryTyping, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace library_typing_test
