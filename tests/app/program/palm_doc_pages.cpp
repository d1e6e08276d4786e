/*
 * Shoots every page of a text file in the running program, turns the same text into a compressed
 * and an uncompressed Palm Doc with txt2pdbdoc, shoots each book the same way, and compares them
 * page by page between kPageTop and kPageBottom.
 */
#include "tests/app/program/palm_doc_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/program/program_fixture.h"

namespace programtest {

namespace {

// The input lines that shoot every page of the book, one shot a page, as
// `prefix`N.png.
std::string PalmDocPageShots(const std::string& prefix, int pages) {
  std::string input = "settle\n";
  // Each shot comes before its page key, so prefix0.png is the first page and prefixN.png matches
  // the text file's shot of the same index.
  for (int i = 0; i < pages; ++i) input += ShotLine(prefix + std::to_string(i) + ".png") + "key next\n";
  return input + "quit\n";
}

}  // namespace

void ExpectPalmDocsReadAsTextFile(const std::string& textPath, const std::string& text, const std::string& name,
                                  int pages) {
  WriteHostFile(textPath, text);
  std::string output;
  ASSERT_EQ(RunToEnd({textPath}, PalmDocPageShots("text", pages), &output), 0) << output;
  struct Case {
    const char* name;
    const char* options;
  };
  for (const Case& c : {Case{"compressed", ""}, Case{"uncompressed", "-c "}}) {
    SCOPED_TRACE(c.name);
    const std::string book = std::string("\\eBooks\\") + c.name + ".pdb";
    // The option carries its own trailing space, so "-c " gives "txt2pdbdoc -c Notes ..." and ""
    // gives "txt2pdbdoc Notes ...".
    const std::string command = std::string("txt2pdbdoc ") + c.options + name + " '" + HostPath(textPath) + "' '" +
                                HostPath(book) + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(RunToEnd({book}, PalmDocPageShots(c.name, pages), &output), 0) << output;
    for (int i = 0; i < pages; ++i) {
      const testpng::Picture page = Shot(c.name + std::to_string(i) + ".png");
      // A width other than 240 means the shot was not taken at the screen's size.
      ASSERT_EQ(page.width, 240) << output;
      EXPECT_EQ(DifferingPixels(Shot("text" + std::to_string(i) + ".png"), page, kPageTop, kPageBottom), 0)
          << "page " << i + 1 << " differs from the text file's";
    }
  }
}

}  // namespace programtest
