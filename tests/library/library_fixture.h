// What the library's tests share: a device with a storage card, the
// program's environment, an optional settings file, and makers of books,
// text files, side files and folders on the device.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/environment/app_environment.h"
#include "library/catalogue/book_catalogue.h"
#include "storage/settings/global_settings_file.h"

namespace librarytest {

std::u16string Text(const SharedWideString& text);
SharedWideString Wide(const std::u16string& text);
EncodedString Encoded(const std::u16string& text);
std::string Narrow(const std::u16string& text);

// Makes every folder above the path.
void MakeFolders(const std::u16string& devicePath);
void MakeFile(const std::u16string& devicePath, const std::vector<uint8_t>& bytes = {'x'});
// A corv book with this database name, full name (UTF-8, code page 1252)
// and book type.
void MakeCorvBook(const std::u16string& devicePath, const std::string& databaseName, const std::string& fullName,
                  uint32_t bookType = 2);
// A Palm Doc of the project's builder.
void MakePalmDoc(const std::u16string& devicePath, const std::string& name);
// The creation time of a device file, seconds since 1970.
void SetCreationTime(const std::u16string& devicePath, uint32_t seconds);
// The last-write time of a device file, seconds since 1970.
void SetWriteTime(const std::u16string& devicePath, uint32_t seconds);
void SetHidden(const std::u16string& deviceFolder);

// A book's side file with a rating, author, title, reading lists (joined
// with NUL) and last opening (minutes since 1970); empty texts are not
// written.
struct SideFileData {
  uint32_t rating = 0;
  std::u16string author;
  std::u16string title;
  std::u16string categories;
  uint32_t openedMinutes = 0;
};
void WriteSideFile(const std::u16string& bookPath, const SideFileData& data);
// The "CATE" text of a side file read as bytes (big-endian UTF-16 units),
// with the test's own reader; "<none>" without a side file.
std::u16string ReadCategoryRecord(const std::u16string& bookPath);

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens (creating) the settings file in the data folder.
  void OpenSettings();
  std::unique_ptr<BookCatalogue> MakeCatalogue(bool withSettings, bool saveOnDestroy = false);
  // The valid entries of the catalogue as "path|kind|title|database|loc".
  std::vector<std::string> Listing(const BookCatalogue& catalogue);

  std::unique_ptr<AppEnvironment> environment;
  std::unique_ptr<GlobalSettingsFile> settings;
};

}  // namespace librarytest
