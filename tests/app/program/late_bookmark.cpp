/*
 * Runs the book three times, each in its own crawler session that finishes before the next starts,
 * so the second and third runs see only what the earlier ones saved. Every step goes through See,
 * which returns the screen's Look and may fill one of the caller's shots.
 */
#include "tests/app/program/late_bookmark.h"

#include <gtest/gtest.h>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

namespace programtest {

void BookmarkAPageFarIn(const std::string& path, int pages, const std::string& title, const std::string& pageStart,
                        bool shootFirst, LateBookmarkShots* shots) {
  {
    crawler::Session session({path});
    Look look = See(session, "settle\n", shootFirst ? &shots->first : nullptr);
    ASSERT_TRUE(look.state.read) << session.Output();
    std::string keys;
    // One "key next" per page: with pages 3 the bookmark lands on page 4, the number checked
    // below.
    for (int i = 0; i < pages; ++i) keys += "key next\n";
    look = See(session, keys + "settle\n");
    look = See(session, look.KeyTap(kMenuSoftKey));
    // Checked before tapping, so a missing item fails with the menu's dump.
    ASSERT_FALSE(look.ItemTap("Add bookmark").empty()) << look.dump;
    See(session, look.ItemTap("Add bookmark"), &shots->paged);
    // Closed on the first page ('3'), so that nothing read on the way is
    // kept.
    See(session, "type 3\nsettle\n");
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    // The bookmark, from the annotations page.
    crawler::Session session({path});
    Look look = See(session, "settle\n");
    look = See(session, look.KeyTap(kMenuSoftKey));
    look = See(session, look.ItemTap("Annotations"));
    ASSERT_EQ(look.rows.size(), 1u) << look.dump;
    const std::string& named = look.rows[0].text;
    // rfind from position 0 only matches at the start, so this tests the row's beginning.
    EXPECT_EQ(named.rfind(pageStart, 0), 0u) << named;
    EXPECT_EQ(named.find(title), std::string::npos) << named;
    // The page's first words, then its number.
    const std::string page = " (" + std::to_string(pages + 1) + ")";
    // More than four characters beyond the number, so some words precede it.
    ASSERT_GT(named.size(), page.size() + 4) << named;
    EXPECT_EQ(named.substr(named.size() - page.size()), page) << named;
    look = See(session, look.Hold(0));
    ASSERT_FALSE(look.ItemTap("Open").empty()) << look.dump;
    See(session, look.ItemTap("Open"), &shots->jumped);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({path});
    See(session, "settle\n", &shots->reopened);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
}

}  // namespace programtest
