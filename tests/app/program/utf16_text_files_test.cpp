// Files in UTF-16 without a byte-order mark, as `iconv -t UTF-16LE` (or
// UTF-16BE) writes them on this machine: a text file and an HTML page of
// Cyrillic, accented and plain letters show as the same text does with its
// mark, in either byte order, not as their bytes read one by one.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/utf16_bytes.h"

namespace utf16_text_files_test {
namespace {

using namespace programtest;

int PageDifference(const testpng::Picture& a, const testpng::Picture& b) {
  return DifferingPixels(a, b, kPageTop, kPageBottom - kPositionBarHeight);
}

// The screen after opening `devicePath` holding `bytes`, as shot `name`.
testpng::Picture ShowFile(const std::string& devicePath, const std::string& bytes, const std::string& name) {
  WriteHostFile(devicePath, bytes);
  std::string output;
  EXPECT_EQ(RunToEnd({devicePath}, "wait 200\n" + ShotLine(name) + "quit\n", &output), 0) << output.substr(0, 4000);
  return Shot(name);
}

constexpr auto Utf16 = testbuild::Utf16Bytes;

const std::u16string kText =
    u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!\nCaf\u00E9 cr\u00E8me, 5 \u20AC.\nPlain words.\n";

TEST(Utf16TextFiles, TextWithoutAMarkShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  struct Case {
    const char* path;
    std::u16string text;
  } files[] = {
      {"\\My Documents\\note.txt", kText},
      {"\\My Documents\\page.htm",
       u"<html><body><p>\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!</p><p>Caf\u00E9 cr\u00E8me, "
       u"5 \u20AC.</p></body></html>"},
  };
  for (const Case& file : files) {
    SCOPED_TRACE(file.path);
    const testpng::Picture reference = ShowFile(file.path, "\xFF\xFE" + Utf16(file.text, false), "marked.png");
    ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
    EXPECT_EQ(PageDifference(reference, ShowFile(file.path, Utf16(file.text, false), "little.png")), 0)
        << "little-endian without a mark";
    EXPECT_EQ(PageDifference(reference, ShowFile(file.path, Utf16(file.text, true), "big.png")), 0)
        << "big-endian without a mark";
  }
}

}  // namespace
}  // namespace utf16_text_files_test
