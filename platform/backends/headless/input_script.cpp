// Parsing the headless backend's input file (input_script.h).
#include "platform/backends/headless/input_script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/input/virtual_keys.h"

namespace devbackend {
namespace {

// Parses a whole word as a number between low and high inclusive. strtol with base 0 takes
// decimal, 0x hexadecimal and leading-0 octal, so "0x26" gives 38 and "010" gives 8.
bool ParseInt(const std::string& word, long low, long high, long* out) {
  // strtol leaves end at the terminator for an empty string, so without this check "" would pass
  // as 0.
  if (word.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 0);
  // The whole word must be consumed, so "12px" fails even though strtol reads 12 from it.
  if (end == nullptr || *end != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes of 0x80 and above from reaching tolower as negative
  // values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// UTF-8 as UTF-16; false for a malformed sequence.
bool Utf16Of(const std::string& utf8, std::u16string* out) {
  out->clear();
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // Sequence length from the lead byte: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
    // is 4. A stray continuation byte or 0xF8 and above gives 0 and fails. For example, C3 gives
    // 2.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string fails the whole line.
    if (length == 0 || i + length > utf8.size()) return false;
    // The mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4. For
    // C3 A9 this gives 3, then (3<<6)|0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // Code points above the BMP become a surrogate pair. For U+1F600, 0xF600 splits into high
    // 0xD800+0x3D = 0xD83D and low 0xDC00+0x200 = 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out->push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out->push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out->push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return true;
}

}  // namespace

// Tries its forms in order: named keys, a single letter or digit, f1-f8, app1-app15, then a raw
// number. A single digit "5" therefore gives '5' (0x35), not 5, while "10" gives 10. The result is
// 0 when nothing matches.
UINT KeyByName(const std::string& given) {
  std::string name = Lower(given);
  static const struct {
    const char* name;
    UINT key;
  } kNames[] = {
      {"up", VK_UP},         {"down", VK_DOWN},     {"left", VK_LEFT},     {"right", VK_RIGHT},
      {"return", VK_RETURN}, {"enter", VK_RETURN},  {"action", VK_RETURN}, {"escape", VK_ESCAPE},
      {"space", VK_SPACE},   {"tab", VK_TAB},       {"back", VK_BACK},     {"prior", VK_PRIOR},
      {"next", VK_NEXT},     {"shift", VK_SHIFT},   {"control", VK_CONTROL},
  };
  // The name is already lowered, so "Enter" matches. return, enter and action all map to one key.
  for (const auto& entry : kNames)
    if (name == entry.name) return entry.key;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
  long number = 0;
  // The F keys are taken as consecutive codes: "f3" gives VK_F1+2. "f9" is out of range and then
  // fails as a raw number, so it gives 0.
  if (name.size() >= 2 && name[0] == 'f' && ParseInt(name.substr(1), 1, 8, &number))
    return VK_F1 + static_cast<UINT>(number - 1);
  if (name.size() >= 4 && name.compare(0, 3, "app") == 0 && ParseInt(name.substr(3), 1, 15, &number))
    return VK_FIRST_APPLICATION_KEY + static_cast<UINT>(number - 1);
  // Raw numbers start at 1 so that 0 keeps meaning "unknown" for the callers.
  if (ParseInt(name, 1, 0xFF, &number)) return static_cast<UINT>(number);
  return 0;
}

// On false, *out is left untouched. A blank or comment-only line returns false without adding a
// message.
bool ParseInputLine(const std::string& text, int number, InputCommand* out, std::vector<std::string>* errors) {
  // "type TEXT" takes the rest of the line as it is, '#' included.
  const size_t start = text.find_first_not_of(" \t");
  // "type " is checked before comments are stripped and is matched case-insensitively. A bare
  // "type" with no space falls through to the word path and is reported as bad.
  if (start != std::string::npos && Lower(text.substr(start, 5)) == "type ") {
    std::string typed = text.substr(start + 5);
    // getline removes only '\n', so a CRLF file would otherwise type a trailing CR.
    if (!typed.empty() && typed.back() == '\r') typed.pop_back();
    InputCommand command;
    command.kind = InputCommand::Kind::Type;
    if (typed.empty() || !Utf16Of(typed, &command.text)) {
      if (errors) errors->push_back("line " + std::to_string(number) + ": cannot read \"" + text + "\"");
      return false;
    }
    *out = command;
    return true;
  }
  // Everything from the first '#' is dropped, then the rest is split on whitespace.
  std::string line = text;
  size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  std::istringstream words(line);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  if (w.empty()) return false;
  std::string verb = Lower(w[0]);
  InputCommand command;
  // e starts at 8, the default number of moves. Unused coordinates stay 0 because every field is
  // copied below whatever the kind.
  long a = 0, b = 0, c = 0, d = 0, e = 8;
  // Coordinates are bounded to plus or minus 100000, well within int for the casts at the end.
  constexpr long kMax = 100000;
  bool ok = false;
  if (verb == "key" && w.size() == 2) {
    command.kind = InputCommand::Kind::Key;
    // "shift+NAME", "control+NAME": the key pressed while Shift or Control
    // is held.
    std::string name = w[1];
    // The prefix is tested on a lowered copy. The size check keeps "shift+" alone from becoming an
    // empty name. Only one modifier is stripped, so "shift+control+a" gives an unknown name and
    // fails.
    if (Lower(name).rfind("shift+", 0) == 0 && name.size() > 6) {
      command.shift = true;
      name = name.substr(6);
    } else if (Lower(name).rfind("control+", 0) == 0 && name.size() > 8) {
      command.control = true;
      name = name.substr(8);
    }
    command.key = KeyByName(name);
    ok = command.key != 0;
  } else if ((verb == "keydown" || verb == "keyup") && w.size() == 2) {
    command.kind = verb == "keydown" ? InputCommand::Kind::KeyDown : InputCommand::Kind::KeyUp;
    command.key = KeyByName(w[1]);
    ok = command.key != 0;
  } else if (verb == "tap" && w.size() == 3) {
    command.kind = InputCommand::Kind::Tap;
    ok = ParseInt(w[1], -kMax, kMax, &a) && ParseInt(w[2], -kMax, kMax, &b);
  } else if (verb == "drag" && (w.size() == 5 || w.size() == 6)) {
    command.kind = InputCommand::Kind::Drag;
    ok = ParseInt(w[1], -kMax, kMax, &a) && ParseInt(w[2], -kMax, kMax, &b) && ParseInt(w[3], -kMax, kMax, &c) &&
         ParseInt(w[4], -kMax, kMax, &d) && (w.size() == 5 || ParseInt(w[5], 1, 1000, &e));
  } else if (verb == "hold" && (w.size() == 3 || w.size() == 4)) {
    command.kind = InputCommand::Kind::Hold;
    ok = ParseInt(w[1], -kMax, kMax, &a) && ParseInt(w[2], -kMax, kMax, &b) &&
         (w.size() == 3 || ParseInt(w[3], 0, 3600000, &c));
    // With no MS the hold lasts 800 ms. MS may be 0 up to 3600000, an hour.
    command.waitMs = w.size() == 3 ? 800 : static_cast<DWORD>(c);
  } else if (verb == "press" && w.size() == 3) {
    command.kind = InputCommand::Kind::Press;
    ok = ParseInt(w[1], -kMax, kMax, &a) && ParseInt(w[2], -kMax, kMax, &b);
  } else if (verb == "release" && (w.size() == 3 || w.size() == 4)) {
    command.kind = InputCommand::Kind::Release;
    ok = ParseInt(w[1], -kMax, kMax, &a) && ParseInt(w[2], -kMax, kMax, &b) &&
         (w.size() == 3 || ParseInt(w[3], 1, 1000, &e));
  } else if (verb == "wheel" && (w.size() == 2 || w.size() == 4)) {
    command.kind = InputCommand::Kind::Wheel;
    // Zero notches is rejected. The count goes into e, which becomes steps; a missing X Y leaves
    // the pointer at 0 0.
    ok = ParseInt(w[1], -100, 100, &e) && e != 0 &&
         (w.size() == 2 || (ParseInt(w[2], -kMax, kMax, &a) && ParseInt(w[3], -kMax, kMax, &b)));
  } else if (verb == "wait" && w.size() == 2) {
    command.kind = InputCommand::Kind::Wait;
    ok = ParseInt(w[1], 0, 3600000, &a);
    command.waitMs = static_cast<DWORD>(a);
  } else if ((verb == "shot" || verb == "state") && w.size() == 2) {
    command.kind = verb == "shot" ? InputCommand::Kind::Shot : InputCommand::Kind::State;
    // FILE is one word, so a path containing spaces has too many words and fails.
    command.file = w[1];
    ok = true;
  } else if ((verb == "quit" || verb == "settle") && w.size() == 1) {
    command.kind = verb == "quit" ? InputCommand::Kind::Quit : InputCommand::Kind::Settle;
    ok = true;
  }
  // Unknown verbs and wrong word counts both arrive here with ok still false.
  if (!ok) {
    // The message quotes the line with its comment already removed.
    if (errors) errors->push_back("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
    return false;
  }
  command.x1 = static_cast<int>(a);
  command.y1 = static_cast<int>(b);
  command.x2 = static_cast<int>(c);
  command.y2 = static_cast<int>(d);
  command.steps = static_cast<int>(e);  // a drag's moves, a wheel's notches
  *out = command;
  return true;
}

// Line numbers start at 1 and count blank and comment lines too, so messages match the file. A
// good line's command replaces the one held in `command`.
std::vector<InputCommand> ParseInputScript(const std::string& text, std::vector<std::string>* errors) {
  std::vector<InputCommand> commands;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  InputCommand command;
  while (std::getline(lines, line)) {
    if (ParseInputLine(line, ++number, &command, errors)) commands.push_back(command);
  }
  return commands;
}

}  // namespace devbackend
