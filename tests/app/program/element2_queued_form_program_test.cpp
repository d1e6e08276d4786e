// A form whose action waits for the desktop, submitted in the real program
// three times over one log file (\Windows\tessalyn.qvl): on a healthy disk
// the reader says the form was queued in an "Information" box; on a full
// disk it says "Error" and the log keeps the key record and the submission
// it held, byte for byte; with the log file marked read-only nothing is
// written and no box is shown at all. A page's logged mark is counted again
// each time the page is shown, so a second run adds to the first's count.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace element2_queued_form_program_test {
namespace {

using namespace programtest;
using Bytes = std::vector<uint8_t>;

constexpr char kPage[] = "\\My Documents\\queued.html";
constexpr char kLog[] = "\\Windows\\tessalyn.qvl";
// The field and the Submit button (240x320, built-in font).
constexpr char kTypeAndSubmit[] = "settle\ntap 60 38\nkey x\nsettle\ntap 50 60\nsettle\n";

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// The title of the message box the state dump shows, or "" without one.
std::string BoxTitle(const std::string& state) {
  const std::string line = WindowLine(state, "class", "TessalynMessageBox");
  const size_t at = line.find("title=\"");
  return at == std::string::npos ? "" : line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

TEST(Element2QueuedForm, QueuedThenAFullDiskThenAReadOnlyLogEachAsTheReaderSaysIt) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  WriteHostFile(kPage, "<html><head><title>Order</title></head><body>"
                       "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
                       "<input type=\"submit\"></form></body></html>");
  const std::string input = std::string(kTypeAndSubmit) + StateLine("%s") + "key return\nsettle\nquit\n";
  auto with = [&](const std::string& state) {
    std::string text = input;
    text.replace(text.find("%s"), 2, state);
    return text;
  };

  ASSERT_TRUE(Runs({kPage}, with("queued.txt")));
  EXPECT_EQ(BoxTitle(ReadWorkFile("queued.txt")), "Information") << ReadWorkFile("queued.txt");
  const std::string first = ReadHostFile(kLog);
  const std::optional<testbuild::ParsedPalmDatabase> log = testbuild::ParsePalmDatabase(Bytes(first.begin(), first.end()));
  ASSERT_TRUE(log.has_value()) << "no sound log (" << first.size() << " bytes)";
  ASSERT_EQ(log->records.size(), 2u) << "a key record and the submission";

  // The full disk: the error box, and the key record the first submission
  // made is still there with it.
  ASSERT_TRUE(Runs({kPage}, with("full.txt"), {{"TESSALYN_DISK_FULL", "1"}}));
  EXPECT_EQ(BoxTitle(ReadWorkFile("full.txt")), "Error") << ReadWorkFile("full.txt");
  EXPECT_TRUE(ReadHostFile(kLog) == first) << "the full disk's submission changed the log";

  // The read-only log: no box of either kind, the file as it was.
  ASSERT_TRUE(SetFileAttributesW(u"\\Windows\\tessalyn.qvl", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Runs({kPage}, with("read-only.txt")));
  EXPECT_EQ(BoxTitle(ReadWorkFile("read-only.txt")), "") << ReadWorkFile("read-only.txt");
  EXPECT_TRUE(ReadHostFile(kLog) == first) << "a read-only log was written";
}

// The count of the counted-text record for `text` (type 1, the text in 32
// bytes, the host's key, the count), -1 when there is none.
long CountOf(const std::string& text) {
  const std::string file = ReadHostFile(kLog);
  const std::optional<testbuild::ParsedPalmDatabase> log = testbuild::ParsePalmDatabase(Bytes(file.begin(), file.end()));
  if (!log.has_value()) return -1;
  for (const testbuild::PalmRecordContents& record : log->records) {
    const Bytes& d = record.data;
    if (d.size() != 41 || d[0] != 1 || std::string(d.begin() + 1, d.begin() + 1 + text.size()) != text) continue;
    return static_cast<long>(uint32_t{d[37]} << 24 | uint32_t{d[38]} << 16 | uint32_t{d[39]} << 8 | d[40]);
  }
  return -1;
}

TEST(Element2QueuedForm, ALoggedMarkIsCountedAgainEachTimeItsPageIsShown) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  WriteHostFile("\\My Documents\\seen.html", "<html><head><title>Seen</title><loghost url=\"http://h\" prefix=\"se\">"
                                             "</head><body><p>Text <span logas=\"seen\">here</span>.</p></body></html>");
  ASSERT_TRUE(Runs({"\\My Documents\\seen.html"}, "settle\nquit\n"));
  const long once = CountOf("seen");
  ASSERT_GE(once, 1) << "the shown page was not counted";
  ASSERT_TRUE(Runs({"\\My Documents\\seen.html"}, "settle\nquit\n"));
  EXPECT_EQ(CountOf("seen"), 2 * once) << "the second run did not add its showing to the first's";
}

}  // namespace
}  // namespace element2_queued_form_program_test
