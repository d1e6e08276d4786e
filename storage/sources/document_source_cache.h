// DocumentSourceCache: what a document source knows of the loader that
// caches it. The loader lives above storage; it implements this interface so
// that a dying source can leave the cache before anything else of it goes,
// and so that what a document names by address (the tables of another book
// in a look-up query) opens through the same loader the document came from.
#pragma once

#include "foundation/addresses/url.h"
#include "foundation/wide_string/shared_wide_string.h"

class DocumentSource;
class DocumentStream;

class DocumentSourceCache {
 public:
  // The source is being destroyed: forget the plain pointer kept to it.
  virtual void Uncache(DocumentSource* source) = 0;
  // The stream an address names (its "$" fragment: a stream number or
  // name), the address resolved against base (may be null), loaded without
  // telling the user of a failure; counted for the caller, or null.
  virtual DocumentStream* OpenStreamByAddress(const SharedWideString& text, const Url* base) {
    (void)text;
    (void)base;
    return nullptr;
  }

 protected:
  ~DocumentSourceCache() = default;
};
