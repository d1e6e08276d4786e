// AboutSheet: what the About command shows, a property sheet of two pages
// that changes nothing. AboutPage shows the program's icon, its name, the
// version the build declares and a notice line; CreditsPage a scrolling
// list of who made it. UI thread only.
#pragma once

#include <cstdint>

#include "library/dialogs/property_sheet.h"
#include "platform/gdi/gdi.h"

// Dialog resources and controls of the two pages.
constexpr uint32_t kAboutPageDialog = 176;
constexpr uint32_t kCreditsPageDialog = 174;
constexpr int kAboutIconControl = 1070;  // hidden: where the icon is drawn
constexpr int kAboutNameControl = 1071;
constexpr int kAboutNoticeControl = 1072;
constexpr int kAboutVersionControl = 1115;
constexpr int kCreditsControl = 1075;

class AboutPage final : public PropertyPage {
 public:
  AboutPage();
  ~AboutPage() override;
  void OnInitDialog() override;
  void OnPaint(HDC dc) override;
  void OnSize(const RECT& client) override;

 private:
  HICON icon_ = nullptr;
  int32_t iconSize_ = 16;
};

class CreditsPage final : public PropertyPage {
 public:
  CreditsPage();
  void OnInitDialog() override;
  void OnSize(const RECT& client) override;
};

class AboutSheet final : public PropertySheet {
 public:
  AboutSheet();
};

// The credits text: one name per line, lines apart, in the device's
// language.
const WCHAR* CreditsText();
// The About page's notice, in the device's language.
const WCHAR* NoticeText();
