// SDL2 opened at run time: the program links no SDL library, and opens
// libSDL2 (with the forty-odd libraries it needs: X11, Wayland, the sound
// servers' clients) only when it shows the SDL2 screen or plays sound
// through it. A program run headless never loads them, which spares each of
// its starts the loading and symbol binding of those libraries. Included
// only in platform/sdl/*.cpp, after <SDL.h>.
#pragma once

#include <SDL.h>

namespace devbackend {

// The SDL2 functions the backend and the sound sink call, by their SDL
// names without the "SDL_" (BlitScaled is SDL_UpperBlitScaled, which the
// header's SDL_BlitScaled names).
struct SdlLibrary {
  decltype(&::SDL_Init) Init;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::SDL_Quit) Quit;
  decltype(&::SDL_GetError) GetError;
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_SetClipboardText) SetClipboardText;
  decltype(&::SDL_HasClipboardText) HasClipboardText;
  decltype(&::SDL_GetClipboardText) GetClipboardText;
  decltype(&::SDL_WaitEventTimeout) WaitEventTimeout;
  decltype(&::SDL_PollEvent) PollEvent;
  decltype(&::SDL_CreateWindow) CreateWindow;
  decltype(&::SDL_DestroyWindow) DestroyWindow;
  decltype(&::SDL_GetWindowSurface) GetWindowSurface;
  decltype(&::SDL_UpdateWindowSurface) UpdateWindowSurface;
  decltype(&::SDL_SetWindowTitle) SetWindowTitle;
  decltype(&::SDL_SetWindowSize) SetWindowSize;
  decltype(&::SDL_GetWindowPosition) GetWindowPosition;
  decltype(&::SDL_SetWindowPosition) SetWindowPosition;
  decltype(&::SDL_GetWindowBordersSize) GetWindowBordersSize;
  decltype(&::SDL_RaiseWindow) RaiseWindow;
  decltype(&::SDL_GetWindowDisplayIndex) GetWindowDisplayIndex;
  decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
  decltype(&::SDL_EventState) EventState;
  decltype(&::SDL_StartTextInput) StartTextInput;
  decltype(&::SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom;
  decltype(&::SDL_FreeSurface) FreeSurface;
  decltype(&::SDL_UpperBlitScaled) BlitScaled;
  decltype(&::SDL_CreateSystemCursor) CreateSystemCursor;
  decltype(&::SDL_SetCursor) SetCursor;
  decltype(&::SDL_FreeCursor) FreeCursor;
  decltype(&::SDL_GetMouseState) GetMouseState;
  decltype(&::SDL_GetGlobalMouseState) GetGlobalMouseState;
  decltype(&::SDL_PumpEvents) PumpEvents;
  decltype(&::SDL_PeepEvents) PeepEvents;
  decltype(&::SDL_iconv_string) iconv_string;
  decltype(&::SDL_free) free;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&::SDL_QueueAudio) QueueAudio;
  decltype(&::SDL_GetQueuedAudioSize) GetQueuedAudioSize;
  decltype(&::SDL_ClearQueuedAudio) ClearQueuedAudio;
};

// Opens libSDL2 once and binds every function; later calls answer the same
// table. Null, with the reason on standard error the first time, when the
// library or one of its functions cannot be had. The library stays loaded
// until the process ends.
const SdlLibrary* LoadSdl();
// The table of a LoadSdl that succeeded: for code that runs only once it has.
inline const SdlLibrary& Sdl() { return *LoadSdl(); }
// Any other function of the loaded library by its name (null when missing,
// or before LoadSdl succeeded): for code that needs headers the table does
// not include (SDL_syswm.h brings in X11's).
void* SdlSymbol(const char* name);

}  // namespace devbackend
