// The kernel objects behind file, search and mapping handles, shared by the
// file calls' implementation files.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/kernel_object.h"
#include "platform/files/attribute_store_format.h"
#include "platform/files/beneath_root.h"
#include "platform/files/files.h"

namespace devicefs {

class OpenFile : public KernelObject {
 public:
  int fd = -1;
  std::filesystem::path host;
  std::u16string device;
  DWORD access = 0;
  DWORD share = 0;
  bool deleteOnClose = false;
  // Kept for deleteOnClose: the folder the file was opened in and its name
  // there, so the deletion goes to that entry and nowhere else.
  std::shared_ptr<HostFd> folder;
  std::string leaf;
  bool forMapping = false;
  // What closing the descriptor reported for a handle open for writing
  // (ERROR_SUCCESS when it closed cleanly); CloseHandle answers it.
  DWORD closeError = 0;
  // The size the open itself measured (an existing file opened for reading
  // is looked at once to refuse what is not a regular file), with the count
  // of size changes made through this process at that moment. It answers the
  // first GetFileSize, so that a reader that opens a file and asks its size
  // at once costs one look at it; -1 once used, or when none was kept.
  std::atomic<int64_t> sizeAtOpen{-1};
  uint64_t sizeChangesAtOpen = 0;
  void OnClose() override;
  DWORD CloseError() const override { return closeError; }
  ~OpenFile() override;
};

class FindSearch : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
  void OnClose() override;
};

class FileMapping : public KernelObject {
 public:
  std::shared_ptr<OpenFile> file;
  bool writable = false;
  uint64_t size = 0;
};

// Sharing rules between handles open on one host file.
bool ShareAllows(const std::filesystem::path& host, DWORD access, DWORD share);
void TrackOpen(const std::shared_ptr<OpenFile>& file);
// Counted at every write, cut or growth of a file through this process (a
// handle, a mapping or a copy): a size kept at an open earlier than the last
// one is no longer trusted.
void NoteFileSizeChange();
uint64_t FileSizeChanges();
void UntrackOpen(OpenFile* file);
bool IsOpenAnywhere(const std::filesystem::path& host);

// Makes a folder's entries (a rename into it) durable, given the folder's
// open descriptor: ERROR_SUCCESS, or the device's code for what the host's
// folder sync reported.
DWORD SyncFolder(int folder);

// The device's error code for a host errno.
DWORD ErrorFromErrno(int err);

// Emulated attributes plus what the host tells (directory, size).
DWORD AttributesOf(const std::u16string& device, bool isDirectory);
// Host times as FILETIME values.
uint64_t FileTimeOf(const struct timespec& t);
uint64_t NowAsFileTime();
// `name` is the entry's host name in the open folder `folder`.
// `known`: the entry's status when the caller has just read it (a search
// reads every entry's), else null.
// `stored`: what the attribute store keeps of the entry when the caller
// read it for the whole folder (none kept: a default entry), else null.
void FillFindData(int folder, const std::string& name, const std::u16string& device, WIN32_FIND_DATAW* data,
                  const struct stat* known = nullptr, const StoredEntry* stored = nullptr);

}  // namespace devicefs
