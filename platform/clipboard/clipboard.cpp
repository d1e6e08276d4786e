// The clipboard of clipboard.h, one per process.
#include "platform/clipboard/clipboard.h"

#include <map>
#include <string>

#include "platform/core/last_error.h"
#include "platform/text/code_page_conversion.h"
#include "platform/text/utf16_to_utf8.h"

namespace {

// The blocks set on the clipboard are the clipboard's until they are
// replaced or emptied; it frees what it still holds as the process ends.
// Movable memory's record of live blocks is made before the board, so it
// is destroyed after it and the last frees still find their blocks.
struct Clipboard {
  Clipboard() { (void)LiveBlockCount(); }
  ~Clipboard() {
    for (auto& [format, block] : blocks) GlobalFree(block);
  }
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // Only one open at a time; OpenClipboard fails while this is set.
  bool open = false;
  bool textSet = false;  // CF_UNICODETEXT set since the clipboard was opened
  // At most one block per format. The clipboard owns each block and frees it when the block is
  // replaced, emptied or left at the end.
  std::map<UINT, HGLOBAL> blocks;
  DesktopClipboardSink sink = nullptr;
};

Clipboard& Board() {
  static Clipboard board;
  return board;
}

void FreeAll(Clipboard& board) {
  for (auto& [format, block] : board.blocks) GlobalFree(block);
  board.blocks.clear();
}

}  // namespace

// The window argument is ignored. A second open fails with ERROR_ACCESS_DENIED until
// CloseClipboard.
BOOL OpenClipboard(HWND) {
  Clipboard& board = Board();
  if (board.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  board.open = true;
  return TRUE;
}

// The text block as UTF-8, read no further than the block's size.
std::string TextOf(HGLOBAL block) {
  // The length scan stops at the block's size, so a block without a terminator is read no further.
  size_t units = GlobalSize(block) / sizeof(char16_t);
  const auto* text = static_cast<const char16_t*>(GlobalLock(block));
  if (text == nullptr) return {};
  size_t length = 0;
  while (length < units && text[length] != 0) ++length;
  std::string utf8 = devtext::Utf16ToUtf8String(text, length);
  GlobalUnlock(block);
  return utf8;
}

// The desktop's tools end a line with LF alone; the device's text with
// CR LF.
static std::string DesktopLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

static std::string DeviceLineEnds(const char* text) {
  std::string out;
  for (size_t i = 0; text[i] != 0; ++i) {
    // Adds a CR before each LF not already preceded by one: "a\nb" becomes "a\r\nb", while
    // "a\r\nb" stays as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

BOOL CloseClipboard() {
  Clipboard& board = Board();
  if (!board.open) return FALSE;
  board.open = false;
  // The sink hears the text only when CF_UNICODETEXT was set during this open, so opening only to
  // read sends nothing.
  if (board.textSet) {
    auto it = board.blocks.find(CF_UNICODETEXT);
    if (it != board.blocks.end()) {
      if (board.sink != nullptr) board.sink(DesktopLineEnds(TextOf(it->second)).c_str());
#ifdef TESSALYN_TEST_HOOKS
      devtest::ClipboardJournal().push_back(devtest::ClipboardText());
#endif
    }
  }
  board.textSet = false;
  return TRUE;
}

void SetDesktopClipboardSink(DesktopClipboardSink sink) { Board().sink = sink; }

BOOL EmptyClipboard() {
  Clipboard& board = Board();
  if (!board.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  FreeAll(board);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
  Clipboard& board = Board();
  if (!board.open || !IsLiveBlock(block)) {
    SetLastError(board.open ? ERROR_INVALID_HANDLE : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto it = board.blocks.find(format);
  // Setting the same block again does not free it. A different block for the format frees the one
  // it replaces.
  if (it != board.blocks.end() && it->second != block) GlobalFree(it->second);
  board.blocks[format] = block;
  if (format == CF_UNICODETEXT) board.textSet = true;
  return block;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& board = Board();
  // Data is read only while the clipboard is open; IsClipboardFormatAvailable below does not need
  // it open.
  if (!board.open) return nullptr;
  auto it = board.blocks.find(format);
  return it != board.blocks.end() ? it->second : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) { return Board().blocks.count(format) != 0 ? TRUE : FALSE; }

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

std::u16string ClipboardText() {
  auto it = Board().blocks.find(CF_UNICODETEXT);
  if (it == Board().blocks.end()) return {};
  size_t characters = GlobalSize(it->second) / sizeof(WCHAR);
  auto* text = static_cast<const WCHAR*>(GlobalLock(it->second));
  std::u16string result;
  for (size_t i = 0; text != nullptr && i < characters && text[i] != 0; ++i) result += text[i];
  GlobalUnlock(it->second);
  return result;
}

std::vector<std::u16string>& ClipboardJournal() {
  static std::vector<std::u16string> journal;
  return journal;
}

void ResetClipboard() {
  FreeAll(Board());
  Board().open = false;
  Board().textSet = false;
  ClipboardJournal().clear();
}

}  // namespace devtest
#endif

bool TakeDesktopClipboardText(const char* utf8) {
  Clipboard& board = Board();
  // Refuses while the program holds the clipboard open.
  if (utf8 == nullptr || board.open) return false;
  const std::string text8 = DeviceLineEnds(utf8);
  utf8 = text8.c_str();
  // The -1 length counts the terminator in `units`. MB_ERR_INVALID_CHARS makes malformed UTF-8
  // fail with 0.
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (units <= 0) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(units) * sizeof(WCHAR));
  auto* text = block != nullptr ? static_cast<WCHAR*>(GlobalLock(block)) : nullptr;
  if (text == nullptr || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, text, units) != units) {
    if (text != nullptr) GlobalUnlock(block);
    if (block != nullptr) GlobalFree(block);
    return false;
  }
  GlobalUnlock(block);
  // On success the desktop text replaces every format. The sink is not called here.
  FreeAll(board);
  board.blocks[CF_UNICODETEXT] = block;
  return true;
}
