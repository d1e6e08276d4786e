// Where an executed command goes: the view's element command operation,
// the drawing surface's display commands, nowhere (a command that only
// tells the listener), or the controller's own table.
#pragma once

#include "layout/drawing/command_identifiers.h"

enum class CommandRoute { kElement, kDisplay, kNothing, kController };

CommandRoute RouteOfCommand(CommandId command);
