// The stand-ins of file names: a Linux name may hold characters that a
// device name cannot (controls and \ : * ? " < > |) and end in dots or
// blanks, which the device drops from every name it is given. In the device
// name such a character is U+F000 + its code (platform/files/host_names.h
// converts the names), and the screen shows the printable ones as
// themselves (platform/fonts draws text through ShownCharacter).
#pragma once

namespace devicefs {

// A stand-in is kNameStandInBase + the character it stands for.
constexpr char32_t kNameStandInBase = 0xF000;

// The characters a device name cannot hold.
constexpr bool RefusedInName(char32_t c) {
  return (c >= 0x01 && c < 0x20) || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}
// A name's trailing dots and blanks, which the device drops from every name
// it is given, stand in for themselves the same way.
constexpr bool DroppedAtEnd(char32_t c) { return c == '.' || c == ' '; }
// The character a stand-in of a printable character shows as on the screen
// (a title made of a file name reads "What? A story"); any other character,
// a control's stand-in among them, is itself.
constexpr char32_t ShownCharacter(char32_t c) {
  if (c <= kNameStandInBase || c >= kNameStandInBase + 0x80) return c;
  const char32_t stood = c - kNameStandInBase;
  return stood >= 0x20 && (RefusedInName(stood) || DroppedAtEnd(stood)) ? stood : c;
}

}  // namespace devicefs
