// The reader's program, headless, annotating a book as a user does: a
// passage dragged over with the stylus and "Highlight" chosen from the
// selection's menu, then the same passage again and "Add bookmark". Both
// marks are on disk in the book's side file while the program still runs:
// the program is then killed, as a flat battery would end it, and the
// marks are there, the highlight over the passage and the bookmark at the
// view's position.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kNone = 0xFFFFFFFFu;

class Reader {
 public:
  Reader(const std::vector<std::string>& arguments, const std::string& input) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (entry.rfind("TESSALYN_", 0) != 0) env.push_back(entry);
    }
    env.push_back("TESSALYN_DEVICE_ROOT=" + devicefs::RootFolder().string());
    env.push_back("TESSALYN_BACKEND=headless");
    env.push_back("TESSALYN_FONTS=builtin");
    env.push_back("TESSALYN_INPUT=" + input);
    env.push_back("LSAN_OPTIONS=suppressions=" TESSALYN_LSAN_SUPPRESSIONS);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{TESSALYN_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    started_ = posix_spawn(&pid_, TESSALYN_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) == 0;
  }
  ~Reader() { Kill(); }
  bool started() const { return started_; }
  bool Running() {
    int status = 0;
    return started_ && !ended_ && waitpid(pid_, &status, WNOHANG) == 0;
  }
  void Kill() {
    if (started_ && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      ended_ = true;
    }
  }

 private:
  pid_t pid_ = 0;
  bool started_ = false;
  bool ended_ = false;
};

struct StoredMark {
  uint32_t kind = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t extra = 0;
};

// The marks of the side file as it lies on disk now (read from a copy, so
// that the running program's file is left alone).
std::vector<StoredMark> MarksOnDisk() {
  const fs::path root = devicefs::RootFolder();
  std::error_code error;
  fs::create_directories(root / "copy", error);
  fs::copy_file(root / "eBooks" / "harbour.qvr", root / "copy" / "disk.qvr", fs::copy_options::overwrite_existing,
                error);
  if (error) return {};
  BookParameterFile file;
  EncodedString book;
  book.FromWide(u"\\copy\\disk.corv");
  if (file.OpenReadOnly(book) != RecordResult::kOk) return {};
  std::vector<StoredMark> marks;
  MarkIterator walk;
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk)) {
    StoredMark mark;
    mark.kind = file.GetBookmarkKind(m);
    uint32_t viewPosition = 0, viewExtra = 0;
    file.GetBookmarkRange(m, &mark.start, &mark.end, &viewPosition, &viewExtra, &mark.extra);
    marks.push_back(mark);
  }
  return marks;
}

const StoredMark* Find(const std::vector<StoredMark>& marks, uint32_t kind) {
  for (const StoredMark& mark : marks)
    if (mark.kind == kind) return &mark;
  return nullptr;
}

}  // namespace

TEST(AnnotationsProgram, MarksMadeFromTheSelectionMenuAreOnDiskAtOnce) {
  std::string html = "<html><head><title>Harbour Notes</title></head><body><h1>Harbour Notes</h1>";
  for (int i = 0; i < 30; ++i) {
    html += "<p>Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, of the gulls "
            "that wait.</p>";
  }
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\harbour.corv", testbuild::BuildBook(recipe).Bytes()));

  // The menu opens where the stylus left the screen, its items 18 pixels
  // apart from "Lookup": "Highlight" is the third; once the passage holds
  // a highlight, "Delete highlight" follows it and "Add bookmark" is the
  // seventh.
  const fs::path input = devicefs::RootFolder().parent_path() / "annotate.txt";
  std::ofstream(input) << "wait 300\n"
                          "drag 20 80 200 120\n"
                          "tap 150 139\n"
                          "wait 200\n"
                          "drag 20 80 200 120\n"
                          "tap 150 211\n"
                          "wait 60000\n";
  Reader reader({"\\eBooks\\harbour.corv"}, input.string());
  ASSERT_TRUE(reader.started());

  std::vector<StoredMark> marks;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
  while (std::chrono::steady_clock::now() < deadline) {
    marks = MarksOnDisk();
    if (Find(marks, 4) != nullptr && Find(marks, 1) != nullptr) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(reader.Running()) << "the marks were looked for while the program ran";
  reader.Kill();
  marks = MarksOnDisk();

  const StoredMark* highlight = Find(marks, 4);
  ASSERT_NE(highlight, nullptr) << "the highlight is on disk";
  EXPECT_LT(highlight->start, highlight->end);
  EXPECT_EQ(highlight->extra & 0xFF, 0x0Fu);
  const StoredMark* bookmark = Find(marks, 1);
  ASSERT_NE(bookmark, nullptr) << "the bookmark is on disk";
  EXPECT_EQ(bookmark->start, bookmark->end) << "a bookmark marks a position, not a range";
  EXPECT_LE(bookmark->start, highlight->start) << "the position of the page the passage is on";
}
