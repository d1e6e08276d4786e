// The library's "Add / Remove reading lists" dialog keeps its list inside
// the dialog on the small screen, in the built-in font and in the desktop's
// fonts: the list was made over the template's placeholder, which the
// desktop's taller dialog units put below the dialog's foot, so its lower
// part (and the middle where "There is no reading list" stands) was cut.
// Its buttons' texts show whole: the French "Supprimer" was cut at both
// ends of a button as narrow as the template's.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_lists_dialog_fits_test {

namespace {

using crawler::Session;
using namespace programtest;

// Pixels in the columns [left, right) of the rows [top, bottom) unlike
// `face`.
int Unlike(const testpng::Picture& picture, uint32_t face, int left, int right, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      count += (picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] &
                0xFFFFFF) != face
                   ? 1
                   : 0;
  return count;
}

struct Case {
  const char* name;
  const char* language;
  const char* fonts;
  const char* edit;  // the filter menu's last item
};

}  // namespace

class ReadingListsDialogFits : public ProgramTestWithParam<Case> {};

TEST_P(ReadingListsDialogFits, TheListEndsInsideTheDialog) {
  const Case& c = GetParam();
  Session session({}, {{"TESSALYN_LANG", c.language}, {"TESSALYN_FONTS", c.fonts}});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  if (look.Shown("SysListView32") == nullptr) look = See(session, look.KeyTap(kLeftSoftKey) + "settle\n");
  ASSERT_NE(look.Shown("SysListView32"), nullptr) << look.dump;
  // The filter button at the library's top left opens the menu.
  look = See(session, "tap 15 33\nsettle\n");
  const std::string item = look.ItemTap(c.edit);
  ASSERT_FALSE(item.empty()) << look.dump;
  testpng::Picture shot;
  look = See(session, item + "settle\n", &shot);
  const crawler::WindowRecord* dialog = nullptr;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.visible && w.className == "Dialog") dialog = &w;
  ASSERT_NE(dialog, nullptr) << look.dump;
  const crawler::WindowRecord* list = nullptr;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.visible && w.className == "SysListView32" && w.parent == dialog->handle) list = &w;
  ASSERT_NE(list, nullptr) << look.dump;
  EXPECT_LE(list->rect.bottom, dialog->rect.bottom) << "the list reaches below the dialog";
  EXPECT_LE(list->rect.right, dialog->rect.right);
  EXPECT_GT(list->rect.bottom - list->rect.top, 100) << "the list shrank";
  // Each button's text stays clear of the columns just inside its frame
  // (outside the focus rectangle).
  int buttons = 0;
  for (const crawler::WindowRecord& w : look.state.windows) {
    if (!w.visible || w.className != "BUTTON" || w.parent != dialog->handle) continue;
    ++buttons;
    const crawler::Box& b = w.rect;
    EXPECT_LE(b.right, dialog->rect.right) << w.title;
    const uint32_t face = shot.pixels[static_cast<size_t>(b.top + 2) * static_cast<size_t>(shot.width) +
                                      static_cast<size_t>(b.left + 1)] &
                          0xFFFFFF;
    EXPECT_EQ(Unlike(shot, face, b.left + 1, b.left + 3, b.top + 3, b.bottom - 3), 0) << w.title << " is cut";
    EXPECT_EQ(Unlike(shot, face, b.right - 3, b.right - 1, b.top + 3, b.bottom - 3), 0) << w.title << " is cut";
  }
  EXPECT_EQ(buttons, 3) << look.dump;
  See(session, "key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ReadingListsDialogFits,
    ::testing::Values(Case{"EnglishBuiltin", "en", "builtin", "Edit reading lists…"},
                      Case{"EnglishFreeType", "en", "freetype", "Edit reading lists…"},
                      Case{"FrenchFreeType", "fr", "freetype", "Modifier les listes de lecture…"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace reading_lists_dialog_fits_test
