// MemoryInfoDialog: the storage locations of the library (main memory and
// each card) with their free and total space, the free space of the whole
// device and the space the catalogue's books take. Sizes are 64-bit counts
// throughout (cards are larger than 4 GB). It listens to the catalogue, so
// a card inserted or removed while it is open refills the list.
#pragma once

#include <cstdint>

#include "browser/loader/library_catalogue.h"
#include "library/dialogs/dialog.h"
#include "platform/gdi/gdi.h"

class MemoryInfoDialog final : public Dialog, public LibraryListener {
 public:
  static constexpr uint32_t kResource = 211;
  static constexpr int kLocationLabel = 1105;
  static constexpr int kFreeLabel = 1106;
  static constexpr int kTotalLabel = 1107;
  static constexpr int kList = 1033;
  static constexpr int kFreeLine = 1108;
  static constexpr int kBooksLine = 1112;

  explicit MemoryInfoDialog(ApplicationController* controller);
  ~MemoryInfoDialog() override;

  void OnInitDialog() override;
  void OnSetFocus() override;
  void OnSize(const RECT& client) override;
  void Refill();

  void OnDriveAdded(const SharedWideString&, const SharedWideString&) override { Refill(); }
  void OnDriveRemoved(const SharedWideString&) override { Refill(); }
  void OnMediaInserted(const SharedWideString&) override { Refill(); }
  void OnMediaRemoved(const SharedWideString&) override { Refill(); }

 private:
  // The rows' fonts narrower than the title font, made when first needed:
  // 0 normal weight, 1 normal weight and smaller (kSmallRowPoints).
  static constexpr int32_t kSmallRowPoints = 7;
  HFONT RowFont(int narrower);

  ApplicationController* controller_;
  HFONT rowFonts_[2] = {nullptr, nullptr};
  LibraryCatalogue* catalogue_ = nullptr;
  HIMAGELIST images_ = nullptr;
};
