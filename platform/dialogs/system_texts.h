// The texts the system's own dialogs show (the open-file dialog's labels,
// the message box's buttons), in the device's language as the rest of the
// system's screens: French on a French device, else English.
#pragma once

enum class SystemText {
  Open,        // the open-file dialog's title
  FolderLabel,
  TypeLabel,
  NameHeading,
  FolderHeading,
  AllFolders,
  MyDocuments,
  Cancel,
  Abort,
  Retry,
  Ignore,
  Yes,
  No,
  Error,       // a message box's title when its caller gives none
};

const char16_t* SystemTextOf(SystemText text);
