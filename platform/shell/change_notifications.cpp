// aygshell's file-system change notifications: the windows registered for
// them, and the notification records the shell hands out and takes back.
// While a window is registered for drive events, the card watch
// (platform/files/card_presence.h) tells it of every storage card put in
// (SHCNE_DRIVEADD) or taken out (SHCNE_DRIVEREMOVED), with the card's
// folder ("\Storage Card") as the record's path, as the device's shell
// does.
#include <memory>

#include "platform/files/card_presence.h"
#include "platform/shell/shell_state.h"

namespace devshell {
namespace {

constexpr LONG kCardEvents = SHCNE_DRIVEADD | SHCNE_DRIVEREMOVED;

// The card watch of the process. Made after the shell's state (which the
// watch's reports use), so that at the end it is stopped before that state
// goes.
struct CardWatchHolder {
  std::mutex lock;  // taken before the shell's lock, never inside it
  devicefs::CardWatch watch;
  // Test builds switch it off at each reset (tests move time and cards by
  // hand); the program itself watches.
  bool allowed = true;
};

CardWatchHolder& Watch() {
  State();
  static CardWatchHolder holder;
  return holder;
}

// On the watch's thread: a record for each window registered for the event,
// posted without the shell's lock; a record no window took is freed.
void CardChanged(const std::u16string& card, bool present) {
  const LONG event = present ? SHCNE_DRIVEADD : SHCNE_DRIVEREMOVED;
  std::vector<std::pair<HWND, FILECHANGENOTIFY*>> posts;
  ShellWindowHooks hooks;
  {
    ShellState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    hooks = state.hooks;
    if (hooks.postMessage == nullptr) return;
    for (const auto& registration : state.changeRegistrations) {
      if ((registration.events & event) == 0) continue;
      auto owned = std::make_unique<OwnedFileChange>();
      owned->path = u"\\" + card;
      FILECHANGENOTIFY& n = owned->notification;
      n.dwRefCount = 1;
      n.fci.cbSize = sizeof(FILECHANGEINFO);
      n.fci.wEventId = event;
      n.fci.uFlags = SHCNF_PATH;
      n.fci.dwItem1 = reinterpret_cast<DWORD_PTR>(owned->path.c_str());
      FILECHANGENOTIFY* pointer = &owned->notification;
      state.liveFileChanges[pointer] = std::move(owned);
      posts.emplace_back(registration.window, pointer);
    }
  }
  for (const auto& [window, record] : posts) {
    if (hooks.postMessage(window, WM_FILECHANGEINFO, 0, reinterpret_cast<LPARAM>(record))) continue;
    ShellState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.liveFileChanges.erase(record);
  }
}

// The watch runs exactly while some window is registered for card events.
void FollowCards() {
  CardWatchHolder& holder = Watch();
  std::lock_guard<std::mutex> watchGuard(holder.lock);
  bool wanted = false;
  {
    ShellState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const auto& registration : state.changeRegistrations)
      if ((registration.events & kCardEvents) != 0) wanted = true;
  }
  wanted = wanted && holder.allowed;
  if (wanted && !holder.watch.Running()) holder.watch.Start(CardChanged);
  if (!wanted && holder.watch.Running()) holder.watch.Stop();
}

}  // namespace

BOOL SHChangeNotifyRegister(HWND window, SHCHANGENOTIFYENTRY* entry) {
  ShellState& state = State();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    if (!window || !entry) return static_cast<BOOL>(Record(state, "SHChangeNotifyRegister", window, {}, u"", FALSE));
    ChangeNotifyRegistration registration{window, static_cast<LONG>(entry->dwEventMask),
                                                   TextOf(entry->pszWatchDir), entry->fRecursive != 0};
    bool replaced = false;
    for (auto& existing : state.changeRegistrations) {
      if (existing.window != window) continue;
      existing = registration;
      replaced = true;
    }
    if (!replaced) state.changeRegistrations.push_back(registration);
    Record(state, "SHChangeNotifyRegister", window, {entry->dwEventMask, entry->fRecursive ? 1 : 0},
           registration.folder, TRUE);
  }
  FollowCards();
  return TRUE;
}

BOOL SHChangeNotifyDeregister(HWND window) {
  ShellState& state = State();
  BOOL result = FALSE;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    auto& list = state.changeRegistrations;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->window != window) continue;
      list.erase(it);
      result = TRUE;
      break;
    }
    Record(state, "SHChangeNotifyDeregister", window, {}, u"", result);
  }
  FollowCards();
  return result;
}

void SHChangeNotifyFree(FILECHANGENOTIFY* notification) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto it = state.liveFileChanges.find(notification);
  if (it == state.liveFileChanges.end()) {
    // Not one the shell handed out: nothing to free.
    Record(state, "SHChangeNotifyFree", nullptr, {}, u"", 0);
    return;
  }
  Record(state, "SHChangeNotifyFree", nullptr, {notification->fci.wEventId}, it->second->path, 1);
  if (notification->dwRefCount > 1) {
    --notification->dwRefCount;
    return;
  }
  state.liveFileChanges.erase(it);
}

}  // namespace devshell

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

std::vector<ChangeNotifyRegistration> ChangeNotifyRegistrations() {
  auto& state = devshell::State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.changeRegistrations;
}

FILECHANGENOTIFY* MakeFileChangeNotification(LONG event, const std::u16string& path) {
  auto& state = devshell::State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto owned = std::make_unique<devshell::OwnedFileChange>();
  owned->path = path;
  FILECHANGENOTIFY& n = owned->notification;
  n.dwRefCount = 1;
  n.fci.cbSize = sizeof(FILECHANGEINFO);
  n.fci.wEventId = event;
  n.fci.uFlags = SHCNF_PATH;
  n.fci.dwItem1 = reinterpret_cast<DWORD_PTR>(owned->path.c_str());
  FILECHANGENOTIFY* pointer = &owned->notification;
  state.liveFileChanges[pointer] = std::move(owned);
  return pointer;
}

void AllowCardWatch(bool allowed) {
  auto& holder = devshell::Watch();
  {
    std::lock_guard<std::mutex> guard(holder.lock);
    holder.allowed = allowed;
  }
  devshell::FollowCards();
}

int LiveFileChangeNotifications() {
  auto& state = devshell::State();
  std::lock_guard<std::mutex> guard(state.lock);
  return static_cast<int>(state.liveFileChanges.size());
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
