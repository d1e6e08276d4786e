// The program's catalogue in the program's window set: made through the
// installed maker, bound to the loader, reached by the shell's storage
// notifications as the real main window receives them, and written to the
// cache when the set closes (after its windows, before the loader).
#include <gtest/gtest.h>

#include "app/frame/catalogue_maker.h"
#include "browser/loader/book_entry.h"
#include "browser/loader/document_loader.h"
#include "library/catalogue/book_catalogue.h"
#include "library/catalogue/install_library_catalogue.h"
#include "platform/testing/shell.h"
#include "tests/app/real_frame_fixture.h"
#include "tests/support/palm_database_builder.h"

namespace {

class CatalogueOnMainWindow : public apptest::RealFrameFixture {
 protected:
  void SetUp() override {
    InstallLibraryCatalogue();
    RealFrameFixture::SetUp();
  }
  void TearDown() override {
    RealFrameFixture::TearDown();
    SetLibraryCatalogueMaker(nullptr);
  }
  void Notify(LONG event, const std::u16string& path) {
    SendMessageW(window, 0x8101, 0, reinterpret_cast<LPARAM>(devtest::MakeFileChangeNotification(event, path)));
    devtest::PumpMessages();
  }
  BookCatalogue* Catalogue() { return static_cast<BookCatalogue*>(set.loader()->GetCatalogue()); }
  BookEntry* Entry(const char16_t* path) { return Catalogue()->FindEntryByPath(SharedWideString(path)); }
};

TEST_F(CatalogueOnMainWindow, TheSetsCatalogueFollowsTheCardsAndIsCachedAtClose) {
  ASSERT_TRUE(CreateDirectoryW(u"\\Storage Card\\eBooks", nullptr));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\Storage Card\\eBooks\\card.txt", {'c'}));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\main.txt", {'m'}));
  ASSERT_NE(Catalogue(), nullptr);
  EXPECT_EQ(Catalogue()->Owner(), set.loader());
  Catalogue()->ScanAllLocations();
  ASSERT_NE(Entry(u"\\Storage Card\\eBooks\\card.txt"), nullptr);
  ASSERT_TRUE(Entry(u"\\Storage Card\\eBooks\\card.txt")->SetRating(4));
  ASSERT_EQ(Catalogue()->LocationCount(), 2u);

  Notify(128, u"\\Storage Card");  // the card's drive is gone
  EXPECT_EQ(Catalogue()->LocationCount(), 1u);
  EXPECT_FALSE(Entry(u"\\Storage Card\\eBooks\\card.txt")->Valid());
  EXPECT_TRUE(Entry(u"\\eBooks\\main.txt")->Valid());
  Notify(256, u"\\Storage Card");  // and back
  ASSERT_EQ(Catalogue()->LocationCount(), 2u);
  EXPECT_EQ(std::u16string(Catalogue()->LocationAt(1)->displayName.Chars(), 12), u"Storage Card");
  Catalogue()->ScanAllLocations();
  EXPECT_TRUE(Entry(u"\\Storage Card\\eBooks\\card.txt")->Valid());
  EXPECT_EQ(Entry(u"\\Storage Card\\eBooks\\card.txt")->Rating(), 4u);
  Notify(64, u"\\Storage Card");  // media out
  EXPECT_FALSE(Entry(u"\\Storage Card\\eBooks\\card.txt")->Valid());

  // Closing writes the cache of the valid books.
  SendMessageW(window, WM_CLOSE, 0, 0);
  devtest::PumpMessages();
  set.DestroyMainFrame();
  set.Close();
  const auto cache = testbuild::ReadDeviceFile(u"\\Windows\\CorvellineCache.qvr");
  ASSERT_TRUE(cache.has_value());
  EXPECT_EQ(testbuild::GetU32BE(testbuild::ParsePalmDatabase(*cache)->records[0].data, 8), 1u);
}

TEST_F(CatalogueOnMainWindow, WithoutAMakerTheLoaderFindsNothing) {
  SetLibraryCatalogueMaker(nullptr);
  ReaderWindowSet other;
  EXPECT_EQ(other.Catalogue(), nullptr);
}

}  // namespace
