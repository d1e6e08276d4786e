// Storage cards coming and going: which cards are in (a folder of a card's
// name at the root, found without regard to case, a link not taken for
// one), and the watch that reports a card taken out and put back.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/card_presence.h"
#include "platform/files/device_root.h"

namespace files_card_presence_test {

namespace fs = std::filesystem;

class CardPresence : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = devicefs::RootFolder();
    devicefs::SetRoot(root_, {u"Storage Card", u"SD Card"});
  }
  void TearDown() override { devicefs::SetRoot(root_, {u"Storage Card"}); }
  fs::path root_;
};

TEST_F(CardPresence, TheCardsInAreTheFoldersOfTheirNamesAtTheRoot) {
  // Setting the root made both folders.
  EXPECT_EQ(devicefs::PresentCards(), (std::vector<std::u16string>{u"Storage Card", u"SD Card"}));
  fs::remove_all(root_ / "SD Card");
  EXPECT_EQ(devicefs::PresentCards(), (std::vector<std::u16string>{u"Storage Card"}));
  // Another case of the name is the card; a link or a file of its name is not.
  fs::create_directory(root_ / "sd card");
  EXPECT_EQ(devicefs::PresentCards(), (std::vector<std::u16string>{u"Storage Card", u"SD Card"}));
  fs::remove_all(root_ / "sd card");
  fs::create_directory_symlink(root_ / "Storage Card", root_ / "SD Card");
  EXPECT_EQ(devicefs::PresentCards(), (std::vector<std::u16string>{u"Storage Card"}));
}

TEST_F(CardPresence, TheWatchReportsACardTakenOutAndPutBack) {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::pair<std::u16string, bool>> reports;
  devicefs::CardWatch watch;
  ASSERT_TRUE(watch.Start([&](const std::u16string& card, bool present) {
    std::lock_guard<std::mutex> guard(lock);
    reports.emplace_back(card, present);
    changed.notify_all();
  }));
  const auto waitFor = [&](size_t count) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(3), [&] { return reports.size() >= count; });
  };
  fs::rename(root_ / "SD Card", root_ / "elsewhere");
  ASSERT_TRUE(waitFor(1)) << "the card taken out was not reported";
  fs::rename(root_ / "elsewhere", root_ / "SD Card");
  ASSERT_TRUE(waitFor(2)) << "the card put back was not reported";
  watch.Stop();
  const std::vector<std::pair<std::u16string, bool>> expected = {{u"SD Card", false}, {u"SD Card", true}};
  EXPECT_EQ(reports, expected);
  EXPECT_FALSE(watch.Running());
}

}  // namespace files_card_presence_test
