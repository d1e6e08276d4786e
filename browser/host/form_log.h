// FormLog: the offline form log as the window set, the views, the layout
// and the loader see it. It keeps the LOGHOST hosts the pager reports, the
// texts that log marks count, the cart, and the submissions of forms whose
// action waits for the desktop's next synchronisation. The page elements
// implement it over the log file.
#pragma once

#include <cstdint>

#include "browser/loader/cart_pages.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/objects/log_mark.h"
#include "layout/pages/log_host_store.h"

class FormRecordWriter;  // one submission being written

class FormLog : public LogHostStore, public CartSource, public OfflineLog {
 public:
  ~FormLog() override = default;
  // Writes the log file; false when it could not be written.
  virtual bool Save() = 0;
  // Starts a submission of the form (action, method 0 POST / 1 GET,
  // encoding type 0-2); null when nothing can be written.
  virtual FormRecordWriter* BeginFormRecord(const SharedWideString& action, uint8_t method, uint8_t encoding) = 0;
  virtual bool AppendField(FormRecordWriter* writer, const SharedWideString& name, const SharedWideString& value) = 0;
  // Marks the submission complete; only a complete one survives Close.
  virtual void EndFormRecord(FormRecordWriter* writer) = 0;
  // Ends the writer (and frees it); an unfinished one removes its records.
  // False when a finished submission's records could not be kept.
  virtual bool Close(FormRecordWriter* writer) = 0;
  // True once when the log file found at start was damaged and set aside:
  // the submissions it held will not be sent, which the reader is told.
  virtual bool TakeDamagedFileNotice() { return false; }
};
