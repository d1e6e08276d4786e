// The main window's private messages: what other parts of the program (the
// soft-key bar, the speech plug-in's thread, the storage scan) post to the
// main window, and what the window procedure does with each.
#pragma once

#include "audio/speech/speech_plugin_api.h"
#include "platform/shell/shell_types.h"

enum class PrivateMessage : UINT {
  // AppWindow::OnPrivateToggle with 0 or 1.
  kToggle0 = 0x8001,
  kToggle1 = 0x8002,
  // Repaint at once, then toggle automatic scrolling (the soft-key bar's
  // Autoscroll).
  kRepaintThenAutoscroll = 0x8003,
  kToggleAutoscroll = 0x8004,
  // Read the page aloud from its start.
  kReadAloudFromStart = 0x8005,
  // One unit of speech was spoken (posted by the speech plug-in's thread).
  kSpeechUnitSpoken = kSpeechUnitMessage,
  // The wait message of a storage card scan, and its end.
  kShowCardWait = 0x8007,
  kCloseCardWait = 0x8008,
  kNothing = 0x8009,
  // The shell's storage change notification.
  kStorageChanged = WM_FILECHANGEINFO,
};

constexpr UINT ToUint(PrivateMessage message) { return static_cast<UINT>(message); }
