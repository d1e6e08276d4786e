// The interactions page in the real program: a drug-interaction book (its
// header names its drug, class and text indexes) is read, and its page's
// links put drugs into the cart "interactions" and submit it. The page the
// reader writes for the cart lists what the book says of each pair; a cart
// whose drugs meet nowhere says "There are no interactions."; a drug the
// book does not know makes no page, and a box says so. The cart's own page
// lists the drugs. In English and in French, whose pages come from the
// French templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/drug_interaction_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace interaction_page_program_test {
namespace {

using namespace programtest;

const char kDrugPage[] =
    "<html><head><title>Drugs</title></head><body>\n"
    "<p><a href=\"#\" onclick=\"cart.add('interactions', '1', 'aspirin'); return false;\">Add aspirin</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.add('interactions', '2', 'paracetamol'); return false;\">Add paracetamol</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.add('interactions', '3', 'Warfarin'); return false;\">Add warfarin</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.add('interactions', '4', 'ibuprofen'); return false;\">Add ibuprofen</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.reset('interactions'); return false;\">Empty</a></p>\n"
    "<p><a href=\"#\" onclick=\"cart.submit('interactions', 'Rx'); return false;\">Interactions</a></p>\n"
    "<p><a href=\"oeb:cart?name=interactions&amp;title=Rx\">The cart</a></p>\n"
    "</body></html>\n";

// The links' lines as the built-in font places the paragraphs.
std::string TapLink(int index) { return "tap 30 " + std::to_string(43 + 22 * index) + "\nsettle\n"; }
constexpr int kAspirin = 0, kParacetamol = 1, kWarfarin = 2, kIbuprofen = 3, kEmpty = 4, kSubmit = 5, kCart = 6;
// The confirmation box of an added drug, answered.
std::string Add(int link) { return TapLink(link) + "key return\nsettle\n"; }
constexpr const char* kBackKey = "tap 20 307\nsettle\n";

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

struct Language {
  const char* name;     // the goldens' suffix
  const char* setting;  // TESSALYN_LANG
  int closeX;           // the "Close" link under the one pair's page
  const char* errorCaption;  // an untitled message box's caption
};

using InteractionPageProgram = ProgramTestWithParam<Language>;

TEST_P(InteractionPageProgram, PairsTheirTextNoneAndAnUnknownDrug) {
  const Language& language = GetParam();
  const std::string suffix = std::string("_") + language.name + ".png";
  const std::string closeLink = "tap " + std::to_string(language.closeX) + " 186\nsettle\n";
  WriteHostFile("\\eBooks\\drugs.corv", [] {
    const std::vector<uint8_t> bytes = testbuild::DrugInteractionBook(kDrugPage);
    return std::string(bytes.begin(), bytes.end());
  }());
  std::string input = "settle\n" + ShotLine("page.png");
  // aspirin and paracetamol meet nowhere; Back returns to the book.
  input += Add(kAspirin) + Add(kParacetamol) + TapLink(kSubmit) + StateLine("none.txt") +
           ShotLine("none.png") + kBackKey + ShotLine("back.png");
  // aspirin and warfarin (added as "Warfarin": names are keys without
  // regard to case) meet once; the page's own Close link leaves it.
  input += TapLink(kEmpty) + Add(kAspirin) + Add(kWarfarin) + TapLink(kCart) + ShotLine("cart.png") +
           kBackKey + TapLink(kSubmit) + StateLine("one.txt") + ShotLine("one.png") + closeLink +
           ShotLine("closed.png");
  // ibuprofen is no drug of the book: no page.
  input += Add(kIbuprofen) + TapLink(kSubmit) + StateLine("unknown.txt") + ShotLine("unknown.png") +
           "key return\nsettle\n" + StateLine("answered.txt") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\drugs.corv"}, input, {{"TESSALYN_LANG", language.setting}}));

  const testpng::Picture page = Shot("page.png");
  const std::string none = ReadWorkFile("none.txt");
  EXPECT_NE(WindowLine(none, "class", "Corvelline Reader").find("title=\"Rx - "), std::string::npos)
      << "the page is not titled as submitted\n" << none;
  EXPECT_NE(none.find("modal 0\n"), std::string::npos) << none;
  ExpectGolden("none.png", "interaction_page_none" + suffix);
  EXPECT_EQ(DifferingPixels(page, Shot("back.png")), 0) << "Back did not return to the book's page";

  // The pair's link, its heading (each drug with its class) and the
  // book's text of the pair.
  EXPECT_NE(WindowLine(ReadWorkFile("one.txt"), "class", "Corvelline Reader").find("title=\"Rx - "), std::string::npos);
  ExpectGolden("one.png", "interaction_page_one_pair" + suffix);
  // The cart's page: its two drugs, and its buttons.
  ExpectGolden("cart.png", "interaction_cart_page" + suffix);
  EXPECT_EQ(DifferingPixels(page, Shot("closed.png")), 0) << "Close did not return to the book's page";

  const std::string unknown = ReadWorkFile("unknown.txt");
  EXPECT_NE(WindowLine(unknown, "class", "TessalynMessageBox").find("title=\"" + std::string(language.errorCaption) + "\""),
            std::string::npos)
      << unknown;
  EXPECT_NE(WindowLine(unknown, "class", "Corvelline Reader").find("title=\"Drugs - "), std::string::npos)
      << "a page was opened\n" << unknown;
  ExpectGolden("unknown.png", "interaction_page_unknown_drug" + suffix);
  EXPECT_NE(ReadWorkFile("answered.txt").find("modal 0\n"), std::string::npos);
}

// A page of many pairs, longer than one of the written page's text records:
// each pair's link in the list at the top leads to its own section, the
// first pair's as the last's.
TEST(InteractionPageLinks, EachPairsLinkLeadsToItsSection) {
  ASSERT_TRUE(PrepareRoot());
  constexpr int kNsaids = 20;
  std::string adds = "cart.add('interactions', 'w', 'warfarin');";
  for (int i = 1; i <= kNsaids; ++i) {
    const std::string name = std::string(i < 10 ? "nsaid0" : "nsaid") + std::to_string(i);
    adds += " cart.add('interactions', '" + std::to_string(i) + "', '" + name + "');";
  }
  const std::string page = "<html><head><title>Drugs</title></head><body>\n<p><a href=\"#\" onclick=\"" + adds +
                           " return false;\">Add all</a></p>\n"
                           "<p><a href=\"#\" onclick=\"cart.submit('interactions', 'Rx'); return false;\">Interactions</a></p>\n"
                           "</body></html>\n";
  const std::vector<uint8_t> bytes = testbuild::DrugInteractionBook(page, kNsaids);
  WriteHostFile("\\eBooks\\drugs.corv", std::string(bytes.begin(), bytes.end()));
  std::string input = "settle\n" + TapLink(0);
  for (int i = 0; i <= kNsaids; ++i) input += "key return\nsettle\n";
  // The list's first link, then (on the page it leads to) its last.
  input += TapLink(1) + "tap 60 72\nsettle\n" + ShotLine("first.png") + "tap 100 132\nsettle\n" +
           ShotLine("last.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\drugs.corv"}, input));
  // The first pair's section, below the list's last links (among them the
  // last pair's); the last pair's section, pages further on.
  ExpectGolden("first.png", "interaction_page_first_pairs_section.png");
  ExpectGolden("last.png", "interaction_page_last_pairs_section.png");
  EXPECT_GT(PageNumberDifference(Shot("first.png"), Shot("last.png")), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, InteractionPageProgram,
                         ::testing::Values(Language{"en", "en", 140, "Error"}, Language{"fr", "fr", 140, "Erreur"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace interaction_page_program_test
