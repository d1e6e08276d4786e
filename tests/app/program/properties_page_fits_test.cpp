// A book's Properties page shows every row down to the file name's box on
// the small screen, in the built-in font and in the desktop's fonts, whose
// taller lines made the page's dialog units taller: the file name and its
// box fell below the page, under the sheet's tabs. The rows' texts do not
// overlap one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace properties_page_fits_test {

namespace {

using crawler::Session;
using namespace programtest;

struct Case {
  const char* name;
  const char* language;
  const char* fonts;
  const char* properties;  // the book's menu item
  const char* filename;    // the file name's label
};

}  // namespace

class PropertiesPageFits : public ProgramTestWithParam<Case> {};

TEST_P(PropertiesPageFits, TheFileNameAndItsBoxShowOnThePage) {
  const Case& c = GetParam();
  Session session({}, {{"TESSALYN_LANG", c.language}, {"TESSALYN_FONTS", c.fonts}});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  if (look.Shown("SysListView32") == nullptr) look = See(session, look.KeyTap(kLeftSoftKey) + "settle\n");
  ASSERT_FALSE(look.rows.empty()) << look.dump;
  look = See(session, look.Hold(0) + "settle\n");
  look = See(session, look.ItemTap(c.properties) + "settle\n");
  const crawler::WindowRecord* sheet = look.Shown("PropertySheet");
  ASSERT_NE(sheet, nullptr) << look.dump;
  // The page: the dialog inside the sheet.
  const crawler::WindowRecord* page = nullptr;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.visible && w.className == "Dialog" && w.parent == sheet->handle) page = &w;
  ASSERT_NE(page, nullptr) << look.dump;
  const crawler::WindowRecord* label = look.Shown("STATIC", c.filename);
  const crawler::WindowRecord* box = look.Shown("EDIT");
  ASSERT_NE(label, nullptr) << look.dump;
  ASSERT_NE(box, nullptr) << look.dump;
  EXPECT_LE(label->rect.bottom, box->rect.top);
  EXPECT_LE(box->rect.bottom, page->rect.bottom) << "the file name's box is below the page";
  // The labels, top to bottom, each below the one before.
  std::vector<crawler::Box> labels;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.visible && w.className == "STATIC" && w.parent == page->handle && w.rect.left < 20 && !w.title.empty())
      labels.push_back(w.rect);
  ASSERT_GE(labels.size(), 7u) << look.dump;
  for (size_t i = 1; i < labels.size(); ++i) EXPECT_LE(labels[i - 1].bottom, labels[i].top) << "label " << i;
  See(session, "key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, PropertiesPageFits,
    ::testing::Values(Case{"EnglishBuiltin", "en", "builtin", "Properties...", "Filename:"},
                      Case{"EnglishFreeType", "en", "freetype", "Properties...", "Filename:"},
                      Case{"FrenchFreeType", "fr", "freetype", "Propriétés...", "Nom du fichier:"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace properties_page_fits_test
