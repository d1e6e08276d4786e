// The view and its drawing editor: without a page-services maker the view
// starts without one; with one, each page drawn passes its range and side
// file to the editor while the editor says it is there, and the view never
// asks for the drawing's bounds.
#include <gtest/gtest.h>

#include "browser/host/page_services.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/support/fake_sketch_editor.h"

namespace viewtest {
namespace {

class DrawingKeyTest : public ViewTest {
 protected:
  void TearDown() override {
    InstallPageServiceFactory(PageServiceFactory{});
    MadeFakeSketchEditor() = nullptr;
  }
  bool StartAndOpen() {
    return view().Start(true) && OpenBook(u"\\key.prc", MarkupBook(NumberedParagraphs(40)));
  }
};

TEST_F(DrawingKeyTest, WithoutAMakerTheViewStartsAndShowsPagesWithoutAnEditor) {
  InstallPageServiceFactory(PageServiceFactory{});
  EXPECT_EQ(MakeViewSketchEditor(nullptr, nullptr, nullptr), nullptr);
  ASSERT_TRUE(StartAndOpen());
  harness.Paint();
  EXPECT_TRUE(view().GoToPage(2));
  harness.Paint();
  EXPECT_FALSE(view().EditDrawingAtSelection(-1));
}

TEST_F(DrawingKeyTest, EachPageDrawnPassesItsRangeWhileTheEditorIsThere) {
  for (bool there : {true, false}) {
    SCOPED_TRACE(there);
    InstallFakeSketchEditor(there);
    ViewHarness fresh;
    ASSERT_TRUE(fresh.Create(240, 320));
    ASSERT_TRUE(fresh.view->Start(true));
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\key.prc", MarkupBook(NumberedParagraphs(40))));
    ASSERT_TRUE(fresh.Open(u"\\key.prc"));
    FakeSketchEditor* editor = MadeFakeSketchEditor();
    ASSERT_NE(editor, nullptr);
    fresh.Paint();
    ASSERT_TRUE(fresh.view->GoToPage(2));
    fresh.Paint();
    if (there) {
      ASSERT_GE(editor->keys.size(), 2u);
      ViewTextRange page;
      ASSERT_TRUE(fresh.view->GetPageRange(&page));
      EXPECT_EQ(editor->keys.back().start, page.start);
      EXPECT_EQ(editor->keys.back().end, page.end);
      EXPECT_EQ(editor->keys.back().sideFile, fresh.view->GetSideFile());
      EXPECT_NE(page.start, editor->keys.front().start);
    } else {
      EXPECT_TRUE(editor->keys.empty());
    }
    for (const std::string& call : editor->calls) EXPECT_NE(call, "bounds");
  }
}

}  // namespace
}  // namespace viewtest
