// Copying a passage that runs over a form, on the real program: the
// clipboard (read from the state dump) holds the text field's text with
// the page's, and never a password field's.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace form_selection_copy_program_test {

namespace {

using namespace programtest;

constexpr char kPage[] = "\\My Documents\\fields.html";
// From before "before" to past "after" (240x320, built-in font).
constexpr char kDragPassage[] = "drag 20 36 200 110\n";

// The clipboard line of a state dump.
std::string ClipboardLine(const std::string& state) {
  const size_t at = state.find("clipboard \"");
  return at == std::string::npos ? "" : state.substr(at, state.find('\n', at) - at);
}

}  // namespace

using FormSelectionCopy = ProgramTest;

TEST_F(FormSelectionCopy, APassageOverAFormCopiesTheFieldsTextButNotThePassword) {
  WriteHostFile(kPage,
                "<html><head><title>Fields</title></head><body><p>before</p><form name=\"f\">"
                "<input name=\"t\" value=\"visible\"><br><input type=\"password\" name=\"p\" value=\"secret\">"
                "</form><p>after</p></body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({kPage}, std::string("settle\n") + kDragPassage + "settle\nstate " + WorkPath("menu.txt") + "\nquit\n", &output), 0)
      << output;
  const std::string copy = TapItemLine(ReadWorkFile("menu.txt"), "Copy");
  ASSERT_FALSE(copy.empty()) << ReadWorkFile("menu.txt");
  ASSERT_EQ(RunToEnd({kPage}, std::string("settle\n") + kDragPassage + "settle\n" + copy + "settle\nstate " +
                                  WorkPath("copied.txt") + "\nquit\n",
                     &output),
            0)
      << output;
  EXPECT_EQ(ClipboardLine(ReadWorkFile("copied.txt")), "clipboard \"before visible after\"");
}

}  // namespace form_selection_copy_program_test
