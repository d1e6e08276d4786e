// A dictionary made by `bookmake --dictionary` is one the reader uses
// (headless): its header carries English as its input and output
// languages unless told otherwise, so Options > General > Dictionary
// offers it, and a word selected on a page and looked up opens that
// dictionary at the entry, where a book without languages was not offered
// and gave "Do you have a dictionary ?!".
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The word "went" on the page's second line, where the dictionary flow's
// page has it, and the Lookup item of the menu its selection opens.
constexpr char kSelectWent[] = "drag 180 81 218 81\n";
constexpr char kLookupAfterWent[] = "tap 150 90\n";

TEST(MadeDictionaryProgram, ABookmakeDictionaryIsOfferedAndLooksUp) {
  const std::string page = WorkPath("page.html");
  std::ofstream(page, std::ios::binary) << "<html><head><title>Words</title></head><body>\n"
                                           "<p>The word xyzzy is in no dictionary.</p>\n"
                                           "<p>Yesterday she went home.</p>\n</body></html>\n";
  const std::string prepare =
      std::string(TESSALYN_DEVICEPREP) + " --sample '" + page + "' '" + HostPath("") + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(prepare.c_str()), 0) << "deviceprep failed";
  ASSERT_TRUE(MakeDictionary(HostPath("\\eBooks\\made.corv"), "<html><body><p>Made words.</p></body></html>",
                             "home\twhere one lives\nwent\tthe past of go\n", "Made Dictionary"));
  std::string output;
  // Options (from the library's menu: a first start shows the library),
  // the General page's Dictionary box dropped down: the made dictionary is
  // its second row, under "--- Auto ---"; the sheet is left with Escape.
  const std::string options = WorkPath("options.txt");
  ASSERT_EQ(RunToEnd({}, "settle\ntap 60 307\nsettle\ntap 50 199\nsettle\ntap 120 53\nsettle\ntap 60 84\nsettle\nstate " +
                             options + "\nkey escape\nsettle\nquit\n",
                     &output),
            0)
      << output.substr(0, 4000);
  std::ifstream sheet(options);
  const std::string offered((std::istreambuf_iterator<char>(sheet)), std::istreambuf_iterator<char>());
  ASSERT_NE(offered.find("title=\"Dictionary:\""), std::string::npos) << "no General page:\n" << offered.substr(0, 3000);
  EXPECT_NE(offered.find("class=\"COMBOBOX\" title=\"Made Dictionary\""), std::string::npos)
      << "the made dictionary is not offered:\n" << offered.substr(0, 3000);

  // The word selected on the sample page and looked up.
  const std::string state = WorkPath("lookup.txt");
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "settle\n" + std::string(kSelectWent) + "settle\n" +
                                                     kLookupAfterWent + "settle\nstate " + state + "\nquit\n",
                     &output),
            0)
      << output.substr(0, 4000);
  std::ifstream in(state);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(dump.find("\nend"), std::string::npos) << "no state dump";
  EXPECT_NE(dump.find("title=\"Made Dictionary - "), std::string::npos)
      << "the made dictionary was not opened at the entry:\n" << dump.substr(0, 3000);
  EXPECT_NE(dump.find("modal 0"), std::string::npos) << "a message is up:\n" << dump.substr(0, 3000);
}

}  // namespace
