// What the reader keeps across runs, in the real program:
//   - a run that broke off (killed while a book was shown) makes the next
//     start show the library instead of the book, which may be what ended
//     it; after a run closed in order the next start reopens the book on
//     the page it was left;
//   - a book whose side file holds a damaged reading state opens without a
//     message: at its start where the state cannot be read at all, at the
//     saved text position where only the view's own part is damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/streams/byte_stream.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_saved_state_program_test {
namespace {

using namespace programtest;

std::string StateLine(const std::string& name) { return "state " + WorkPath(name + ".txt") + "\n"; }
std::string Shown(const std::string& name) { return ShotLine(name + ".png") + StateLine(name); }
int PageDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), kPageTop, kPageBottom);
}
std::vector<std::string> LeftKeys(const std::string& name) { return ShownLeftKeys(ReadWorkFile(name + ".txt")); }
bool NoMessage(const std::string& name) { return ReadWorkFile(name + ".txt").find("modal 0\n") != std::string::npos; }

using Keys = std::vector<std::string>;
using ViewSavedStateProgram = ProgramTest;

TEST_F(ViewSavedStateProgram, AfterARunThatBrokeOffTheLibraryShowsAfterAnOrderlyOneTheBookReopens) {
  WriteCorvBook("\\eBooks\\harbour.corv", ProseHtml("Harbour", 60), "Harbour");
  ASSERT_TRUE(Runs({"\\eBooks\\harbour.corv"}, "settle\nkey next\nkey next\nsettle\n" + Shown("left") + "quit\n"));

  // Started again without a book it reopens the one left; then it is
  // killed while it shows it.
  {
    Program reader({}, "settle\n" + Shown("reopened") + "wait 60000\nquit\n");
    ASSERT_TRUE(reader.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(WorkPath("reopened.txt")) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(WorkPath("reopened.txt"))) << reader.Output();
    reader.Kill();
  }
  ASSERT_TRUE(Runs({}, "settle\n" + Shown("after-kill") + "quit\n"));
  ASSERT_TRUE(Runs({}, "settle\n" + Shown("after-orderly") + "quit\n"));

  EXPECT_EQ(PageDifference("left", "reopened"), 0) << "the book did not reopen on the page left";
  EXPECT_EQ(LeftKeys("reopened"), Keys{"Library"});
  EXPECT_EQ(LeftKeys("after-kill"), Keys{"Read"}) << "after a run that broke off the library shows";
  EXPECT_GT(PageDifference("left", "after-kill"), 0);
  EXPECT_EQ(LeftKeys("after-orderly"), Keys{"Library"}) << "after an orderly run the book reopens";
  EXPECT_EQ(PageDifference("left", "after-orderly"), 0);
}

std::vector<uint8_t> Word(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value)};
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

EncodedString DevicePath(const std::u16string& path) {
  EncodedString out;
  out.FromWide(path.c_str(), static_cast<int32_t>(path.size()));
  return out;
}

// The saved view state of the book's side file (the file the reader wrote)
// replaced by `state` with the two position words.
bool ReplaceSavedState(const std::u16string& book, uint32_t first, uint32_t second, const std::vector<uint8_t>& state) {
  BookParameterFile* file = new BookParameterFile();
  bool ok = file->Open(DevicePath(book), false) == RecordResult::kOk;
  ByteStream stream;
  if (!state.empty()) stream.WriteBytes(state.data(), static_cast<uint32_t>(state.size()));
  ok = ok && file->SetFramePosition(first, second, stream) == RecordResult::kOk && file->Save();
  file->Release();
  return ok;
}

// The text position the side file saved for the page shown.
uint32_t SavedTextPosition(const std::u16string& book) {
  BookParameterFile* file = new BookParameterFile();
  uint32_t first = 0, second = 0, length = 0;
  if (file->Open(DevicePath(book), true) != RecordResult::kOk || file->GetFramePosition(&first, &second, &length) == nullptr)
    second = 0;
  file->Release();
  return second;
}

TEST_F(ViewSavedStateProgram, ADamagedSavedStateOpensTheBookWithoutAMessage) {
  constexpr char kBook[] = "\\eBooks\\damaged.corv";
  const std::u16string book = u"\\eBooks\\damaged.corv";
  WriteCorvBook(kBook, ProseHtml("Damaged", 150));
  ASSERT_TRUE(Runs({kBook}, "settle\n" + Shown("fresh") + "key next\nkey next\nkey next\nsettle\n" + Shown("left") +
                                "quit\n"));
  const uint32_t saved = SavedTextPosition(book);
  ASSERT_GT(saved, 0u) << "no saved position";
  ASSERT_GT(PageDifference("fresh", "left"), 0);
  const std::string sideFile = HostPath("\\eBooks\\damaged.qvr");
  const std::string keptSideFile = WorkPath("damaged.qvr");
  ASSERT_TRUE(std::filesystem::copy_file(sideFile, keptSideFile));

  const std::vector<uint8_t> tag = {'E', 'B', 'A', 'R'};
  struct Case {
    const char* name;
    std::vector<uint8_t> state;
    uint32_t first;
    uint32_t second;
    bool atStart;  // else on the page left, from the saved text position
  };
  const Case cases[] = {
      {"wrong-version", Join({tag, Word(7), Word(0)}), 4, saved, true},
      {"count-past-the-end", Join({tag, Word(1), Word(5), Word(1)}), 4, saved, true},
      {"count-overflowing", Join({tag, Word(1), Word(0x40000000u)}), 4, saved, true},
      {"cut-word", Join({tag, Word(1), Word(0), {1, 2}}), 4, saved, true},
      {"position-past-the-text", Join({tag, Word(1), Word(0)}), 0xFFFFFFF0u, 0xFFFFFFF0u, true},
      {"empty", {}, 3, 3, true},
      {"no-element-state", Join({tag, Word(1), Word(1), Word(0)}), 4, saved, false},
      {"element-state-of-noise", Join({tag, Word(1), Word(0), {1, 2, 3, 4, 5, 6, 7, 8}}), 4, saved, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::copy_file(keptSideFile, sideFile, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(ReplaceSavedState(book, c.first, c.second, c.state));
    ASSERT_TRUE(Runs({kBook}, "settle\n" + Shown(c.name) + "quit\n"));
    EXPECT_TRUE(NoMessage(c.name)) << ReadWorkFile(std::string(c.name) + ".txt");
    if (c.atStart) {
      EXPECT_EQ(PageDifference("fresh", c.name), 0) << "not the book's start";
    } else {
      EXPECT_EQ(PageDifference("left", c.name), 0) << "not the page of the saved position";
    }
  }
}

}  // namespace
}  // namespace view_saved_state_program_test
