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
// The device compares names without letter case; the letters it folds are
// those of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
constexpr char16_t FoldNameChar(char16_t c) {
  // Most names are ASCII: one test settles them.
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? c + 32 : c;
  // Y with diaeresis is the one capital of Latin Extended-A whose small
  // letter lies in Latin-1.
  if (c == 0x178) return 0xFF;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs alternate upper/lower; the block shifts parity at 0x139.
    bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool upper = shifted ? (c % 2 == 1) : (c % 2 == 0);
    return upper ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}
// A letter that has another case: one that folds, or one a capital folds to.
constexpr bool HasLetterCase(char32_t c) {
  if (c >= 0x10000) return false;
  const auto unit = static_cast<char16_t>(c);
  return FoldNameChar(unit) != unit || (c >= 1 && FoldNameChar(unit - 1) == unit) ||
         (c >= 32 && FoldNameChar(unit - 32) == unit) || (c >= 80 && FoldNameChar(unit - 80) == unit) ||
         c == 0xFF;
}

// A Linux folder may hold names that differ only in letter case ("Book.txt"
// and "book.txt"), which the device takes for one. Each such name is listed
// with the letters where it differs from the others as case marks,
// kCaseMarkBase + the letter, so that every one has a device name of its
// own, which opens that spelling and no other; the screen shows the mark as
// the letter.
constexpr char32_t kCaseMarkBase = 0xE000;
constexpr bool IsCaseMark(char32_t c) {
  return c >= kCaseMarkBase && c < kCaseMarkBase + 0x1000 && HasLetterCase(c - kCaseMarkBase);
}

// The character a stand-in of a printable character shows as on the screen
// (a title made of a file name reads "What? A story"), and a case mark's
// letter; any other character, a control's stand-in among them, is itself.
constexpr char32_t ShownCharacter(char32_t c) {
  if (IsCaseMark(c)) return c - kCaseMarkBase;
  if (c <= kNameStandInBase || c >= kNameStandInBase + 0x80) return c;
  const char32_t stood = c - kNameStandInBase;
  return stood >= 0x20 && (RefusedInName(stood) || DroppedAtEnd(stood)) ? stood : c;
}

}  // namespace devicefs
