// Moving a book onto a card and deleting it, with the book shown in a real
// view: the entry follows the file, a refused move touches nothing, a
// delete lets the view go first and takes the entry along, a failed delete
// leaves it.
#include <gtest/gtest.h>

#include "app/environment/app_environment.h"
#include "browser/view/document_view.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/files/files.h"
#include "tests/library/library_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/view_harness.h"

namespace librarytest {
namespace {

// What a move asks of the view: reload the book if it is the one shown.
class ViewReloader final : public BookReloader {
 public:
  explicit ViewReloader(DocumentView* view) : view_(view) {}
  void ReloadIfShown(const EncodedString& bookPath) override {
    SharedWideString path;
    if (path.AssignEncodedString(bookPath)) view_->Reload(path, false);
  }

 private:
  DocumentView* view_;
};

class MovesTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_TRUE(harness.Create());
  }
  std::vector<uint8_t> Bytes(const std::u16string& path) {
    auto bytes = testbuild::ReadDeviceFile(path);
    return bytes ? *bytes : std::vector<uint8_t>{};
  }
  ViewHarness harness;
};

TEST_F(MovesTest, AMoveFilesTheEntryUnderItsNewLocation) {
  MakeFile(u"\\eBooks\\trip.txt", std::vector<uint8_t>(30, 't'));
  WriteSideFile(u"\\eBooks\\trip.txt", {2, u"", u"", u"", 0});
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  BookEntry* entry = catalogue->FindEntryByPath(Wide(u"\\eBooks\\trip.txt"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(catalogue->LocationAt(0)->totalSize, 30u);
  ViewReloader reloader(harness.view.get());
  EXPECT_FALSE(catalogue->MoveBookToLocation(entry, 2, &reloader));
  ASSERT_TRUE(catalogue->MoveBookToLocation(entry, 1, &reloader));
  EXPECT_EQ(Text(entry->Path()), u"\\Storage Card\\ebooks\\trip.txt");
  EXPECT_EQ(entry->LocationIndex(), 1);
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\Storage Card\\eBooks\\trip.txt")), entry);
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\eBooks\\trip.txt")), nullptr);
  EXPECT_EQ(catalogue->LocationAt(0)->totalSize, 0u);
  EXPECT_EQ(catalogue->LocationAt(1)->totalSize, 30u);
  EXPECT_FALSE(Bytes(u"\\Storage Card\\ebooks\\trip.qvr").empty());
  // The card's next walk finds it as the same entry.
  catalogue->RescanAllLocations();
  EXPECT_EQ(catalogue->AllEntries().Count(), 1u);
  EXPECT_EQ(entry->Rating(), 2u);
}

TEST_F(MovesTest, AMoveOntoABookOfTheSameNameFailsAndTouchesNothing) {
  MakeFile(u"\\eBooks\\same.txt", {'m', 'a', 'i', 'n'});
  WriteSideFile(u"\\eBooks\\same.txt", {1, u"Main", u"", u"", 0});
  MakeFile(u"\\Storage Card\\ebooks\\same.txt", {'c', 'a', 'r', 'd'});
  WriteSideFile(u"\\Storage Card\\ebooks\\same.txt", {5, u"Card", u"", u"", 0});
  const std::vector<uint8_t> cardSide = Bytes(u"\\Storage Card\\ebooks\\same.qvr");
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  ASSERT_TRUE(harness.Open(u"\\eBooks\\same.txt"));
  BookEntry* entry = catalogue->FindEntryByPath(Wide(u"\\eBooks\\same.txt"));
  ASSERT_NE(entry, nullptr);
  ViewReloader reloader(harness.view.get());
  EXPECT_FALSE(catalogue->MoveBookToLocation(entry, 1, &reloader));
  EXPECT_EQ(Text(entry->Path()), u"\\eBooks\\same.txt");
  EXPECT_EQ(entry->LocationIndex(), 0);
  EXPECT_EQ(Bytes(u"\\eBooks\\same.txt"), (std::vector<uint8_t>{'m', 'a', 'i', 'n'}));
  EXPECT_EQ(Bytes(u"\\Storage Card\\ebooks\\same.txt"), (std::vector<uint8_t>{'c', 'a', 'r', 'd'}));
  EXPECT_EQ(Bytes(u"\\Storage Card\\ebooks\\same.qvr"), cardSide);
  // The view holds the book's own side file; once it lets go (saving its
  // reading state there) the file still holds the book's data.
  harness.view->CloseCurrentDocument();
  EXPECT_FALSE(Bytes(u"\\eBooks\\same.qvr").empty());
  ASSERT_TRUE(entry->RefreshFromSideFile());
  EXPECT_EQ(entry->Rating(), 1u);
  EXPECT_EQ(Text(entry->Author()), u"Main");
}

TEST_F(MovesTest, ADeleteLetsTheViewGoAndTakesTheEntryAlong) {
  MakeFile(u"\\eBooks\\gone.txt", std::vector<uint8_t>(12, 'g'));
  WriteSideFile(u"\\eBooks\\gone.txt", {3, u"", u"", u"", 0});
  MakeFile(u"\\eBooks\\kept.txt", std::vector<uint8_t>(5, 'k'));
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  ASSERT_TRUE(harness.Open(u"\\eBooks\\gone.txt"));
  BookEntry* entry = catalogue->FindEntryByPath(Wide(u"\\eBooks\\gone.txt"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(catalogue->TotalSize(), 17u);
  EXPECT_TRUE(catalogue->DeleteBook(entry, harness.view.get()));
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\eBooks\\gone.txt")), nullptr);
  EXPECT_EQ(catalogue->AllEntries().Count(), 1u);
  EXPECT_EQ(catalogue->TotalSize(), 5u);
  EXPECT_FALSE(testbuild::ReadDeviceFile(u"\\eBooks\\gone.txt").has_value());
  EXPECT_FALSE(testbuild::ReadDeviceFile(u"\\eBooks\\gone.qvr").has_value());
  SharedWideString shown;
  harness.view->GetLocation().url.GetText(&shown, false);
  EXPECT_NE(Text(shown), u"\\eBooks\\gone.txt");

  // A book that cannot be deleted keeps its entry.
  BookEntry* kept = catalogue->FindEntryByPath(Wide(u"\\eBooks\\kept.txt"));
  ASSERT_TRUE(SetFileAttributesW(u"\\eBooks\\kept.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(catalogue->DeleteBook(kept, harness.view.get()));
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\eBooks\\kept.txt")), kept);
  EXPECT_TRUE(kept->Valid());
  EXPECT_EQ(catalogue->TotalSize(), 5u);
}

}  // namespace
}  // namespace librarytest

namespace librarytest {
namespace {

TEST_F(MovesTest, AProbeAsksTheOwnersLoaderQuietlyAndAChangedSideFileIsReadAgain) {
  MakeFile(u"\\eBooks\\fine.txt", {'o', 'k'});
  MakeCorvBook(u"\\eBooks\\broken.prc", "broken", "Broken");
  auto catalogue = MakeCatalogue(false);
  catalogue->SetOwner(&harness.loader);
  catalogue->ScanAllLocations();
  BookEntry* fine = catalogue->FindEntryByPath(Wide(u"\\eBooks\\fine.txt"));
  BookEntry* broken = catalogue->FindEntryByPath(Wide(u"\\eBooks\\broken.prc"));
  ASSERT_NE(fine, nullptr);
  ASSERT_NE(broken, nullptr);
  // The book is damaged after it was catalogued.
  MakeFile(u"\\eBooks\\broken.prc", std::vector<uint8_t>(100, 0xEE));
  const DocumentLoader::Flags before = harness.loader.SetFlags(true, true);
  fine->ProbeOpen();
  broken->ProbeOpen();
  EXPECT_TRUE(fine->Openable());
  EXPECT_FALSE(broken->Openable());
  // The loader's flags come back as they were.
  const DocumentLoader::Flags after = harness.loader.RestoreFlags(before);
  EXPECT_TRUE(after.reportErrors);
  EXPECT_TRUE(after.secondFlag);

  WriteSideFile(u"\\eBooks\\fine.txt", {5, u"Later Author", u"", u"", 0});
  SetWriteTime(u"\\eBooks\\fine.qvr", 1900000000u);
  catalogue->RefreshChangedEntries();
  EXPECT_EQ(fine->Rating(), 5u);
  EXPECT_EQ(fine->SideFileTime(), 1900000000u);
  catalogue->SetOwner(nullptr);
}

}  // namespace
}  // namespace librarytest
