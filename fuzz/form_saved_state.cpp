// Saved form values from a book's side file: the input is the collection's
// blob. Loading it must never crash nor allocate beyond it; a form made
// afterwards claims its state, and saving writes back what was kept.
#include <cstddef>
#include <cstdint>

#include "elements/forms/form_collection.h"
#include "foundation/streams/byte_stream.h"
#include "fuzz/per_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  if (size > (1u << 20)) return 0;
  ByteStream stream;
  if (size != 0 && !stream.WriteBytes(data, static_cast<uint32_t>(size))) return 0;
  FormCollection forms(nullptr);
  if (forms.LoadState(&stream)) {
    // Every state named is pending; none is claimed without a form.
    ByteStream again;
    forms.SaveState(&again, true);
  }
  return 0;
}
