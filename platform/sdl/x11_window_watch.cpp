// The watch of x11_window_watch.h. libX11 is opened at run time, as SDL
// opens it; nothing here links X11.
#include "platform/sdl/x11_window_watch.h"

#include <dlfcn.h>

#include <atomic>

#include "platform/sdl/sdl_library.h"

// Last: X11's headers define names (None, Bool, Status) that others use.
#include <SDL_syswm.h>

namespace devbackend {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandlerProc = ErrorHandler (*)(ErrorHandler);
using SyncProc = int (*)(Display*, Bool);
using PutBackEventProc = int (*)(Display*, XEvent*);

std::atomic<unsigned long> g_window{0};
std::atomic<bool> g_destroyed{false};
ErrorHandler g_previous = nullptr;
SetErrorHandlerProc g_setErrorHandler = nullptr;
SyncProc g_sync = nullptr;
PutBackEventProc g_putBackEvent = nullptr;
Display* g_display = nullptr;

// Errors about the watched window (drawing into it after another client
// destroyed it, SDL destroying it again) are expected and harmless; once it
// is gone, so is every error naming a window or drawable, since it was the
// program's only one. Everything else goes to the handler before ours.
int OnXError(Display* display, XErrorEvent* error) {
  const unsigned long ours = g_window.load();
  const bool aboutOurs = ours != 0 && error->resourceid == ours;
  const bool drawableGone = error->error_code == BadWindow || error->error_code == BadDrawable ||
                            error->error_code == BadMatch;
  if (aboutOurs || (g_destroyed.load() && drawableGone)) return 0;
  return g_previous != nullptr ? g_previous(display, error) : 0;
}

}  // namespace

void PrepareX11Watch() {
  if (g_setErrorHandler != nullptr) return;
  // The library SDL is about to open: loading it first changes nothing for
  // SDL (the same copy is shared) and lets the handler go in before SDL
  // keeps the handler it finds, which it puts back when it shuts down.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr) return;
  g_sync = reinterpret_cast<SyncProc>(dlsym(x11, "XSync"));
  g_putBackEvent = reinterpret_cast<PutBackEventProc>(dlsym(x11, "XPutBackEvent"));
  g_setErrorHandler = reinterpret_cast<SetErrorHandlerProc>(dlsym(x11, "XSetErrorHandler"));
  if (g_setErrorHandler == nullptr || g_sync == nullptr || g_putBackEvent == nullptr) {
    g_setErrorHandler = nullptr;
    return;
  }
  g_previous = g_setErrorHandler(OnXError);
}

bool WatchX11Window(SDL_Window* window) {
  using GetWmInfoProc = SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*);
  auto getWmInfo = reinterpret_cast<GetWmInfoProc>(SdlSymbol("SDL_GetWindowWMInfo"));
  if (getWmInfo == nullptr || window == nullptr || g_setErrorHandler == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!getWmInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  g_display = info.info.x11.display;
  g_window = info.info.x11.window;
  g_destroyed = false;
  Sdl().EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool WatchedWindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || g_window.load() == 0) return false;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = message.msg.x11.event;
  if (x.type != DestroyNotify || x.xdestroywindow.window != g_window.load()) return false;
  g_destroyed = true;
  return true;
}

void ReleaseWaitsForGoneWindow() {
  if (!g_destroyed.load() || g_display == nullptr || g_putBackEvent == nullptr) return;
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.send_event = True;
  unmapped.xunmap.display = g_display;
  unmapped.xunmap.event = g_window.load();
  unmapped.xunmap.window = g_window.load();
  g_putBackEvent(g_display, &unmapped);
}

void SettleX11Errors() {
  if (g_display != nullptr && g_window.load() != 0) g_sync(g_display, False);
}

void StopWatchingX11Window() {
  if (g_setErrorHandler != nullptr) g_setErrorHandler(g_previous);
  g_setErrorHandler = nullptr;
  g_window = 0;
  g_destroyed = false;
  g_previous = nullptr;
  g_display = nullptr;
}

}  // namespace devbackend
