// The message of a save that failed: "Database ERROR 04: could not save
// the database." and, on a line of its own, the cause in the system's words
// (FormatMessageW of the error the failing call left, e.g. "There is not
// enough space on the disk."), so that the user knows what to mend.
#pragma once

#include "foundation/wide_string/shared_wide_string.h"
#include "platform/types/device_types.h"

// The text for a save that failed with the last error `error`; the first
// line alone when the error is 0 or the system has no text for it, or
// when memory is short. Empty only when not even that could be made.
SharedWideString DatabaseSaveErrorText(DWORD error);
