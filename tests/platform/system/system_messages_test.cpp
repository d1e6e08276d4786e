// FormatMessageW of the system's own messages: the text of a known code
// ended by a zero, a buffer too small, an unknown code, and flags it does
// not serve.
#include "platform/core/system_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/last_error.h"

namespace {

constexpr DWORD kFromSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

TEST(SystemMessages, TheSystemsWordsForAnErrorCode) {
  WCHAR text[128];
  const DWORD n = FormatMessageW(kFromSystem, nullptr, ERROR_DISK_FULL, 0, text, 128, nullptr);
  EXPECT_EQ(std::u16string(text, n), u"There is not enough space on the disk.");
  EXPECT_EQ(text[n], 0);
  EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, text, 128, nullptr), 0u);

  SetLastError(0);
  EXPECT_EQ(FormatMessageW(kFromSystem, nullptr, ERROR_DISK_FULL, 0, text, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(FormatMessageW(kFromSystem, nullptr, 99999, 0, text, 128, nullptr), 0u);
  EXPECT_EQ(GetLastError(), 317u);  // ERROR_MR_MID_NOT_FOUND
  EXPECT_EQ(FormatMessageW(0x100, nullptr, ERROR_DISK_FULL, 0, text, 128, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(FormatMessageW(kFromSystem, nullptr, ERROR_DISK_FULL, 0, nullptr, 128, nullptr), 0u);
}

}  // namespace
