// Opening the global settings file: the exact 312 bytes of a new settings
// record; a damaged file set aside as "<name>.bad" before a fresh one is
// written; lack of memory or an unreadable file failing without touching
// it; the read-only open (the window set's fallback, here through the
// emulated read-only attribute) never writing; saves that fail or crash
// leaving the old settings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/testing/allocation.h"
#include "platform/testing/files.h"
#include "storage/settings/global_settings_file.h"
#include "tests/support/record_file_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace global_settings_open_test {

using testbuild::RecordFileBuilder;

namespace {

// The settings file sits at the root of the device, and a damaged copy is moved to kBad. Every
// test except the damaged-file one also checks that kBad never appears.
constexpr const char16_t* kPath = u"\\QVR_global_configuration.qvr";
constexpr const char16_t* kBad = u"\\QVR_global_configuration.qvr.bad";

// The environment of the application: the data folder is the root.
class RootEnvironment : public SettingsEnvironment {
 public:
  // Each call is counted. When fail is set it returns false. Otherwise it builds "\" followed by
  // the converted file name and returns path->IsOk(), so a conversion error reported by the string
  // fails the lookup. The tests expect the path it builds to be kPath.
  bool GetGlobalConfigurationPath(EncodedString* path) override {
    ++calls;
    if (fail) return false;
    path->FromWide(u"\\");
    path->AppendConverted(Wide(kGlobalConfigurationFileName));
    return path->IsOk();
  }
  static EncodedString Wide(const char16_t* text) {
    EncodedString s;
    s.FromWide(text);
    return s;
  }
  bool fail = false;
  int calls = 0;
};

std::vector<uint8_t> FileAt(const char16_t* path) {
  return testbuild::PeekDeviceFile(path).value_or(std::vector<uint8_t>{'<', 'n', 'o', 'n', 'e', '>'});
}

bool Exists(const char16_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The settings record of a new file, field by field as the layout lists
// them: {offset, width, value}; 4-byte values big-endian, colours as their
// bytes red, green, blue, fourth.
struct Field {
  uint32_t offset;
  uint32_t width;
  uint32_t value;
};
// kNone marks an unset word. It also ends the category walk when FirstCategory or NextCategory
// returns it.
constexpr uint32_t kNone = 0xFFFFFFFF;
// Offsets that are not listed stay zero, because NewRecordBytes starts from 312 zero bytes. That
// includes the whole 108–251 range.
const Field kNewRecord[] = {
    {0, 4, 0},          {4, 4, 0},          {8, 4, kNone},      {12, 4, 65002},     {16, 4, 0xFFFFFF00},
    {20, 4, 0},         {24, 4, 0x0055AA00}, {28, 1, 0},        {29, 1, 1},         {30, 1, 0},
    {31, 1, 0},         {32, 4, kNone},     {36, 4, kNone},     {40, 4, kNone},     {44, 4, kNone},
    {48, 4, kNone},     {52, 4, kNone},     {56, 4, kNone},     {60, 4, 1},         {64, 4, kNone},
    {68, 1, 0},         {69, 1, 1},         {70, 1, 0},         {71, 1, 0},         {72, 4, 0xFFFF0000},
    {76, 4, 0xFF000000}, {80, 4, 0},        {84, 4, 0},         {88, 4, 0},         {92, 4, 0},
    {96, 4, 0x20084F},  {100, 4, kNone},    {104, 4, 0},
    // 108-251: four slots of a word and 32 bytes, zeros (checked below)
    {252, 4, kNone},    {256, 1, 1},        {257, 1, 1},        {258, 1, 1},        {259, 1, 255},
    {260, 1, 255},      {261, 1, 255},      {262, 1, 255},      {263, 1, 1},        {264, 4, 15},
    {268, 4, 1},        {272, 4, 1},        {276, 4, 0},        {280, 4, 0},        {284, 1, 255},
    {285, 1, 255},      {286, 1, 255},      {287, 1, 255},      {288, 1, 255},      {289, 1, 255},
    {290, 1, 255},      {291, 1, 255},      {292, 4, 0},        {296, 4, 0},        {300, 4, 0},
    {304, 4, 0},        {308, 4, 1},
};

// A width of 1 stores the low byte of the value. Any other width stores four big-endian bytes, so
// {96, 4, 0x20084F} becomes 00 20 08 4F at offsets 96–99.
std::vector<uint8_t> NewRecordBytes() {
  std::vector<uint8_t> bytes(312, 0);
  for (const Field& f : kNewRecord) {
    if (f.width == 1)
      bytes[f.offset] = static_cast<uint8_t>(f.value);
    else
      testbuild::PutU32BE(bytes, f.offset, f.value);
  }
  return bytes;
}

// A current settings file with a changed setting and two categories.
std::vector<uint8_t> SoundSettingsFile() {
  // Offset 36 is set to 0x21, the id given to the DATA record below. SettingsOf reads its "Tahoma"
  // as the main font name. The font name is stored in native UTF-16 and the category names in
  // big-endian UTF-16. The third argument of each Add is the record's id, 0x20 to 0x23.
  auto record = NewRecordBytes();
  testbuild::PutU32BE(record, 4, 14);  // main font size
  testbuild::PutU32BE(record, 36, 0x21);
  RecordFileBuilder builder("GPAR");
  builder.Add("GPAR", record, 0x20);
  builder.Add("DATA", testbuild::Utf16Native(u"Tahoma"), 0x21);
  builder.Add("CATE", testbuild::Utf16BE(u"Novels"), 0x22);
  builder.Add("CATE", testbuild::Utf16BE(u"History"), 0x23);
  return builder.Build();
}

// What the sound file's reader must see.
std::string SettingsOf(GlobalSettingsFile& settings) {
  // The result is "size:font:category:category…", for example "14:Tahoma:Novels:History". Each
  // UTF-16 unit is narrowed to one char, which is exact only for ASCII names.
  std::string out = std::to_string(settings.GetMainFontSize());
  EncodedString font;
  if (settings.ReadTextSetting(&GlobalSettingsFile::GetMainFontName, &font) == RecordResult::kOk)
    out += ":" + std::string(font.Chars(), font.Chars() + font.ByteLength() / 2);
  // FirstCategory and NextCategory share a cursor inside the settings object, so the walk has to
  // start with FirstCategory. A null name appends "?" so that it shows up in the comparison.
  for (uint32_t id = settings.FirstCategory(); id != kNone; id = settings.NextCategory()) {
    uint32_t count = 0;
    const WCHAR* name = settings.GetCategoryName(id, &count);
    out += ":" + (name ? std::string(name, name + count) : std::string("?"));
  }
  return out;
}

class GlobalSettingsOpenTest : public ::testing::Test {
 protected:
  // OpenInDataFolder asks the environment for the path. readOnly defaults to a writable open.
  RecordResult Open(GlobalSettingsFile& settings, bool readOnly = false) {
    return settings.OpenInDataFolder(&environment, readOnly);
  }
  RootEnvironment environment;
};

}  // namespace

TEST_F(GlobalSettingsOpenTest, ANewFileHoldsExactlyTheDefaultSettingsRecord) {
  {
    GlobalSettingsFile settings;
    ASSERT_EQ(Open(settings), RecordResult::kOk);
    EXPECT_FALSE(settings.IsReadOnly());
  }
  // The path is asked for exactly once over the whole open, create and close.
  EXPECT_EQ(environment.calls, 1);
  auto view = testbuild::ReadTaggedDeviceFile(kPath);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->head.type, testbuild::FourCC("GPAR"));
  EXPECT_EQ(view->head.creator, testbuild::FourCC("CORV"));
  ASSERT_EQ(view->records.size(), 1u);
  EXPECT_EQ(view->records[0].tag, "GPAR");
  // Both numbers are pinned: 312 bytes are stored, while the record occupies 320.
  EXPECT_EQ(view->records[0].storedLength, 312u);
  EXPECT_EQ(view->records[0].recordSize, 320u);
  EXPECT_EQ(view->records[0].data, NewRecordBytes());
  // This repeats the zero check one offset at a time, so that a failure names the offending
  // offset.
  for (uint32_t offset = 108; offset < 252; ++offset) EXPECT_EQ(view->records[0].data[offset], 0) << offset;
}

// Four ways of getting no usable path are tried: a failing environment (writable and read-only),
// no environment at all, and a path string carrying a conversion error. Each must fail without
// creating the file.
TEST_F(GlobalSettingsOpenTest, WithoutAPathNothingIsOpened) {
  environment.fail = true;
  GlobalSettingsFile settings;
  EXPECT_EQ(Open(settings), RecordResult::kFailed);
  EXPECT_EQ(Open(settings, true), RecordResult::kFailed);
  EXPECT_EQ(settings.OpenInDataFolder(nullptr, false), RecordResult::kFailed);
  EncodedString broken;
  broken.FromWide(kPath);
  // The string still holds the path text. Only its error mark should stop OpenOrCreate from
  // creating anything.
  broken.SetError(kErrorConversion);
  EXPECT_EQ(settings.OpenOrCreate(broken, false), RecordResult::kFailed);
  EXPECT_FALSE(Exists(kPath));
}

TEST_F(GlobalSettingsOpenTest, ASoundFileIsReadAsItIs) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, SoundSettingsFile()));
  GlobalSettingsFile settings;
  ASSERT_EQ(Open(settings), RecordResult::kOk);
  EXPECT_EQ(SettingsOf(settings), "14:Tahoma:Novels:History");
  EXPECT_FALSE(Exists(kBad));
}

TEST_F(GlobalSettingsOpenTest, ADamagedFileIsSetAsideBeforeTheDefaultsAreWritten) {
  RecordFileBuilder categoryFirst("GPAR");
  categoryFirst.Add("CATE", testbuild::Utf16BE(u"Novels"));
  categoryFirst.Add("GPAR", NewRecordBytes());
  RecordFileBuilder unreadable("GPAR");
  // This settings record is built from 100 data bytes, with 312 passed alongside them.
  unreadable.AddRaw(testbuild::TaggedRecord("GPAR", std::vector<uint8_t>(100, 0), 312u));
  auto sound = SoundSettingsFile();
  // The first 90 bytes of a sound file, so its entries point past the end.
  std::vector<uint8_t> cut(sound.begin(), sound.begin() + 90);  // entries past the end
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {{"no settings record first", categoryFirst.Build()},
               {"unreadable settings record", unreadable.Build()},
               {"cut short", cut},
               {"not a database", std::vector<uint8_t>(500, 'x')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A stale kBad holding {9, 9} is written first. After the open, kBad must hold this case's
    // bytes, which shows the older copy is replaced.
    ASSERT_TRUE(testbuild::WriteDeviceFile(kBad, {9, 9}));  // an older one is replaced
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, c.bytes));
    {
      GlobalSettingsFile settings;
      ASSERT_EQ(Open(settings), RecordResult::kOk);
      // A value of 15 at word 264 and no categories show the defaults are in use: the damaged
      // file's "Novels" category was not carried over.
      EXPECT_EQ(settings.GetWord264(), 15u);
      EXPECT_EQ(settings.CountCategories(), 0u);
    }
    EXPECT_EQ(FileAt(kBad), c.bytes);
    auto view = testbuild::ReadTaggedDeviceFile(kPath);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->records.size(), 1u);
    EXPECT_EQ(view->records[0].data, NewRecordBytes());
  }
  // A file of no bytes or an empty database holds no settings to keep.
  for (const auto& bytes : {std::vector<uint8_t>{}, RecordFileBuilder("GPAR").Build()}) {
    // kBad is removed first so that a copy left by the previous iteration cannot hide a new one.
    DeleteFileW(kBad);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, bytes));
    {
      GlobalSettingsFile settings;
      ASSERT_EQ(Open(settings), RecordResult::kOk);
    }
    EXPECT_FALSE(Exists(kBad));
    EXPECT_EQ(testbuild::ReadTaggedDeviceFile(kPath)->records.at(0).data, NewRecordBytes());
  }
}

// The allocation failure moves one step later on each pass. Whether the open succeeds or fails,
// the settings must read back as written. A failed open must also leave the file byte for byte and
// create no kBad.
TEST_F(GlobalSettingsOpenTest, LackOfMemoryFailsTheOpenAndLeavesEverySetting) {
  auto sound = SoundSettingsFile();
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, sound));
    RecordResult result;
    bool injected;
    {
      GlobalSettingsFile settings;
      {
        // Scoping the failure to this block keeps the checks below out of its reach.
        devtest::AllocationFailure failure(n);
        result = Open(settings);
      }
      // The injection count must be read before ResetAllocations clears it.
      injected = devtest::InjectedAllocationFailures() > 0;
      devtest::ResetAllocations();
      if (result == RecordResult::kOk) {
        EXPECT_EQ(SettingsOf(settings), "14:Tahoma:Novels:History");
      } else {
        EXPECT_FALSE(settings.IsOpen());
      }
    }
    EXPECT_FALSE(Exists(kBad));
    if (result != RecordResult::kOk) {
      EXPECT_EQ(FileAt(kPath), sound);
    }
    // A read-only reopen on every pass confirms that no failure point left an unreadable file
    // behind.
    GlobalSettingsFile check;
    ASSERT_EQ(Open(check, true), RecordResult::kOk);
    EXPECT_EQ(SettingsOf(check), "14:Tahoma:Novels:History");
    // The loop ends on the first n at which Open ran without any injected failure. The bound below
    // stops it if that never happens.
    if (!injected) break;
    ASSERT_LT(n, 200);
  }
}

TEST_F(GlobalSettingsOpenTest, AReadOnlyOpenLeavesTheFileByteForByte) {
  // A record of an older version (256 bytes), which a writable open would
  // grow.
  auto record = NewRecordBytes();
  // A record cut to 256 bytes. Offset 0 is set to 11, which GetAltFontSize reads back.
  record.resize(256);
  testbuild::PutU32BE(record, 0, 11);
  RecordFileBuilder builder("GPAR");
  builder.Add("GPAR", record);
  builder.Add("CATE", testbuild::Utf16BE(u"Poems"));
  auto old = builder.Build();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, old));
  {
    GlobalSettingsFile settings;
    ASSERT_EQ(Open(settings, true), RecordResult::kOk);
    EXPECT_TRUE(settings.IsReadOnly());
    EXPECT_EQ(settings.GetAltFontSize(), 11u);
    EXPECT_EQ(settings.CountCategories(), 1u);
    // Word 264 is 15 in a new file but answers 0 here. The read-only open therefore uses presets
    // for missing words rather than completing the record as a new file would.
    EXPECT_FALSE(settings.GetFlag300());        // beyond the old record: the preset
    EXPECT_EQ(settings.GetWord264(), 0u);       // the preset, not the new-file value
    // Every write path is refused on a read-only open: a setter, AddCategory (which returns kNone)
    // and Save.
    EXPECT_EQ(settings.SetFlag300(true), RecordResult::kFailed);
    EXPECT_EQ(settings.AddCategory(u"x", 1), kNone);
    EXPECT_FALSE(settings.Save());
  }
  EXPECT_EQ(FileAt(kPath), old);
}

// With the read-only attribute set, the writable open has to fail. The same object then opens
// read-only and sees every setting.
TEST_F(GlobalSettingsOpenTest, TheReadOnlyAttributeFailsTheWritableOpenAndTheFallbackReadsTheFile) {
  auto sound = SoundSettingsFile();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, sound));
  ASSERT_TRUE(SetFileAttributesW(kPath, FILE_ATTRIBUTE_READONLY));
  GlobalSettingsFile settings;
  EXPECT_EQ(Open(settings), RecordResult::kFailed);
  ASSERT_EQ(Open(settings, true), RecordResult::kOk);
  EXPECT_EQ(SettingsOf(settings), "14:Tahoma:Novels:History");
  // The file is closed before its bytes are compared.
  settings.Close();
  EXPECT_EQ(FileAt(kPath), sound);
  EXPECT_FALSE(Exists(kBad));
}

// Both with no file and with 100 junk bytes, the read-only open reports kOk yet leaves nothing
// open. It answers presets instead. Some presets differ from the new-file record: word 12 is 65002
// there but kNone here. Nothing is created, replaced or set aside.
TEST_F(GlobalSettingsOpenTest, AReadOnlyOpenWithoutAUsableFileAnswersThePresets) {
  std::vector<uint8_t> junk(100, 'j');
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) {
      ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, junk));
    }
    GlobalSettingsFile settings;
    ASSERT_EQ(Open(settings, true), RecordResult::kOk);
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_EQ(settings.GetWord92(), 1u);
    EXPECT_EQ(settings.GetWord96(), 0x20084Fu);
    EXPECT_EQ(settings.GetWord12(), kNone);
    EXPECT_TRUE(settings.GetWord308());
    EXPECT_EQ(settings.FirstCategory(), kNone);
    settings.Close();
    if (present) {
      EXPECT_EQ(FileAt(kPath), junk);
    } else {
      EXPECT_FALSE(Exists(kPath));
    }
    EXPECT_FALSE(Exists(kBad));
  }
}

// The font size is changed to 20. Then each save fails at one more write than the last, until a
// save completes. After every failed save the file must still hold the old bytes.
TEST_F(GlobalSettingsOpenTest, AFailedSaveLeavesTheOldSettings) {
  auto sound = SoundSettingsFile();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, sound));
  GlobalSettingsFile settings;
  ASSERT_EQ(Open(settings), RecordResult::kOk);
  ASSERT_EQ(settings.SetMainFontSize(20), RecordResult::kOk);
  // Each write of the save fails in turn, until the save has none left.
  int failed = 0;
  for (long n = 1;; ++n) {
    // Odd n pass 0 as the second argument and even n pass 3, so both variants occur as the failure
    // point moves.
    devtest::FailNthWrite(n, n % 2 ? 0 : 3);
    const bool saved = settings.Save();
    // The fault is disarmed before FileAt reads the file.
    devtest::FailNthWrite(0);
    if (saved) break;
    ++failed;
    EXPECT_EQ(FileAt(kPath), sound);
    ASSERT_LT(n, 50);
  }
  EXPECT_GE(failed, 1);
  // A second save after the successful one must also succeed. Reopening then shows the new size,
  // 20.
  ASSERT_TRUE(settings.Save());
  settings.Close();
  GlobalSettingsFile check;
  ASSERT_EQ(Open(check, true), RecordResult::kOk);
  EXPECT_EQ(SettingsOf(check), "20:Tahoma:Novels:History");
}

// A full or removed card often shows only when the new file is flushed or
// closed, after every write was accepted.
TEST_F(GlobalSettingsOpenTest, AFailedFlushOrCloseLeavesTheOldSettings) {
  auto sound = SoundSettingsFile();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, sound));
  GlobalSettingsFile settings;
  ASSERT_EQ(Open(settings), RecordResult::kOk);
  ASSERT_EQ(settings.SetMainFontSize(20), RecordResult::kOk);
  // Captureless lambdas convert to plain function pointers. Each arms one fault: the first sync,
  // the first close or the second close.
  void (*faults[])() = {[] { devtest::FailNthSync(1); }, [] { devtest::FailNthClose(1); },
                        [] { devtest::FailNthClose(2); }};
  // Each fault is armed before one Save. That save must report failure while the file still holds
  // the old bytes, even if every write succeeded.
  for (auto fault : faults) {
    fault();
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(FileAt(kPath), sound);
  }
  ASSERT_TRUE(settings.Save());
  settings.Close();
  GlobalSettingsFile check;
  ASSERT_EQ(Open(check, true), RecordResult::kOk);
  EXPECT_EQ(SettingsOf(check), "20:Tahoma:Novels:History");
}

// A child process makes three changes and is ended at write n of its save. The parent reopens
// read-only and must find either all of the old settings or, once the save completes, all of the
// new ones.
TEST_F(GlobalSettingsOpenTest, ACrashAtAnyWriteOfASaveLeavesTheOldSettingsReadable) {
  auto sound = SoundSettingsFile();
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, sound));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, so no test framework state or destructors run in it.
    // Codes 3 and 4 mark a failed open or save.
    if (child == 0) {
      GlobalSettingsFile settings;
      if (Open(settings) != RecordResult::kOk) ::_exit(3);
      settings.SetMainFontSize(9);
      settings.DeleteCategory(settings.FindCategory(u"Novels", 6));
      settings.AddCategory(u"Poems", 5);
      devtest::ExitAtNthWrite(n);
      ::_exit(settings.Save() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    int code = WEXITSTATUS(status);
    GlobalSettingsFile check;
    ASSERT_EQ(Open(check, true), RecordResult::kOk);
    if (code == 0) {
      EXPECT_EQ(SettingsOf(check), "9:Tahoma:History:Poems");
      // The first run must have been cut short, so at least one crash point was tried.
      EXPECT_GT(n, 1);
      break;
    }
    // Any non-zero code other than 86, including the child's 3 and 4, fails the test.
    ASSERT_EQ(code, 86);
    EXPECT_EQ(SettingsOf(check), "14:Tahoma:Novels:History");
    check.Close();
    EXPECT_EQ(FileAt(kPath), sound);
    ASSERT_LT(n, 50);
  }
}

}  // namespace global_settings_open_test
