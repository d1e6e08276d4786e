// The selected word's languages as the controller answers them: the view's
// selection with its languages, else its bare text (language 0), else the
// last looked-up word with the languages it had.
#include "tests/app/frame_fixture.h"

namespace apptest {
namespace {

class SelectionLanguagesTest : public FrameFixture {
 protected:
  std::pair<std::u16string, uint32_t> Selected() {
    SharedWideString word;
    uint32_t language = 0xFFFF;
    if (!controller->GetSelectedWord(&word, &language)) return {u"(none)", language};
    return {std::u16string(word.Chars(), word.length), language};
  }
};

TEST_F(SelectionLanguagesTest, TheWordKeepsTheLanguagesOfItsSelection) {
  EXPECT_EQ(Selected().first, u"(none)");

  view.selection = u"went";
  view.selectionLanguages = true;
  view.selectionInputLanguage = 0x0409;
  view.selectionOutputLanguage = 0x040C;
  view.selectionRect = Rect{10, 20, 30, 12};
  EXPECT_EQ(Selected(), (std::pair<std::u16string, uint32_t>{u"went", 0x0409}));

  // Looked up, the word and its languages outlive the selection.
  controller->ExecuteCommand(CommandId::kLookup, false);
  EXPECT_EQ(controller->lastLookedUpWord().length, 4u);
  view.selection.clear();
  view.selectionLanguages = false;
  EXPECT_EQ(Selected(), (std::pair<std::u16string, uint32_t>{u"went", 0x0409}));

  // A selection whose languages the view does not know answers 0.
  view.selection = u"pen";
  EXPECT_EQ(Selected(), (std::pair<std::u16string, uint32_t>{u"pen", 0}));
  controller->ExecuteCommand(CommandId::kLookup, false);
  view.selection.clear();
  EXPECT_EQ(Selected(), (std::pair<std::u16string, uint32_t>{u"pen", 0}));
}

}  // namespace
}  // namespace apptest
