// Registry value wrappers: strings without their terminator in UTF-16,
// DWORDs only of their own type, failures that leave the output alone, and
// localised string-table texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/language/localized_strings_testing.h"
#include "foundation/system/registry.h"
#include "platform/testing/allocation.h"
#include "platform/testing/profile.h"
#include "platform/testing/registry.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace registry_values_test {

namespace {

const char16_t* kPath = u"Software\\Tessalyn";

class RegistryValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key is seeded before opening; the ASSERT stops the test if it cannot be opened.
    devtest::SeedRegistryKey(HKEY_CURRENT_USER, kPath);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kPath, 0, 0, &key_), 0);
  }
  // Closes the handle opened in SetUp so it does not outlive the test.
  void TearDown() override { RegCloseKey(key_); }
  HKEY key_ = nullptr;
};

std::u16string TextOf(EncodedString& s) { return s.ByteLength() ? std::u16string(s.CStr()) : std::u16string(); }

// Little-endian with no terminator added: each code unit goes low byte first, so u'J' (0x4A) gives
// 0x4A, 0x00.
std::vector<uint8_t> Utf16Bytes(const std::u16string& text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

TEST_F(RegistryValues, StringsReadWithoutTheirTerminator) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::u16string expected;
  };
  std::vector<uint8_t> unterminated = Utf16Bytes(u"Jog");
  std::vector<uint8_t> odd = Utf16Bytes(u"ab");
  // One stray byte after two whole code units; the read keeps "ab" and drops it.
  odd.push_back(0x41);
  const Case cases[] = {
      {"terminated", Utf16Bytes(std::u16string(u"Button 1") + u'\0'), u"Button 1"},
      {"only the terminator", {0, 0}, u""},
      {"no bytes", {}, u""},
      {"no terminator", unterminated, u"Jog"},
      {"odd last byte", odd, u"ab"},
  };
  for (const auto& c : cases) {
    devtest::SeedRegistryValue(HKEY_CURRENT_USER, kPath, u"Name", REG_SZ, c.bytes);
    EncodedString text;
    // The output starts as "old", so every case, including the ones that read as empty, proves the
    // read overwrites it.
    text.AssignNarrow("old");
    ASSERT_TRUE(RegQueryString(key_, u"Name", &text)) << c.what;
    EXPECT_EQ(TextOf(text), c.expected) << c.what;
    EXPECT_EQ(text.CodePage(), 65002) << c.what;
  }
}

TEST_F(RegistryValues, MissingValuesAndWrongTypesLeaveTheOutputAlone) {
  EncodedString text;
  text.AssignNarrow("kept");
  EXPECT_FALSE(RegQueryString(key_, u"Missing", &text));
  // Four bytes is "kept": the failed read left the output as it was.
  EXPECT_EQ(text.ByteLength(), 4u);

  devtest::SeedRegistryString(HKEY_CURRENT_USER, kPath, u"Text", u"12");
  // A REG_DWORD of eight bytes is refused just like the string, so the size has to match as well
  // as the type.
  devtest::SeedRegistryValue(HKEY_CURRENT_USER, kPath, u"Long", REG_DWORD, {1, 0, 0, 0, 0, 0, 0, 0});
  devtest::SeedRegistryDword(HKEY_CURRENT_USER, kPath, u"Number", 0xC1);
  uint32_t value = 77;
  EXPECT_FALSE(RegQueryDword(key_, u"Text", &value));
  EXPECT_FALSE(RegQueryDword(key_, u"Long", &value));
  EXPECT_FALSE(RegQueryDword(key_, u"Missing", &value));
  // The value is still 77 after all three refused reads.
  EXPECT_EQ(value, 77u);
  EXPECT_TRUE(RegQueryDword(key_, u"Number", &value));
  EXPECT_EQ(value, 0xC1u);

  // On a handle that is already closed, both the write and the read fail.
  HKEY closed = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kPath, 0, 0, &closed), 0);
  RegCloseKey(closed);
  EXPECT_FALSE(RegSetDword(closed, u"Number", 1));
  EXPECT_FALSE(RegQueryString(closed, u"Text", &text));
}

TEST_F(RegistryValues, WritesRoundTripInUtf16) {
  EncodedString western;
  // Byte 0xE9 in code page 1252 is é; it must be stored as UTF-16 U+00E9 followed by a terminator.
  western.AssignNarrow("caf\xe9", 1252);
  ASSERT_TRUE(RegSetString(key_, u"Western", western));
  EXPECT_EQ(devtest::ReadRegistryValue(HKEY_CURRENT_USER, kPath, u"Western")->bytes,
            Utf16Bytes(std::u16string(u"caf\u00e9") + u'\0'));
  EncodedString back;
  ASSERT_TRUE(RegQueryString(key_, u"Western", &back));
  EXPECT_EQ(TextOf(back), u"caf\u00e9");

  EncodedString empty;
  // An empty string is stored as REG_SZ with no bytes at all, not even a terminator.
  empty.FromWide(u"");
  ASSERT_TRUE(RegSetString(key_, u"Empty", empty));
  auto stored = devtest::ReadRegistryValue(HKEY_CURRENT_USER, kPath, u"Empty");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, REG_SZ);
  EXPECT_TRUE(stored->bytes.empty());

  ASSERT_TRUE(RegSetDword(key_, u"Count", 5));
  EXPECT_EQ(devtest::ReadRegistryDword(HKEY_CURRENT_USER, kPath, u"Count"), 5u);
  EXPECT_TRUE(RegDeleteValueAt(key_, u"Count"));
  // The second delete finds no value and fails.
  EXPECT_FALSE(RegDeleteValueAt(key_, u"Count"));
}

TEST_F(RegistryValues, StringReadFailsCleanlyWithoutMemory) {
  devtest::SeedRegistryString(HKEY_CURRENT_USER, kPath, u"Name", u"text");
  EncodedString text;
  {
    // While the failure object lives the read fails; after its scope ends the same read succeeds,
    // so a failed read leaves nothing that blocks a retry.
    devtest::AllocationFailure failure(1);
    EXPECT_FALSE(RegQueryString(key_, u"Name", &text));
  }
  EXPECT_TRUE(RegQueryString(key_, u"Name", &text));
}

TEST(LoadStringResource, TakesTheUsersLanguage) {
  devtest::ResetLanguageOffset();
  EncodedString text;
  ASSERT_TRUE(LoadStringResourceInto(5002, &text));
  EXPECT_EQ(TextOf(text), u"Add bookmark");
  EXPECT_EQ(text.CodePage(), 65002);
  // Id 4999 has no string, so the load fails.
  EXPECT_FALSE(LoadStringResourceInto(4999, &text));

  devtest::DeviceProfile profile = devtest::Profile();
  // The offset is reset after the profile changes so the lookup uses the new language; the final
  // reset leaves the default for later tests.
  profile.language = 0x040C;
  devtest::SetProfile(profile);
  devtest::ResetLanguageOffset();
  ASSERT_TRUE(LoadStringResourceInto(5002, &text));
  EXPECT_EQ(TextOf(text), u"Ajouter un signet");
  devtest::ResetLanguageOffset();
}

}  // namespace

}  // namespace registry_values_test
