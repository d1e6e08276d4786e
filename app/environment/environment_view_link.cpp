// The environment's answers to the document view.
#include "app/environment/environment_view_link.h"

namespace {

constexpr int32_t kFrench = 12;
constexpr uint32_t kFrenchLocale = 0x40C;
constexpr uint32_t kEnglishLocale = 0x409;

}  // namespace

void EnvironmentViewLink::LoadString(SharedWideString* text, uint32_t stringId) {
  // A missing environment or a failed load leaves the text empty, not holding an earlier string.
  if (environment_ == nullptr || !environment_->LoadString(stringId, text)) text->Clear();
}

int32_t EnvironmentViewLink::GetDefaultSetting(int32_t key) {
  // A missing environment or a negative key answers 0, so only non-negative keys reach the
  // unsigned lookup.
  if (environment_ == nullptr || key < 0) return 0;
  return environment_->GetDefaultSetting(static_cast<uint32_t>(key));
}

Color EnvironmentViewLink::GetDefaultColor(uint32_t key) {
  // Without an environment every key answers 0xFFFFFF.
  return environment_ != nullptr ? environment_->GetDefaultColor(key) : Color{0xFFFFFF};
}

bool EnvironmentViewLink::GetDatabaseFolder(SharedWideString* folder) {
  EncodedString path;
  if (environment_ == nullptr || !environment_->GetDatabaseFolder(&path)) return false;
  return folder->AssignEncodedString(path);
}

bool EnvironmentViewLink::GetDataFolder(SharedWideString* folder) {
  // An empty data folder counts as none: false, and the output is left as it was.
  if (environment_ == nullptr || environment_->dataFolder().IsEmpty()) return false;
  return folder->AssignEncodedString(environment_->dataFolder());
}

uint32_t EnvironmentViewLink::GetUiLanguage() {
  // Only language 12 gives 0x40C; any other value, or no environment, gives 0x409.
  return environment_ != nullptr && environment_->GetUiLanguage() == kFrench ? kFrenchLocale : kEnglishLocale;
}
