// BookPropertiesSheet: the properties of one book of the library, two
// pages over a copy of its library row. BookInfoPage shows the row's
// columns, the path and the file type, and edits the star rating (taps on
// the stars, or the up-down), written to the book's side file on OK;
// ReadingListsPage (reading_lists_page.h) checks the reading lists the
// book belongs to. UI thread only.
#pragma once

#include <cstdint>

#include "library/dialogs/property_sheet.h"
#include "library/pages/library_item.h"
#include "platform/gdi/gdi.h"

class ApplicationController;

// Dialog resource and controls of the info page.
constexpr uint32_t kBookInfoPageDialog = 136;
constexpr int kInfoTitleControl = 1006;
constexpr int kInfoAuthorControl = 1007;
constexpr int kInfoSizeControl = 1008;
constexpr int kInfoLastReadControl = 1009;
constexpr int kInfoPurchaseControl = 1010;
constexpr int kInfoFileTypeControl = 1011;
constexpr int kInfoPathControl = 1021;
constexpr int kInfoStarsControl = 1023;  // hidden: the stars' area
constexpr int kInfoKindIconControl = 1024;
constexpr int kInfoRatingUpDown = 1025;

class BookInfoPage final : public PropertyPage {
 public:
  static constexpr int32_t kStars = 5;

  explicit BookInfoPage(const LibraryItem& item);
  ~BookInfoPage() override;
  void OnInitDialog() override;
  void OnPaint(HDC dc) override;
  void OnSize(const RECT& client) override;
  void OnDeltaPos(const NMHDR* notification) override;
  void OnMouse(int32_t x, int32_t y, bool isUp) override;
  bool OnOK() override;

  int32_t rating() const { return rating_; }

 private:
  // Draws the five stars of the rating.
  void DrawStars(HDC dc);
  void SetRating(int32_t rating);
  bool StarArea(RECT* area) const;
  // The stars' area five icons wide, the up-down after it.
  void PlaceStars();
  // The rows as the template places them, or, when they reach below the
  // page (a system font taller than the one the template was drawn for),
  // each row as tall as its texts need and no taller than the template's.
  void FitRows(int32_t pageHeight);
  void FreeIcons();

  LibraryItem item_;
  HICON kindIcon_ = nullptr;
  HICON setStar_ = nullptr;
  HICON unsetStar_ = nullptr;
  int32_t rating_ = 0;
  int32_t iconSize_ = 16;
  // The template's places of the rows' controls, read at the first fit.
  static constexpr int kFittedControls = 15;
  RECT templatePlaces_[kFittedControls] = {};
  bool placesRead_ = false;
};

class BookPropertiesSheet final : public PropertySheet {
 public:
  BookPropertiesSheet(ApplicationController* controller, const LibraryItem& item);
};
