// What the developer tools open books and files through: the reader's own
// document loader and sources (books as BookSource, local files as
// FileDocumentSource, object databases by "oeb:database?name="), with the
// services the program installs at start, so that what a tool prints is
// what the reader does. The file's host folder becomes the device root.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "browser/sources/ogg_audio_maker.h"
#include "browser/sources/plain_text_opener.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/files/folders.h"
#include "index/books/book_index_services.h"
#include "platform/files/device_root.h"
#include "platform/files/host_names.h"

namespace toolreader {

// The reader's database folder: "\eBooks\database", made when missing.
class ToolLoaderEnvironment final : public LoaderEnvironment {
 public:
  bool GetDatabaseFolder(SharedWideString* folder) override {
    EncodedString path;
    if (!EnsureBooksFolder(&path)) return false;
    path.AppendAscii("\\database");
    path.SelectAll();
    if (!PathExists(path) && !CreateFolder(path)) return false;
    folder->FromChars(u"\\eBooks\\database", 16);
    return true;
  }
};

class ReaderSources {
 public:
  ReaderSources() {
    InstallBookIndexServices();
    InstallPlainTextDocumentOpener();
    InstallOggSourceMaker();
    loader_.Bind(nullptr, &environment_, nullptr, ScriptPageServices());
  }

  DocumentLoader* Loader() { return &loader_; }

  // Makes the host file's folder the device root and gives the file's
  // device address; false (with a message naming the tool) when the file
  // is not there.
  static bool RootAt(const char* tool, const char* hostPath, SharedWideString* address) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = fs::absolute(hostPath, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
      std::fprintf(stderr, "%s: cannot open %s\n", tool, hostPath);
      return false;
    }
    devicefs::SetRoot(file.parent_path(), {});
    const std::u16string device = u"\\" + devicefs::HostNameToDevice(file.filename().string());
    return address->FromChars(device.data(), static_cast<uint32_t>(device.size()));
  }

  // The source the reader loads for the host file (counted for the
  // caller), or null with a message.
  DocumentSource* Open(const char* tool, const char* hostPath) {
    SharedWideString address;
    if (!RootAt(tool, hostPath, &address)) return nullptr;
    Location location;
    DocumentSource* source = nullptr;
    if (Location::Parse(&location, address, nullptr)) source = loader_.Load(&location, nullptr);
    if (source == nullptr) std::fprintf(stderr, "%s: the reader cannot open %s\n", tool, hostPath);
    return source;
  }

 private:
  ToolLoaderEnvironment environment_;
  DocumentLoader loader_;
};

}  // namespace toolreader
