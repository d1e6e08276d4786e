// Which storage cards are in, and the watch that reports them coming and
// going (card_presence.h).
#include "platform/files/card_presence.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/files/device_root.h"
#include "platform/files/host_names.h"

namespace devicefs {
namespace {

// A look at the root even without a report from the kernel (a root on a
// file system that inotify does not follow).
constexpr int kLookEveryMs = 1000;

// The cards of `cards` that have a folder (not a link) directly in `root`,
// names compared as the device compares them.
std::vector<std::u16string> PresentIn(const std::filesystem::path& root, const std::vector<std::u16string>& cards) {
  std::vector<std::u16string> present;
  const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return present;
  DIR* listing = ::fdopendir(folder);
  if (listing == nullptr) {
    ::close(folder);
    return present;
  }
  std::vector<bool> found(cards.size(), false);
  while (const dirent* entry = ::readdir(listing)) {
    const std::u16string name = HostNameToDevice(entry->d_name);
    for (size_t i = 0; i < cards.size(); ++i) {
      if (found[i] || !NamesEqual(cards[i], name)) continue;
      struct stat info {};
      if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
        found[i] = true;
    }
  }
  ::closedir(listing);
  for (size_t i = 0; i < cards.size(); ++i)
    if (found[i]) present.push_back(cards[i]);
  return present;
}

bool Contains(const std::vector<std::u16string>& list, const std::u16string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The watch's own copy of where to look, taken when it starts.
struct Where {
  std::filesystem::path root;
  std::vector<std::u16string> cards;
};

Where& WatchedPlace() {
  static Where* where = new Where;
  return *where;
}

}  // namespace

std::vector<std::u16string> PresentCards() { return PresentIn(RootFolder(), StorageCardNames()); }

bool CardWatch::Start(Changed changed) {
  Stop();
  WatchedPlace() = Where{RootFolder(), StorageCardNames()};
  changed_ = std::move(changed);
  present_ = PresentIn(WatchedPlace().root, WatchedPlace().cards);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) return false;
  inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (inotify_ >= 0 &&
      ::inotify_add_watch(inotify_, WatchedPlace().root.c_str(),
                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR) < 0) {
    ::close(inotify_);
    inotify_ = -1;
  }
  thread_ = std::thread([this] { Run(); });
  return true;
}

void CardWatch::Stop() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    thread_.join();
  }
  if (inotify_ >= 0) ::close(inotify_);
  if (wake_ >= 0) ::close(wake_);
  inotify_ = wake_ = -1;
}

void CardWatch::Run() {
  for (;;) {
    pollfd fds[2] = {{wake_, POLLIN, 0}, {inotify_, POLLIN, 0}};
    const int ready = ::poll(fds, inotify_ >= 0 ? 2 : 1, kLookEveryMs);
    if (ready > 0 && (fds[0].revents & POLLIN) != 0) return;
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
      // What the events say is read again from the root itself.
      alignas(inotify_event) char events[4096];
      while (::read(inotify_, events, sizeof events) > 0) {
      }
    }
    Look();
  }
}

void CardWatch::Look() {
  std::vector<std::u16string> now = PresentIn(WatchedPlace().root, WatchedPlace().cards);
  for (const std::u16string& card : present_)
    if (!Contains(now, card)) changed_(card, false);
  for (const std::u16string& card : now)
    if (!Contains(present_, card)) changed_(card, true);
  present_ = std::move(now);
}

}  // namespace devicefs
