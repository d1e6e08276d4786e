// The offline form log as the real program writes it: forms whose actions
// wait for the desktop are submitted, in two runs of the reader, and the
// log file (\Windows\tessalyn.qvl) is read back by the container's own
// rules, apart from the system's reader.
//   - Each submission says so in a box, and resets the form.
//   - One key record an action, sorted by the action's address, none with
//     the unique identifier 0 (the desktop cannot route that one).
//   - Each submission's form records name their key and a sequence number
//     that goes on counting after the reader starts again.
//   - A field longer than a record goes on in the next record after the
//     same header: the parts joined give the fields back, in the form's
//     order, each "name=value" in UTF-16 big-endian.
//   - A page's log hosts, the texts its marks log, and the cart's export on
//     a full disk (below).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/byte_string_order.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace offline_log_program_test {
namespace {

using namespace programtest;
using Bytes = std::vector<uint8_t>;

constexpr char kPage[] = "\\My Documents\\orders.html";
constexpr size_t kLongValue = 20000;  // characters: more than a record holds

void WritePage() {
  WriteHostFile(kPage, "<html><head><title>Orders</title></head><body>"
                       "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
                       "<input type=\"hidden\" name=\"long\" value=\"" + std::string(kLongValue, 'v') + "\">"
                       "<input type=\"submit\"></form>"
                       "<form name=\"other\" action=\"http://a.example/y\"><input type=\"hidden\" name=\"q\" value=\"1\">"
                       "<input type=\"submit\"></form></body></html>");
}

Bytes Chunk(const std::u16string& name, const std::u16string& value) {
  Bytes out;
  const std::u16string text = name + u"=" + value;
  const uint32_t length = static_cast<uint32_t>(2 * text.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(length >> shift));
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
  while (out.size() % 4 != 0) out.push_back(0);
  return out;
}

uint32_t Word(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
}

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// The page at 240x320 with the built-in font: the field, and the Submit
// buttons of the two forms side by side under it.
constexpr char kTapField[] = "tap 80 38\nsettle\n";
constexpr char kSubmitOrder[] = "tap 50 61\nsettle\n";
constexpr char kSubmitOther[] = "tap 118 61\nsettle\n";
constexpr char kAnswer[] = "key return\nsettle\n";

struct LogRecord {
  Bytes bytes;
  uint32_t id;
};

using OfflineLogProgram = ProgramTest;

TEST_F(OfflineLogProgram, SubmissionsInTwoRunsAreKeyedSequencedAndSplitAcrossRecords) {
  WritePage();
  // The first run: "xé" typed, the order submitted twice.
  ASSERT_TRUE(Runs({kPage}, "settle\n" + std::string(kTapField) + "type x\u00e9\nsettle\n" + kSubmitOrder +
                                StateLine("queued.txt") + ShotLine("queued.png") + kAnswer + kSubmitOrder + kAnswer +
                                "quit\n"));
  // The second: the order once more, then the other form.
  ASSERT_TRUE(Runs({kPage}, "settle\n" + std::string(kTapField) + "type x\u00e9\nsettle\n" + kSubmitOrder +
                                kAnswer + kSubmitOther + StateLine("other.txt") + kAnswer + "quit\n"));
  const std::string queued = ReadWorkFile("queued.txt");
  EXPECT_NE(WindowLine(queued, "class", "TessalynMessageBox").find("title=\"Information\""), std::string::npos)
      << "no box said the form was queued\n" << queued;
  ExpectGolden("queued.png", "offline_log_queued_240x320.png");
  EXPECT_NE(WindowLine(ReadWorkFile("other.txt"), "class", "TessalynMessageBox"), "");

  const std::string file = ReadHostFile("\\Windows\\tessalyn.qvl");
  const std::optional<testbuild::ParsedPalmDatabase> log = testbuild::ParsePalmDatabase(Bytes(file.begin(), file.end()));
  ASSERT_TRUE(log.has_value()) << "the log is no sound container (" << file.size() << " bytes)";
  std::vector<LogRecord> keys;
  std::vector<LogRecord> forms;
  for (const testbuild::PalmRecordContents& record : log->records) {
    ASSERT_FALSE(record.data.empty());
    EXPECT_NE(record.uniqueId, 0u) << "record of type " << int{record.data[0]};
    (record.data[0] == 0 ? keys : forms).push_back({record.data, record.uniqueId});
  }
  // The key records, by address: GET and form-urlencoded, the address's
  // length and text.
  auto key = [](const std::string& address) {
    Bytes out{0, 1, 1, 0, 0, static_cast<uint8_t>(address.size())};
    testbuild::AppendBytes(&out, address);
    return out;
  };
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].bytes, key("http://a.example/y"));
  EXPECT_EQ(keys[1].bytes, key("http://sync.example/x"));

  // The form records: a 20-byte header {2, 0, 0, 0, key, sequence, 65002,
  // 20}, then the fields' chunks, a long one going on in the next record.
  std::map<std::pair<uint32_t, uint32_t>, Bytes> joined;  // (key, sequence) -> chunks
  for (const LogRecord& form : forms) {
    ASSERT_GE(form.bytes.size(), 20u);
    EXPECT_EQ(form.bytes[0], 2);
    EXPECT_EQ(Word(form.bytes, 12), 65002u);
    EXPECT_EQ(Word(form.bytes, 16), 20u);
    Bytes& chunks = joined[{Word(form.bytes, 4), Word(form.bytes, 8)}];
    chunks.insert(chunks.end(), form.bytes.begin() + 20, form.bytes.end());
  }
  EXPECT_GT(forms.size(), joined.size()) << "no submission went on into a second record";
  auto order = [](const std::u16string& item) {
    Bytes chunks = Chunk(u"item", item);
    const Bytes longChunk = Chunk(u"long", std::u16string(kLongValue, u'v'));
    chunks.insert(chunks.end(), longChunk.begin(), longChunk.end());
    return chunks;
  };
  const uint32_t orderKey = keys[1].id;
  const uint32_t otherKey = keys[0].id;
  ASSERT_GT(otherKey, orderKey);
  // A submission resets the form, so the second one sends an empty item;
  // the other action's first submission goes on from the sequence of the
  // form record before its place (the order's last: its key is lower).
  std::map<std::pair<uint32_t, uint32_t>, Bytes> expected = {{{orderKey, 0}, order(u"x\u00e9")},
                                                             {{orderKey, 1}, order(u"")},
                                                             {{orderKey, 2}, order(u"x\u00e9")},
                                                             {{otherKey, 3}, Chunk(u"q", u"1")}};
  EXPECT_EQ(joined.size(), expected.size());
  for (const auto& [which, chunks] : expected) {
    SCOPED_TRACE("key " + std::to_string(which.first) + " sequence " + std::to_string(which.second));
    ASSERT_EQ(joined.count(which), 1u);
    EXPECT_EQ(joined[which].size(), chunks.size());
    EXPECT_TRUE(joined[which] == chunks) << "the fields differ";
  }
}

// A page's LOGHOST tags name hosts and the prefixes of what is sent to
// each; each text a shown mark (LOGAS) logs is counted for the host of its
// longest prefix, a text of no host's prefix not at all. The key records
// sort by their bytes: the encoding (the URL form 1, the default 2) first.
TEST_F(OfflineLogProgram, ShownMarksAreCountedForTheHostOfTheLongestPrefix) {
  WriteHostFile("\\My Documents\\hosts.html",
                "<html><head><title>Hosts</title><loghost url=\"http://one\" prefix=\"ab\">"
                "<loghost url=\"http://two\" prefix=\"abc\" encoding=\"application/x-www-form-urlencoded\">"
                "</head><body><p logas=\"abcd\">First</p><p logas=\"abcd\">Second</p><p logas=\"abx\">Third</p>"
                "<p logas=\"zzz\">Fourth</p></body></html>");
  ASSERT_TRUE(Runs({"\\My Documents\\hosts.html"}, "settle\nquit\n"));
  const std::string file = ReadHostFile("\\Windows\\tessalyn.qvl");
  const std::optional<testbuild::ParsedPalmDatabase> log = testbuild::ParsePalmDatabase(Bytes(file.begin(), file.end()));
  ASSERT_TRUE(log.has_value()) << "no sound log (" << file.size() << " bytes)";
  ASSERT_EQ(log->records.size(), 4u);
  auto key = [](uint8_t encoding, const std::string& address) {
    Bytes out{0, 0, encoding, 0, 0, static_cast<uint8_t>(address.size())};
    testbuild::AppendBytes(&out, address);
    return out;
  };
  // A counted text: type 1, the text in 32 bytes, the host's key, the count.
  auto counted = [](const std::string& text, uint32_t host, uint32_t count) {
    Bytes out{1};
    for (size_t i = 0; i < 32; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    for (uint32_t value : {host, count})
      for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
    return out;
  };
  EXPECT_EQ(log->records[0].data, key(1, "http://two"));
  EXPECT_EQ(log->records[1].data, key(2, "http://one"));
  EXPECT_EQ(log->records[2].data, counted("abcd", log->records[0].uniqueId, 2));
  EXPECT_EQ(log->records[3].data, counted("abx", log->records[1].uniqueId, 1));
  for (const testbuild::PalmRecordContents& record : log->records) EXPECT_NE(record.uniqueId, 0u);
}

// The cart's XML exported again on a full disk: the write fails and the
// file keeps what the earlier export wrote, byte for byte; on a healthy
// disk the same export replaces it.
TEST_F(OfflineLogProgram, ACartExportOnAFullDiskKeepsTheEarlierFile) {
  auto link = [](const char* item, const char* text) {
    return std::string("<p><a href=\"#\" onclick=\"cart.add('list', '1', '") + item +
           "'); cart.export('list', '\\\\My Documents\\\\cart.xml'); return false;\">" + text + "</a></p>";
  };
  WriteHostFile("\\My Documents\\shop.html",
                "<html><body>" + link("a novel", "Novel") + link("a pen", "Pen") + "</body></html>");
  // The link's line, its confirmation answered.
  auto tap = [](int line) { return "settle\ntap 30 " + std::to_string(43 + 22 * line) + "\nsettle\nkey return\nsettle\nquit\n"; };
  const std::string pen = std::string("a\0 \0p\0e\0n\0", 10);
  ASSERT_TRUE(Runs({"\\My Documents\\shop.html"}, tap(0)));
  const std::string before = ReadHostFile("\\My Documents\\cart.xml");
  ASSERT_NE(before.find(std::string("a\0 \0n\0o\0v\0e\0l\0", 14)), std::string::npos) << "no export to keep";
  ASSERT_TRUE(Runs({"\\My Documents\\shop.html"}, tap(1), {{"TESSALYN_DISK_FULL", "1"}}));
  EXPECT_EQ(ReadHostFile("\\My Documents\\cart.xml"), before);
  ASSERT_TRUE(Runs({"\\My Documents\\shop.html"}, tap(1)));
  EXPECT_NE(ReadHostFile("\\My Documents\\cart.xml").find(pen), std::string::npos);
}

}  // namespace
}  // namespace offline_log_program_test
