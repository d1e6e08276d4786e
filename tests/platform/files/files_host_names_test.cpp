// Host names that are not valid UTF-8 (as cards written by other systems
// carry) decode reversibly, each bad byte b as U+DC00 + b, so that two host
// files never answer to one device name, in the calls and in the attribute
// store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files_hostile_fixture.h"
#include "platform/core/last_error.h"
#include "platform/files/attribute_store.h"
#include "platform/files/attribute_store_format.h"
#include "platform/files/host_names.h"

namespace fs = std::filesystem;
using namespace hostile;

namespace {

// A host name and the device name it stands as.
struct NamePair {
  const char* why;
  std::string host;
  std::u16string device;
};

// Each host name decodes to its device name, and that encodes back to it.
void ExpectBothWays(const std::vector<NamePair>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(devicefs::HostNameToDevice(c.host), c.device);
    std::string back;
    ASSERT_TRUE(devicefs::DeviceNameToHost(c.device, &back));
    EXPECT_EQ(back, c.host);
  }
}

TEST(HostNames, DecodeStrictUtf8AndEscapeEveryOtherByte) {
  ASSERT_NO_FATAL_FAILURE(ExpectBothWays({
      {"ascii", "Book.txt", u"Book.txt"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x96", u"\u00E9\u20AC\U0001F4D6"},
      {"latin-1 byte", "caf\xE9.txt", u"caf\xDCE9.txt"},
      {"stray continuation", "a\x80", u"a\xDC80"},
      {"overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF"},
      {"encoded surrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
      {"cut sequence then ascii", "\xE2\x82z", u"\xDCE2\xDC82z"},
      {"cut at the end", "x\xF0\x9F\x93", u"x\xDCF0\xDC9F\xDC93"},
      {"bytes never in UTF-8", "\xFE\xFF\xC1", u"\xDCFE\xDCFF\xDCC1"},
  }));
}

TEST(HostNames, DeviceNamesNoHostNameGivesAreRefused) {
  struct Case {
    const char* why;
    std::u16string device;
  } cases[] = {
      {"lone high surrogate", u"a\xD800"},
      {"high surrogate before a letter", u"\xD83Dz"},
      {"low surrogate below the escapes", u"\xDC41"},
      {"escapes that form valid UTF-8", u"\xDCC3\xDCA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::string host = "unchanged";
    EXPECT_FALSE(devicefs::DeviceNameToHost(c.device, &host));
    EXPECT_EQ(host, "unchanged");
    std::u16string path = u"\\" + c.device;
    EXPECT_EQ(Open(path, GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  }
}

// What a Linux name may hold and a device name may not (controls and
// \ : * ? " < > |) stands in the name for U+F000 + its code, so that the
// file is listed under a name that opens it; a host name that really holds
// such a private-use character keeps it as escaped bytes, never answering
// to the other's name.
TEST(HostNames, CharactersTheDeviceRefusesStandInPrivateUse) {
  ASSERT_NO_FATAL_FAILURE(ExpectBothWays({
      {"question mark", "What? A story.txt", u"What\uF03F A story.txt"},
      {"colon and quotes", "Chapter 1: \"Hi\".txt", u"Chapter 1\uF03A \uF022Hi\uF022.txt"},
      {"backslash", "a\\b.txt", u"a\uF05Cb.txt"},
      {"star, angles and bar", "*<>|", u"\uF02A\uF03C\uF03E\uF07C"},
      {"line break and tab", "new\nline\t.txt", u"new\uF00Aline\uF009.txt"},
      {"a stand-in itself", "q\xEF\x80\xBF.txt", u"q\xDCEF\xDC80\xDCBF.txt"},
      {"a private-use character that stands for nothing", "\xEF\x80\xA1", u"\uF021"},
      {"a trailing dot", "Tolkien, J.R.R.", u"Tolkien, J.R.R\uF02E"},
      {"trailing blanks and dots", "Misc . ", u"Misc\uF020\uF02E\uF020"},
      {"dots only", "...", u"\uF02E\uF02E\uF02E"},
      {"a stand-in for a dot", "x\xEF\x80\xAE", u"x\xDCEF\xDC80\xDCAE"},
  }));
  // Paths and texts keep their separators and marks.
  EXPECT_EQ(devicefs::HostTextToDevice("\\eBooks\\What?.txt"), u"\\eBooks\\What?.txt");
  std::string host;
  EXPECT_FALSE(devicefs::DeviceNameToHost(u"What?.txt", &host)) << "a name the device refuses";
  EXPECT_FALSE(devicefs::DeviceNameToHost(u"a\uF02Eb", &host)) << "a dot's stand-in not at the end";
  EXPECT_FALSE(devicefs::DeviceNameToHost(u"\uF02E\uF02E", &host)) << "the parent folder";
}

class RefusedCharacterNames : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = devtest::DeviceRootFolder();
    fs::create_directory(root_ / "Books");
    PutHostText(root_ / "Books" / "a\\b.txt", "backslash");
    PutHostText(root_ / "Books" / "b.txt", "plain");
    PutHostText(root_ / "Books" / "What? A story.txt", "question");
    fs::create_directory(root_ / "Tolkien, J.R.R.");
    PutHostText(root_ / "Tolkien, J.R.R." / "Hobbit.txt", "hobbit");
  }
  fs::path root_;
};

TEST_F(RefusedCharacterNames, EachIsListedApartAndOpensItsOwnFile) {
  std::vector<std::u16string> names = Listed(u"\\Books");
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::u16string>{u"What\uF03F A story.txt", u"a\uF05Cb.txt", u"b.txt"}));
  EXPECT_EQ(ReadText(u"\\Books\\What\uF03F A story.txt"), "question");
  EXPECT_EQ(ReadText(u"\\Books\\A\uF05CB.TXT"), "backslash");
  EXPECT_EQ(ReadText(u"\\Books\\b.txt"), "plain");
  // A folder whose name ends in a dot holds its books.
  EXPECT_EQ(Listed(u"\\Tolkien, J.R.R\uF02E"), std::vector<std::u16string>{u"Hobbit.txt"});
  EXPECT_EQ(ReadText(u"\\Tolkien, J.R.R\uF02E\\Hobbit.txt"), "hobbit");
  // A side file written beside one takes the host's own spelling.
  ASSERT_TRUE(WriteText(u"\\Books\\What\uF03F A story.qvr", "side"));
  EXPECT_EQ(HostText(root_ / "Books" / "What? A story.qvr"), "side");
  ASSERT_TRUE(SetFileAttributesW(u"\\Books\\a\uF05Cb.txt", FILE_ATTRIBUTE_HIDDEN));
  devicefs::ResetAttributeStore();
  EXPECT_EQ(GetFileAttributesW(u"\\Books\\a\uF05Cb.txt"), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(GetFileAttributesW(u"\\Books\\b.txt"), FILE_ATTRIBUTE_NORMAL);
}

class UndecodableNames : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = devtest::DeviceRootFolder();
    fs::create_directory(root_ / "Card");
    PutHostText(root_ / "Card" / "x\x80.txt", "first");
    PutHostText(root_ / "Card" / "x\x81.txt", "second");
  }
  fs::path root_;
};

TEST_F(UndecodableNames, TwoNamesDifferingInABadByteStayApart) {
  std::vector<std::u16string> names = Listed(u"\\Card");
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::u16string>{u"x\xDC80.txt", u"x\xDC81.txt"}));
  EXPECT_EQ(ReadText(u"\\Card\\x\xDC80.txt"), "first");
  EXPECT_EQ(ReadText(u"\\Card\\X\xDC81.TXT"), "second");

  ASSERT_TRUE(DeleteFileW(u"\\Card\\x\xDC81.txt"));
  EXPECT_FALSE(fs::exists(root_ / "Card" / "x\x81.txt"));
  EXPECT_EQ(HostText(root_ / "Card" / "x\x80.txt"), "first");
  EXPECT_FALSE(DeleteFileW(u"\\Card\\x\xDC81.txt"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(DeleteFileW(u"\\Card\\x\xDC80.txt"));
  EXPECT_TRUE(fs::is_empty(root_ / "Card"));
}

TEST_F(UndecodableNames, DeviceNamesWithEscapesMakeTheirBytes) {
  ASSERT_TRUE(WriteText(u"\\Card\\y\xDC9F.txt", "made"));
  EXPECT_EQ(HostText(root_ / "Card" / "y\x9F.txt"), "made");
  ASSERT_TRUE(MoveFileW(u"\\Card\\y\xDC9F.txt", u"\\Card\\z\xDCFF.txt"));
  EXPECT_EQ(HostText(root_ / "Card" / "z\xFF.txt"), "made");
}

TEST_F(UndecodableNames, AttributesOfEachNameAreKeptApartAcrossAReload) {
  ASSERT_TRUE(SetFileAttributesW(u"\\Card\\x\xDC80.txt", FILE_ATTRIBUTE_HIDDEN));
  devicefs::ResetAttributeStore();
  EXPECT_EQ(GetFileAttributesW(u"\\Card\\x\xDC80.txt"), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(GetFileAttributesW(u"\\Card\\x\xDC81.txt"), FILE_ATTRIBUTE_NORMAL);
}

TEST(AttributeStoreFile, MalformedLinesAreSkipped) {
  std::string text =
      "2 0 \\good\n"
      "123456789 0 \\too-many-hex-digits\n"
      "1 99999999999999999999 \\creation-overflows\n"
      "1 18446744073709551615 \\largest-creation\n"
      "1 x \\creation-not-a-number\n"
      "g 0 \\attributes-not-hex\n"
      "1  0 \\two-blanks\n"
      "1 0 \n"
      "1 0\n"
      "\n"
      "ffffffff 0 \\masked\n"
      "0 0 \\nothing-kept\n"
      "2 5 \\bad\xFFname";
  devicefs::StoredEntries entries = devicefs::ParseAttributeStore(text);
  devicefs::StoredEntries expected = {
      {u"\\good", {2, 0}},
      {u"\\largest-creation", {1, 18446744073709551615ull}},
      {u"\\masked", {devicefs::kEmulatedAttributeMask, 0}},
      {u"\\bad\xDCFFname", {2, 5}},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(devicefs::ParseAttributeStore(devicefs::FormatAttributeStore(entries)), expected);
}

}  // namespace
