// The drawing editor's bar over a real menu bar of the headless device,
// driving a recording editor: its keys, Menu and icon buttons, shown only
// in drawing mode and bound to the editor, each key reaching its editor
// operation through the main window, and the two colour commands opening
// the colour picker above the bar and handing the chosen colour over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/controller_view_link.h"
#include "browser/host/page_services.h"
#include "library/bars/drawing_soft_key_bar.h"
#include "library/bars/install_soft_key_bars.h"
#include "platform/controls/toolbar.h"
#include "platform/menus/menus.h"
#include "platform/testing/gdi.h"
#include "platform/testing/ui.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "tests/app/frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace drawing_soft_key_bar_test {

namespace {

using apptest::FrameFixture;

// A drawing editor that writes down the bar's operations.
class RecordingEditor : public ViewSketchEditor {
 public:
  bool HasDrawing() override { return true; }
  void SetDrawingKey(uint32_t, uint32_t, BookParameterFile*) override {}
  bool GetDrawingBounds(Rect*) override { return false; }
  void ClearDrawing(bool forgetKey) override { calls.push_back(forgetKey ? "clear forget" : "clear"); }
  bool LoadDrawing() override { return false; }
  bool SelectMark(uint32_t) override { return false; }
  int32_t FindMarkForSelection(int32_t) override { return -1; }
  void UndoLastStroke() override { calls.push_back("undo"); }
  void DeletePage() override { calls.push_back("delete page"); }
  Color GetColourSetting() override { return pen; }
  void SetColourSetting(Color colour) override {
    calls.push_back("pen colour");
    pen = colour;
  }
  Color GetDrawingColour() override { return page; }
  void SetDrawingColour(Color colour) override {
    calls.push_back("page colour");
    page = colour;
  }

  std::vector<std::string> calls;
  Color pen = Color::FromRgb(0, 0, 0);
  Color page = Color{0};
};

std::u16string MenuText(HMENU menu, UINT item) {
  WCHAR buffer[128] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_TYPE;
  info.dwTypeData = buffer;
  info.cch = 127;
  if (!GetMenuItemInfoW(menu, item, FALSE, &info)) return u"<none>";
  return std::u16string(buffer);
}

class DrawingBarTest : public FrameFixture {
 protected:
  void SetUp() override {
    InstallSoftKeyBars();
    FrameFixture::SetUp();
  }
  SoftKeyBarFactory* BarFactory() override { return InstalledSoftKeyBarFactory(); }
  DrawingSoftKeyBar* Bar() { return static_cast<DrawingSoftKeyBar*>(controller->drawingBar().bar()); }
  void Command(uint32_t id) { SendMessageW(window, WM_COMMAND, id, 0); }
  // The next picker taps the cell, or closes without a choice (column -1).
  void OnPicker(int column, int row, RECT* popup = nullptr) {
    const int cell = Bar()->picker().cellWidth();
    devtest::ScriptNextModal(devtest::ModalKind::Dialog, [=](const devtest::ModalView& view) {
      EXPECT_EQ(view.templateId, 148);
      if (popup != nullptr) GetWindowRect(view.window, popup);
      UpdateWindow(view.window);
      if (column < 0) {
        SendMessageW(view.window, WM_CLOSE, 0, 0);
        return;
      }
      const int x = column * cell + cell / 2;
      const int y = row * cell + cell / 2;
      SendMessageW(view.window, WM_LBUTTONUP, 0, static_cast<LPARAM>((y << 16) | x));
    });
  }

  RecordingEditor editor;
};

TEST_F(DrawingBarTest, ItsKeysMenuAndButtonsAndItIsShownOnlyInDrawingMode) {
  // Icon buttons rather than plain soft keys.
  preferences.toolbarBits = 0x1FFFF;
  auto* bar = new DrawingSoftKeyBar();
  ASSERT_TRUE(bar->Create(controller.get()));
  controller->drawingBar().Reset(bar);
  ASSERT_NE(bar->window(), nullptr);
  EXPECT_FALSE(bar->visible());
  const auto buttons = devtest::ToolbarButtonsOf(bar->window());
  std::vector<int> ids;
  std::vector<std::u16string> texts;
  for (const auto& button : buttons) {
    ids.push_back(button.id);
    texts.push_back(button.text.empty() ? button.tooltip : button.text);
  }
  EXPECT_EQ(ids, (std::vector<int>{40167, 40176, 40163, 40164, 40023, 40165, 40048}));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Close", u"Menu", u"Background color", u"Pencil color", u"Delete",
                                                u"Gum", u"Close"}));
  HMENU menu = bar->GetSubMenu(40176);
  EXPECT_EQ(MenuText(menu, 40023), u"Delete");
  EXPECT_EQ(MenuText(menu, 40163), u"Background color");
  EXPECT_EQ(MenuText(menu, 40164), u"Pencil color");
  EXPECT_EQ(MenuText(menu, 40165), u"Gum");

  // The editor's drawing mode shows it, bound, in place of the reading bar.
  ControllerViewLink link(controller.get(), nullptr);
  link.EnterDrawingMode(&editor);
  EXPECT_TRUE(bar->visible());
  EXPECT_TRUE(IsWindowVisible(bar->window()));
  EXPECT_EQ(bar->editor(), &editor);
  EXPECT_FALSE(controller->readingBar().shown());
  link.LeaveDrawingMode(nullptr);
  EXPECT_FALSE(bar->visible());
  EXPECT_TRUE(controller->readingBar().shown());
}

TEST_F(DrawingBarTest, EachKeyReachesItsEditorOperationAndAHiddenBarNone) {
  const struct {
    uint32_t id;
    const char* call;
  } cases[] = {{40165, "undo"}, {40023, "delete page"}, {40167, "clear"}, {1, "clear"}, {40048, "clear"}};
  controller->EnterDrawingMode(&editor);
  for (const auto& c : cases) {
    editor.calls.clear();
    Command(c.id);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{c.call})) << c.id;
  }
  controller->LeaveDrawingMode(nullptr);
  controller->drawingBar().SetEditor(&editor);  // bound but hidden
  editor.calls.clear();
  for (const auto& c : cases) Command(c.id);
  EXPECT_TRUE(editor.calls.empty());
}

TEST_F(DrawingBarTest, TheColourCommandsPickAboveTheBarAndHandTheChoiceToTheEditor) {
  controller->EnterDrawingMode(&editor);
  DrawingSoftKeyBar* bar = Bar();
  RECT menuKey{};
  SendMessageW(bar->window(), TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&menuKey));
  POINT keyCorner{menuKey.left, menuKey.top};
  ClientToScreen(bar->window(), &keyCorner);
  RECT main{};
  GetWindowRect(window, &main);

  // The bar's frame lies over the main window's foot.
  RECT frame{};
  GetWindowRect(GetParent(bar->window()), &frame);
  ASSERT_LT(frame.top, main.bottom);

  // The background: the picker in background mode at the Menu key, standing
  // one pixel above the bar (not pulled down under it).
  RECT popup{};
  OnPicker(3, 3, &popup);
  Command(40163);
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"page colour"}));
  EXPECT_EQ(editor.page.value, RGB(255, 255, 191));
  EXPECT_EQ(popup.bottom, frame.top - 1);
  const int width = popup.right - popup.left;
  EXPECT_EQ(popup.left, std::min<int>(keyCorner.x, main.right - width - 1));

  // The pen: pen mode, the pen's colour preselected (its cell sunken).
  editor.calls.clear();
  editor.pen = Color{PenPaletteColour(1, 2)};
  devtest::SetGdiJournal(true);
  devtest::ClearGdiJournal();
  OnPicker(2, 5);
  Command(40164);
  const int edges = devtest::GdiJournalCount("DrawEdge");
  devtest::SetGdiJournal(false);
  EXPECT_EQ(edges, 1);
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"pen colour"}));
  EXPECT_EQ(editor.pen.value, PenPaletteColour(2, 5));

  // Nothing chosen: nothing changes.
  editor.calls.clear();
  OnPicker(-1, -1);
  Command(40164);
  OnPicker(-1, -1);
  Command(40163);
  EXPECT_TRUE(editor.calls.empty());
  EXPECT_EQ(editor.pen.value, PenPaletteColour(2, 5));
}

TEST_F(DrawingBarTest, WithoutAnEditorTheKeysDoNothingAndNoPickerOpens) {
  controller->EnterDrawingMode(nullptr);
  const size_t before = devtest::DialogJournal().size();
  for (uint32_t id : {40163u, 40164u, 40165u, 40023u, 40167u}) Command(id);
  EXPECT_EQ(devtest::DialogJournal().size(), before);
}

}  // namespace

}  // namespace drawing_soft_key_bar_test
