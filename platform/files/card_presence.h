// Storage cards coming and going: a card is in while its top-level folder
// (a name of TESSALYN_CARDS) exists in the device root, and out while it
// does not. CardWatch follows the root on a thread of its own (inotify on
// the root folder, and a look every second besides, so that a change the
// kernel did not report is still seen) and reports each card that came in
// or went out since the watch started; the shell turns the reports into
// its storage change notifications.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace devicefs {

// The names of the cards that are in now (as StorageCardNames() spells
// them), in that list's order. Safe on any thread: it reads the root's
// listing itself, not the file layer's caches.
std::vector<std::u16string> PresentCards();

class CardWatch {
 public:
  // `changed` (card name, true for in) runs on the watch's thread.
  using Changed = std::function<void(const std::u16string& card, bool present)>;

  CardWatch() = default;
  ~CardWatch() { Stop(); }
  CardWatch(const CardWatch&) = delete;
  CardWatch& operator=(const CardWatch&) = delete;

  // Takes the cards in now as the starting point; false when no thread
  // could be started.
  bool Start(Changed changed);
  // Ends the thread and waits for it; nothing is reported afterwards.
  void Stop();
  bool Running() const { return thread_.joinable(); }

 private:
  void Run();
  void Look();

  Changed changed_;
  std::vector<std::u16string> present_;
  std::thread thread_;
  int inotify_ = -1;
  int wake_ = -1;  // an eventfd that Stop writes
};

}  // namespace devicefs
