// Drawing mode: while the drawing editor has a drawing open, its bar
// replaces the reading bar and the shell offers its Done button.
#include "app/controller/application_controller.h"
#include "app/controller/controller_view_link.h"
#include "foundation/system/late_bound_apis.h"
#include "platform/shell/shell_types.h"

void ApplicationController::EnterDrawingMode(ViewSketchEditor* target) {
  // Full screen is left first: the drawing bar must be seen.
  if (FullScreenPreferred()) LeaveFullScreenForDialog();
  readingBar_.Show(false);
  if (mainWindow_ != nullptr) CallSHDoneButton(mainWindow_, SHDB_SHOW);
  drawingBar_.SetEditor(target);
  drawingBar_.Show(true);
}

void ApplicationController::LeaveDrawingMode(ViewSketchEditor* target) {
  if (FullScreenPreferred()) LeaveFullScreenForDialog();
  readingBar_.Show(!FullScreenPreferred());
  if (mainWindow_ != nullptr) CallSHDoneButton(mainWindow_, SHDB_HIDE);
  drawingBar_.Show(false);
  drawingBar_.SetEditor(target);
}

void ControllerViewLink::EnterDrawingMode(ViewSketchEditor* target) { controller_->EnterDrawingMode(target); }

void ControllerViewLink::LeaveDrawingMode(ViewSketchEditor* target) { controller_->LeaveDrawingMode(target); }
