// The library's "Add / Remove reading lists" dialog keeps its list inside
// the dialog on the small screen, in the built-in font and in the desktop's
// fonts: the list was made over the template's placeholder, which the
// desktop's taller dialog units put below the dialog's foot, so its lower
// part (and the middle where "There is no reading list" stands) was cut.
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
  look = See(session, item + "settle\n");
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
