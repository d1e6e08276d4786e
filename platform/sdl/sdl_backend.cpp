// The SDL2 backend: one window showing the device's screen, the mouse as
// the stylus and the keyboard as the device's keys (device_loop.h). SDL
// and X11 headers are included in this folder only.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/clipboard/clipboard.h"
#include "platform/controls/cursor.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/sdl/device_loop.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/x11_window_title.h"
#include "platform/sdl/x11_window_watch.h"
#include "platform/text/name_stand_ins.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/windows.h"
#include "platform/windows/screen.h"

namespace devbackend {
namespace {

// TESSALYN_SDL_SCALE: a whole scale the user forces, 0 when none is asked.
constexpr int kLargestForcedScale = 8;
int ForcedScale() {
  const char* scale = std::getenv("TESSALYN_SDL_SCALE");
  if (scale == nullptr || *scale == 0) return 0;
  return std::clamp(std::atoi(scale), 1, kLargestForcedScale);
}

// Whether the key just pressed types text: the desktop sends the text a
// key types right after the key, so it already waits among the events.
// With `text`, whether it types exactly that.
bool KeyTypesText(const char* text = nullptr) {
  SDL_Event next;
  if (Sdl().PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
  return next.type == SDL_TEXTINPUT && (text == nullptr || std::strcmp(next.text.text, text) == 0);
}

// Whether a key of the keypad's digit block (its digits and its point)
// types its sign: with Num Lock on. Otherwise the desktop reports no text
// for it, and the key is the arrow, page, Home, End or Delete key printed
// beneath the sign. With Shift the desktop's keymap decides (some type the
// sign while Num Lock is off, others keep the arrow and select), so then
// the text the key sent, if any, tells.
bool KeypadTypesSign(const SDL_Keysym& key) {
  if ((key.mod & KMOD_SHIFT) != 0) return KeyTypesText();
  return (key.mod & KMOD_NUM) != 0;
}

// The key printed beneath a keypad digit or point; 0 for a key outside that
// block, and for 5 and 0 (Insert), which the device has no key for.
UINT KeypadMovementKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_1: return VK_END;
    case SDLK_KP_2: return VK_DOWN;
    case SDLK_KP_3: return VK_NEXT;
    case SDLK_KP_4: return VK_LEFT;
    case SDLK_KP_6: return VK_RIGHT;
    case SDLK_KP_7: return VK_HOME;
    case SDLK_KP_8: return VK_UP;
    case SDLK_KP_9: return VK_PRIOR;
    case SDLK_KP_PERIOD: return VK_DELETE;
    default: return 0;
  }
}

bool IsKeypadDigitBlock(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD;
}

// The letter or digit key at a key's place on the keyboard, for a layout
// whose key there is no Latin letter or digit (Cyrillic, Greek, Hebrew):
// as on the desktop, Control with the key at C's place copies whatever it
// types. 0 for another place.
UINT LetterOrDigitAtPlace(SDL_Scancode place) {
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return static_cast<UINT>('A' + (place - SDL_SCANCODE_A));
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return static_cast<UINT>('1' + (place - SDL_SCANCODE_1));
  if (place == SDL_SCANCODE_0) return '0';
  return 0;
}

// The device key of a desktop key that is a key (not one that types a
// character, see TypesCharacter); 0 for one the device has no key for.
// Letters and digits are keys only with Control (Control+C copies).
UINT DeviceKey(const SDL_Keysym& keysym) {
  const SDL_Keycode key = keysym.sym;
  if (IsKeypadDigitBlock(key)) return KeypadTypesSign(keysym) ? 0 : KeypadMovementKey(key);
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  // A letter of another script: the Latin letter at its place.
  if (key >= 0x80 && (key & SDLK_SCANCODE_MASK) == 0) return LetterOrDigitAtPlace(keysym.scancode);
  if (key >= SDLK_F1 && key <= SDLK_F8) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  if (key >= SDLK_F9 && key <= SDLK_F12) return VK_APP1 + static_cast<UINT>(key - SDLK_F9);
  switch (key) {
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    default: return 0;
  }
}

// Whether the device's key repeats while held, as the desktop's keys do.
// The soft keys (F1, F2) and the hardware buttons (F9-F12) do not: a soft
// key held a little long would close the menu it just opened.
bool DeviceKeyRepeats(UINT key) {
  return key != VK_F1 && key != VK_F2 && !(key >= VK_FIRST_APPLICATION_KEY && key <= VK_LAST_APPLICATION_KEY);
}

// Whether the desktop key types a character in the desktop's layout: what
// it types then arrives as text (SDL_TEXTINPUT) in the layout's own shift
// state ('!' from Shift+1, '#' from Shift+3, 'é', what AltGr gives), and
// the key itself is not reported, or the device would type its unshifted
// sign as well. Space stays a key: the device's Space key has a meaning of
// its own in the reading view, and TranslateMessage types its ' '. With
// Control (and neither Alt nor AltGr) a letter or digit is a key again, a
// shortcut that types nothing.
bool TypesCharacter(const SDL_Keysym& key) {
  const bool control = (key.mod & KMOD_CTRL) != 0 && (key.mod & (KMOD_ALT | KMOD_MODE)) == 0;
  if (control) return false;
  const SDL_Keycode sym = key.sym;
  if (sym > SDLK_SPACE && sym < SDLK_DELETE) return true;
  if (sym >= 0x80 && (sym & SDLK_SCANCODE_MASK) == 0) return true;  // a letter of the layout
  if (IsKeypadDigitBlock(sym)) return KeypadTypesSign(key);
  switch (sym) {
    case SDLK_KP_COMMA: case SDLK_KP_DIVIDE: case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS: case SDLK_KP_PLUS: case SDLK_KP_EQUALS:
      return true;
    default:
      return false;
  }
}

// Whether a key pressed with these modifiers is a desktop shortcut, which
// types nothing on the device: with Control or the left Alt, and with
// neither AltGr (the right Alt, or the mode switch) that types a layout's
// third sign. The desktop still reports text for some (Control+1 gives
// "1", Alt+C gives "c").
bool IsShortcut(Uint16 mod) {
  return (mod & (KMOD_CTRL | KMOD_LALT)) != 0 && (mod & (KMOD_RALT | KMOD_MODE)) == 0;
}

// Types the text of an SDL_TEXTINPUT (UTF-8) on the device, a UTF-16 unit
// at a time. Control characters are left out: they come as keys. A space
// is the Space key, as the device's own keyboard gives it (a form's text
// field takes it only so): the space of a phrase an input method composed
// ("New York"), or one typed while the Space key was not reported.
void TypeText(const char* utf8) {
  for (size_t i = 0; utf8[i] != 0;) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0) return;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return;  // also the string's end
      code = (code << 6) | (next & 0x3F);
    }
    i += length;
    if (code == 0x20) {
      devinput::KeyDown(VK_SPACE);
      devinput::KeyUp(VK_SPACE);
      continue;
    }
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
    if (code >= 0x10000) {
      devinput::TypeCharacter(static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10)));
      devinput::TypeCharacter(static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      devinput::TypeCharacter(static_cast<WCHAR>(code));
    }
  }
}

// Whether the Space key just pressed types a space (KeyTypesText). A Space
// that ends a dead key's or the compose key's sequence brings the
// character composed instead ("^", a no-break space), and one pressed
// inside a sequence brings none: neither is the device's Space, which
// would type a space of its own before the composed character.
bool SpaceTypesSpace() { return KeyTypesText(" "); }

// The desktop's clipboard text, put on the device clipboard just before a
// paste key (Control+V, Shift+Insert) reaches the device: what was copied
// on the desktop is pasted. Text copied on the device went to the
// desktop's clipboard too, so the two agree and nothing newer is lost.
void TakeDesktopClipboard() {
  if (!Sdl().HasClipboardText()) return;
  char* text = Sdl().GetClipboardText();
  if (text == nullptr) return;
  TakeDesktopClipboardText(text);
  Sdl().free(text);
}

class SdlBackend final : public Backend {
 public:
  bool Start() override {
    forcedScale_ = ForcedScale();
    if (LoadSdl() == nullptr) return false;
    PrepareX11Watch();
    if (Sdl().Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "SDL: %s\n", Sdl().GetError());
      StopWatchingX11Window();
      return false;
    }
    // The desktop window waits for the first device window shown: a start
    // that only brings the running instance forward never shows one.
    // Text copied on the device reaches the desktop's clipboard too.
    SetDesktopClipboardSink([](const char* utf8) { Sdl().SetClipboardText(utf8); });
    return true;
  }

  void Idle(DWORD maxWaitMs) override {
    HWND foreground = OwnForegroundWindow();
    if (window_ == nullptr && foreground != nullptr && !MakeWindow()) CloseProgram();
    if (window_ != nullptr && !windowGone_) {
      FollowForeground(foreground);
      Present();
      ShowCursorState();
    }
    SDL_Event event;
    int wait = static_cast<int>(std::min<DWORD>(maxWaitMs, 10));
    if (Sdl().WaitEventTimeout(&event, wait)) {
      Handle(event);
      while (Sdl().PollEvent(&event)) Handle(event);
    }
  }

  void Finish() override {
    SetDesktopClipboardSink(nullptr);
    if (arrow_) Sdl().FreeCursor(arrow_);
    if (busy_) Sdl().FreeCursor(busy_);
    arrow_ = busy_ = nullptr;
    // A window another client destroyed is destroyed again here: SDL frees
    // what it holds, and the X server's answer is taken in silence.
    if (window_) {
      ReleaseWaitsForGoneWindow();
      Sdl().DestroyWindow(window_);
      SettleX11Errors();
    }
    window_ = nullptr;
    Sdl().Quit();
    StopWatchingX11Window();
  }

 private:
  bool MakeWindow() {
    // The screen goes to the window's own surface, without a GL renderer.
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    devscreen::ScreenPixels(&width_, &height_);
    raised_ = devscreen::ForegroundRequestStamp();
    scale_ = ScaleFor(0, width_, height_);
    window_ = Sdl().CreateWindow("tessalyn", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_ * scale_,
                               height_ * scale_, SDL_WINDOW_SHOWN);
    if (window_ == nullptr || Sdl().GetWindowSurface(window_) == nullptr) {
      std::fprintf(stderr, "SDL: %s\n", Sdl().GetError());
      return false;
    }
    WatchX11Window(window_);
    // What the desktop's keyboard types arrives as text (TypesCharacter).
    Sdl().StartTextInput();
    return true;
  }

  // The forced scale, else the largest whole scale at which the screen
  // fits the usable area of the desktop (its display less the desktop's
  // panels), at least 1.
  int ScaleFor(int display, int width, int height) const {
    if (forcedScale_ > 0) return forcedScale_;
    SDL_Rect usable{0, 0, 0, 0};
    if (width <= 0 || height <= 0 || Sdl().GetDisplayUsableBounds(display, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / width, usable.h / height));
  }

  // Moves the window, now `width` x `height`, back inside the usable area
  // of the desktop (its frame included) where it runs past the right or
  // bottom edge: the display turned, and the window grew where it stood.
  // A window larger than the area keeps its top left corner in it.
  void KeepInside(int display, int width, int height) {
    SDL_Rect usable{0, 0, 0, 0};
    if (Sdl().GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (Sdl().GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    int x = 0, y = 0;
    Sdl().GetWindowPosition(window_, &x, &y);
    const int fitX = std::max(usable.x + left, std::min(x, usable.x + usable.w - right - width));
    const int fitY = std::max(usable.y + top, std::min(y, usable.y + usable.h - bottom - height));
    if (fitX != x || fitY != y) Sdl().SetWindowPosition(window_, fitX, fitY);
  }

  // The device's foreground window when it is a shown window of this
  // process (the desktop window shows this process's screen only then).
  static HWND OwnForegroundWindow() {
    HWND window = GetForegroundWindow();
    if (window == nullptr || !IsWindowVisible(window)) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == static_cast<DWORD>(getpid()) ? window : nullptr;
  }

  // The desktop window's title is the device's foreground window's text
  // ("tessalyn" while it has none); another process's SetForegroundWindow
  // raises the desktop window.
  void FollowForeground(HWND foreground) {
    std::u16string text;
    if (foreground != nullptr) {
      WCHAR buffer[256] = {};
      int length = GetWindowTextW(foreground, buffer, 256);
      if (length > 0) text.assign(buffer, static_cast<size_t>(length));
    }
    if (text != title_) {
      title_ = text;
      // A book's file name in the title shows its stand-ins and case marks
      // as the characters they stand for, as the device's screen does.
      std::u16string shown(text);
      for (char16_t& unit : shown) unit = static_cast<char16_t>(devicefs::ShownCharacter(unit));
      char* utf8 = shown.empty() ? nullptr
                                 : Sdl().iconv_string("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(shown.c_str()),
                                                    (shown.size() + 1) * sizeof(char16_t));
      Sdl().SetWindowTitle(window_, utf8 != nullptr ? utf8 : "tessalyn");
      WriteX11WindowTitle(window_, utf8 != nullptr ? utf8 : "tessalyn");
      Sdl().free(utf8);
    }
    uint64_t raised = devscreen::ForegroundRequestStamp();
    if (raised != raised_) {
      raised_ = raised;
      Sdl().RaiseWindow(window_);
    }
  }

  // The desktop's keyboard focus as the device's activation: the active
  // top-level window hears that it lost or regained it (lParam 0: another
  // program took or gave it).
  static void ReportDesktopFocus(bool gained) {
    HWND active = GetActiveWindow();
    if (active != nullptr) PostMessageW(active, WM_ACTIVATE, gained ? WA_ACTIVE : WA_INACTIVE, 0);
  }

  // The device's wait cursor is state, never pixels of the screen: the
  // window shows the desktop's busy cursor while it is current.
  void ShowCursorState() {
    bool wait = devcontrols::WaitCursorShown();
    if (wait == waiting_) return;
    waiting_ = wait;
    SDL_Cursor*& cursor = wait ? busy_ : arrow_;
    if (cursor == nullptr) cursor = Sdl().CreateSystemCursor(wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor != nullptr) Sdl().SetCursor(cursor);
  }

  void Present() {
    uint64_t stamp = devscreen::ScreenChangeStamp();
    if (stamp == shown_ || window_ == nullptr) return;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels = devscreen::ScreenPixels(&width, &height);
    if (pixels.empty()) return;
    if (width != width_ || height != height_) {
      // The display turned: the window turns with it, at the scale that
      // fits the desktop that way round.
      width_ = width;
      height_ = height;
      int display = Sdl().GetWindowDisplayIndex(window_);
      if (display < 0) display = 0;
      scale_ = ScaleFor(display, width_, height_);
      Sdl().SetWindowSize(window_, width_ * scale_, height_ * scale_);
      KeepInside(display, width_ * scale_, height_ * scale_);
    }
    SDL_Surface* target = Sdl().GetWindowSurface(window_);
    SDL_Surface* screen = Sdl().CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                             SDL_PIXELFORMAT_RGB888);
    if (target != nullptr && screen != nullptr) {
      Sdl().BlitScaled(screen, nullptr, target, nullptr);
      Sdl().UpdateWindowSurface(window_);
      shown_ = stamp;
    }
    if (screen != nullptr) Sdl().FreeSurface(screen);
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        CloseProgram();
        break;
      case SDL_SYSWMEVENT:
        // Destroyed from outside: the program closes as when the window is
        // closed, with nothing more drawn into it.
        if (WatchedWindowDestroyed(event)) {
          windowGone_ = true;
          CloseProgram();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) LeftButtonDown(event.button.x / scale_, event.button.y / scale_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) LeftButtonUp(event.button.x / scale_, event.button.y / scale_);
        break;
      case SDL_MOUSEMOTION:
        PointerMoved(event.motion);
        break;
      case SDL_MOUSEWHEEL: {
        // A notch of the desktop's wheel is a notch of the device's.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        devinput::TurnWheel(pointer_.x, pointer_.y, notches * WHEEL_DELTA);
        break;
      }
      case SDL_KEYDOWN: {
        // A key goes up as the key that went down, whatever the modifiers
        // became in between; one that typed a character reports nothing.
        const SDL_Scancode scancode = event.key.keysym.scancode;
        // The text this key press brings follows it.
        shortcutDown_ = IsShortcut(event.key.keysym.mod);
        UINT key = TypesCharacter(event.key.keysym) ? 0 : DeviceKey(event.key.keysym);
        if (key == 0) break;
        // A Space that composes (SpaceTypesSpace) leaves its text to type;
        // with a shortcut's modifiers it stays a key, which types nothing.
        if (key == VK_SPACE && !shortcutDown_ && !SpaceTypesSpace()) break;
        if (event.key.repeat != 0 && !DeviceKeyRepeats(key)) break;
        keysDown_[scancode] = key;
        // The space this key types follows as text: the key said it.
        spaceKeyText_ = key == VK_SPACE;
        // A paste key (Control+V, Shift+Insert) pastes what the desktop copied.
        if ((key == 'V' && (event.key.keysym.mod & KMOD_CTRL) != 0) ||
            (key == VK_INSERT && (event.key.keysym.mod & KMOD_SHIFT) != 0))
          TakeDesktopClipboard();
        devinput::KeyDown(key);
        break;
      }
      case SDL_KEYUP: {
        shortcutDown_ = false;
        auto down = keysDown_.find(event.key.keysym.scancode);
        if (down == keysDown_.end()) break;
        devinput::KeyUp(down->second);
        keysDown_.erase(down);
        break;
      }
      case SDL_TEXTINPUT: {
        const bool spaceKeysOwn = spaceKeyText_ && std::strcmp(event.text.text, " ") == 0;
        spaceKeyText_ = false;
        if (!shortcutDown_ && !spaceKeysOwn) TypeText(event.text.text);
        break;
      }
      case SDL_WINDOWEVENT:
        EndLostStroke();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) shown_ = ~uint64_t{0};
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReportDesktopFocus(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ReportDesktopFocus(true);
        break;
      default:
        break;
    }
  }

  // The left button is the stylus. The window can miss the button's
  // release: hidden or minimised while it was held, the window loses the
  // pointer, and SDL still believes the button held. Its moves would then
  // drag on the device, and SDL would drop the next press as a repeat and
  // report only its release. So the stroke's state is kept here: a stroke
  // whose button is no longer held on the desktop ends where the pointer
  // was last seen, and the lone release of the press SDL dropped is a tap
  // (a drag it began starts at its first move).
  void LeftButtonDown(int x, int y) {
    if (stylusDown_) devinput::StylusUp(pointer_.x, pointer_.y);
    pointer_ = POINT{x, y};
    devinput::StylusDown(x, y);
    stylusDown_ = true;
    droppedPress_ = false;
  }

  void LeftButtonUp(int x, int y) {
    if (!stylusDown_ && droppedPress_) devinput::StylusDown(x, y);
    devinput::StylusUp(x, y);
    stylusDown_ = droppedPress_ = false;
  }

  void PointerMoved(const SDL_MouseMotionEvent& motion) {
    pointer_ = POINT{motion.x / scale_, motion.y / scale_};
    if ((motion.state & SDL_BUTTON_LMASK) == 0) return;
    if (stylusDown_) {
      devinput::StylusMove(pointer_.x, pointer_.y);
    } else if (droppedPress_ && LeftButtonPressed()) {
      devinput::StylusDown(pointer_.x, pointer_.y);
      stylusDown_ = true;
      droppedPress_ = false;
    }
  }

  // Ends the stroke whose release the window missed (see LeftButtonDown).
  // Asked when the window is hidden, shown, or loses or takes the focus.
  void EndLostStroke() {
    if (!stylusDown_ || LeftButtonPressed()) return;
    devinput::StylusUp(pointer_.x, pointer_.y);
    stylusDown_ = false;
    droppedPress_ = (Sdl().GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
  }

  // Whether the desktop's left button is held now, or its release waits
  // among the events not yet handled. The desktop answers the button's
  // state after every event it sent before, so a release it sent to the
  // window is among those then.
  static bool LeftButtonPressed() {
    if ((Sdl().GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0) return true;
    Sdl().PumpEvents();
    SDL_Event waiting[32];
    const int count = Sdl().PeepEvents(waiting, 32, SDL_PEEKEVENT, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP);
    for (int i = 0; i < count; ++i)
      if (waiting[i].button.button == SDL_BUTTON_LEFT) return true;
    return false;
  }

  SDL_Window* window_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* busy_ = nullptr;
  bool waiting_ = false;
  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  int forcedScale_ = 0;
  bool windowGone_ = false;
  POINT pointer_{0, 0};  // the mouse's last place on the device's screen
  bool stylusDown_ = false;    // a stroke reported down and not yet up
  bool droppedPress_ = false;  // SDL holds a missed release: it drops the next press
  bool shortcutDown_ = false;  // the last key pressed was a shortcut (IsShortcut)
  bool spaceKeyText_ = false;  // the Space key was reported; its " " is to come
  uint64_t shown_ = ~uint64_t{0};
  uint64_t raised_ = 0;
  std::u16string title_;
  std::map<SDL_Scancode, UINT> keysDown_;  // desktop keys reported down, by their device key
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace devbackend
