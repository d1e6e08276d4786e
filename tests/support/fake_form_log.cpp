// The window-set fake's form log: keeps nothing and writes nothing.
#include "browser/host/form_log.h"
#include "platform/memory/allocator.h"

namespace {

// Each writer method returns null or false while Save returns true, so callers see a log that
// saves but never yields a cart or form record.
class FakeFormLog final : public FormLog {
 public:
  void AddTextRecord(const TextRecord&) override {}
  void DeleteAll() override {}
  Cart* GetCart(const SharedWideString&) override { return nullptr; }
  void Append(const SharedWideString&) override {}
  bool Save() override { return true; }
  FormRecordWriter* BeginFormRecord(const SharedWideString&, uint8_t, uint8_t) override { return nullptr; }
  bool AppendField(FormRecordWriter*, const SharedWideString&, const SharedWideString&) override { return false; }
  void EndFormRecord(FormRecordWriter*) override {}
  bool Close(FormRecordWriter*) override { return false; }
};

}  // namespace

// Allocated with DeviceNew; DeleteFakeFormLog is the matching release.
FormLog* MakeFakeFormLog() { return DeviceNew<FakeFormLog>(); }

void DeleteFakeFormLog(FormLog* formLog) { delete formLog; }
