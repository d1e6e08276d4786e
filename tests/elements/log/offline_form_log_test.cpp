// The offline form log on its own: the bytes of key, counted-text and form
// records read back from the file, the order of the records, hosts chosen
// by their longest prefix, long fields split across records, and
// submissions that cannot be written whole leaving the file as it was,
// and key identifiers that are never 0 (the desktop cannot route that one).
// A log of many submissions is saved byte for byte as a container built by
// hand from its records, and a save cut at any write leaves the old log or
// the new one whole.
#include "elements/log/offline_form_log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_mode.h"
#include "platform/files/file_hooks.h"
#include "platform/files/files.h"
#include "platform/testing/allocation.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/byte_string_order.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace offline_form_log_test {

namespace {

constexpr char16_t kLogPath[] = u"\\tessalyn.qvl";
using Bytes = std::vector<uint8_t>;

SharedWideString W(const std::u16string& text) {
  SharedWideString out;
  if (!text.empty()) {
    EXPECT_TRUE(out.FromChars(reinterpret_cast<const WCHAR*>(text.data()), text.size()));
  }
  return out;
}

struct LogDeleter {
  void operator()(OfflineFormLog* log) const { delete log; }
};
using LogPtr = std::unique_ptr<OfflineFormLog, LogDeleter>;

LogPtr OpenLog() { return LogPtr(OfflineFormLog::Open(reinterpret_cast<const WCHAR*>(kLogPath))); }

// Every record of the log file, in order, with its unique identifier. The
// log holds its file open without sharing: it is closed first.
struct Record {
  Bytes bytes;
  uint32_t id;
};
std::vector<Record> ReadLogFile(LogPtr* log) {
  log->reset();
  int32_t error = 0;
  std::unique_ptr<PalmDatabase> database(OpenRecordDatabase(reinterpret_cast<const WCHAR*>(kLogPath),
                                                            kFileModeRead | kFileModeOpenExisting, 0, 0, &error));
  std::vector<Record> records;
  if (database == nullptr) return records;
  for (uint16_t i = 0; i < database->GetRecordCount(); ++i) {
    uint32_t size = 0;
    uint32_t id = 0;
    EXPECT_TRUE(database->GetRecordSize(i, &size));
    EXPECT_TRUE(database->GetRecordInfo(i, nullptr, &id));
    Bytes bytes(size);
    if (size != 0) {
      EXPECT_TRUE(database->ReadBytes(i, 0, size, bytes.data()));
    }
    records.push_back({bytes, id});
  }
  return records;
}

void Put32(Bytes* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

Bytes KeyRecord(uint8_t a, uint8_t b, const std::string& text) {
  Bytes out{0, a, b, 0, static_cast<uint8_t>(text.size() >> 8), static_cast<uint8_t>(text.size())};
  testbuild::AppendBytes(&out, text);
  return out;
}

Bytes FormHeader(uint32_t key, uint32_t sequence) {
  Bytes out{2, 0, 0, 0};
  Put32(&out, key);
  Put32(&out, sequence);
  Put32(&out, 65002);
  Put32(&out, 20);
  return out;
}

// A chunk: length word, name "=" value in UTF-16 big-endian, zero filler.
Bytes Chunk(const std::u16string& name, const std::u16string& value) {
  Bytes out;
  const std::u16string text = name + u"=" + value;
  Put32(&out, static_cast<uint32_t>(2 * text.size()));
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
  while (out.size() % 4 != 0) out.push_back(0);
  return out;
}

bool Submit(OfflineFormLog* log, const std::u16string& action,
            const std::vector<std::pair<std::u16string, std::u16string>>& fields, bool finish = true) {
  FormRecordWriter* writer = log->BeginFormRecord(W(action), 1, 2);
  if (writer == nullptr) return false;
  bool ok = true;
  for (const auto& [name, value] : fields) ok = ok && log->AppendField(writer, W(name), W(value));
  if (ok && finish) log->EndFormRecord(writer);
  return log->Close(writer) && ok;
}

// The file's bytes as the host sees them (the log keeps it open).
Bytes HostFileBytes() {
  std::ifstream file(devtest::HostPath(kLogPath), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class OfflineFormLogTest : public ::testing::Test {};

TEST_F(OfflineFormLogTest, SubmissionsWriteOneKeyRecordAndSequencedFormRecords) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Submit(log.get(), u"http://sync.example/x", {{u"a", u"xy"}, {u"b", u"\u00e9"}}));
  ASSERT_TRUE(Submit(log.get(), u"http://sync.example/x", {{u"a", u"z"}}));
  // Each finished submission is in the file at once.
  const std::vector<Record> records = ReadLogFile(&log);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].bytes, KeyRecord(1, 2, "http://sync.example/x"));
  const uint32_t key = records[0].id;
  Bytes first = FormHeader(key, 0);
  for (const Bytes& chunk : {Chunk(u"a", u"xy"), Chunk(u"b", u"\u00e9")}) first.insert(first.end(), chunk.begin(), chunk.end());
  EXPECT_EQ(records[1].bytes, first);
  Bytes second = FormHeader(key, 1);
  const Bytes chunk = Chunk(u"a", u"z");
  second.insert(second.end(), chunk.begin(), chunk.end());
  EXPECT_EQ(records[2].bytes, second);
  // The golden bytes of the first record, written out once.
  const Bytes golden = {2, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(key), 0, 0, 0, 0, 0, 0, 0xFD, 0xEA, 0, 0, 0, 20,
                        0, 0, 0, 8, 0, 'a', 0, '=', 0, 'x', 0, 'y', 0, 0, 0, 6, 0, 'b', 0, '=', 0, 0xE9, 0, 0};
  EXPECT_EQ(records[1].bytes, golden);
}

TEST_F(OfflineFormLogTest, KeyRecordsKeepTheLowByteAndStaySorted) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Submit(log.get(), u"http://z", {{u"a", u"1"}}));
  ASSERT_TRUE(Submit(log.get(), u"http://a\u0141", {{u"a", u"1"}}));
  ASSERT_TRUE(Submit(log.get(), u"http://a", {{u"a", u"1"}}));
  const std::vector<Record> records = ReadLogFile(&log);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].bytes, KeyRecord(1, 2, "http://a"));
  EXPECT_EQ(records[1].bytes, KeyRecord(1, 2, "http://a\x41"));
  EXPECT_EQ(records[2].bytes, KeyRecord(1, 2, "http://z"));
  for (size_t i = 3; i < records.size(); ++i) EXPECT_EQ(records[i].bytes[0], 2);
  // Form records sort by their key identifier, then by sequence.
  for (size_t i = 4; i < records.size(); ++i) EXPECT_LE(records[i - 1].bytes, records[i].bytes);
}

// A value longer than a record continues at offset 20 of the next record;
// the parts joined in record order give the whole chunk back. A chunk that
// ends exactly at a record's end puts the next length word whole into a
// new record (here: one full of "a", one full of "b", the rest of "b").
TEST_F(OfflineFormLogTest, LongFieldsSplitAcrossRecordsWithoutSplittingALengthWord) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  // 20 header + 4 + 2 x (1 + 1 + 15490) = 31008: the first record is full.
  const std::u16string filler(15490, u'f');
  const std::u16string big(20000, u'v');
  ASSERT_TRUE(Submit(log.get(), u"http://h", {{u"a", filler}, {u"b", big}, {u"c", u"1"}}));
  const std::vector<Record> records = ReadLogFile(&log);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1].bytes.size(), 31008u);
  EXPECT_EQ(records[2].bytes.size(), 31008u);
  Bytes joined;
  for (size_t i = 1; i < records.size(); ++i) {
    const Bytes& bytes = records[i].bytes;
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20), FormHeader(records[0].id, 0));
    joined.insert(joined.end(), bytes.begin() + 20, bytes.end());
  }
  // The second record begins with the length word of "b".
  EXPECT_EQ(Bytes(records[2].bytes.begin() + 20, records[2].bytes.begin() + 24), (Bytes{0, 0, 0x9C, 0x44}));
  Bytes expected;
  for (const Bytes& chunk : {Chunk(u"a", filler), Chunk(u"b", big), Chunk(u"c", u"1")})
    expected.insert(expected.end(), chunk.begin(), chunk.end());
  EXPECT_EQ(joined, expected);
}

TEST_F(OfflineFormLogTest, HostsCountTextsForTheLongestPrefix) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  // No host yet: nothing is counted.
  log->AddTextList(W(u"abcd"));
  LogHostStore::TextRecord ab{W(u"http://one"), W(u"ab"), 0, 2};
  LogHostStore::TextRecord abc{W(u"http://two"), W(u"abc"), 0, 1};
  log->AddTextRecord(ab);
  log->AddTextRecord(abc);
  EXPECT_EQ(log->HostCount(), 2u);
  log->AddTextList(W(u"  abcd\r\n"));
  log->AddTextList(W(u"abcd"));
  log->AddTextList(W(u"abx"));
  log->AddTextList(W(u" \t "));
  log->AddTextList(W(u"zzz"));  // no prefix matches
  // A new document's hosts start from none.
  log->ClearHosts();
  EXPECT_EQ(log->HostCount(), 0u);
  ASSERT_TRUE(log->Save());
  const std::vector<Record> records = ReadLogFile(&log);
  ASSERT_EQ(records.size(), 4u);
  // Key bytes: {0, the zero word, the encoding, 0, length, text}.
  EXPECT_EQ(records[0].bytes, KeyRecord(0, 1, "http://two"));
  EXPECT_EQ(records[1].bytes, KeyRecord(0, 2, "http://one"));
  auto counted = [](const std::string& text, uint32_t key, uint32_t count) {
    Bytes out{1};
    for (size_t i = 0; i < 32; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    Put32(&out, key);
    Put32(&out, count);
    return out;
  };
  EXPECT_EQ(records[2].bytes, counted("abcd", records[0].id, 2));
  EXPECT_EQ(records[3].bytes, counted("abx", records[1].id, 1));
}

// A submission that cannot be written whole leaves no record: closed
// unfinished, a field that fails, an address too long for its key
// record, or a log file that cannot be saved.
TEST_F(OfflineFormLogTest, FailedSubmissionsLeaveTheFileAsItWas) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Submit(log.get(), u"http://h", {{u"a", u"1"}}));
  const Bytes before = HostFileBytes();
  ASSERT_FALSE(before.empty());
  const uint16_t count = log->Database()->GetRecordCount();

  EXPECT_FALSE(Submit(log.get(), u"http://h", {{u"a", u"2"}}, false)) << "unfinished";
  EXPECT_EQ(log->Database()->GetRecordCount(), count);

  EXPECT_EQ(log->BeginFormRecord(W(u"http://" + std::u16string(70000, u'x')), 1, 2), nullptr);
  EXPECT_EQ(log->Database()->GetRecordCount(), count);
  LogHostStore::TextRecord huge{W(std::u16string(70000, u'x')), W(u"a"), 0, 2};
  log->AddTextRecord(huge);
  EXPECT_EQ(log->HostCount(), 0u);

  devtest::FailNthWrite(1);
  EXPECT_FALSE(Submit(log.get(), u"http://h", {{u"a", u"3"}})) << "the save failed";
  EXPECT_EQ(log->Database()->GetRecordCount(), count);
  EXPECT_EQ(HostFileBytes(), before);
  // The log goes on working afterwards.
  EXPECT_TRUE(Submit(log.get(), u"http://h", {{u"a", u"4"}}));
  EXPECT_EQ(log->Database()->GetRecordCount(), count + 1);
}

// A fresh database hands out identifier 0 first; no key record keeps it,
// whether the log makes the key now or finds one an earlier version wrote.
TEST_F(OfflineFormLogTest, NoKeyRecordHasIdentifierZero) {
  {
    LogPtr log = OpenLog();
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(Submit(log.get(), u"http://sync.example/x", {{u"a", u"1"}}));
    LogHostStore::TextRecord host{W(u"http://hosts.example"), W(u"s"), 0, 2};
    log->AddTextRecord(host);
    EXPECT_EQ(log->HostCount(), 1u);
    log->AddTextList(W(u"shown"));
    ASSERT_TRUE(log->Save());
    const std::vector<Record> records = ReadLogFile(&log);
    ASSERT_EQ(records.size(), 4u);  // two keys, the counted text, the form
    uint32_t formKey = 0;
    for (const Record& record : records) {
      EXPECT_NE(record.id, 0u) << "record of type " << int{record.bytes[0]};
      if (record.bytes == KeyRecord(1, 2, "http://sync.example/x")) formKey = record.id;
    }
    EXPECT_EQ(records[0].bytes, KeyRecord(0, 2, "http://hosts.example"));
    // The counted text is filed under the host's key, the form under its own.
    ASSERT_EQ(records[2].bytes.size(), 41u);
    EXPECT_EQ((Bytes(records[2].bytes.begin() + 33, records[2].bytes.begin() + 37)), [&] {
      Bytes id;
      Put32(&id, records[0].id);
      return id;
    }());
    Bytes form = FormHeader(formKey, 0);
    const Bytes chunk = Chunk(u"a", u"1");
    form.insert(form.end(), chunk.begin(), chunk.end());
    EXPECT_EQ(records[3].bytes, form);
  }
  // A file whose only key record has identifier 0: the key takes a new one
  // and the submission is filed under it.
  ASSERT_TRUE(DeleteFileW(kLogPath));
  {
    int32_t error = 0;
    std::unique_ptr<PalmDatabase> database(OpenRecordDatabase(
        kLogPath, kFileModeRead | kFileModeWrite | kFileModeOpenAlways, MakeFourCC("LogF"), MakeFourCC("CORV"), &error));
    ASSERT_NE(database, nullptr);
    const Bytes key = KeyRecord(1, 2, "http://h");
    RecordBuffer* record = database->InsertRecord(0, static_cast<uint32_t>(key.size()));
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->Write(0, key.data(), static_cast<uint32_t>(key.size())));
    database->ReleaseRecord(record, true);
    uint32_t id = 1;
    ASSERT_TRUE(database->GetRecordInfo(0, nullptr, &id));
    ASSERT_EQ(id, 0u);
    ASSERT_TRUE(database->Save());
  }
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Submit(log.get(), u"http://h", {{u"a", u"1"}}));
  const std::vector<Record> records = ReadLogFile(&log);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].bytes, KeyRecord(1, 2, "http://h"));
  EXPECT_NE(records[0].id, 0u);
  Bytes form = FormHeader(records[0].id, 0);
  const Bytes chunk = Chunk(u"a", u"1");
  form.insert(form.end(), chunk.begin(), chunk.end());
  EXPECT_EQ(records[1].bytes, form);
}

// Memory running out at every step of a submission (each insert, each
// resize, each record copy refused in turn, alone or with every one after
// it): the submission answers false and the file stays byte for byte as it
// was, or it is written whole, each record shrunk to what it holds.
TEST_F(OfflineFormLogTest, ASubmissionThatRunsOutOfMemoryIsWrittenWholeOrNotAtAll) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Submit(log.get(), u"http://h", {{u"a", u"1"}}));
  const SharedWideString action = W(u"http://h");
  const SharedWideString name = W(u"b");
  const SharedWideString value = W(std::u16string(4000, u'v'));  // across the smaller records
  const Bytes chunk = Chunk(u"b", std::u16string(4000, u'v'));
  Bytes whole = chunk;
  whole.insert(whole.end(), chunk.begin(), chunk.end());
  for (bool allAfter : {false, true}) {
    int failures = 0;
    int successes = 0;  // in a row: the failure came after the submission
    // A single failure is often met by a fallback (a smaller record): the
    // run goes on well past the last allocation a submission makes.
    const int enough = allAfter ? 3 : 25;
    for (long n = 1; n < 300 && successes < enough; ++n) {
      const Bytes before = HostFileBytes();
      const uint16_t count = log->Database()->GetRecordCount();
      bool ok = false;
      {
        devtest::AllocationFailure failure(n, allAfter);
        FormRecordWriter* writer = log->BeginFormRecord(action, 1, 2);
        if (writer != nullptr) {
          ok = log->AppendField(writer, name, value) && log->AppendField(writer, name, value);
          if (ok) log->EndFormRecord(writer);
          ok = log->Close(writer) && ok;
        }
      }
      if (!ok) {
        ++failures;
        successes = 0;
        ASSERT_EQ(log->Database()->GetRecordCount(), count) << "allocation " << n << (allAfter ? " and after" : "");
        ASSERT_EQ(HostFileBytes(), before) << "allocation " << n << (allAfter ? " and after" : "");
        continue;
      }
      // The records' texts after their headers join into the two chunks
      // exactly: no record keeps room it did not fill.
      Bytes joined;
      for (uint16_t i = count; i < log->Database()->GetRecordCount(); ++i) {
        uint32_t size = 0;
        ASSERT_TRUE(log->Database()->GetRecordSize(i, &size));
        ASSERT_GT(size, 20u);
        Bytes bytes(size);
        ASSERT_TRUE(log->Database()->ReadBytes(i, 0, size, bytes.data()));
        joined.insert(joined.end(), bytes.begin() + 20, bytes.end());
      }
      ASSERT_EQ(joined, whole) << "allocation " << n << (allAfter ? " and after" : "");
      ++successes;
    }
    EXPECT_GT(failures, allAfter ? 3 : 1) << "the failures never reached the log";
  }
}

// The submissions of the two tests below: fields of many lengths, so that
// records meet and straddle the ends of the save's writes, and a log file
// of some 110 KB.
std::vector<std::pair<std::u16string, std::u16string>> FieldsOf(int submission) {
  std::vector<std::pair<std::u16string, std::u16string>> fields;
  for (int f = 0; f < 1 + submission % 5; ++f)
    fields.push_back({u"f" + std::u16string(1, static_cast<char16_t>(u'a' + f)),
                      std::u16string(static_cast<size_t>(37 * submission % 300 + f), static_cast<char16_t>(u'A' + f))});
  return fields;
}
constexpr int kManySubmissions = 160;

TEST_F(OfflineFormLogTest, ManySubmissionsAreSavedAsAContainerBuiltByHand) {
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  for (int s = 0; s < kManySubmissions; ++s) ASSERT_TRUE(Submit(log.get(), u"http://sync.example/order", FieldsOf(s)));
  const Bytes file = HostFileBytes();
  ASSERT_GT(file.size(), 100000u);
  auto parsed = testbuild::ParsePalmDatabase(file);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->head.type, testbuild::FourCC("CORV"));
  EXPECT_EQ(parsed->head.creator, testbuild::FourCC("LogF"));
  ASSERT_EQ(parsed->records.size(), 1u + kManySubmissions);
  // The head as saved (its dates are the save's); every entry, the gap and
  // every record as the log's layout makes them.
  testbuild::PalmDatabaseBuilder expected;
  expected.Head() = parsed->head;
  const uint32_t key = parsed->records[0].uniqueId;
  expected.AddRecord(KeyRecord(1, 2, "http://sync.example/order"), 0, key);
  for (int s = 0; s < kManySubmissions; ++s) {
    Bytes record = FormHeader(key, static_cast<uint32_t>(s));
    for (const auto& [name, value] : FieldsOf(s)) {
      const Bytes chunk = Chunk(name, value);
      record.insert(record.end(), chunk.begin(), chunk.end());
    }
    expected.AddRecord(record, 0, parsed->records[1 + s].uniqueId);
    EXPECT_NE(parsed->records[1 + s].uniqueId, key);
  }
  EXPECT_TRUE(expected.Build() == file);
}

// The save of one more submission into a log of many, cut at each of its
// writes: by a full card (the submission is refused and nothing of it
// stays) and by the process dying (the next open reads the old log).
TEST_F(OfflineFormLogTest, ASaveCutAtAnyWriteLeavesTheOldLogOrTheNewWhole) {
  {
    LogPtr log = OpenLog();
    ASSERT_NE(log, nullptr);
    for (int s = 0; s < kManySubmissions; ++s) ASSERT_TRUE(Submit(log.get(), u"http://h", FieldsOf(s)));
  }
  const Bytes old = HostFileBytes();
  const std::vector<std::pair<std::u16string, std::u16string>> last = {{u"z", u"the last one"}};

  int refused = 0;
  {
    LogPtr log = OpenLog();
    ASSERT_NE(log, nullptr);
    for (long n = 1;; ++n) {
      SCOPED_TRACE(n);
      devtest::FailNthWrite(n, n % 2 ? 0 : 7);  // nothing or a few bytes written
      const bool kept = Submit(log.get(), u"http://h", last);
      devtest::FailNthWrite(0);
      if (kept) break;
      ++refused;
      ASSERT_EQ(HostFileBytes(), old);
      ASSERT_EQ(log->Database()->GetRecordCount(), 1 + kManySubmissions);
      ASSERT_LT(n, 400);
    }
    const std::vector<Record> records = ReadLogFile(&log);
    ASSERT_EQ(records.size(), 2u + kManySubmissions);
  }
  EXPECT_GE(refused, 2) << "the save is written in more than one write";

  int died = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    std::ofstream(devtest::HostPath(kLogPath), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      LogPtr log = OpenLog();
      if (log == nullptr) ::_exit(3);
      devtest::ExitAtNthWrite(n);
      ::_exit(Submit(log.get(), u"http://h", last) ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) break;
    ASSERT_EQ(WEXITSTATUS(status), 86);
    ++died;
    ASSERT_EQ(HostFileBytes(), old);
    LogPtr log = OpenLog();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->TakeDamagedFileNotice());
    EXPECT_EQ(log->Database()->GetRecordCount(), 1 + kManySubmissions);
    ASSERT_LT(n, 400);
  }
  EXPECT_GE(died, 2);
  LogPtr log = OpenLog();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->Database()->GetRecordCount(), 2 + kManySubmissions);
}

}  // namespace

}  // namespace offline_form_log_test
