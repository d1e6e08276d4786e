// The file layer's journal of opens: every CreateFileW and
// CreateFileForMappingW, failed ones too, with the path as given and the
// access asked for; cleared on demand and by each test's fresh device.
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/testing/files.h"

TEST(FileOpenJournal, EveryOpenIsJournalledUntilCleared) {
  EXPECT_TRUE(devtest::FileOpenJournal().empty());
  HANDLE made = CreateFileW(u"\\a.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  HANDLE missing = CreateFileW(u"\\No Such\\b.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(missing, INVALID_HANDLE_VALUE);
  HANDLE mapped = CreateFileForMappingW(u"\\A.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(mapped, INVALID_HANDLE_VALUE);
  CloseHandle(mapped);
  // Listing a folder opens nothing.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(u"\\*", &found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);

  const std::vector<devtest::FileOpenRecord> journal = devtest::FileOpenJournal();
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0].path, u"\\a.txt");
  EXPECT_EQ(journal[0].access, static_cast<uint32_t>(GENERIC_WRITE));
  EXPECT_FALSE(journal[0].forMapping);
  EXPECT_EQ(journal[1].path, u"\\No Such\\b.txt");
  EXPECT_EQ(journal[2].path, u"\\A.TXT");
  EXPECT_TRUE(journal[2].forMapping);
  devtest::ClearFileOpenJournal();
  EXPECT_TRUE(devtest::FileOpenJournal().empty());
  devtest::ResetFiles();
  EXPECT_TRUE(devtest::FileOpenJournal().empty());
}
