// Storage cards that come and go while the reader runs, in the whole
// program: the card's folder ("\Storage Card") taken out of the device root
// and put back while the program runs is a card removed and inserted. The
// library drops a removed card's books and lists an inserted card's books
// within 2 s; a book open from a card that is taken out is closed (the
// library shows) and nothing is written where the card was; a card book
// marked as one that cannot be opened loses the mark once a scan finds it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/catalogue_cache_builder.h"

namespace storagecards {

using namespace programtest;
namespace fs = std::filesystem;

constexpr char kCardBook[] = "\\Storage Card\\eBooks\\card.corv";
constexpr char kCard[] = "\\Storage Card";

// Waits until the run has written the shot `name` (the program writes it
// whole before it goes on); false when the run ended or took too long.
bool WaitForShot(Program& program, const std::string& name) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(WorkPath(name))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return true;
    }
    if (!program.Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

class StorageCardsFlow : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    WriteCorvBook(kCardBook, "<html><body><p>The book on the card.</p></body></html>", "Card Book");
  }
  // The card taken out of the device, kept in the runs' own folder.
  std::string Away() const { return WorkPath("card-out"); }
  void TakeOut() { fs::rename(HostPath(kCard), Away()); }
  void PutIn() { fs::rename(Away(), HostPath(kCard)); }
};

TEST_F(StorageCardsFlow, TheLibraryFollowsACardTakenOutAndPutBackWithinTwoSeconds) {
  Program program({"oeb:library"},
                  "settle\n" + ShotLine("in.png") + "wait 2000\n" + ShotLine("out.png") + "wait 2000\n" +
                      ShotLine("back.png") + "quit\n");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(WaitForShot(program, "in.png")) << program.Output();
  TakeOut();
  ASSERT_TRUE(WaitForShot(program, "out.png")) << program.Output();
  PutIn();
  ASSERT_EQ(program.Wait(), 0) << program.Output();
  ASSERT_TRUE(program.Clean()) << program.Output();
  const testpng::Picture in = Shot("in.png");
  ASSERT_EQ(in.width, 240) << program.Output();
  // Two rows, then the sample's alone, then both again.
  EXPECT_GT(DifferingPixels(in, Shot("out.png"), kPageTop, kPageBottom), 300) << "the card's book stayed listed";
  EXPECT_EQ(DifferingPixels(in, Shot("back.png"), kPageTop, kPageBottom), 0) << "the card's book did not come back";
}

TEST_F(StorageCardsFlow, ABookOpenFromACardTakenOutIsClosedAndNothingIsWrittenOnTheCard) {
  Program program({kCardBook}, "settle\n" + ShotLine("page.png") + "wait 2000\n" + ShotLine("taken-out.png") +
                                   "key next\nsettle\nquit\n");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(WaitForShot(program, "page.png")) << program.Output();
  TakeOut();
  const std::map<std::string, std::string> onTheCard = FilesOf(Away());
  ASSERT_EQ(program.Wait(), 0) << program.Output();
  ASSERT_TRUE(program.Clean()) << program.Output();
  EXPECT_EQ(FilesOf(Away()), onTheCard) << "something was written on the card after it was taken out";
  EXPECT_FALSE(fs::exists(HostPath(kCard))) << "the card's folder was made again";

  // The library (listing the sample alone) took the book's place.
  std::string output;
  ASSERT_EQ(RunToEnd({"oeb:library"}, "settle\n" + ShotLine("library.png") + "quit\n", &output), 0) << output;
  const testpng::Picture library = Shot("library.png");
  ASSERT_EQ(library.width, 240) << output;
  EXPECT_EQ(DifferingPixels(library, Shot("taken-out.png"), kPageTop, kPageBottom), 0)
      << "the book of the card taken out was not closed for the library";
}

TEST_F(StorageCardsFlow, ACardBookMarkedUnopenableLosesTheMarkWhenAScanFindsIt) {
  const auto cacheWith = [](uint32_t openable) {
    testbuild::CachedBook book;
    book.path = u"\\Storage Card\\eBooks\\card.corv";
    book.title = u"Card Book";
    book.databaseName = u"Card Book";
    book.location = 1;
    book.openable = openable;
    const std::vector<uint8_t> bytes = testbuild::BuildCatalogueCache({book}).Build();
    WriteHostFile("\\Windows\\CorvellineCache.qvr", std::string(bytes.begin(), bytes.end()));
  };
  std::string output;
  cacheWith(1);
  ASSERT_EQ(RunToEnd({"oeb:library"}, "settle\n" + ShotLine("openable.png") + "quit\n", &output), 0) << output;
  cacheWith(0);
  ASSERT_EQ(RunToEnd({"oeb:library"}, "settle\n" + ShotLine("marked.png") + "quit\n", &output), 0) << output;
  const testpng::Picture openable = Shot("openable.png");
  ASSERT_EQ(openable.width, 240) << output;
  EXPECT_EQ(DifferingPixels(openable, Shot("marked.png"), kPageTop, kPageBottom), 0)
      << "the book found by the scan kept its \"cannot be opened\" mark";
}

}  // namespace storagecards
