// The fall-back searches of a confirmed text: the LIKE query shown as a new
// list through the view's request, the exact label, and the pop-up at the
// end of the chain; a request that cannot be issued passes the text on.
#include "elements/popups/tip_popup.h"
#include "tests/elements/index/index_widget_fixture.h"

namespace indexwidgettest {
namespace {

class IndexWidgetFallbackTest : public IndexWidgetTest {
 protected:
  // A tip deletes itself when it closes, as the user's next tap does.
  void TearDown() override {
    while (TipPopup* tip = OpenTip()) tip->Show(false);
    IndexWidgetTest::TearDown();
  }
  // The open tip pop-up over the page, or null.
  TipPopup* OpenTip() {
    for (uint32_t i = harness.surface.ChildCount(); i-- > 0;) {
      if (auto* tip = dynamic_cast<TipPopup*>(harness.surface.ChildAt(i)); tip != nullptr && tip->IsOpen()) return tip;
    }
    return nullptr;
  }
  std::u16string TipText() {
    TipPopup* tip = OpenTip();
    if (tip == nullptr) return u"(none)";
    std::u16string text;
    for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) text += S(tip->Box().RunText(i));
    return text;
  }
};

TEST_F(IndexWidgetFallbackTest, AWildcardTextBecomesOneLookUpList) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, IndexWidgetImpl::kWildcards | IndexWidgetImpl::kNoUnderline);
  Widget()->SetAnchorPosition(7);
  Type(u"ba*");
  ASSERT_EQ(Widget()->Current().selected, -1);
  Key(23);
  IndexWidgetImpl* list = Widget();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsResultSetMode());
  EXPECT_EQ(list->Flags(), 0x100u | 0x400u);
  EXPECT_EQ(list->GetSourceIndex(), 7);
  const std::u16string fragment = S(view().GetLocation().fragment);
  EXPECT_EQ(fragment.rfind(u"$qvrsql&", 0), 0u) << std::string(fragment.begin(), fragment.end());
  EXPECT_NE(fragment.find(u"LIKE%20'ba%25'"), std::u16string::npos);
  harness.Paint();
  ASSERT_GT(list->HeaderBox().RunCount(), 0u);
  EXPECT_EQ(S(list->HeaderBox().RunText(0)), u"Lexisifter list:");
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"ba", u"bad", u"badge", u"bag", u"bat",
                                                  u"bazookas of the extraordinarily long kind"}));
}

TEST_F(IndexWidgetFallbackTest, AQuoteInTheTextIsDoubledInTheQuery) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, IndexWidgetImpl::kWildcards);
  Type(u"it's*");
  Key(23);
  ASSERT_NE(Widget(), nullptr);
  ASSERT_TRUE(Widget()->IsResultSetMode());
  EXPECT_NE(S(view().GetLocation().fragment).find(u"it''s%25"), std::u16string::npos);
  harness.Paint();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"it's"}));
}

TEST_F(IndexWidgetFallbackTest, ARequestThatCannotBeIssuedPassesTheTextOn) {
  ASSERT_TRUE(Fragment(MainList()));
  IndexWidgetImpl* widget = Widget();
  EXPECT_EQ(widget->BuildLikeQuery(W(u"ba*"), nullptr, SharedWideString()), IndexWidgetImpl::Fallback::kPassOn);
  EXPECT_EQ(widget->BuildLikeQuery(W(u"bad"), widget->CurrentTable(), SharedWideString()),
            IndexWidgetImpl::Fallback::kPassOn)
      << "no wildcard";
  IndexWidgetImpl orphan(nullptr, nullptr, nullptr);
  EXPECT_EQ(orphan.BuildLikeQuery(W(u"ba*"), widget->CurrentTable(), SharedWideString()),
            IndexWidgetImpl::Fallback::kPassOn)
      << "no view";
}

TEST_F(IndexWidgetFallbackTest, ExactLabelsAndTheEndOfTheChain) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, IndexWidgetImpl::kExactLabel);
  // Lower-case ASCII passes on to the pop-up.
  Widget()->RunFallbacks(W(u"bagz"));
  EXPECT_EQ(TipText(), u"Sorry, can't help.");
  OpenTip()->Show(false);
  // A text with another character is looked up as an exact label and its
  // entry opened.
  Widget()->RunFallbacks(W(u"it's"));
  EXPECT_EQ(view().GetDocumentElement(), nullptr);
  EXPECT_LE(view().CurrentPagePosition(), PositionOf("it's"));
}

TEST_F(IndexWidgetFallbackTest, EveryFallbackFindingNothingEndsInThePopUp) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, 0xFF);
  Type(u"qqq");
  Key(23);
  EXPECT_EQ(TipText(), u"Sorry, can't help.");
  ASSERT_NE(Widget(), nullptr) << "the list stays";
}

TEST_F(IndexWidgetFallbackTest, ConfirmingNothingDoesNothing) {
  ASSERT_TRUE(Fragment(MainList()));
  Widget()->SetModes(false, 0xFF);
  Key(23);
  EXPECT_EQ(OpenTip(), nullptr) << "an empty text";
  Type(u"   ");
  Key(23);
  EXPECT_EQ(OpenTip(), nullptr) << "a blank text";
}

}  // namespace
}  // namespace indexwidgettest
