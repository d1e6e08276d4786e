// The history as the program wires it: the page elements' installation
// gives every browser view a history, each open-entry mode opens the same
// list, and the maker of the search-history page hands out the list of the
// application's main view, whichever view asks; the page keeps the list
// alive after the view that made it has gone.
#include "browser/pages/index_page_elements.h"
#include "browser/view/document_view.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "tests/elements/history/history_fixture.h"
#include "tests/support/fake_view_application.h"

namespace historytest {
namespace {

class HistoryView : public DocumentView {
 public:
  ViewLookupHistory* history = nullptr;
  ViewLookupHistory* GetLookupHistory() override { return history; }
};

class InstalledHistoryTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    InstallReaderPageElements();
  }
  void TearDown() override {
    InstallIndexPageElementMaker(nullptr);
    InstallViewLookupHistoryMaker(nullptr);
    HistoryTest::TearDown();
  }
};

TEST_F(InstalledHistoryTest, TheMakerHandsOutTheMainViewsListWhicheverViewAsks) {
  uint32_t table = 0;
  WriteBook(u"\\eBooks\\words.corv", {{"ant", "an insect"}, {"bee", "a bug"}}, "Wordbook", &table);
  ViewLookupHistory* made = MakeViewLookupHistory();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->OpenEntries(0)) << "no loader yet";
  made->SetLoader(loader.get());
  for (int32_t mode : {0, 1, 2}) EXPECT_TRUE(made->OpenEntries(mode)) << "mode " << mode;
  made->AddEntry(W(u"\\eBooks\\words.corv"), table, 1);

  FakeViewEnvironment environment;
  FakeViewApplication application{&environment};
  HistoryView main;
  main.history = made;
  HistoryView frame;  // a frame's view, with no history of its own
  frame.SetController(&application);
  application.currentView = &main;
  IndexPageElementMaker* maker = GetIndexPageElementMaker();
  ASSERT_NE(maker, nullptr);
  RecordSource* source = maker->OpenLookupHistory(&frame);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(HeadWords(source), std::vector<std::u16string>{u"bee"});
  RecordSource* again = made->OpenRecordSource();
  EXPECT_EQ(again, source) << "one list";
  if (again != nullptr) again->Release();

  made->SaveIfOpen();
  delete made;  // the view goes; the page still shows the list
  main.history = nullptr;
  EXPECT_EQ(HeadWords(source), std::vector<std::u16string>{u"bee"});
  source->Release();
  EXPECT_EQ(maker->OpenLookupHistory(&frame), nullptr) << "a main view without a history";
  application.currentView = nullptr;
  EXPECT_EQ(maker->OpenLookupHistory(nullptr), nullptr);
}

}  // namespace
}  // namespace historytest
