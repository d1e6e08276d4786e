/*
 * Opens the root's global settings file (made when missing), lets the caller's change set a value,
 * then saves and closes it; each step runs only after the last returned success.
 */
#include "tests/app/program/settings_edit.h"

#include <gtest/gtest.h>

#include "foundation/encoded_string/encoded_string.h"

namespace programtest {

void ChangeSettings(const std::function<RecordResult(GlobalSettingsFile&)>& change) {
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  // A failed step records a fatal failure and returns at once, so the settings are saved only
  // after both opening and the change succeed.
  ASSERT_EQ(settings.OpenOrCreate(path, false), RecordResult::kOk);
  ASSERT_EQ(change(settings), RecordResult::kOk);
  ASSERT_TRUE(settings.Save());
  settings.Close();
}

}  // namespace programtest
