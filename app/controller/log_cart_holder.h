// LogCartHolder: the controller's carts over the offline form log, which
// keeps one cart for every name asked (a book's pages share it).
#pragma once

#include "app/controller/cart_holder.h"

class Cart;
class CartSource;

class LogCartHolder final : public CartHolder {
 public:
  void SetSource(CartSource* source) { source_ = source; }

  bool AddItem(const SharedWideString& cart, const SharedWideString& text,
               const SharedWideString& identifier) override;
  bool RemoveItem(const SharedWideString& cart, uint32_t index) override;
  int32_t ItemCount(const SharedWideString& cart) override;
  bool Clear(const SharedWideString& cart) override;
  bool WriteXml(const SharedWideString& cart, const EncodedString& path) override;

 private:
  Cart* Get(const SharedWideString& name);

  CartSource* source_ = nullptr;  // not owned: the window set's form log
};
