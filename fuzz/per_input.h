// What every fuzz target does before each input: the test hooks keep
// journals of what the device was asked (each file opened, each message
// box), which tests read and clear; a fuzz target reads none of them, so
// without this each input would add to them for the whole run, until the
// memory limit (or a target's own allocation bound) stops the fuzzer.
#pragma once

#include "platform/files/file_hooks.h"
#include "platform/modals/modal_hooks.h"

namespace fuzzsupport {

inline void ForgetJournals() {
  devtest::ClearFileOpenJournal();
  devtest::MessageBoxJournal().clear();
  devtest::PopupMenuJournal().clear();
  devtest::OpenFileJournal().clear();
  devtest::DialogJournal().clear();
}

}  // namespace fuzzsupport
