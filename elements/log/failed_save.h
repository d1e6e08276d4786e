// What a page element tells the user when something the user made (a
// word added to the vocabulary list, a drawing, a form queued for sending)
// could not be written to the device, as on a full disk: an error box
// "Error" with the database's own words for a failed save and the cause in
// the system's words (the error the failed write left), and never the
// message of a success.
#pragma once

#include "browser/host/view_application.h"
#include "foundation/language/string_ids.h"
#include "index/dbscript/database_save_message.h"
#include "platform/core/last_error.h"

inline void ShowFailedSave(ViewApplication* application) {
  constexpr int32_t kErrorKind = 2;
  const DWORD cause = GetLastError();
  if (application != nullptr) application->MessageBox(kStringError, DatabaseSaveErrorText(cause), kErrorKind);
}
