// DropDownPanel: the pop-up panel that shows a one-line select's list part
// while the drop-down is open. It deletes itself when it closes; on its
// way out it hands the list part back to the select, which learns so
// whether the select closed it or the panel went by itself (a tap beside
// the list, another panel opening).
#pragma once

#include "elements/panels/popup_panel.h"
#include "foundation/system/lifetime_guard.h"

class FormListSelect;

class DropDownPanel final : public PopupPanel {
 public:
  DropDownPanel(DrawingSurface* owner, FormListSelect* select);
  ~DropDownPanel() override;

  // The select closes the panel itself: no cancel to report.
  void CloseForSelect();

 private:
  FormListSelect* select_;
  LifetimeGuard selectGuard_;
  uint8_t closedBySelect_ = 0;
};
