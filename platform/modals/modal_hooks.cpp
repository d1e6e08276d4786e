// The scripts and journals of modal_hooks.h, kept per process.
#ifdef TESSALYN_TEST_HOOKS
#include "platform/modals/modal_hooks.h"

#include <deque>

#include "platform/modals/modal_loop.h"
#include <utility>

namespace devtest {
namespace {

// Holds the scripts, queued as kind and script pairs in the order given, and the four journals,
// all in one instance.
struct Scripts {
  std::deque<std::pair<ModalKind, ModalScript>> queue;
  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<PopupMenuRecord> popupMenus;
  std::vector<OpenFileRecord> openFiles;
  std::vector<ModalRecord> dialogs;
};

Scripts& State() {
  static Scripts scripts;
  return scripts;
}

}  // namespace

void ScriptNextModal(ModalKind kind, ModalScript script) { State().queue.emplace_back(kind, std::move(script)); }

void AnswerNextModal(ModalKind kind, INT_PTR answer) {
  ScriptNextModal(kind, [answer](const ModalView& view) { view.end(answer); });
}

void ChooseNextFile(const std::u16string& path, DWORD filterIndex) {
  ScriptNextModal(ModalKind::OpenFile,
                  [path, filterIndex](const ModalView& view) { view.chooseFile(path, filterIndex); });
}

// Scans from the front and removes only the first script of the matching kind, so scripts of other
// kinds keep their order: with a queue of MessageBox a, Dialog b, Dialog c, asking for Dialog
// returns b and leaves a then c.
ModalScript TakeModalScript(ModalKind kind) {
  auto& queue = State().queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->first == kind) {
      ModalScript script = std::move(it->second);
      queue.erase(it);
      return script;
    }
  }
  return {};
}

std::vector<MessageBoxRecord>& MessageBoxJournal() { return State().messageBoxes; }
std::vector<PopupMenuRecord>& PopupMenuJournal() { return State().popupMenus; }
std::vector<OpenFileRecord>& OpenFileJournal() { return State().openFiles; }
std::vector<ModalRecord>& DialogJournal() { return State().dialogs; }

namespace {
// Starts off, as the program needs; ResetModals turns it on.
bool g_endWhenIdle = false;
}  // namespace

bool ModalsEndWhenIdle() { return g_endWhenIdle; }
void SetModalsEndWhenIdle(bool on) { g_endWhenIdle = on; }

void ResetModals() {
  // Assigning a fresh Scripts empties the queue and all four journals together.
  State() = Scripts{};
  g_endWhenIdle = true;
  // Clears the ending flag set by EndModalLoops, so later modal loops run again.
  ResumeModalLoops();
}

}  // namespace devtest
#endif
