// The pictures of the program's internal icon addresses: a page's
// <img src="oeb:qvr_iconlib$N"> shows icon N of the program's icon
// resources (the generated cart and interactions pages draw their remove
// and interaction marks so). The view binds it to every layout it
// starts; any other address by SRC loads nothing here, as before.
#pragma once

#include "layout/objects/picture_loading.h"

class IconPictureLoader final : public PictureAddressLoader {
 public:
  // The one loader of the program (it holds no state).
  static IconPictureLoader* Instance();

  // An "oeb:qvr_iconlib" address whose fragment is "$" and an icon number
  // from 1 to 65535 resolves to that icon; every other address fails.
  bool Resolve(const SharedWideString& address, const SharedWideString& base, int32_t recordIndex,
               PictureAddress* out) override;
  // Icons need no stream: nothing opens.
  bool OpenStream(const PictureAddress& address, DocumentStreamPtr* out) override;
};
