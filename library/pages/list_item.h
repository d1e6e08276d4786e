// ListItem: one row of a list page. The list view keeps the item's address
// as the row's parameter; the page that adds an item keeps it alive for as
// long as the row exists.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"

class ListItem {
 public:
  // The row's text for a column key (0 the first column), UTF-16.
  virtual void GetText(EncodedString* out, int32_t key) const = 0;
  // Negative, 0 or positive. The default compares the two texts of the
  // key with letter case ignored.
  virtual int32_t Compare(const ListItem& other, int32_t key, bool ascending) const;
  // The row's icon in the page's image list.
  virtual int32_t Icon() const { return 0; }

 protected:
  ~ListItem() = default;
};
