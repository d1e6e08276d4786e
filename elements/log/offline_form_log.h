// OfflineFormLog: the file "tessalyn.qvl" in the data folder, a record
// database that the desktop reads and empties at its next synchronisation.
// It holds the key records of hosts and form actions, the counters of texts
// that pages report for their LOGHOST hosts, and the submissions of forms
// whose action the device cannot reach. Records stay sorted by their bytes
// (type byte first) so that every look-up is a binary search; only the host
// list is kept in memory.
#pragma once

#include <cstdint>

#include "browser/host/form_log.h"
#include "foundation/containers/segmented_array_typed.h"
#include "platform/types/device_types.h"

class PalmDatabase;
class RecordBuffer;

// Record types and the form records' fixed words.
constexpr uint8_t kLogKeyRecord = 0;
constexpr uint8_t kLogCountedTextRecord = 1;
constexpr uint8_t kLogFormRecord = 2;
constexpr uint32_t kLogFormHeaderBytes = 20;
constexpr uint32_t kLogFormCodePage = 65002;
constexpr uint32_t kLogCountedTextBytes = 41;
// A submission's records are made large and shrunk once; the smaller size
// is tried when the larger cannot be had.
constexpr uint32_t kLogFormRecordBytes = 31008;
constexpr uint32_t kLogFormRecordFallbackBytes = 3876;

class OfflineFormLog final : public FormLog {
 public:
  // Opens (or creates) the log file at `path`; null when it cannot be.
  static OfflineFormLog* Open(const WCHAR* path);
  ~OfflineFormLog() override;
  OfflineFormLog(const OfflineFormLog&) = delete;
  OfflineFormLog& operator=(const OfflineFormLog&) = delete;

  // ---- Hosts and counted texts.
  // Registers a host: its key record (found or written) and its prefix.
  void AddTextRecord(const TextRecord& record) override;
  void DeleteAll() override { ClearHosts(); }
  void ClearHosts() { hosts_.Clear(); }
  // Counts a text shown for the host whose prefix matches it best.
  void Append(const SharedWideString& text) override { AddTextList(text); }
  void AddTextList(const SharedWideString& text);
  uint32_t HostCount() const { return hosts_.Count(); }

  // ---- Submissions.
  FormRecordWriter* BeginFormRecord(const SharedWideString& action, uint8_t method, uint8_t encoding) override;
  bool AppendField(FormRecordWriter* writer, const SharedWideString& name, const SharedWideString& value) override;
  void EndFormRecord(FormRecordWriter* writer) override;
  // Releases the writer. A finished submission is saved with the log at
  // once (the reader was told it will be sent); when that save fails its
  // records are removed again and the answer is false. An unfinished one
  // removes its records.
  bool Close(FormRecordWriter* writer) override;

  bool Save() override;
  // The log's one cart, made with the first name asked for; later calls
  // get the same cart whatever name they give. Null when it cannot be made.
  Cart* GetCart(const SharedWideString& name) override;

  PalmDatabase* Database() const { return database_; }

  // True once after Open found the file damaged and set it aside as
  // "tessalyn.qvl.bad": the submissions queued in it will not reach the
  // desktop, and the reader must hear of it once.
  bool TakeDamagedFileNotice() override;

 private:
  struct LogHost {
    char16_t prefix[10];
    int32_t prefixLength;
    uint32_t keyIdentifier;
  };

  // Where a key record was found or written, and whether it was written.
  struct KeyPlace {
    bool inserted = false;
    uint16_t index = 0;
  };

  explicit OfflineFormLog(PalmDatabase* database) : database_(database) { hosts_.Init(); }
  // The unique identifier of the key record of (text, value A, value B);
  // false when it is neither found nor could be written.
  // Never identifier 0, which the desktop cannot route.
  bool FindOrInsertKey(const SharedWideString& text, uint8_t valueA, uint8_t valueB, uint32_t* identifier,
                       KeyPlace* place);
  // Deletes a key record that a submission wrote and did not keep.
  void ForgetKey(const KeyPlace& place, uint32_t identifier);
  // The sequence number of a submission whose records go at `index`.
  int32_t SequenceBefore(uint16_t index);
  // Inserts a key record of these bytes at `index`; false when it cannot be.
  bool InsertKeyRecord(uint16_t index, const uint8_t* bytes, uint32_t size);
  // Opens the writer's next record; false when none can be inserted.
  bool OpenNextRecord(FormRecordWriter* writer);
  // Releases the current record, shrunk to what was written.
  void FinishCurrentRecord(FormRecordWriter* writer);
  // Writes UTF-16 big-endian characters, moving to new records as each
  // fills up.
  bool WriteChars(FormRecordWriter* writer, const char16_t* chars, uint32_t count);
  void DeleteWrittenRecords(FormRecordWriter* writer);

  PalmDatabase* database_;  // owned
  bool damagedFileSetAside_ = false;
  SegmentedTypedArray<LogHost, false> hosts_;
  Cart* cart_ = nullptr;  // owned, made on first use
};
