// The controller's carts over the offline form log's one cart.
#include "app/controller/log_cart_holder.h"

#include "browser/loader/cart_pages.h"
#include "elements/log/cart.h"

// Every operation goes through this look-up; with no source set, each one fails (false, or -1 for
// a count).
Cart* LogCartHolder::Get(const SharedWideString& name) {
  return source_ != nullptr ? source_->GetCart(name) : nullptr;
}

bool LogCartHolder::AddItem(const SharedWideString& cart, const SharedWideString& text,
                            const SharedWideString& identifier) {
  Cart* items = Get(cart);
  return items != nullptr && items->AddItem(text, identifier);
}

bool LogCartHolder::RemoveItem(const SharedWideString& cart, uint32_t index) {
  Cart* items = Get(cart);
  return items != nullptr && items->RemoveItem(index);
}

int32_t LogCartHolder::ItemCount(const SharedWideString& cart) {
  Cart* items = Get(cart);
  // -1 tells a missing cart apart from an empty one, which counts 0.
  return items != nullptr ? static_cast<int32_t>(items->Count()) : -1;
}

bool LogCartHolder::Clear(const SharedWideString& cart) {
  Cart* items = Get(cart);
  if (items == nullptr) return false;
  // Clear gives no result of its own, so a found cart always reports true.
  items->Clear();
  return true;
}

bool LogCartHolder::WriteXml(const SharedWideString& cart, const EncodedString& path) {
  Cart* items = Get(cart);
  // The path is copied into a local EncodedString so the cart is handed a terminated string
  // through CStrOrEmpty.
  EncodedString terminated(path);
  return items != nullptr && items->WriteXml(terminated.CStrOrEmpty());
}
