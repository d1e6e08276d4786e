// A two-pane look-up pop-up's saved state from a history entry: the input
// is the chunk after its "LTTS" tag words. Reading must never crash, read
// past the input nor allocate beyond it; what was read writes back.
#include <cstddef>
#include <cstdint>

#include "elements/popups/two_pane_popup.h"
#include "foundation/streams/byte_stream.h"
#include "fuzz/per_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  if (size > (1u << 20)) return 0;
  ByteStream stream;
  if (size != 0 && !stream.WriteBytes(data, static_cast<uint32_t>(size))) return 0;
  TwoPanePopup popup(nullptr, nullptr, nullptr, nullptr);
  if (popup.ReadContent(&stream)) {
    ByteStream again;
    popup.WriteState(&again);
  }
  return 0;
}
