// The links of the shown page in the real program: a tap on a link follows
// it, a tap beside it on its line selects the nearest word instead; a typed
// digit that no key table takes makes the link of that number current (the
// last one for a number past them), and the action key follows it to the
// same place as a tap. Making a link current takes the selection away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_links_program_test {
namespace {

using namespace programtest;

constexpr int kLinks = 5;

// A line "Before the links.", five links a line each, a paragraph to
// select, and prose that the links lead into, each to a text position of
// its own.
std::string LinksBook() {
  std::string html = "<html><head><title>Links</title></head><body><p>Before the links.</p>";
  for (int i = 1; i <= kLinks; ++i)
    html += "<p><a href=\"##-pos" + std::to_string(5000 * i) + "\">Link " + std::to_string(i) + "</a></p>";
  html += "<p>After them some ordinary words to select.</p>";
  for (int p = 0; p < 400; ++p)
    html += "<p>Filler paragraph " + std::to_string(p) + " tells of the boats that come in at dusk.</p>";
  return html + "</body></html>";
}

// The line of the page's paragraph `line` (0 the first): one paragraph a
// line, 22 pixels apart.
int LineY(int line) { return 42 + 22 * line; }
std::string Tap(int x, int line) { return "tap " + std::to_string(x) + " " + std::to_string(LineY(line)) + "\nsettle\n"; }
const std::string kBack = "key back\nsettle\n";

int Differing(const std::string& a, const std::string& b, int top = kPageTop, int bottom = kPageBottom) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), top, bottom);
}
// The band of paragraph `line`.
int DifferingOnLine(const std::string& a, const std::string& b, int line) {
  return Differing(a, b, LineY(line) - 10, LineY(line) + 10);
}

TEST(View2LinksProgram, TapsAndTypedNumbersFollowLinksAndACurrentLinkEndsTheSelection) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\links.corv", LinksBook(), "Links");
  std::string input = "settle\n" + ShotLine("page.png");
  for (int i = 1; i <= kLinks; ++i) input += Tap(30, i) + ShotLine("tap" + std::to_string(i) + ".png") + kBack;
  // Beside the first link on its line: the nearest word is tapped, and
  // its menu closed; the word stays selected until a link is made current.
  input += Tap(200, 1) + "state " + WorkPath("beside.txt") + "\nkey escape\nsettle\n" + ShotLine("beside.png");
  // '5' names the fifth link, '6' is past the last.
  for (const char* digit : {"5", "6"}) {
    const std::string d = digit;
    input += "type " + d + "\nsettle\n" + ShotLine("typed" + d + ".png") + "key action\nsettle\n" +
             ShotLine("followed" + d + ".png") + kBack;
  }
  input += "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\links.corv"}, input));

  ASSERT_EQ(Shot("page.png").width, 240);
  for (int i = 1; i <= kLinks; ++i) {
    SCOPED_TRACE(i);
    const std::string tap = "tap" + std::to_string(i);
    EXPECT_GT(Differing("page", tap), 2000) << "the tap did not follow the link";
    if (i > 1) {
      EXPECT_GT(Differing("tap" + std::to_string(i - 1), tap), 100) << "two links led to one place";
    }
  }
  const std::string beside = ReadWorkFile("beside.txt");
  EXPECT_EQ(ShownLeftKeys(beside), std::vector<std::string>{"Library"}) << "no jump to go Back from";
  EXPECT_NE(beside.find("text=\"Lookup\""), std::string::npos) << "a word's menu\n" << beside;
  EXPECT_GT(DifferingOnLine("page", "beside", 1), 20) << "the word stays selected once its menu closed";
  EXPECT_EQ(Differing("page", "beside", LineY(2) - 10), 0);

  struct Typed {
    const char* digit;
    int link;
  };
  for (const Typed& t : {Typed{"5", 5}, Typed{"6", 5}}) {
    SCOPED_TRACE(t.digit);
    const std::string typed = std::string("typed") + t.digit;
    // Only the named link's line shows it current; the word selected
    // before is not.
    for (int line = 0; line <= kLinks + 1; ++line) {
      if (line == t.link) {
        EXPECT_GT(DifferingOnLine("page", typed, line), 50) << "line " << line;
      } else {
        EXPECT_EQ(DifferingOnLine("page", typed, line), 0) << "line " << line;
      }
    }
    EXPECT_EQ(Differing("tap" + std::to_string(t.link), std::string("followed") + t.digit), 0)
        << "the action key led elsewhere than a tap";
  }

}

}  // namespace
}  // namespace view2_links_program_test
