// The cart: items keyed by their text, removal, and the XML file the cart
// pages read, against golden bytes (UTF-16 little-endian, byte-order mark,
// CR LF, no final line break, texts unescaped); a failed write keeps the
// earlier file.
#include "elements/log/cart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "elements/log/offline_form_log.h"
#include "platform/files/file_hooks.h"

namespace {

constexpr char16_t kCartPath[] = u"\\cart.qvg";

SharedWideString W(const std::u16string& text) {
  SharedWideString out;
  if (!text.empty()) {
    EXPECT_TRUE(out.FromChars(reinterpret_cast<const WCHAR*>(text.data()), text.size()));
  }
  return out;
}

std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

std::string FileBytes() {
  std::ifstream file(devtest::HostPath(kCartPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The UTF-16 little-endian bytes of a text, as iconv -t UTF-16LE gives them.
std::string Utf16Le(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

TEST(CartTest, ItemsAreKeyedByTheirTextAndKeepTheirOrder) {
  Cart cart(W(u"list"));
  EXPECT_TRUE(cart.AddItem(W(u"a"), W(u"")));
  EXPECT_TRUE(cart.AddItem(W(u"b"), W(u"1")));
  EXPECT_TRUE(cart.AddItem(W(u"c"), W(u"")));
  // The same text again: one item, the later identifier; giving an
  // identifier to an item that had none answers false.
  EXPECT_TRUE(cart.AddItem(W(u"b"), W(u"2")));
  EXPECT_FALSE(cart.AddItem(W(u"a"), W(u"9")));
  ASSERT_EQ(cart.Count(), 3u);
  EXPECT_EQ(S(cart.IdentifierAt(0)), u"9");
  EXPECT_EQ(S(cart.IdentifierAt(1)), u"2");
  EXPECT_FALSE(cart.RemoveItem(3));
  EXPECT_TRUE(cart.RemoveItem(0));
  ASSERT_EQ(cart.Count(), 2u);
  EXPECT_EQ(S(cart.TextAt(0)), u"b");
  EXPECT_EQ(S(cart.TextAt(1)), u"c");
  cart.Clear();
  EXPECT_EQ(cart.Count(), 0u);
  EXPECT_FALSE(cart.RemoveItem(0));
}

TEST(CartTest, XmlFileMatchesTheGoldenBytes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> items;
    std::u16string expected;
  };
  const Case cases[] = {
      {"empty", {}, u"\uFEFF<?xml version=\"1.0\" ?>\r\n<cart name=\"a<&b\">\r\n</cart>"},
      {"with and without identifier",
       {{u"x<y & z", u""}, {u"\u00e9t\u00e9", u"id&1"}},
       u"\uFEFF<?xml version=\"1.0\" ?>\r\n<cart name=\"a<&b\">\r\n<item>x<y & z</item>\r\n"
       u"<item id=\"id&1\">\u00e9t\u00e9</item>\r\n</cart>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cart cart(W(u"a<&b"));
    for (const auto& [text, id] : c.items) cart.AddItem(W(text), W(id));
    ASSERT_TRUE(cart.WriteXml(reinterpret_cast<const WCHAR*>(kCartPath)));
    EXPECT_EQ(FileBytes(), Utf16Le(c.expected));
  }
}

TEST(CartTest, AFailedWriteKeepsTheEarlierFile) {
  Cart cart(W(u"c"));
  cart.AddItem(W(u"first"), W(u""));
  ASSERT_TRUE(cart.WriteXml(reinterpret_cast<const WCHAR*>(kCartPath)));
  const std::string before = FileBytes();
  cart.AddItem(W(u"second"), W(u""));
  devtest::FailNthWrite(1, 10);
  EXPECT_FALSE(cart.WriteXml(reinterpret_cast<const WCHAR*>(kCartPath)));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_FALSE(cart.WriteXml(u"\\no such folder\\cart.qvg"));
}

TEST(CartTest, TheLogHoldsOneCartWhateverName) {
  OfflineFormLog* log = OfflineFormLog::Open(u"\\tessalyn.qvl");
  ASSERT_NE(log, nullptr);
  Cart* cart = log->GetCart(W(u"interactions"));
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(log->GetCart(W(u"other")), cart);
  EXPECT_EQ(S(cart->Name()), u"interactions");
  delete log;
}

}  // namespace
