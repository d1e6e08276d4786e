// A named place of a book reached from its first page, in the real
// program: by location.hash from a link's script and by a link to "#name";
// a name the book does not hold leaves the page as it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"
#include "tests/support/anchor_book.h"
#include "tests/support/palm_database_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host2_fragment_program_test {
namespace {

using namespace programtest;

std::string TapLink(int index) { return "tap 30 " + std::to_string(42 + 22 * index) + "\nsettle\n"; }
std::string Shown(const std::string& name) { return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n"; }

using Host2FragmentProgram = ProgramTest;

TEST_F(Host2FragmentProgram, ANamedPlaceIsReachedByHashAndByLink) {
  std::string html =
      "<html><head><title>Places</title></head><body>"
      "<p><a href=\"#\" onclick=\"location.hash = 'far'; return false;\">hash</a></p>"
      "<p><a href=\"#far\">link</a></p>"
      "<p><a href=\"#\" onclick=\"location.hash = 'nowhere'; return false;\">missing</a></p>"
      "<p><a href=\"#nowhere\">missing-link</a></p>";
  uint32_t far = 0;
  for (int i = 1; i <= 60; ++i) {
    if (i == 40) far = static_cast<uint32_t>(html.size());
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\places.corv",
                                         testbuild::AnchorBook(html + "</body></html>", {{"far", far}})));
  std::string input = "settle\n" + Shown("page");
  const char* names[] = {"hash", "link", "missing", "missing-link"};
  for (int i = 0; i < 4; ++i)
    input += TapLink(i) + Shown(names[i]) + "key back\nsettle\n" + Shown(std::string(names[i]) + "-back");
  ASSERT_TRUE(Runs({"\\eBooks\\places.corv"}, input + "quit\n"));

  // Both roads show the page that begins with the named paragraph; Back
  // returns to the first.
  EXPECT_GT(ShotPageDifference("page", "hash"), 0) << "not moved";
  EXPECT_EQ(ShotPageDifference("hash", "link"), 0);
  // A name the book does not hold: no move, no message.
  for (const char* shown : {"hash-back", "link-back", "missing", "missing-link"}) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(ShotPageDifference("page", shown), 0);
    EXPECT_NE(ReadWorkFile(std::string(shown) + ".txt").find("modal 0\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace host2_fragment_program_test
