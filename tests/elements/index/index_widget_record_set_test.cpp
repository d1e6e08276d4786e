// Opening an entry of a widget that names a record set: the page's script
// is called once with the record set standing on the entry, and the set
// stays visible to the page's scripts afterwards.
#include "tests/browser/view/script_host_fixture.h"
#include "tests/elements/index/index_widget_fixture.h"

namespace indexwidgettest {
namespace {

class IndexWidgetRecordSetTest : public scripthost::ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    InstallBookIndexServices();
    InstallReaderPageElements();
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\dict.prc", DictionaryBook(&records)));
    ASSERT_TRUE(harness.Open(u"\\dict.prc"));
  }
  IndexWidgetImpl* Widget() {
    PageElement* element = view().GetDocumentElement();
    return element != nullptr && element->GetKind() == 2 ? static_cast<IndexWidgetImpl*>(element) : nullptr;
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) {
      CommandEvent event;
      event.message = 0x0100;
      event.wParam = c;
      event.command = 25;
      view().HandleCommand(event);
    }
  }

  DictionaryRecords records;
};

TEST_F(IndexWidgetRecordSetTest, TheRecordSetCallRunsOnceOnTheEntry) {
  // The page's function is one that reports the record set it is given:
  // adding its entry to the word list names the entry's word and number.
  const std::string table = std::to_string(records.main);
  bool repaint = false;
  ASSERT_TRUE(view().OpenFragment(W(u"$qvrindex&" + std::u16string(table.begin(), table.end()) +
                                    u"&add_entry_to_wordlist"),
                                  false, &repaint, false));
  harness.Paint();
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  Type(u"bag");
  ASSERT_EQ(widget->Current().selected, 0);
  view().recording = true;
  ClearCalls();
  EXPECT_TRUE(widget->HandleKey(23, 0, 0));
  std::vector<std::string> calls;
  for (const std::string& call : Calls()) {
    if (call.find("add_entry_to_wordlist") != std::string::npos) calls.push_back(call);
  }
  ASSERT_EQ(calls.size(), 1u) << "called once";
  EXPECT_NE(calls[0].find("window.add_entry_to_wordlist('bag',"), std::string::npos) << calls[0];
  EXPECT_NE(calls[0].find(",4,"), std::string::npos) << "the entry's number: " << calls[0];
  view().recording = false;
  EXPECT_EQ(Run("return __global_recordset.orth;"), "bag") << "the set is left on the entry";
}

}  // namespace
}  // namespace indexwidgettest
