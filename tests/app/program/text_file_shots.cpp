/*
 * Writes a file into the device, runs the program until it quits after one shot, and compares
 * shots only above the position bar, so files of different byte lengths can match.
 */
#include "tests/app/program/text_file_shots.h"

#include <gtest/gtest.h>

#include "tests/app/program/program_fixture.h"

namespace programtest {

int TextPageDifference(const testpng::Picture& a, const testpng::Picture& b) {
  return DifferingPixels(a, b, kPageTop, kPageBottom - kPositionBarHeight);
}

testpng::Picture ShowTextFile(const std::string& devicePath, const std::string& bytes, const std::string& name) {
  WriteHostFile(devicePath, bytes);
  std::string output;
  EXPECT_EQ(RunToEnd({devicePath}, "wait 200\n" + ShotLine(name) + "quit\n", &output), 0) << output.substr(0, 4000);
  return Shot(name);
}

std::string Utf16WithMark(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    // Low byte first: U+00E9 becomes E9 00.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

}  // namespace programtest
