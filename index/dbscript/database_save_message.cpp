// The message of a failed save with its cause (see database_save_message.h).
#include "index/dbscript/database_save_message.h"

#include "index/dbscript/database_record_set.h"
#include "platform/core/system_messages.h"

SharedWideString DatabaseSaveErrorText(DWORD error) {
  SharedWideString text(kDatabaseError04);
  // With no error code, only the first line is returned.
  if (error == 0) return text;
  WCHAR cause[256];
  // FormatMessageW writes at most 256 WCHARs into cause; a length of 0 means the system has no
  // text for this error.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, cause, 256, nullptr);
  if (length == 0) return text;
  static constexpr WCHAR kNewLine[1] = {u'\n'};
  // The length of the first line is found by scanning the error 04 text for its terminator.
  uint32_t first = 0;
  while (kDatabaseError04[first] != 0) ++first;
  SharedWideString whole;
  // If any build step fails, the first line alone is returned instead of a partial text.
  if (!whole.FromChars(kDatabaseError04, first) || !whole.AppendChars(kNewLine, 1) ||
      !whole.AppendChars(cause, length))
    return text;
  return whole;
}
