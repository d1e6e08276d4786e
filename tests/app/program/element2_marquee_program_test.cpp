// The audio page's track name in the real program, the sound paused so
// that nothing else on the panel moves: a name wider than the panel
// scrolls along it, the later picture being the earlier one moved left;
// a name that fits stands still.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace element2_marquee_program_test {
namespace {

using namespace programtest;

// Where the page's link is drawn with the built-in font (240x320).
constexpr char kLink[] = "tap 40 38\n";
// The name's line on the panel, and columns well inside it.
constexpr int kNameTop = 232;
constexpr int kNameBottom = 252;
constexpr int kLeft = 30;
constexpr int kRight = 220;

uint32_t At(const testpng::Picture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; }

// The shift s (1 to 60) for which the later name line is the earlier one
// moved s columns left, or 0 when there is none.
int ShiftLeft(const testpng::Picture& earlier, const testpng::Picture& later) {
  if (earlier.width == 0 || earlier.width != later.width) return 0;
  for (int s = 1; s <= 60; ++s) {
    bool same = true;
    for (int y = kNameTop; same && y < kNameBottom; ++y)
      for (int x = kLeft; same && x + s < kRight; ++x) same = At(later, x, y) == At(earlier, x + s, y);
    if (same) return s;
  }
  return 0;
}

using Element2Marquee = ProgramTest;

TEST_F(Element2Marquee, AWideTrackNameScrollsAndANarrowOneStandsStill) {
  const std::string sound = audiofix::MakeOgg("marquee", "-r 8000 -c 1 -b 16", "synth 3 sine 440");
  ASSERT_FALSE(sound.empty());
  std::filesystem::copy_file(sound, HostPath("\\My Documents\\a.ogg"));
  // A page of its own for each name: the reader comes back to a page it
  // left on its audio page there.
  auto page = [](const std::string& file, const std::string& name) {
    WriteHostFile("\\My Documents\\" + file,
                  "<html><head><title>Talks</title></head><body><p><a href=\"#\" onclick=\"audio.show("
                  "'a.ogg|" + name + "'); return false;\">Listen link</a></p></body></html>");
  };
  // Paused, then two shots 600 ms (about ten ticks) apart.
  const std::string input = "wait 500\n" + std::string(kLink) + "wait 500\nkey return\nwait 500\n" +
                            ShotLine("first.png") + "wait 600\n" + ShotLine("later.png") + "quit\n";
  page("long.html", "The first part of a talk whose name is far too long for the panel");
  ASSERT_TRUE(Runs({"\\My Documents\\long.html"}, input));
  const testpng::Picture first = Shot("first.png");
  const testpng::Picture later = Shot("later.png");
  ASSERT_GT(InkPixels(first, kNameTop, kNameBottom), 300) << "no name on the panel";
  EXPECT_EQ(DifferingPixels(first, later, 0, kNameTop), 0) << "something above the name moved";
  EXPECT_EQ(DifferingPixels(first, later, kNameBottom, 0), 0) << "something below the name moved";
  EXPECT_GT(ShiftLeft(first, later), 0) << "the name did not move left as a whole";

  page("short.html", "Part A");
  ASSERT_TRUE(Runs({"\\My Documents\\short.html"}, input));
  ASSERT_GT(InkPixels(Shot("first.png"), kNameTop, kNameBottom), 100) << "no name on the panel";
  EXPECT_EQ(DifferingPixels(Shot("first.png"), Shot("later.png")), 0) << "a name that fits moved";
}

}  // namespace
}  // namespace element2_marquee_program_test
