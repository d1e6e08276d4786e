// A long book's guide in the reading Menu's Navigate sub-menu, in the reader
// as a whole (240x320): a book of 60 chapters whose guide names each one
// gives a sub-menu far taller than the screen. The sub-menu stays on the
// screen; the keys scroll the item they select into sight, the arrow bands
// at its top and foot scroll it for the stylus, and so does the wheel
// (without moving the page beneath). The last chapter,
// chosen by key and by stylus, shows the page that a book listing only that
// chapter in its guide shows for it. Caught: the sub-menu ran 1,100 pixels
// past the screen's foot, so that no tap reached the chapters below the
// fifteenth and the keys selected rows out of sight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_guide_menu_test {

namespace {

using namespace programtest;

constexpr int kChapters = 60;
constexpr int kScreenHeight = 320;
const std::string kLast = "Chapter " + std::to_string(kChapters);

std::string Position(size_t at) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%010zu", at);
  return buffer;
}

// The book: each chapter a heading and ten paragraphs, its guide an entry
// for each heading. With `onlyLast` every entry but the last stands in a
// comment, so that both books hold the same text at the same positions and
// only the other one has a long guide. Two passes: the positions depend on
// the head, whose numbers have a fixed width.
std::string ChaptersBook(bool onlyLast) {
  std::string body = "<body>";
  for (int c = 1; c <= kChapters; ++c) {
    body += "<h2>Chapter " + std::to_string(c) + "</h2>";
    for (int p = 1; p <= 10; ++p)
      body += "<p>Chapter " + std::to_string(c) + ", paragraph " + std::to_string(p) +
              ": the boats come in at dusk and the nets are laid out on the quay to dry.</p>";
  }
  body += "</body></html>";
  std::vector<size_t> positions(kChapters, 0);
  std::string markup;
  for (int pass = 0; pass < 2; ++pass) {
    std::string entries;
    for (int c = 1; c < kChapters; ++c)
      entries += "<reference type=\"chapter\" title=\"Chapter " + std::to_string(c) + "\" filepos=" +
                 Position(positions[c - 1]) + " />";
    const std::string last = "<reference type=\"chapter\" title=\"" + kLast + "\" filepos=" +
                             Position(positions[kChapters - 1]) + " />";
    markup = "<html><head><title>Chapters</title><guide>" + (onlyLast ? "<!--" + entries + "-->" : "<!---->" + entries) +
             last + "</guide></head>" + body;
    for (int c = 1; c <= kChapters; ++c) positions[c - 1] = markup.find("<h2>Chapter " + std::to_string(c) + "<");
  }
  return markup;
}

// The reading Menu with its Navigate sub-menu open.
Look OpenNavigate(crawler::Session& session) {
  Look look = See(session, "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  return See(session, look.ItemTap("Navigate"));
}

// The open sub-menu's item of that text, or null.
const crawler::MenuItemRecord* SubMenuItem(const Look& look, const std::string& text) {
  for (const crawler::MenuItemRecord* item : look.state.LevelItems(1))
    if (item->text == text) return item;
  return nullptr;
}

// A tap on the sub-menu's arrow band at its foot or its top.
std::string BandTap(const Look& look, bool foot) {
  if (look.state.menus.size() < 2) return "";
  const crawler::Box& menu = look.state.menus[1].rect;
  return "tap " + std::to_string(menu.CentreX()) + " " + std::to_string(foot ? menu.bottom - 4 : menu.top + 4) +
         "\nsettle\n";
}

int PageDifference(const testpng::Picture& a, const testpng::Picture& b) {
  return DifferingPixels(a, b, kPageTop, kPageBottom - kPositionBarHeight);
}

}  // namespace

TEST(LongGuideMenu, TheSubMenuStaysOnTheScreenAndScrollsToTheLastEntryByKeyAndByStylus) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\chapters.corv", ChaptersBook(false));
  WriteCorvBook("\\eBooks\\last.corv", ChaptersBook(true));

  // What the last chapter's entry shows, chosen from a short sub-menu.
  testpng::Picture expected, first;
  {
    crawler::Session session({"\\eBooks\\last.corv"});
    See(session, "settle\n", &first);
    Look look = OpenNavigate(session);
    ASSERT_NE(look.ItemTap(kLast), "") << look.dump;
    See(session, look.ItemTap(kLast), &expected);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  ASSERT_EQ(expected.width, 240);
  ASSERT_GT(PageDifference(first, expected), 0) << "the entry showed the first page";

  crawler::Session session({"\\eBooks\\chapters.corv"});
  Look look = OpenNavigate(session);
  ASSERT_EQ(look.state.menus.size(), 2u) << look.dump;
  const crawler::Box& menu = look.state.menus[1].rect;
  EXPECT_GE(menu.top, 0);
  EXPECT_LE(menu.bottom, kScreenHeight) << "the sub-menu runs past the screen";
  // "Start reading", "Page number", a separator and the chapters.
  ASSERT_EQ(look.state.LevelItems(1).size(), static_cast<size_t>(3 + kChapters)) << look.dump;
  const crawler::MenuItemRecord* last = SubMenuItem(look, kLast);
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->hasRect) << "the last chapter shows before the sub-menu scrolled";

  // The wheel: three notches toward the user scroll nine rows on, three
  // away scroll them back; the page beneath stays.
  const crawler::Box wheelAt = look.state.menus[1].rect;
  const std::string wheel = " " + std::to_string(wheelAt.CentreX()) + " " + std::to_string(wheelAt.CentreY()) + "\n";
  look = See(session, "wheel -3" + wheel + "settle\n");
  ASSERT_EQ(look.state.menus.size(), 2u) << look.dump;
  EXPECT_FALSE(SubMenuItem(look, "Chapter 6")->hasRect) << "the wheel did not scroll the sub-menu";
  EXPECT_TRUE(SubMenuItem(look, "Chapter 7")->hasRect);
  look = See(session, "wheel 3" + wheel + "settle\n");
  ASSERT_EQ(look.state.menus.size(), 2u) << look.dump;
  EXPECT_TRUE(SubMenuItem(look, "Start reading")->hasRect) << "the wheel did not scroll the sub-menu back";
  testpng::Picture beneath;
  See(session, "key escape\nkey escape\nsettle\n", &beneath);
  EXPECT_EQ(PageDifference(first, beneath), 0) << "the wheel moved the page beneath the menu";
  look = OpenNavigate(session);

  // By key: Up from the first row goes round to the last, in sight.
  look = See(session, "key up\nsettle\n");
  ASSERT_EQ(look.state.menus.size(), 2u) << look.dump;
  EXPECT_EQ(look.state.menus[1].selected, 2 + kChapters);
  last = SubMenuItem(look, kLast);
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(last->hasRect) << "the selected row is out of sight";
  EXPECT_GE(last->rect.top, look.state.menus[1].rect.top);
  EXPECT_LE(last->rect.bottom, look.state.menus[1].rect.bottom);
  EXPECT_LE(last->rect.bottom, kScreenHeight);
  testpng::Picture byKey;
  See(session, "key return\nsettle\n", &byKey);
  EXPECT_EQ(PageDifference(expected, byKey), 0) << "the last chapter chosen by key";

  // By stylus: the foot's band scrolls to the last chapter, the top's back
  // from it, and the foot's again to it.
  look = OpenNavigate(session);
  int taps = 0;
  for (; look.ItemTap(kLast).empty() && taps < 20; ++taps) look = See(session, BandTap(look, true));
  ASSERT_NE(look.ItemTap(kLast), "") << "the foot's band never reached the last chapter\n" << look.dump;
  EXPECT_GT(taps, 1);
  EXPECT_NE(SubMenuItem(look, "Chapter 1"), nullptr);
  EXPECT_FALSE(SubMenuItem(look, "Chapter 1")->hasRect) << "the band did not scroll the first chapters away";
  look = See(session, BandTap(look, false));
  EXPECT_EQ(look.ItemTap(kLast), "") << "the top's band did not scroll back";
  look = See(session, BandTap(look, true));
  ASSERT_NE(look.ItemTap(kLast), "") << look.dump;
  testpng::Picture byStylus;
  See(session, look.ItemTap(kLast), &byStylus);
  EXPECT_EQ(PageDifference(expected, byStylus), 0) << "the last chapter chosen by stylus";

  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace long_guide_menu_test
