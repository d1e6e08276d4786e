// The library tests' device and makers.
#include "tests/library/library_fixture.h"

#include <algorithm>

#include "foundation/files/folders.h"
#include "foundation/time/date_time_file_time.h"
#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"

namespace librarytest {

std::u16string Text(const SharedWideString& text) {
  // An empty string may have no character buffer, so it is returned directly rather than built
  // from Chars().
  return text.IsEmpty() ? std::u16string() : std::u16string(text.Chars(), text.length);
}

SharedWideString Wide(const std::u16string& text) {
  SharedWideString wide;
  // The length is passed explicitly, so embedded zero characters are kept.
  wide.FromChars(text.data(), static_cast<uint32_t>(text.size()));
  return wide;
}

EncodedString Encoded(const std::u16string& text) {
  EncodedString encoded;
  encoded.FromWide(text.c_str());
  encoded.SelectAll();
  return encoded;
}

std::string Narrow(const std::u16string& text) {
  std::string out;
  // Anything outside ASCII becomes '?', so Narrow suits messages and comparisons of ASCII paths
  // only.
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

void MakeFolders(const std::u16string& devicePath) {
  // The search starts at index 1 to skip the leading backslash. For "\a\b\c.txt" it creates "\a"
  // and then "\a\b", never the last part. A folder that already exists makes CreateDirectoryW
  // fail, and that is ignored.
  for (size_t slash = devicePath.find(u'\\', 1); slash != std::u16string::npos;
       slash = devicePath.find(u'\\', slash + 1)) {
    CreateDirectoryW(devicePath.substr(0, slash).c_str(), nullptr);
  }
}

void MakeFile(const std::u16string& devicePath, const std::vector<uint8_t>& bytes) {
  MakeFolders(devicePath);
  // A failed ASSERT here returns only from this helper; the calling test goes on running.
  ASSERT_TRUE(testbuild::WriteDeviceFile(devicePath, bytes)) << Narrow(devicePath);
}

void MakeCorvBook(const std::u16string& devicePath, const std::string& databaseName, const std::string& fullName,
                  uint32_t bookType) {
  testbuild::BookRecipe recipe;
  // The text and the full name are both encoded in code page 1252, so only characters of that page
  // survive.
  recipe.text = testbuild::EncodeBookText("<p>Some text of the book.</p>", 1252);
  recipe.databaseName = databaseName;
  recipe.fullName = testbuild::EncodeBookText(fullName, 1252);
  recipe.bookType = bookType;
  MakeFile(devicePath, testbuild::BuildBook(recipe).Bytes());
}

void MakePalmDoc(const std::u16string& devicePath, const std::string& name) {
  testbuild::PalmDocRecipe recipe;
  const std::string text = "A plain Palm Doc text.";
  recipe.text.assign(text.begin(), text.end());
  recipe.name = name;
  MakeFile(devicePath, testbuild::BuildPalmDoc(recipe).Bytes());
}

void SetCreationTime(const std::u16string& devicePath, uint32_t seconds) {
  HANDLE file = CreateFileW(devicePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(devicePath);
  // Converts Unix seconds to FILETIME's 100-nanosecond ticks since 1601: 1000000000 becomes
  // (1000000000 + 11644473600) × 10000000 = 126444736000000000.
  const int64_t value = (static_cast<int64_t>(seconds) + 11644473600ll) * 10000000ll;
  const FILETIME time = FileTimeFromValue(value);
  // Only the creation time is set; the access and write times are left alone.
  EXPECT_TRUE(SetFileTime(file, &time, nullptr, nullptr));
  CloseHandle(file);
}

void SetWriteTime(const std::u16string& devicePath, uint32_t seconds) {
  HANDLE file = CreateFileW(devicePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(devicePath);
  const int64_t value = (static_cast<int64_t>(seconds) + 11644473600ll) * 10000000ll;
  const FILETIME time = FileTimeFromValue(value);
  // Only the last-write time is set, unlike SetCreationTime.
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

void SetHidden(const std::u16string& deviceFolder) {
  // The directory flag is kept alongside hidden so the folder still reads as a folder.
  ASSERT_TRUE(SetFileAttributesW(deviceFolder.c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
}

void WriteSideFile(const std::u16string& bookPath, const SideFileData& data) {
  auto* file = new BookParameterFile();
  ASSERT_EQ(file->Create(Encoded(bookPath), "side", 4, false, true, false), RecordResult::kOk);
  // Fields left at zero or empty are not written to the side file at all.
  if (data.rating != 0) file->SetWord52(data.rating);
  if (!data.author.empty())
    file->SetAuthor(data.author.data(), static_cast<uint32_t>(data.author.size()));
  if (!data.title.empty()) file->SetTitle(data.title.data(), static_cast<uint32_t>(data.title.size()));
  if (!data.categories.empty())
    file->SetCategoryList(data.categories.data(), static_cast<uint32_t>(data.categories.size()));
  if (data.openedMinutes != 0) file->SetWord80(data.openedMinutes);
  EXPECT_TRUE(file->Save());
  // The file is released rather than deleted after saving.
  file->Release();
}

std::u16string ReadCategoryRecord(const std::u16string& bookPath) {
  // The side file swaps the extension for ".qvr", so "\eBooks\a.prc" gives "\eBooks\a.qvr". A path
  // with no dot gets ".qvr" appended to the whole path.
  std::u16string sidePath = bookPath.substr(0, bookPath.rfind(u'.')) + u".qvr";
  const auto bytes = testbuild::ReadDeviceFile(sidePath);
  if (!bytes) return u"<none>";
  const auto db = testbuild::ParsePalmDatabase(*bytes);
  if (!db) return u"<bad>";
  for (const auto& contents : db->records) {
    const std::vector<uint8_t>& record = contents.data;
    if (record.size() < 8 || std::string(record.begin(), record.begin() + 4) != "CATE") continue;
    // After the four-byte "CATE" tag comes a big-endian byte length: bytes 00 00 00 06 give 6.
    const uint32_t length = (record[4] << 24) | (record[5] << 16) | (record[6] << 8) | record[7];
    // A length that runs past the end of the record gives "<bad>" rather than reading beyond the
    // data.
    if (8 + length > record.size()) return u"<bad>";
    std::u16string text;
    // The text is read as big-endian UTF-16: a length of 6 gives three characters, and an odd last
    // byte is dropped.
    for (uint32_t c = 0; c + 1 < length; c += 2) text.push_back(static_cast<char16_t>((record[8 + c] << 8) | record[9 + c]));
    return text;
  }
  return u"";
}

void LibraryTest::SetUp() {
  EncodedString programFolder;
  programFolder.FromWide(u"\\Program Files\\tessalyn\\");
  environment = std::make_unique<AppEnvironment>(programFolder, nullptr);
  // The global settings file opened by OpenSettings lives in "\Windows", so the folder must exist
  // first.
  CreateDirectoryW(u"\\Windows", nullptr);
}

void LibraryTest::TearDown() { settings.reset(); }

void LibraryTest::OpenSettings() {
  settings = std::make_unique<GlobalSettingsFile>();
  ASSERT_EQ(settings->OpenOrCreate(Encoded(u"\\Windows\\QVR_global_configuration.qvr"), false), RecordResult::kOk);
}

std::unique_ptr<BookCatalogue> LibraryTest::MakeCatalogue(bool withSettings, bool saveOnDestroy) {
  // Settings are opened only when a test asks for them, and only once per test.
  if (withSettings && settings == nullptr) OpenSettings();
  return std::make_unique<BookCatalogue>(environment.get(), withSettings ? settings.get() : nullptr, saveOnDestroy);
}

std::vector<std::string> LibraryTest::Listing(const BookCatalogue& catalogue) {
  std::vector<std::string> rows;
  // The iterator covers every book kind from first to last, so plain files and built books all
  // appear in the listing.
  BookEntryIterator books(&catalogue, kBookKindFirst, kBookKindLast, -1);
  for (BookEntry* entry = books.Next(); entry != nullptr; entry = books.Next()) {
    rows.push_back(Narrow(Text(entry->Path())) + "|" + std::to_string(entry->Kind()) + "|" +
                   Narrow(Text(entry->Title())) + "|" + Narrow(Text(entry->DatabaseName())) + "|" +
                   std::to_string(entry->LocationIndex()));
  }
  // Rows are sorted so the expected tables do not depend on the order of the walk.
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace librarytest
