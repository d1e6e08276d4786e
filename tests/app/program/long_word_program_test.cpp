// A word of 200,000 characters with no break chance in it (a long line of
// "=" in a text file, a blob pasted into a page) in the reader as a whole
// (headless): its first page and the page after it show at once, and the
// pages between hold each of its characters once. Caught: each line of the
// word walked (and read) the whole rest of the word before splitting it, so
// that laying it out took time growing with the square of its length.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_word_program_test {

namespace {

using namespace programtest;

constexpr int kWordLength = 200000;
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
// The position bar opens the Go to page bar; its "Go to last page".
const std::string kOpenGoTo = "tap 212 " + std::to_string(kBarTop + 6) + "\nsettle\n";
const std::string kGoToLast = "tap 185 272\nsettle\nkey escape\nsettle\n";

bool Ink(const testpng::Picture& picture, int x, int y) { return picture.pixels[y * picture.width + x] != 0xFFFFFF; }

bool SameRow(const testpng::Picture& picture, int a, int b) {
  for (int x = 0; x < picture.width; ++x)
    if (Ink(picture, x, a) != Ink(picture, x, b)) return false;
  return true;
}

bool EmptyRow(const testpng::Picture& picture, int y) { return InkPixels(picture, y, y + 1) == 0; }

// The "=" signs the page shows: a line of them is a row of equal dashes,
// two empty rows and the same dashes twice; each dash is one sign.
int EqualsSigns(const testpng::Picture& picture) {
  if (picture.width == 0) return -1;
  int signs = 0;
  for (int y = kPageTop + 1; y + 4 < kBarTop; ++y) {
    if (EmptyRow(picture, y) || !EmptyRow(picture, y - 1) || !EmptyRow(picture, y + 1) ||
        !EmptyRow(picture, y + 2) || !SameRow(picture, y, y + 3) || !SameRow(picture, y, y + 4))
      continue;
    int runs = 0;
    int width = -1;
    bool equal = true;
    for (int x = 0; x < picture.width;) {
      if (!Ink(picture, x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < picture.width && Ink(picture, x, y)) ++x;
      if (width != -1 && x - start != width) equal = false;
      width = x - start;
      ++runs;
    }
    if (equal) signs += runs;
  }
  return signs;
}

}  // namespace

using LongWordProgram = ProgramTest;

TEST_F(LongWordProgram, AWordOfAFifthOfAMillionCharactersIsPagedAtOnceAndWhole) {
  const std::string book = "\\My Documents\\long.txt";
  WriteHostFile(book, "Before the word.\n\n" + std::string(kWordLength, '=') + "\n\nAfter the word.\n");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Runs({book}, "settle\n" + ShotLine("first.png") + "key next\nsettle\n" + ShotLine("second.png") +
                               kOpenGoTo + "state " + WorkPath("goto.txt") + "\n" + kGoToLast + ShotLine("last.png") +
                               "key prior\nsettle\n" + ShotLine("word_end.png") + "quit\n"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // With each line walking the rest of the word the run took half a minute
  // in the sanitizer build; split where each line ends, about a second. The
  // bound leaves room for a machine that runs other tests beside this one.
  EXPECT_LT(seconds, 15.0);

  const std::string state = ReadWorkFile("goto.txt");
  const size_t goTo = state.find("Go to page ");
  ASSERT_NE(goTo, std::string::npos) << state;
  const int pages = NumberAfter(state.substr(goTo), " of ");
  const int first = EqualsSigns(Shot("first.png"));
  const int full = EqualsSigns(Shot("second.png"));
  const int end = EqualsSigns(Shot("word_end.png"));
  ASSERT_GT(first, 0);
  ASSERT_GT(full, first) << "the first page also shows the line before the word";
  ASSERT_GT(end, 0);
  EXPECT_EQ(EqualsSigns(Shot("last.png")), 0) << "the last page shows only the line after the word";
  // The first page, the full pages, the page with the word's end and the
  // last page: every character of the word is shown once.
  ASSERT_GT(pages, 3);
  EXPECT_EQ(first + (pages - 3) * full + end, kWordLength) << pages << " pages of " << full;
}

}  // namespace long_word_program_test
