// The Vorbis decoder opened at run time (vorbis_library.h).
#include "audio/sources/vorbis_library.h"

#include <dlfcn.h>

namespace {

// The library's run-time name (its soname), the one a program linked
// against it would load.
constexpr const char* kVorbisLibraryName = "libvorbisidec.so.1";

template <typename Function>
bool Bind(void* library, const char* name, Function* function) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return false;
  *function = reinterpret_cast<Function>(symbol);
  return true;
}

const VorbisLibrary* Open() {
  // Never closed: a decoder may be open in any source until the end.
  void* library = dlopen(kVorbisLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (library == nullptr) return nullptr;
  static VorbisLibrary table{};
  const bool bound = Bind(library, "ov_open_callbacks", &table.open_callbacks) &&
                     Bind(library, "ov_clear", &table.clear) && Bind(library, "ov_info", &table.info) &&
                     Bind(library, "ov_streams", &table.streams) && Bind(library, "ov_pcm_total", &table.pcm_total) &&
                     Bind(library, "ov_pcm_tell", &table.pcm_tell) && Bind(library, "ov_pcm_seek", &table.pcm_seek) &&
                     Bind(library, "ov_read", &table.read) &&
                     // The Ogg library, a dependency of the decoder's, is
                     // searched through the decoder's handle.
                     Bind(library, "ogg_sync_init", &table.sync_init) &&
                     Bind(library, "ogg_sync_clear", &table.sync_clear) &&
                     Bind(library, "ogg_sync_buffer", &table.sync_buffer) &&
                     Bind(library, "ogg_sync_wrote", &table.sync_wrote) &&
                     Bind(library, "ogg_sync_pageseek", &table.sync_pageseek) &&
                     Bind(library, "ogg_page_bos", &table.page_bos) && Bind(library, "ogg_page_eos", &table.page_eos) &&
                     Bind(library, "ogg_page_serialno", &table.page_serialno);
  return bound ? &table : nullptr;
}

}  // namespace

const VorbisLibrary* LoadVorbis() {
  // The first caller opens it; callers on other threads wait for that.
  static const VorbisLibrary* const loaded = Open();
  return loaded;
}
