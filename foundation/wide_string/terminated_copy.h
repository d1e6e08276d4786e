// A copy of a text that ends in a zero character, for a call that takes a
// C string.
#pragma once

#include "foundation/wide_string/shared_wide_string.h"

// False (and `out` empty) when memory runs out; the caller then must not
// hand `out` on.
inline bool TerminatedCopy(const SharedWideString& text, SharedWideString* out) {
  out->Clear();
  if (out->Append(text) && out->AppendRepeated(0, 1)) return true;
  out->Clear();
  return false;
}
