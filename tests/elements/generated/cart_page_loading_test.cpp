// The generated cart page through the real loader: "oeb:cart" writes the
// cart with the page elements' maker and opens the page as a book of its
// type; a cart whose name and item hold quotes, "<" and "&" still opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browser/loader/document_loader.h"
#include "elements/generated/cart_page_writer.h"
#include "elements/log/cart.h"
#include "foundation/encoded_string/encoded_string.h"
#include "storage/documents/document.h"
#include "storage/documents/document_host.h"
#include "storage/settings/global_settings_file.h"
#include "tests/support/fake_document_host.h"
#include "tests/support/book_builder.h"
#include "tests/support/fake_view_application.h"
#include "tests/support/index_builder.h"
#include "tests/support/palm_database_builder.h"

namespace {

SharedWideString W(const std::u16string& text) { return SharedWideString(text.c_str()); }

// A cart source that holds at most one cart: the first GetCart makes it under the name it is
// given, and every later call returns that same cart whatever name it passes, so the name in an
// address never picks a different cart.
class OneCart : public CartSource {
 public:
  Cart* GetCart(const SharedWideString& name) override {
    if (!cart) cart = std::make_unique<Cart>(name);
    return cart.get();
  }
  std::unique_ptr<Cart> cart;
};

class CartPageLoadingTest : public ::testing::Test {
 protected:
  // The host gets its application before the loader binds to it, and the settings file is opened
  // or created before BindCartPages is handed it.
  void SetUp() override {
    host.SetApplication(&application);
    loader = std::make_unique<DocumentLoader>();
    loader->Bind(&host, &environment, nullptr, ScriptPageServices());
    EncodedString path;
    path.FromWide(u"\\settings.qvr");
    ASSERT_EQ(settings.OpenOrCreate(path, false), RecordResult::kOk);
    loader->BindCartPages(&carts, &settings, &maker);
  }

  // The address is parsed into a Location, and the loader's result is adopted; a source that tests
  // false means the loader made no page.
  DocumentSourcePtr Load(const std::u16string& address) {
    Location location;
    EXPECT_TRUE(Location::Parse(&location, W(address), nullptr));
    DocumentSourcePtr source;
    source.Adopt(loader->Load(&location, nullptr));
    return source;
  }

  FakeDocumentHostApplication application;
  DocumentHost host;
  FakeViewEnvironment environment;
  GlobalSettingsFile settings;
  OneCart carts;
  GeneratedCartPageMaker maker{&environment};
  std::unique_ptr<DocumentLoader> loader;
};

TEST_F(CartPageLoadingTest, CartPagesOpenAsBooksOfTheirType) {
  struct Case {
    const char* what;
    std::u16string address;
    std::u16string item;  // empty: an empty cart
  };
  // The third case percent-escapes a single quote, a double quote and a backslash in the name and
  // a percent sign in the title, while its item carries "<" and "&".
  const Case cases[] = {
      {"an empty cart", u"oeb:cart?name=list&title=T", u""},
      {"a plain cart", u"oeb:cart?name=drugs&title=My%20cart", u"aspirin"},
      {"quotes and markup", u"oeb:cart?name=a%27b%22c%5C&title=T%25", u"x<y & z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Dropping the cart first gives each case a fresh one, so the empty case finds no cart and the
    // others hold only their own item.
    carts.cart.reset();
    if (!c.item.empty()) {
      ASSERT_NE(carts.GetCart(W(u"any")), nullptr);
      carts.cart->AddItem(W(c.item), W(u""));
    }
    DocumentSourcePtr page = Load(c.address);
    ASSERT_TRUE(page);
    ASSERT_NE(page->GetDocument(), nullptr);
    EXPECT_EQ(page->GetDocument()->GetBookType(), kCartPageType);
  }
}

// Each label's characters are copied as raw bytes, and its map goes into the entry unchanged.
testbuild::IndexRecipe Index(std::vector<std::pair<std::string, std::map<uint8_t, std::vector<uint32_t>>>> entries) {
  testbuild::IndexRecipe recipe;
  for (auto& [label, values] : entries) {
    recipe.entries.push_back({std::vector<uint8_t>(label.begin(), label.end()), values});
  }
  return recipe;
}

// A drug book whose header names its drug, class and text indexes.
std::vector<uint8_t> DrugBookBytes() {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>drugs</p>", 1252);
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  const uint32_t drugs =
      testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(Index({{"aspirin", {{40, {0}}}},
                                                                            {"warfarin", {{40, {1}}}}})), -1);
  const uint32_t classes = testbuild::AddIndexToBook(
      book, testbuild::BuildIndexRecords(Index({{"NSAID", {{23, {1}}, {37, {0}}}}, {"Anticoag", {}}})), -1);
  const uint32_t texts = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(Index({{"bleeding", {}}})), -1);
  // The values AddIndexToBook returned are written big-endian into the first record at byte
  // offsets 56, 60 and 64.
  testbuild::PutU32BE(book.Record(0), 56, drugs);
  testbuild::PutU32BE(book.Record(0), 60, classes);
  testbuild::PutU32BE(book.Record(0), 64, texts);
  return book.Bytes();
}

TEST_F(CartPageLoadingTest, InteractionsOfTheCartOpenAsTheirPage) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\drugs.corv", DrugBookBytes()));
  const std::u16string path = u"\\drugs.corv";
  // The drug book's path is stored as the raw bytes of its UTF-16 units, two bytes per character.
  ASSERT_EQ(settings.SetText252(reinterpret_cast<const uint8_t*>(path.data()),
                                static_cast<uint32_t>(path.size() * 2)),
            RecordResult::kOk);
  Cart* cart = carts.GetCart(W(u"interactions"));
  cart->AddItem(W(u"aspirin"), W(u""));
  cart->AddItem(W(u"warfarin"), W(u""));
  DocumentSourcePtr page = Load(u"oeb:cart?name=interactions&action=submit&title=T");
  ASSERT_TRUE(page);
  ASSERT_NE(page->GetDocument(), nullptr);
  EXPECT_EQ(page->GetDocument()->GetBookType(), kInteractionPageType);
  // A drug the book does not know shows no page.
  cart->AddItem(W(u"aspirine"), W(u""));
  EXPECT_FALSE(Load(u"oeb:cart?name=interactions&action=submit&title=U"));
}

}  // namespace
