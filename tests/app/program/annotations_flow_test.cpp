// The reader's program, headless, annotating a book as a user does: a
// passage dragged over with the stylus and "Highlight" chosen from the
// selection's menu, then the same passage again and "Add bookmark". Both
// marks are on disk in the book's side file while the program still runs:
// the program is then killed, as a flat battery would end it, and the
// marks are there, the highlight over the passage and the bookmark at the
// view's position.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"

namespace {

namespace fs = std::filesystem;

using programtest::Program;
using programtest::ProseHtml;
using programtest::WriteCorvBook;

constexpr uint32_t kNone = 0xFFFFFFFFu;

struct StoredMark {
  uint32_t kind = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t extra = 0;
  std::u16string text;  // the marked text kept with the mark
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
    uint32_t count = 0;
    if (const WCHAR* text = file.GetBookmarkText(m, &count); text != nullptr) mark.text.assign(text, count);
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
  WriteCorvBook("\\eBooks\\harbour.corv", ProseHtml("Harbour Notes", 30));

  // The menu opens where the stylus left the screen, its items 18 pixels
  // apart from "Lookup": "Highlight" is the third; once the passage holds
  // a highlight, "Delete highlight" follows it and "Add bookmark" is the
  // seventh.
  Program reader({"\\eBooks\\harbour.corv"}, "settle\n"
                                               "drag 20 80 200 120\n"
                                               "tap 150 165\n"
                                               "settle\n"
                                               "drag 20 80 200 120\n"
                                               "tap 150 237\n"
                                               "wait 60000\n");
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

// A highlight is listed on the book's annotations page (Menu, then
// "Annotations"), under the words it marks: it kept no text of its own, and
// a mark with neither a note nor a text is left out of the list, so the
// page said "0 Annotations" after a highlight was made.
TEST(AnnotationsProgram, AHighlightIsListedOnTheAnnotationsPageUnderItsWords) {
  WriteCorvBook("\\eBooks\\harbour.corv", ProseHtml("Harbour Notes", 30));
  const std::string state = programtest::WorkPath("annotations.txt");
  std::string output;
  ASSERT_EQ(programtest::RunToEnd({"\\eBooks\\harbour.corv"}, "settle\n"
                                                               "drag 20 80 200 120\n"
                                                               "tap 150 165\n"
                                                               "settle\n"
                                                               "tap 60 305\n"
                                                               "settle\n"
                                                               "tap 60 145\n"
                                                               "settle\n"
                                                               "state " + state + "\n"
                                                               "quit\n",
                                  &output),
            0)
      << output;
  const std::vector<StoredMark> marks = MarksOnDisk();
  const StoredMark* highlight = Find(marks, 4);
  ASSERT_NE(highlight, nullptr) << "the highlight is on disk";
  EXPECT_GE(highlight->text.size(), 10u) << "the highlight keeps the words it marks";
  std::ifstream in(state);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(dump.find("title=\"1 Annotations\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("rows=1"), std::string::npos) << dump;
}

// A tap on a note's text shows the note in a tip, with "Edit" and "Delete"
// links that act on that note. The note's tap carried its mark where the
// request never read it, so the tap showed nothing and the note could be
// reached only from the annotations page.
TEST(AnnotationsProgram, ATapOnANoteShowsItsTipWhoseDeleteRemovesTheNote) {
  WriteCorvBook("\\eBooks\\harbour.corv", ProseHtml("Harbour Notes", 30));
  // "Add note" is the fourth item of the selection's menu; the note's
  // dialog closes with its "ok" button at the top right.
  std::string output;
  ASSERT_EQ(programtest::RunToEnd({"\\eBooks\\harbour.corv"}, "settle\n"
                                                               "drag 20 80 200 120\n"
                                                               "tap 150 183\n"
                                                               "settle\n"
                                                               "key m\nkey y\nkey space\nkey n\n"
                                                               "tap 218 13\n"
                                                               "settle\n"
                                                               "quit\n",
                                  &output),
            0)
      << output;
  const StoredMark* note = Find(MarksOnDisk(), 2);
  ASSERT_NE(note, nullptr) << "the note is on disk";

  // The tip opens where the stylus touched the note; "Delete" ends its
  // second line.
  ASSERT_EQ(programtest::RunToEnd({"\\eBooks\\harbour.corv"}, "settle\n"
                                                               "tap 100 95\n"
                                                               "settle\n"
                                                               "tap 168 122\n"
                                                               "settle\n"
                                                               "quit\n",
                                  &output),
            0)
      << output;
  EXPECT_EQ(Find(MarksOnDisk(), 2), nullptr) << "the tip's Delete removed the note";
}
