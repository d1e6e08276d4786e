// A book's cart links in the real program, tapped one after the other on a
// page of links that call the script's cart object:
//   - adding (an item's id, then its text) to the cart "interactions"
//     confirms with the prescription's text, to any other cart (even one
//     whose name only starts so) with the list's, each in an information
//     box titled "Confirmation";
//   - removing an item and emptying the cart show the page again, with no
//     box;
//   - the cart page lists the items' texts; its remove icon removes one and
//     shows the page written anew; Back returns to the book's page;
//   - the cart's XML goes to a file the book names, but never over a book,
//     a page or a text file; the form log holds one cart, so every name
//     lists the same items;
//   - submitting any cart but "interactions" does nothing; "interactions"
//     asks for its computed page (this root has no drug-interaction book,
//     so the box names the page that could not be made).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace cart_links_program_test {

namespace {

using namespace programtest;

const char kShopPage[] =
    "<html><head><title>Shop</title></head><body>\n"
    "<p><a href=\"#\" onclick=\"cart.add('interactions', '1', 'aspirin'); return false;\">Add drug</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.add('reading list', '2', 'a novel'); return false;\">Add novel</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.add('interactions2', '3', 'a pen'); return false;\">Add pen</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.remove('list', 0); return false;\">Remove first</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.export('list', '\\\\My Documents\\\\cart.xml'); "
    "cart.export('list', '\\\\My Documents\\\\notes.txt'); cart.export('list', '\\\\eBooks\\\\book.CORV'); "
    "cart.export('list', '\\\\My Documents\\\\page.HTM'); return false;\">Export</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.reset('list'); cart.export('list', '\\\\My Documents\\\\empty.xml'); "
    "return false;\">Empty</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.submit('list', 'Mine'); return false;\">Submit list</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.submit('interactions', 'Mine'); return false;\">Submit drugs</a></p>\n"
    "<p><a href=\"oeb:cart?name=list&amp;title=Mine\">The cart</a></p>\n"
    "</body></html>\n";

// The links' lines as the built-in font places the paragraphs.
std::string TapLink(int index) { return "tap 30 " + std::to_string(43 + 22 * index) + "\nwait 300\n"; }

// On the cart page: the first item's remove icon; the left soft key (Back).
constexpr const char* kFirstRemoveIcon = "tap 27 108\nwait 800\n";
constexpr const char* kBackKey = "tap 20 307\nwait 800\n";

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// A file the cart wrote: UTF-16 (little-endian, with its mark), read as
// ASCII; "<none>" when it is missing.
std::string CartFile(const std::string& devicePath) {
  const std::string bytes = ReadHostFile(devicePath);
  if (bytes.empty()) return "<none>";
  if (bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0) return "<not UTF-16>";
  std::string text;
  for (size_t i = 2; i < bytes.size(); i += 2) text += bytes[i + 1] == 0 ? bytes[i] : '?';
  return text;
}

using CartLinksProgram = ProgramTest;

TEST_F(CartLinksProgram, ConfirmationsRemovalsTheXmlAndSubmitting) {
  WriteHostFile("\\My Documents\\shop.html", kShopPage);
  std::string input = "wait 500\n" + ShotLine("page.png");
  input += TapLink(0) + ShotLine("drug.png") + "key return\nwait 200\n";
  input += TapLink(1) + ShotLine("novel.png") + "key return\nwait 200\n";
  input += TapLink(2) + ShotLine("pen.png") + "key return\nwait 200\n";
  input += TapLink(3) + StateLine("removed.txt") + ShotLine("removed.png");
  input += TapLink(4) + TapLink(8) + "wait 500\n" + ShotLine("cart_page.png") + kFirstRemoveIcon +
           ShotLine("cart_page_removed.png") + kBackKey + ShotLine("back.png");
  input += TapLink(5) + StateLine("emptied.txt");
  input += TapLink(6) + StateLine("list_submitted.txt") + ShotLine("list_submitted.png");
  input += TapLink(7) + "wait 200\n" + StateLine("drugs_submitted.txt") + ShotLine("drugs_submitted.png");
  input += "key return\nwait 200\nquit\n";
  ASSERT_TRUE(Runs({"\\My Documents\\shop.html"}, input));

  ExpectGolden("drug.png", "cart_added_drug.png");
  ExpectGolden("novel.png", "cart_added_to_list.png");
  ExpectGolden("pen.png", "cart_added_to_list.png");

  // Removing and emptying: the page again, no box.
  const testpng::Picture page = Shot("page.png");
  for (const char* state : {"removed.txt", "emptied.txt", "list_submitted.txt"})
    EXPECT_NE(ReadWorkFile(state).find("modal 0\n"), std::string::npos) << state << "\n" << ReadWorkFile(state);
  EXPECT_EQ(DifferingPixels(page, Shot("removed.png")), 0);
  ExpectGolden("cart_page.png", "cart_page_two_items.png");
  ExpectGolden("cart_page_removed.png", "cart_page_one_item.png");
  EXPECT_EQ(DifferingPixels(page, Shot("back.png")), 0) << "Back did not return to the book's page";

  EXPECT_EQ(CartFile("\\My Documents\\cart.xml"),
            "<?xml version=\"1.0\" ?>\r\n<cart name=\"interactions\">\r\n<item id=\"2\">a novel</item>\r\n"
            "<item id=\"3\">a pen</item>\r\n</cart>");
  for (const char* refused : {"\\My Documents\\notes.txt", "\\eBooks\\book.CORV", "\\My Documents\\page.HTM"})
    EXPECT_EQ(CartFile(refused), "<none>") << refused;
  EXPECT_EQ(CartFile("\\My Documents\\empty.xml"), "<?xml version=\"1.0\" ?>\r\n<cart name=\"interactions\">\r\n</cart>");

  // Submitting "list": nothing; "interactions": its page is asked for.
  EXPECT_EQ(DifferingPixels(page, Shot("list_submitted.png")), 0);
  const std::string submitted = ReadWorkFile("drugs_submitted.txt");
  EXPECT_NE(WindowLine(submitted, "class", "TessalynMessageBox").find("title=\"Error\""), std::string::npos)
      << submitted;
  ExpectGolden("drugs_submitted.png", "cart_submitted_without_drug_book.png");
}

}  // namespace

}  // namespace cart_links_program_test
