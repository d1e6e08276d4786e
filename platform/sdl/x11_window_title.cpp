// The title of x11_window_title.h. libX11 is opened at run time, as SDL
// opens it; nothing here links X11.
#include "platform/sdl/x11_window_title.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "platform/sdl/sdl_library.h"

// Last: X11's headers define names (None, Bool, Status) that others use.
#include <SDL_syswm.h>

namespace devbackend {
namespace {

using InternAtomProc = Atom (*)(Display*, const char*, Bool);
using ChangePropertyProc = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
using FlushProc = int (*)(Display*);

struct X11Calls {
  InternAtomProc internAtom = nullptr;
  ChangePropertyProc changeProperty = nullptr;
  FlushProc flush = nullptr;
};

const X11Calls* LoadX11() {
  static X11Calls calls;
  static bool tried = false;
  if (!tried) {
    tried = true;
    // The copy SDL opened (the window is an X11 one, so it has).
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 != nullptr) {
      calls.internAtom = reinterpret_cast<InternAtomProc>(dlsym(x11, "XInternAtom"));
      calls.changeProperty = reinterpret_cast<ChangePropertyProc>(dlsym(x11, "XChangeProperty"));
      calls.flush = reinterpret_cast<FlushProc>(dlsym(x11, "XFlush"));
    }
  }
  if (calls.internAtom == nullptr || calls.changeProperty == nullptr || calls.flush == nullptr) return nullptr;
  return &calls;
}

// The title in ISO 8859-1, when every character has a code there that the
// X conventions allow in a STRING (graphic characters, tab and newline).
// False when one has none, or when the text is not well-formed UTF-8.
bool ToLatin1(const char* utf8, std::string* latin1) {
  latin1->clear();
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(utf8); *at != 0;) {
    unsigned int code = *at;
    if (code < 0x80) {
      ++at;
    } else if ((code & 0xE0) == 0xC0 && (at[1] & 0xC0) == 0x80) {
      code = ((code & 0x1F) << 6) | (at[1] & 0x3F);
      if (code < 0x80) return false;
      at += 2;
    } else {
      return false;  // three bytes or more: beyond U+00FF
    }
    const bool control = code < 0x20 ? (code != '\t' && code != '\n') : (code >= 0x7F && code < 0xA0);
    if (control) return false;
    latin1->push_back(static_cast<char>(code));
  }
  return true;
}

}  // namespace

bool WriteX11WindowTitle(SDL_Window* window, const char* utf8) {
  using GetWmInfoProc = SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*);
  auto getWmInfo = reinterpret_cast<GetWmInfoProc>(SdlSymbol("SDL_GetWindowWMInfo"));
  if (getWmInfo == nullptr || window == nullptr || utf8 == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!getWmInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const X11Calls* x11 = LoadX11();
  if (x11 == nullptr) return false;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  const Atom utf8String = x11->internAtom(display, "UTF8_STRING", False);
  const Atom netWmName = x11->internAtom(display, "_NET_WM_NAME", False);
  const int length = static_cast<int>(std::strlen(utf8));
  x11->changeProperty(display, xwindow, netWmName, utf8String, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(utf8), length);
  std::string latin1;
  if (ToLatin1(utf8, &latin1)) {
    x11->changeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
  } else {
    x11->changeProperty(display, xwindow, XA_WM_NAME, utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8), length);
  }
  x11->flush(display);
  return true;
}

}  // namespace devbackend
