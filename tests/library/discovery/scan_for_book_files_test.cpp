// The walk of the book folders: the seven folders of each root with their
// recursive flags, the books folder alone, the whole device, hidden folders,
// extensions case-folded, decoys and bad files ignored, a file reached twice
// one entry, the wait cursor shown and given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "library/discovery/scan_for_book_files.h"
#include "platform/controls/control_hooks.h"
#include "platform/controls/cursor.h"
#include "platform/testing/files.h"
#include "tests/support/book_builder.h"
#include "tests/library/library_fixture.h"

namespace librarytest {
namespace {

class DiscoveryTest : public LibraryTest {
 protected:
  // A device holding every folder the walk knows, and places it does not.
  void MakeTree() {
    // Files at the root count, but "\sub\deep.txt" one level down must not show up.
    MakeFile(u"\\top.txt");
    MakeFile(u"\\sub\\deep.txt");  // below the root, which is not walked down
    MakeCorvBook(u"\\eBooks\\a.prc", "alpha", "Alpha & Omega");
    MakeCorvBook(u"\\eBooks\\one\\two\\deep.PDB", "deep", "");
    MakeFile(u"\\eBooks\\hidden\\h.txt");
    // Everything under the hidden folder is skipped, and so are "x.prc.bak", "notes.doc", the
    // random bytes named ".pdb" and the empty ".corv". None of them appear in the expected
    // listings.
    SetHidden(u"\\eBooks\\hidden");
    MakeFile(u"\\eBooks\\x.prc.bak");
    MakeFile(u"\\eBooks\\notes.doc");
    MakeFile(u"\\eBooks\\Page.HTM");
    std::mt19937 random(47);
    std::vector<uint8_t> noise(3000);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    MakeFile(u"\\eBooks\\random.pdb", noise);
    MakeFile(u"\\eBooks\\empty.corv", {});
    // This book gives its type 257 explicitly; the other built books pass none and are listed with
    // kind 2.
    MakeCorvBook(u"\\enews\\today.corv", "today", "Today's News", 257);
    MakeFile(u"\\enews\\more\\later.txt");
    MakePalmDoc(u"\\Palm\\Launcher\\launch.pdb", "Launch Doc");
    // The Launcher folder is not walked down, so "sub\no.txt" is missing from the results. The
    // "enews" and "Palm\Programs\MSFiles" folders are walked down, so "later.txt" and "ms2.html"
    // are found.
    MakeFile(u"\\Palm\\Launcher\\sub\\no.txt");
    MakeFile(u"\\Palm\\Programs\\MSFiles\\ms.txt");
    MakeFile(u"\\Palm\\Programs\\MSFiles\\eBooks\\ms2.html");
    MakeFile(u"\\Palm\\Applications\\app.txt");
    MakeFile(u"\\Storage Card\\cardroot.txt");
    MakeCorvBook(u"\\Storage Card\\eBooks\\deep\\er\\card.prc", "card", "Card Book");
    MakeFile(u"\\Storage Card\\enews\\n.txt");
    // A card folder the walk does not know; "not.txt" must not be found.
    MakeFile(u"\\Storage Card\\Other\\not.txt");
  }
};

// Each row reads path|kind|title|database name|location index, as Listing builds it. Titles come
// back with "&" escaped while database names stay raw. A book with an empty full name takes its
// database name as its title. Plain files use the file name as title and have no database name.
const std::vector<std::string> kMainMemoryBooks = {
    "\\Palm\\Applications\\app.txt|701|app.txt||0",
    "\\Palm\\Launcher\\launch.pdb|3|Launch Doc|Launch Doc|0",
    "\\Palm\\Programs\\MSFiles\\eBooks\\ms2.html|702|ms2.html||0",
    "\\Palm\\Programs\\MSFiles\\ms.txt|701|ms.txt||0",
    "\\eBooks\\Page.HTM|702|Page.HTM||0",
    "\\eBooks\\a.prc|2|Alpha &amp; Omega|alpha|0",
    "\\eBooks\\one\\two\\deep.PDB|2|deep|deep|0",
    "\\enews\\more\\later.txt|701|later.txt||0",
    "\\enews\\today.corv|257|Today's News|today|0",
    "\\top.txt|701|top.txt||0",
};
const std::vector<std::string> kCardBooks = {
    "\\Storage Card\\cardroot.txt|701|cardroot.txt||1",
    "\\Storage Card\\eBooks\\deep\\er\\card.prc|2|Card Book|card|1",
    "\\Storage Card\\enews\\n.txt|701|n.txt||1",
};

// Sorts after joining so the result compares equal to Listing's sorted rows.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

TEST_F(DiscoveryTest, EachRootGivesTheBooksOfItsSevenFolders) {
  MakeTree();
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  EXPECT_EQ(Listing(*catalogue), Joined(kMainMemoryBooks, kCardBooks));
  for (uint32_t i = 0; i < catalogue->LocationCount(); ++i) EXPECT_TRUE(catalogue->LocationAt(i)->scanned);
}

TEST_F(DiscoveryTest, OneRootAtATime) {
  MakeTree();
  struct Case {
    const char16_t* root;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {u"\\", kMainMemoryBooks},
      {u"\\Storage Card\\", kCardBooks},
      // The books folder alone, walked down.
      {u"\\eBooks", {"\\eBooks\\Page.HTM|702|Page.HTM||0", "\\eBooks\\a.prc|2|Alpha &amp; Omega|alpha|0",
                     "\\eBooks\\one\\two\\deep.PDB|2|deep|deep|0"}},
      // Whatever its case, it is the books folder as the device names it.
      {u"\\EBOOKS\\", {"\\eBooks\\Page.HTM|702|Page.HTM||0", "\\eBooks\\a.prc|2|Alpha &amp; Omega|alpha|0",
                       "\\eBooks\\one\\two\\deep.PDB|2|deep|deep|0"}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    auto catalogue = MakeCatalogue(false);
    // ScanForBookFiles is called here without ScanAllLocations, so the catalogue's locations are
    // listed first.
    catalogue->ListStorageLocations();
    const SharedWideString root = Wide(c.root);
    // An empty root finds nothing at all. "\EBOOKS\" finds the same three books as "\eBooks", with
    // paths in the device's own spelling.
    ScanForBookFiles(environment.get(), catalogue.get(), &root);
    EXPECT_EQ(Listing(*catalogue), c.expected) << Narrow(c.root);
  }
}

TEST_F(DiscoveryTest, TheWholeDeviceIsTheBooksFolderAndTheCardsAndAFileReachedTwiceIsOneEntry) {
  MakeTree();
  auto catalogue = MakeCatalogue(false);
  catalogue->ListStorageLocations();
  // A null root walks the books folder and each card, but not the other main-memory folders.
  ScanForBookFiles(environment.get(), catalogue.get(), nullptr);
  EXPECT_EQ(Listing(*catalogue), Joined({"\\eBooks\\Page.HTM|702|Page.HTM||0",
                                         "\\eBooks\\a.prc|2|Alpha &amp; Omega|alpha|0",
                                         "\\eBooks\\one\\two\\deep.PDB|2|deep|deep|0"},
                                        kCardBooks));
  // Main memory as a root walks "\eBooks" again as its second folder.
  catalogue->ScanAllLocations();
  EXPECT_EQ(Listing(*catalogue), Joined(kMainMemoryBooks, kCardBooks));
  // The count equals the two tables' sizes added together, so the three "\eBooks" files reached by
  // both walks are one entry each.
  EXPECT_EQ(catalogue->AllEntries().Count(), kMainMemoryBooks.size() + kCardBooks.size());
}

TEST_F(DiscoveryTest, APalmDocOfTheDebianConverterIsNamedByItsDatabaseName) {
  // The test depends on the external txt2pdbdoc tool and stops at once when it is absent.
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  // MakeFolders creates only the prefixes before each backslash, "\eBooks" and
  // "\eBooks\converted". The trailing "x" is there only so the last real folder gets made.
  MakeFolders(u"\\eBooks\\converted\\x");
  const std::filesystem::path folder = devtest::HostPath(u"\\eBooks\\converted");
  {
    std::ofstream text(folder / "source.txt", std::ios::binary);
    text << testbuild::SampleText(5000, 3, 0);
  }
  const std::string command = "txt2pdbdoc 'Converted & Kept' '" + (folder / "source.txt").string() + "' '" +
                              (folder / "converted.pdb").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The source text is removed so that only the converted database is left to be found.
  std::filesystem::remove(folder / "source.txt");
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  EXPECT_EQ(Listing(*catalogue), (std::vector<std::string>{
                                     "\\eBooks\\converted\\converted.pdb|3|Converted &amp; Kept|Converted & Kept|0"}));
}

TEST_F(DiscoveryTest, AddedTimesComeFromTheCreationTimes) {
  MakeFile(u"\\eBooks\\dated.txt");
  SetCreationTime(u"\\eBooks\\dated.txt", 1234567890u);
  MakeCorvBook(u"\\eBooks\\dated.prc", "dated", "Dated");
  SetCreationTime(u"\\eBooks\\dated.prc", 1000000000u);
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  ASSERT_NE(catalogue->FindEntryByPath(Wide(u"\\eBooks\\dated.txt")), nullptr);
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\eBooks\\dated.txt"))->AddedTime(), 1234567890u);
  // The lookup ignores case: the upper-case path finds the entry stored as "\eBooks\dated.prc".
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\EBOOKS\\DATED.PRC"))->AddedTime(), 1000000000u);
}

TEST_F(DiscoveryTest, TheWaitCursorIsShownDuringTheWalkAndThePreviousOneComesBack) {
  MakeFile(u"\\eBooks\\a.txt");
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  // The journal is cleared and the arrow set again, so the journal starts with the arrow the walk
  // must give back.
  devtest::ResetCursor();
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  auto catalogue = MakeCatalogue(false);
  catalogue->ListStorageLocations();
  const SharedWideString root = Wide(u"\\");
  ScanForBookFiles(environment.get(), catalogue.get(), &root);
  EXPECT_EQ(devtest::CursorJournal(), (std::vector<std::string>{"arrow", "wait", "arrow"}));
  EXPECT_EQ(devtest::CurrentCursorName(), "arrow");
}

}  // namespace
}  // namespace librarytest
