// The generated cart page in the real program, for a cart whose name holds
// a quote, a double quote and a backslash and whose item holds "<" and "&":
// the page opens and shows the item as it was given, its remove icon (a
// script naming the cart) removes it, and the emptied page says so without
// the Compute and Delete all buttons, as a cart never filled does.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace cart_page_odd_names_program_test {
namespace {

using namespace programtest;

const char kShopPage[] =
    "<html><head><title>Shop</title></head><body>\n"
    "<p><a href=\"#\" onclick=\"cart.add('a\\'b&quot;c\\\\', '1', 'x&lt;y &amp; z'); return false;\">Add odd</a></p>\n"
    "<p><a href=\"oeb:cart?name=a%27b%22c%5C&amp;title=T%205%25\">Odd cart</a></p>\n"
    "<p><a href=\"oeb:cart?name=nothing&amp;title=Mine\">Empty cart</a></p>\n"
    "</body></html>\n";

std::string TapLink(int index) { return "tap 30 " + std::to_string(43 + 22 * index) + "\nwait 300\n"; }

// On the cart page: the first item's remove icon; the left soft key (Back).
constexpr const char* kFirstRemoveIcon = "tap 27 108\nwait 800\n";
constexpr const char* kBackKey = "tap 20 307\nwait 800\n";

using CartPageOddNames = ProgramTest;

TEST_F(CartPageOddNames, TheItemShowsAsGivenItsIconRemovesItAndTheEmptiedPageSaysSo) {
  WriteHostFile("\\My Documents\\shop.html", kShopPage);
  std::string input = "wait 500\n";
  input += TapLink(0) + "key return\nwait 200\n";
  input += TapLink(1) + "wait 500\n" + ShotLine("odd.png") + kFirstRemoveIcon + ShotLine("odd_removed.png") + kBackKey;
  input += TapLink(2) + "wait 500\n" + ShotLine("never_filled.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\My Documents\\shop.html"}, input));

  ExpectGolden("odd.png", "cart_page_odd_name.png");
  ExpectGolden("odd_removed.png", "cart_page_emptied.png");
  EXPECT_EQ(DifferingPixels(Shot("odd_removed.png"), Shot("never_filled.png"), kPageTop, kPageBottom), 0)
      << "an emptied cart's page differs from a cart's never filled";
}

}  // namespace
}  // namespace cart_page_odd_names_program_test
