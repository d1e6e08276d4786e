// The playlist export's source over the window's document loader.
#include "app/controller/loader_playlist_source.h"

#include <new>

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "platform/files/files.h"
#include "storage/sources/document_source.h"

namespace {

// The size of the buffer WritePart copies through: a 40000-byte stream takes reads of 16384, 16384
// and 7232 bytes.
constexpr uint32_t kCopyBytes = 16384;

}  // namespace

LoaderPlaylistSource::~LoaderPlaylistSource() { CloseSource(); }

bool LoaderPlaylistSource::OpenSource(const SharedWideString& name) {
  // Whatever was open is released first, so each call holds at most one counted source.
  CloseSource();
  if (view_ == nullptr) return false;
  DocumentSource* current = view_->GetDocumentSource();
  // An empty name means the shown document itself, which gets its own reference for CloseSource to
  // release.
  if (name.IsEmpty()) {
    if (current == nullptr) return false;
    current->AddRef();
    source_ = current;
    return true;
  }
  if (loader_ == nullptr) return false;
  // The name is the page's: relative to the shown document's address.
  const Url& base = view_->GetLocation().url;
  SharedWideString full;
  Location location;
  // The name is resolved against the shown document's address, then parsed; either failing returns
  // false with nothing loaded.
  if (!Location::FromText(name, &base, &full) || !Location::Parse(&location, full, nullptr)) return false;
  // The loader's flags are set for this one load and restored right after it, whether or not the
  // load succeeded.
  const DocumentLoader::Flags saved = loader_->SetFlags(false, false);
  bool reported = false;
  source_ = loader_->Load(&location, &reported);
  loader_->RestoreFlags(saved);
  return source_ != nullptr;
}

PlaylistPartResult LoaderPlaylistSource::WritePart(uint32_t number, const EncodedString& path) {
  // Numbers above 0x7FFFFFFF would turn negative as the int32_t stream index, so they count as a
  // missing part.
  if (source_ == nullptr || number > 0x7FFFFFFFu) return PlaylistPartResult::kNoSuchPart;
  DocumentStreamPtr stream;
  source_->OpenStreamByIndex(&stream, static_cast<int32_t>(number));
  if (stream.Get() == nullptr) return PlaylistPartResult::kNoSuchPart;
  EncodedString name(path);
  const WCHAR* file = name.CStr();
  if (file == nullptr) return PlaylistPartResult::kCannotCreate;
  HANDLE handle = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return PlaylistPartResult::kCannotCreate;
  uint8_t* buffer = new (std::nothrow) uint8_t[kCopyBytes];
  bool ok = buffer != nullptr;
  const uint32_t length = stream->GetLength();
  for (uint32_t offset = 0; ok && offset < length;) {
    const uint32_t want = length - offset < kCopyBytes ? length - offset : kCopyBytes;
    uint32_t read = 0;
    // A read of zero bytes counts as failure; otherwise offset would never advance and the loop
    // would not end.
    ok = stream->ReadAt(offset, buffer, want, &read) && read != 0;
    DWORD written = 0;
    ok = ok && WriteFile(handle, buffer, read, &written, nullptr) && written == read;
    offset += read;
  }
  delete[] buffer;
  // The handle is closed even after a failed copy, and a failed close also fails the part.
  ok = CloseHandle(handle) && ok;
  if (!ok) {
    DeleteFileW(file);
    return PlaylistPartResult::kCannotCreate;
  }
  return PlaylistPartResult::kWritten;
}

void LoaderPlaylistSource::CloseSource() {
  // Clearing source_ makes later calls do nothing, so the destructor and OpenSource can both call
  // this.
  if (source_ != nullptr) source_->Release();
  source_ = nullptr;
}
