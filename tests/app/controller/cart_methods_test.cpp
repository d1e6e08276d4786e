// The controller's cart methods over a recording cart holder: the two
// confirmation texts, reloading after a removal and a clear, submitting
// only the "interactions" cart, and writing XML only where a book's script
// may write. Then over the program's window set: the form log's real cart
// reaches the loader's cart page, and a removal or a clear shows the page
// (or the book) again without a complaint.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "browser/loader/cart_pages.h"
#include "elements/log/cart.h"
#include "foundation/files/file_mode.h"
#include "platform/input/virtual_keys.h"
#include "platform/modals/modal_hooks.h"
#include "platform/testing/input.h"
#include "platform/testing/ui.h"
#include "storage/container/stream_factory.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/real_frame_fixture.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace cart_methods_test {

using apptest::FrameFixture;

namespace {

std::u16string Text(const SharedWideString& s) { return s.IsEmpty() ? u"" : std::u16string(s.Chars(), s.length); }

SharedWideString Wide(const char16_t* text) {
  SharedWideString s;
  s.FromChars(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
  return s;
}

class RecordingCarts final : public CartHolder {
 public:
  bool AddItem(const SharedWideString& cart, const SharedWideString& text, const SharedWideString&) override {
    items[Text(cart)].push_back(Text(text));
    return true;
  }
  bool RemoveItem(const SharedWideString& cart, uint32_t index) override {
    auto& list = items[Text(cart)];
    if (index >= list.size()) return false;
    list.erase(list.begin() + index);
    return true;
  }
  int32_t ItemCount(const SharedWideString& cart) override {
    auto it = items.find(Text(cart));
    return it == items.end() ? -1 : static_cast<int32_t>(it->second.size());
  }
  bool Clear(const SharedWideString& cart) override {
    items[Text(cart)].clear();
    return true;
  }
  bool WriteXml(const SharedWideString& cart, const EncodedString& path) override {
    written.push_back(Text(cart) + u" > " + std::u16string(path.Chars(), path.ByteLength() / 2));
    return true;
  }
  std::map<std::u16string, std::vector<std::u16string>> items;
  std::vector<std::u16string> written;
};

class CartMethodsTest : public FrameFixture {
 protected:
  // The view's reloads (a confirmation box also deactivates the window).
  size_t Reloads() const {
    size_t n = 0;
    for (const std::string& call : view.calls)
      if (call.rfind("reload", 0) == 0) ++n;
    return n;
  }
  void SetUp() override {
    FrameFixture::SetUp();
    controller->SetCart(&carts);
  }
  RecordingCarts carts;
};

}  // namespace

TEST_F(CartMethodsTest, AddingConfirmsWithTheCartsOwnText) {
  EXPECT_TRUE(controller->AddCartItem(Wide(u"interactions"), Wide(u"aspirin"), Wide(u"1")));
  EXPECT_TRUE(controller->AddCartItem(Wide(u"reading list"), Wide(u"a novel"), Wide(u"2")));
  EXPECT_TRUE(controller->AddCartItem(Wide(u"interactions2"), Wide(u"x"), Wide(u"3")));
  auto& boxes = devtest::MessageBoxJournal();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, u"Confirmation");
  EXPECT_EQ(boxes[0].text, u"The drug has been added to the prescription.");
  EXPECT_EQ(boxes[1].text, u"The item has been successfully added to the list.");
  EXPECT_EQ(boxes[2].text, u"The item has been successfully added to the list.");
  EXPECT_EQ(boxes[0].flags, 64u);
}

TEST_F(CartMethodsTest, RemovingAndClearingReloadTheView) {
  controller->AddCartItem(Wide(u"list"), Wide(u"a"), Wide(u"1"));
  view.calls.clear();
  EXPECT_FALSE(controller->RemoveCartItem(Wide(u"list"), 5));
  EXPECT_EQ(Reloads(), 0u);
  EXPECT_TRUE(controller->RemoveCartItem(Wide(u"list"), 0));
  EXPECT_EQ(Reloads(), 1u);
  // An empty cart is cleared without a reload; a missing one answers false.
  EXPECT_TRUE(controller->ClearCart(Wide(u"list")));
  EXPECT_EQ(Reloads(), 1u);
  EXPECT_FALSE(controller->ClearCart(Wide(u"nothing")));
  controller->AddCartItem(Wide(u"list"), Wide(u"b"), Wide(u"2"));
  EXPECT_TRUE(controller->ClearCart(Wide(u"list")));
  EXPECT_EQ(Reloads(), 2u);
  EXPECT_EQ(carts.ItemCount(Wide(u"list")), 0);
}

TEST_F(CartMethodsTest, OnlyTheInteractionsCartIsSubmitted) {
  EXPECT_FALSE(controller->SubmitInteractions(Wide(u"list"), Wide(u"Mine")));
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(controller->SubmitInteractions(Wide(u"interactions"), Wide(u"Mine")));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"open oeb:cart?name=interactions&action=submit&title=Mine"}));
}

TEST_F(CartMethodsTest, TheXmlGoesOnlyWhereABooksScriptMayWrite) {
  auto path = [](const char16_t* text) {
    EncodedString s;
    s.FromWide(text);
    return s;
  };
  EXPECT_TRUE(controller->WriteCartXml(Wide(u"list"), path(u"\\My Documents\\cart.xml")));
  for (const char16_t* refused : {u"\\eBooks\\book.CORV", u"\\My Documents\\notes.txt",
                                  u"\\Program Files\\tessalyn\\qvr_global_configuration.qvr", u"\\x.ebase"}) {
    EXPECT_FALSE(controller->WriteCartXml(Wide(u"list"), path(refused)));
  }
  EXPECT_EQ(carts.written, (std::vector<std::u16string>{u"list > \\My Documents\\cart.xml"}));
}

// ---- Over the program's own window set: the form log's real cart, the
// loader's cart page and the real view.

namespace {

constexpr char16_t kCartPagePath[] = u"\\eBooks\\cart page.qvg";

// Writes the cart as a small book listing its items, as the generated cart
// page does, and keeps what each page listed.
class ListingWriter final : public InteractionPageWriter {
 public:
  explicit ListingWriter(std::vector<std::vector<std::u16string>>* pages) : pages_(pages) {}
  int32_t WriteCartPage(Cart* cart, const SharedWideString&) override {
    std::vector<std::u16string> items;
    std::string markup = "<html><body><h1>Cart</h1>";
    for (uint32_t i = 0; i < cart->Count(); ++i) {
      items.push_back(Text(cart->TextAt(i)));
      markup += "<p>" + std::string(items.back().begin(), items.back().end()) + "</p>";
    }
    pages_->push_back(items);
    markup += "</body></html>";
    testbuild::BookRecipe recipe;
    recipe.text = testbuild::EncodeBookText(markup, 1252);
    recipe.headerVersion = 6;
    recipe.bookType = 774;  // a generated page
    return testbuild::WriteDeviceFile(kCartPagePath, testbuild::BuildBook(recipe).Bytes()) ? 0 : 1;
  }
  int32_t WriteInteractionPage(InteractionSearch*, const SharedWideString&) override { return 1; }
  PalmDatabase* Close() override {
    int32_t error = 0;
    return OpenRecordDatabase(kCartPagePath, kFileModeRead | kFileModeOpenExisting, 0, 0, &error);
  }

 private:
  std::vector<std::vector<std::u16string>>* pages_;
};

class ListingMaker final : public CartPageMaker {
 public:
  InteractionPageWriter* CreatePageWriter() override { return new ListingWriter(&pages); }
  InteractionSearch* CreateInteractionSearch() override { return nullptr; }
  std::vector<std::vector<std::u16string>> pages;  // what each written page listed
};

class RealCartTest : public apptest::RealFrameFixture {
 protected:
  void SetUp() override {
    InstallCartPageMaker(&maker);
    apptest::RealFrameFixture::SetUp();
  }
  void TearDown() override {
    apptest::RealFrameFixture::TearDown();
    InstallCartPageMaker(nullptr);
  }
  // Message boxes other than the confirmations of added items.
  std::vector<std::u16string> Complaints() {
    std::vector<std::u16string> texts;
    for (const auto& box : devtest::MessageBoxJournal())
      if (box.caption != u"Confirmation") texts.push_back(box.text);
    return texts;
  }
  // The address of the page shown.
  std::string Shown() {
    SharedWideString address;
    if (!documentView().GetLocation().url.GetText(&address, false)) return "";
    const std::u16string text = Text(address);
    return std::string(text.begin(), text.end());
  }
  ListingMaker maker;
};

using Items = std::vector<std::u16string>;

}  // namespace

// The cart page lists the form log's cart: the items the controller added
// are the ones the page maker is handed.
TEST_F(RealCartTest, TheCartPageListsTheFormLogsCart) {
  Start(u"");
  EXPECT_TRUE(controller->AddCartItem(Wide(u"list"), Wide(u"apple"), Wide(u"1")));
  EXPECT_TRUE(controller->AddCartItem(Wide(u"list"), Wide(u"pear"), Wide(u"")));
  ASSERT_TRUE(Open(u"oeb:cart?name=list&title=Mine")) << maker.pages.size();
  ASSERT_EQ(maker.pages.size(), 1u);
  EXPECT_EQ(maker.pages[0], (Items{u"apple", u"pear"}));
  EXPECT_EQ(Shown(), "oeb:cart");
}

// Removing an item and clearing the cart from the cart page write the page
// anew and show it again: no "Could not open", the page still shown.
TEST_F(RealCartTest, RemovingAndClearingShowTheCartPageAgain) {
  Start(u"");
  for (const char16_t* item : {u"apple", u"pear", u"plum"})
    ASSERT_TRUE(controller->AddCartItem(Wide(u"list"), Wide(item), Wide(u"")));
  ASSERT_TRUE(Open(u"oeb:cart?name=list"));
  EXPECT_FALSE(controller->RemoveCartItem(Wide(u"list"), 3)) << "out of range";
  EXPECT_TRUE(controller->RemoveCartItem(Wide(u"list"), 0));
  devtest::PumpMessages();
  EXPECT_TRUE(controller->ClearCart(Wide(u"list")));
  devtest::PumpMessages();
  EXPECT_TRUE(controller->ClearCart(Wide(u"list"))) << "an empty cart: nothing to reload";
  EXPECT_EQ(maker.pages, (std::vector<Items>{{u"apple", u"pear", u"plum"}, {u"pear", u"plum"}, {}}));
  EXPECT_TRUE(Complaints().empty()) << std::string(Complaints()[0].begin(), Complaints()[0].end());
  EXPECT_EQ(Shown(), "oeb:cart");
}

// A book page that removes an item is shown again where it was.
TEST_F(RealCartTest, RemovingFromABookPageShowsTheBookAgain) {
  ASSERT_TRUE(apptest::WriteMarkupBook(u"\\eBooks\\shop.corv",
                                       "<html><body><h1>Shop</h1><p>" + testbuild::SampleText(3000, 5, 0) +
                                           "</p></body></html>",
                                       "Shop"));
  Start(u"\\eBooks\\shop.corv");
  devtest::PressKey(VK_NEXT);
  devtest::PumpMessages();
  const TextRange page = Page();
  ASSERT_GT(page.start, 0);
  ASSERT_TRUE(controller->AddCartItem(Wide(u"list"), Wide(u"apple"), Wide(u"")));
  EXPECT_TRUE(controller->RemoveCartItem(Wide(u"list"), 0));
  devtest::PumpMessages();
  EXPECT_TRUE(Complaints().empty());
  EXPECT_EQ(ShownBook(), u"\\eBooks\\shop.corv");
  EXPECT_EQ(Page().start, page.start);
}

// A reload without a request shows the document again instead of closing
// it and saying it could not be opened.
TEST_F(RealCartTest, AReloadWithoutARequestShowsTheDocumentAgain) {
  ASSERT_TRUE(apptest::WriteMarkupBook(u"\\eBooks\\shop.corv", "<html><body><p>Shop</p></body></html>", "Shop"));
  Start(u"\\eBooks\\shop.corv");
  EXPECT_TRUE(view->ReloadWithRequest(NavigationRequestCode{}));
  devtest::PumpMessages();
  EXPECT_TRUE(Complaints().empty());
  EXPECT_EQ(ShownBook(), u"\\eBooks\\shop.corv");
}

}  // namespace cart_methods_test
