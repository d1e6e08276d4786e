// A change to the prepared root's settings file made by a whole-program
// test before a run: the file opened (made when missing), one value set,
// the file saved.
#pragma once

#include <functional>

#include "storage/settings/global_settings_file.h"

namespace programtest {

// Opens the settings file, lets `change` set its value, and saves it; a
// fatal failure when a step fails.
void ChangeSettings(const std::function<RecordResult(GlobalSettingsFile&)>& change);

}  // namespace programtest
