// The watch of x11_window_watch.h. libX11 is the one SDL opened (found
// without loading it again); nothing here links X11.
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

std::atomic<unsigned long> g_window{0};
std::atomic<bool> g_destroyed{false};
ErrorHandler g_previous = nullptr;
SetErrorHandlerProc g_setErrorHandler = nullptr;

// Errors about the watched window (drawing into it after another client
// destroyed it, SDL destroying it again) are expected and harmless; once it
// is gone, so is every error naming a window or drawable, since it was the
// program's only one. Everything else goes to the handler before ours.
int OnXError(Display* display, XErrorEvent* error) {
  const bool aboutOurs = error->resourceid == g_window.load();
  const bool drawableGone = error->error_code == BadWindow || error->error_code == BadDrawable ||
                            error->error_code == BadMatch;
  if (aboutOurs || (g_destroyed.load() && drawableGone)) return 0;
  return g_previous != nullptr ? g_previous(display, error) : 0;
}

}  // namespace

bool WatchX11Window(SDL_Window* window) {
  using GetWmInfoProc = SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*);
  auto getWmInfo = reinterpret_cast<GetWmInfoProc>(SdlSymbol("SDL_GetWindowWMInfo"));
  if (getWmInfo == nullptr || window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!getWmInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  if (g_setErrorHandler == nullptr) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 != nullptr) g_setErrorHandler = reinterpret_cast<SetErrorHandlerProc>(dlsym(x11, "XSetErrorHandler"));
    if (x11 != nullptr) dlclose(x11);  // SDL's own reference keeps it loaded
  }
  if (g_setErrorHandler == nullptr) return false;
  g_window = info.info.x11.window;
  g_destroyed = false;
  ErrorHandler before = g_setErrorHandler(OnXError);
  if (before != OnXError) g_previous = before;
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

void StopWatchingX11Window() {
  if (g_setErrorHandler != nullptr && g_window.load() != 0) g_setErrorHandler(g_previous);
  g_window = 0;
  g_destroyed = false;
  g_previous = nullptr;
}

}  // namespace devbackend
