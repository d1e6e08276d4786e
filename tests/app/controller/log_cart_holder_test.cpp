// The controller's carts over the real form log: every name reaches the
// log's one cart, and its XML file is the cart's.
#include "app/controller/log_cart_holder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "elements/log/cart.h"
#include "elements/log/offline_form_log.h"
#include "platform/files/file_hooks.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace log_cart_holder_test {

namespace {

// Makes a SharedWideString from the UTF-16 text, failing the test if FromChars reports failure.
SharedWideString Wide(const std::u16string& text) {
  SharedWideString s;
  EXPECT_TRUE(s.FromChars(text.data(), static_cast<uint32_t>(text.size())));
  return s;
}

// Before SetSource the holder has no log: the count is -1 rather than 0, and adding fails.
TEST(LogCartHolderTest, EveryNameReachesTheLogsOneCart) {
  LogCartHolder holder;
  EXPECT_EQ(holder.ItemCount(Wide(u"list")), -1) << "no log";
  EXPECT_FALSE(holder.AddItem(Wide(u"list"), Wide(u"pen"), Wide(u"1")));

  std::unique_ptr<OfflineFormLog> log(OfflineFormLog::Open(u"\\tessalyn.qvl"));
  ASSERT_NE(log, nullptr);
  holder.SetSource(log.get());
  EXPECT_TRUE(holder.AddItem(Wide(u"list"), Wide(u"pen"), Wide(u"1")));
  // A different name still lands in the log's one cart, so "list" then counts both items.
  EXPECT_TRUE(holder.AddItem(Wide(u"other"), Wide(u"ink"), Wide(u"")));
  EXPECT_EQ(holder.ItemCount(Wide(u"list")), 2);
  // With two items, 2 is out of range and fails; removing 1 leaves only "pen", as the XML below
  // shows.
  EXPECT_FALSE(holder.RemoveItem(Wide(u"list"), 2));
  EXPECT_TRUE(holder.RemoveItem(Wide(u"list"), 1));

  EncodedString path;
  ASSERT_TRUE(path.FromWide(u"\\cart.xml"));
  ASSERT_TRUE(holder.WriteXml(Wide(u"list"), path));
  std::ifstream file(devtest::HostPath(u"\\cart.xml"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string expected;
  // The expected bytes are a byte-order mark and then the XML, each UTF-16 unit written low byte
  // first, with CRLF line ends.
  for (char16_t c : std::u16string(u"\uFEFF<?xml version=\"1.0\" ?>\r\n<cart name=\"list\">\r\n"
                                   u"<item id=\"1\">pen</item>\r\n</cart>")) {
    expected.push_back(static_cast<char>(c & 0xFF));
    expected.push_back(static_cast<char>(c >> 8));
  }
  EXPECT_EQ(bytes, expected);

  // Clearing keeps the log, so the count is 0, not the -1 of no log.
  EXPECT_TRUE(holder.Clear(Wide(u"list")));
  EXPECT_EQ(holder.ItemCount(Wide(u"list")), 0);
}

}  // namespace

}  // namespace log_cart_holder_test
