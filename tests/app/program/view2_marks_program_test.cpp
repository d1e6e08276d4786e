// Marks made and changed as a reader makes them, in the real program on the
// sample book of a root made by deviceprep: each change is in the book's
// side file at once, so a program that dies right after it (killed, as by
// a flat battery) shows it when the book is opened again. A note over a
// highlighted passage replaces the highlight (one family of marks), while
// a highlight over a bookmark's page keeps the bookmark; a note changed and
// a mark deleted on the annotations page are kept as well. A drawing's tab
// shows on its own page only.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_marks_program_test {
namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// A passage of the page's top paragraph, dragged over.
const std::string kDragPassage = "drag 20 80 200 120\nsettle\n";
// The note dialog's OK, at the top right of the screen.
const std::string kNoteOk = "tap 218 13\nsettle\n";

// Ends the run as a flat battery would: the program waits while it is
// killed, so nothing is saved on the way out.
void KillWhileWaiting(std::unique_ptr<crawler::Session>* session) {
  (*session)->Step("wait 60000\n", std::chrono::seconds(0));
  session->reset();
}

// The annotations page's rows, opened from the reading Menu.
Look Annotations(crawler::Session& session) {
  Look look = See(session, "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  return See(session, look.ItemTap("Annotations"));
}

// The tap on a message box's button.
std::string BoxButton(const Look& look, const std::string& title) {
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.className == "BUTTON" && w.visible && w.title == title) return crawler::Tap(w.rect) + "settle\n";
  return "";
}

using Texts = std::vector<std::string>;

// The rows the annotations page shows for one kind of its "Filter by"
// button ("Notes", "Highlights", ...); the page shows every kind again
// after.
Texts RowsOfKind(crawler::Session& session, const Look& page, const std::string& kind) {
  const crawler::ButtonRecord* filter = page.Button(12103);
  if (filter == nullptr) return {"(no filter button)"};
  const std::string tapFilter = crawler::Tap(filter->rect) + "settle\n";
  const Look kinds = See(session, tapFilter);
  const Texts rows = See(session, kinds.ItemTap(kind)).Texts();
  See(session, tapFilter + kinds.ItemTap("All"));
  return rows;
}

// A row's text without its page in brackets.
std::string WithoutPage(const std::string& text) { return text.substr(0, text.rfind(" (")); }
std::string PageOf(const std::string& text) {
  const size_t open = text.rfind(" (");
  return open == std::string::npos ? "" : text.substr(open + 2, text.size() - open - 3);
}

TEST(View2MarksProgram, EachChangeIsOnDiskAtOnceAndANoteReplacesAHighlightButNotABookmark) {
  ASSERT_TRUE(PrepareRoot());
  auto session = std::make_unique<crawler::Session>(std::vector<std::string>{kSample});
  Look look = See(*session, "settle\n");
  ASSERT_TRUE(look.state.read) << session->Output();

  // Page 1: a highlight, then a note over the same passage.
  look = See(*session, kDragPassage);
  ASSERT_FALSE(look.ItemTap("Highlight").empty()) << look.dump;
  See(*session, look.ItemTap("Highlight"));
  look = See(*session, kDragPassage);
  ASSERT_FALSE(look.ItemTap("Delete highlight").empty()) << "the passage holds the highlight\n" << look.dump;
  look = See(*session, look.ItemTap("Add note"));
  ASSERT_EQ(look.TextOf("EDIT"), "") << look.dump;
  See(*session, "type first note\n" + kNoteOk);

  // Page 2: a bookmark from the selection's menu, then a highlight over the
  // same passage.
  look = See(*session, "key next\nsettle\n" + kDragPassage);
  ASSERT_FALSE(look.ItemTap("Add bookmark").empty()) << look.dump;
  See(*session, look.ItemTap("Add bookmark"));
  look = See(*session, kDragPassage);
  ASSERT_FALSE(look.ItemTap("Highlight").empty()) << look.dump;
  See(*session, look.ItemTap("Highlight"));

  // Page 3: a drawing of one stroke, closed by a tap below its tools. Its
  // tab shows on its page only.
  testpng::Picture plain3, plain4, drawn3, after4, again3;
  See(*session, "key next\nsettle\n", &plain3);
  See(*session, "key next\nsettle\n", &plain4);
  look = See(*session, "key prior\nsettle\n" + kDragPassage);
  ASSERT_FALSE(look.ItemTap("Add drawing").empty()) << look.dump;
  See(*session, look.ItemTap("Add drawing") + "drag 60 100 120 100\ntap 5 250\nsettle\n", &drawn3);
  See(*session, "key next\nsettle\n", &after4);
  See(*session, "key prior\nsettle\n", &again3);
  // Above the position bar, which marks the drawing's place in the book.
  const int bottom = kPageBottom - kPositionBarHeight;
  EXPECT_GT(DifferingPixels(plain3, drawn3, kPageTop, bottom), 20) << "no drawing on its page";
  EXPECT_EQ(DifferingPixels(plain4, after4, kPageTop, bottom), 0) << "the drawing showed on the next page";
  EXPECT_EQ(DifferingPixels(drawn3, again3, kPageTop, kPageBottom), 0) << "the drawing left its page";
  KillWhileWaiting(&session);

  // Opened again: the note alone on its page, the bookmark and the
  // highlight side by side on theirs, the drawing.
  session = std::make_unique<crawler::Session>(std::vector<std::string>{kSample});
  look = Annotations(*session);
  ASSERT_EQ(look.rows.size(), 4u) << look.dump;
  EXPECT_EQ(look.Status(), "4 Annotations");
  EXPECT_EQ(WithoutPage(look.rows[0].text), "first note");
  const std::string notePage = PageOf(look.rows[0].text);
  EXPECT_NE(PageOf(look.rows[1].text), notePage) << look.rows[1].text;
  EXPECT_EQ(PageOf(look.rows[1].text), PageOf(look.rows[2].text)) << look.rows[1].text << " | " << look.rows[2].text;
  EXPECT_EQ(RowsOfKind(*session, look, "Notes"), Texts{look.rows[0].text});
  EXPECT_EQ(RowsOfKind(*session, look, "Highlights"), Texts{look.rows[2].text});
  EXPECT_EQ(RowsOfKind(*session, look, "Bookmarks"), Texts{look.rows[1].text});
  EXPECT_EQ(RowsOfKind(*session, look, "Drawings"), Texts{look.rows[3].text});
  look = See(*session, look.Hold(0));
  look = See(*session, look.ItemTap("Modify"));
  EXPECT_EQ(look.TextOf("EDIT"), "first note") << look.dump;
  look = See(*session, "type  changed\n" + kNoteOk);
  ASSERT_EQ(look.rows.size(), 4u) << look.dump;
  look = See(*session, look.Hold(2));
  look = See(*session, look.ItemTap("Delete"));
  ASSERT_FALSE(BoxButton(look, "OK").empty()) << look.dump;
  look = See(*session, BoxButton(look, "OK"));
  ASSERT_EQ(look.rows.size(), 3u) << look.dump;
  KillWhileWaiting(&session);

  // And once more: the changed note and the deletion were kept.
  session = std::make_unique<crawler::Session>(std::vector<std::string>{kSample});
  look = Annotations(*session);
  ASSERT_EQ(look.rows.size(), 3u) << look.dump;
  EXPECT_EQ(WithoutPage(look.rows[0].text), "first note changed");
  EXPECT_EQ(RowsOfKind(*session, look, "Highlights"), Texts{});
  EXPECT_EQ(RowsOfKind(*session, look, "Bookmarks"), Texts{look.rows[1].text});
  EXPECT_EQ(session->Finish(), 0) << session->Output();
  EXPECT_TRUE(session->Clean()) << session->Output();
}

}  // namespace
}  // namespace view2_marks_program_test
