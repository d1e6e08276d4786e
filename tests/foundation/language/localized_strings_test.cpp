// Localised texts: the language offset fixed at first use, the pointer
// look-up, the default locale and the battery time-out exchange.
#include <gtest/gtest.h>

#include <string>

#include "foundation/language/localized_strings.h"
#include "foundation/language/localized_strings_testing.h"
#include "platform/resources/program_resources.h"
#include "platform/testing/profile.h"
#include "platform/testing/system_parameters.h"
#include "resources/tessalyn_resources.h"

namespace {

// 6023 is the French text of 5023, one thousand higher. 5024 has no French form, and 20000 is not
// looked up.
const StringTableEntry kStrings[] = {
    {5023, u"Library"}, {5024, u"Only English"}, {6023, u"Biblioth\u00e8que"}, {20000, u"tessalyn"},
};

class LocalizedStrings : public ::testing::Test {
 protected:
  // The offset is reset before the table is installed, so the first lookup in each test fixes it
  // from that test's profile.
  void SetUp() override {
    devtest::ResetLanguageOffset();
    ProgramResources resources;
    resources.strings = kStrings;
    resources.stringCount = sizeof(kStrings) / sizeof(kStrings[0]);
    InstallProgramResources(resources);
  }
  void TearDown() override {
    // Restores the program's own resources so later tests do not see this small table.
    InstallTessalynResources();
    devtest::ResetLanguageOffset();
  }
  static void SetLanguage(WORD language) {
    // Copies the current profile and changes only the language, leaving the other fields as they
    // were.
    devtest::DeviceProfile profile = devtest::Profile();
    profile.language = language;
    devtest::SetProfile(profile);
  }
};

TEST_F(LocalizedStrings, EnglishLoadsTheIdentifierItself) {
  // The default profile is English, reported as 9.
  EXPECT_EQ(GetUiLanguage(), 9);
  EXPECT_EQ(LocalizeStringId(5023), 5023u);
  EXPECT_EQ(LoadLocalizedString(5023), kStrings[0].text);  // the stored text, not a copy
  // An identifier missing from the table gives null.
  EXPECT_EQ(LoadLocalizedString(5025), nullptr);
}

TEST_F(LocalizedStrings, FrenchAddsOneThousand) {
  // The three IDs share primary language 0x0C in their low bits, so all are French (12).
  for (WORD french : {0x040C, 0x080C, 0x0C0C}) {
    // Reset on each pass, since the offset is fixed at first use.
    devtest::ResetLanguageOffset();
    SetLanguage(french);
    EXPECT_EQ(GetUiLanguage(), 12);
    EXPECT_EQ(LocalizeStringId(5023), 6023u);
    EXPECT_EQ(std::u16string(LoadLocalizedString(5023)), u"Biblioth\u00e8que");
    EXPECT_EQ(LoadLocalizedString(5024), nullptr) << "no fallback to the English text";
  }
}

TEST_F(LocalizedStrings, OffsetIsFixedAtFirstUse) {
  EXPECT_EQ(LocalizeStringId(5023), 5023u);
  SetLanguage(0x040C);
  EXPECT_EQ(GetUiLanguage(), 12);  // the language itself is asked anew
  EXPECT_EQ(LocalizeStringId(5023), 5023u);
  EXPECT_EQ(LoadLocalizedString(5023), kStrings[0].text);

  // Only a reset makes the next lookup read the profile again. After it, French holds even when
  // the profile returns to English.
  devtest::ResetLanguageOffset();
  EXPECT_EQ(LocalizeStringId(5023), 6023u);
  SetLanguage(0x0409);
  EXPECT_EQ(LocalizeStringId(5023), 6023u);
}

TEST_F(LocalizedStrings, OtherLanguagesAreEnglish) {
  // German gets no offset of its own and falls back to English.
  SetLanguage(0x0407);
  EXPECT_EQ(GetUiLanguage(), 9);
  EXPECT_EQ(LocalizeStringId(5023), 5023u);
}

TEST_F(LocalizedStrings, DefaultLocaleIdIsThePlatforms) {
  // Follows the profile's language directly, with no cached offset.
  EXPECT_EQ(GetDefaultLocaleId(), 0x0409u);
  SetLanguage(0x040C);
  EXPECT_EQ(GetDefaultLocaleId(), 0x040Cu);
}

TEST(BatteryIdleTimeout, ExchangeTwiceRestoresTheOldValue) {
  devtest::SetBatteryIdleTimeout(120);
  uint32_t old = ExchangeBatteryIdleTimeout(3600);
  EXPECT_EQ(old, 120u);
  EXPECT_EQ(devtest::BatteryIdleTimeout(), 3600u);
  EXPECT_EQ(ExchangeBatteryIdleTimeout(old), 3600u);
  EXPECT_EQ(devtest::BatteryIdleTimeout(), 120u);
  // Each exchange sends one setting-change broadcast, so two calls count 2.
  EXPECT_EQ(devtest::SettingChangeBroadcasts(), 2);
}

}  // namespace
