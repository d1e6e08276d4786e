// Cart: the named, ordered list of items that pages collect through the
// "cart" script object (a shopping list, the drugs of a prescription). An
// item's text is its key; its identifier may be empty. The offline form log
// owns the application's one cart; the cart pages read it as a small
// UTF-16 XML file.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "platform/types/device_types.h"

class Cart {
 public:
  explicit Cart(const SharedWideString& name);
  ~Cart();
  Cart(const Cart&) = delete;
  Cart& operator=(const Cart&) = delete;

  // Adds an item, or gives an item of the same text the new identifier.
  // False when memory runs out (nothing changed) and when an item that had
  // no identifier is given one.
  bool AddItem(const SharedWideString& text, const SharedWideString& identifier);
  // False when the index is not below the count.
  bool RemoveItem(uint32_t index);
  void Clear();
  // Writes the cart as UTF-16 XML (texts unescaped) beside the file and
  // puts it in place at the end; false when any write fails, the earlier
  // file then kept.
  bool WriteXml(const WCHAR* path) const;

  const SharedWideString& Name() const { return name_; }
  uint32_t Count() const { return items_.Count(); }
  const SharedWideString& TextAt(uint32_t i) const { return (*items_.At(i))->text; }
  const SharedWideString& IdentifierAt(uint32_t i) const { return (*items_.At(i))->identifier; }

 private:
  struct Item {
    SharedWideString text;
    SharedWideString identifier;
  };

  SharedWideString name_;
  SegmentedTypedArray<Item*, false> items_;  // each owned
};
