/*
 * Helpers for program tests that link words of one book to another: they read the main window's
 * title, build the caption a reader is expected to show, open Annotations through the menu, and
 * drive the link flow from "Add link" through the library to "Set link target", leaving the final
 * Look in *look.
 */
#include "tests/app/program/link_to_book.h"

#include <gtest/gtest.h>

#include "tests/app/program/crawler_state.h"

namespace programtest {

std::string MainWindowTitle(const Look& look) {
  const crawler::WindowRecord* main = look.Shown("Corvelline Reader");
  return main == nullptr ? "(no main window)" : main->title;
}

// Each '&' is doubled before the suffix: "Salt & Pepper" gives "Salt && Pepper - Corvelline
// Reader".
std::string ReaderTitleOf(const std::string& title) {
  std::string caption;
  for (char c : title) caption += c == '&' ? std::string("&&") : std::string(1, c);
  return caption + " - Corvelline Reader";
}

Look OpenAnnotations(crawler::Session& session, const Look& from) {
  const Look menu = See(session, from.KeyTap(kMenuSoftKey));
  return See(session, menu.ItemTap("Annotations"));
}

void LinkFirstWordsToBook(crawler::Session& session, const std::string& listed, const std::string& afterOpening,
                          Look* look) {
  *look = See(session, kSelectFirstWords);
  ASSERT_FALSE(look->ItemTap("Add link").empty()) << look->dump;
  *look = See(session, look->ItemTap("Add link"));
  // The first tap closes the hint; the second opens the library.
  *look = See(session, look->KeyTap(kLeftSoftKey));
  *look = See(session, look->KeyTap(kLeftSoftKey));
  // rows.size() marks "not found"; the loop keeps the last row whose text equals the listed title.
  size_t other = look->rows.size();
  for (size_t i = 0; i < look->rows.size(); ++i)
    if (look->rows[i].text == listed) other = i;
  ASSERT_LT(other, look->rows.size()) << "the library does not list the title as written\n" << look->dump;
  // The row is tapped at its rectangle's centre.
  const crawler::Box r = look->rows[other].rect;
  *look = See(session, "tap " + std::to_string(r.CentreX()) + " " + std::to_string(r.CentreY()) + "\nsettle\n" +
                           afterOpening);
  ASSERT_EQ(MainWindowTitle(*look), ReaderTitleOf(listed));
  *look = See(session, kSelectFirstWords);
  ASSERT_FALSE(look->ItemTap("Set link target").empty()) << look->dump;
  *look = See(session, look->ItemTap("Set link target"));
  EXPECT_EQ(MainWindowTitle(*look).rfind("Source - ", 0), 0u)
      << "not back in the first book: " << MainWindowTitle(*look);
}

}  // namespace programtest
