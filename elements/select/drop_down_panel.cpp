// DropDownPanel: giving the list part back when the panel goes.
#include "elements/select/drop_down_panel.h"

#include "elements/select/form_list_select.h"

DropDownPanel::DropDownPanel(DrawingSurface* owner, FormListSelect* select)
    : PopupPanel(owner, true), select_(select), selectGuard_(select->Anchor()) {}

DropDownPanel::~DropDownPanel() {
  // The screen is put back first, with the list still in the panel.
  CloseWithoutDeleting();
  if (selectGuard_.IsWatching()) select_->OnDropDownGone(closedBySelect_ == 0);
}

void DropDownPanel::CloseForSelect() {
  if (!IsOpen()) return;
  closedBySelect_ = 1;
  SetOpen(false);
}
