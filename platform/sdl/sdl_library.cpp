// SDL2 opened at run time (sdl_library.h).
#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace devbackend {
namespace {

// The library's run-time name (its soname): the one SDL2 2.x any program
// linked against SDL2 would load.
constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

// Looks up one exported symbol. When the symbol is missing, it names the library and the symbol on
// standard error, leaves the field as it was, and answers false.
template <typename Function>
bool Bind(void* library, const char* name, Function* function) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "SDL: %s has no %s\n", kSdlLibraryName, name);
    return false;
  }
  *function = reinterpret_cast<Function>(symbol);
  return true;
}

// The && chain stops at the first missing function, so only that one is reported. Fields bound
// before it stay filled, but LoadSdl never hands out a table that failed here.
bool BindAll(void* library, SdlLibrary* sdl) {
  return Bind(library, "SDL_Init", &sdl->Init) && Bind(library, "SDL_InitSubSystem", &sdl->InitSubSystem) &&
         Bind(library, "SDL_QuitSubSystem", &sdl->QuitSubSystem) && Bind(library, "SDL_Quit", &sdl->Quit) &&
         Bind(library, "SDL_GetError", &sdl->GetError) && Bind(library, "SDL_SetHint", &sdl->SetHint) &&
         Bind(library, "SDL_SetClipboardText", &sdl->SetClipboardText) &&
         Bind(library, "SDL_HasClipboardText", &sdl->HasClipboardText) &&
         Bind(library, "SDL_GetClipboardText", &sdl->GetClipboardText) &&
         Bind(library, "SDL_WaitEventTimeout", &sdl->WaitEventTimeout) &&
         Bind(library, "SDL_PollEvent", &sdl->PollEvent) && Bind(library, "SDL_CreateWindow", &sdl->CreateWindow) &&
         Bind(library, "SDL_DestroyWindow", &sdl->DestroyWindow) &&
         Bind(library, "SDL_GetWindowSurface", &sdl->GetWindowSurface) &&
         Bind(library, "SDL_UpdateWindowSurface", &sdl->UpdateWindowSurface) &&
         Bind(library, "SDL_SetWindowTitle", &sdl->SetWindowTitle) &&
         Bind(library, "SDL_SetWindowSize", &sdl->SetWindowSize) &&
         Bind(library, "SDL_GetWindowPosition", &sdl->GetWindowPosition) &&
         Bind(library, "SDL_SetWindowPosition", &sdl->SetWindowPosition) &&
         Bind(library, "SDL_GetWindowBordersSize", &sdl->GetWindowBordersSize) &&
         Bind(library, "SDL_RaiseWindow", &sdl->RaiseWindow) &&
         Bind(library, "SDL_GetWindowDisplayIndex", &sdl->GetWindowDisplayIndex) &&
         Bind(library, "SDL_GetDisplayUsableBounds", &sdl->GetDisplayUsableBounds) &&
         Bind(library, "SDL_EventState", &sdl->EventState) &&
         Bind(library, "SDL_StartTextInput", &sdl->StartTextInput) &&
         Bind(library, "SDL_CreateRGBSurfaceWithFormatFrom", &sdl->CreateRGBSurfaceWithFormatFrom) &&
         Bind(library, "SDL_FreeSurface", &sdl->FreeSurface) &&
         Bind(library, "SDL_UpperBlitScaled", &sdl->BlitScaled) &&
         Bind(library, "SDL_CreateSystemCursor", &sdl->CreateSystemCursor) &&
         Bind(library, "SDL_SetCursor", &sdl->SetCursor) && Bind(library, "SDL_FreeCursor", &sdl->FreeCursor) &&
         Bind(library, "SDL_GetMouseState", &sdl->GetMouseState) &&
         Bind(library, "SDL_GetGlobalMouseState", &sdl->GetGlobalMouseState) &&
         Bind(library, "SDL_PumpEvents", &sdl->PumpEvents) && Bind(library, "SDL_PeepEvents", &sdl->PeepEvents) &&
         Bind(library, "SDL_iconv_string", &sdl->iconv_string) && Bind(library, "SDL_free", &sdl->free) &&
         Bind(library, "SDL_OpenAudioDevice", &sdl->OpenAudioDevice) &&
         Bind(library, "SDL_CloseAudioDevice", &sdl->CloseAudioDevice) &&
         Bind(library, "SDL_PauseAudioDevice", &sdl->PauseAudioDevice) &&
         Bind(library, "SDL_QueueAudio", &sdl->QueueAudio) &&
         Bind(library, "SDL_GetQueuedAudioSize", &sdl->GetQueuedAudioSize) &&
         Bind(library, "SDL_ClearQueuedAudio", &sdl->ClearQueuedAudio);
}

// Set together with LoadSdl's loaded pointer and only on full success, so SdlSymbol reaches it
// only once it holds the open handle.
void* g_library = nullptr;

}  // namespace

const SdlLibrary* LoadSdl() {
  // Function-local statics are built once and thread-safely. call_once lets a single thread open
  // and bind; threads calling at the same time wait until it has finished.
  static std::once_flag once;
  static SdlLibrary table{};
  static const SdlLibrary* loaded = nullptr;
  std::call_once(once, [] {
    // Never closed: SDL's own threads and the X11 libraries it opened live
    // until the process ends.
    void* library = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // A failed open leaves loaded null, and because once is spent, every later call answers null
    // without retrying or printing again.
    if (library == nullptr) {
      std::fprintf(stderr, "SDL: %s\n", dlerror());
      return;
    }
    // Publishes the table only after every field is bound, so callers never see a partly filled
    // table.
    if (BindAll(library, &table)) {
      loaded = &table;
      g_library = library;
    }
  });
  // call_once's completion makes the lambda's writes visible here, even to a thread that did not
  // run it.
  return loaded;
}

// Calling LoadSdl first means this may be what opens libSDL2. dlsym on the handle searches libSDL2
// and the libraries it loaded; the RTLD_LOCAL open keeps those symbols out of a global lookup.
void* SdlSymbol(const char* name) { return LoadSdl() != nullptr ? dlsym(g_library, name) : nullptr; }

}  // namespace devbackend
