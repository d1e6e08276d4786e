// The installed maker of the controller's screens (see
// controller_screens.h).
#include "app/controller/controller_screens.h"

namespace {

ControllerScreensMaker installedMaker = nullptr;

}  // namespace

void SetControllerScreensMaker(ControllerScreensMaker maker) { installedMaker = maker; }

ControllerScreensMaker GetControllerScreensMaker() { return installedMaker; }
