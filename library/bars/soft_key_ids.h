// Command ids of the two soft keys every soft-key bar carries: the left key
// (its text and action depend on the page) and the Menu key, whose button
// opens the bar's menu.
#pragma once

#include <cstdint>

#include "layout/drawing/command_identifiers.h"

constexpr uint32_t kSoftKeyLeft = 40167;
constexpr uint32_t kSoftKeyMenu = 40176;

// A bar's button or menu item and the command it runs.
struct MenuCommand {
  uint32_t id;
  CommandId command;
};
