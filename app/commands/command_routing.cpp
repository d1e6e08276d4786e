// The routing of command identifiers 0-119.
#include "app/commands/command_routing.h"

#include <initializer_list>

namespace {

// Both ends are inclusive, and the comparison is on the numeric values.
bool In(CommandId c, CommandId first, CommandId last) { return ToUint(c) >= ToUint(first) && ToUint(c) <= ToUint(last); }

bool OneOf(CommandId c, std::initializer_list<CommandId> ids) {
  for (CommandId id : ids) {
    if (c == id) return true;
  }
  return false;
}

}  // namespace

// The checks run in order and the first one that matches decides the route.
CommandRoute RouteOfCommand(CommandId c) {
  using enum CommandId;
  // An identifier beyond kLastCommand goes nowhere.
  if (ToUint(c) > ToUint(kLastCommand)) return CommandRoute::kNothing;
  if (In(c, kFirstPictureCommand, kLastPictureCommand) || In(c, kFirstVocabularyCommand, kLastVocabularyCommand) ||
      In(c, kFirstHistoryCommand, kLastHistoryCommand)) {
    return CommandRoute::kElement;
  }
  if (In(c, kNextOrientation, kToggleAutoScroll)) return CommandRoute::kDisplay;
  // Commands of the table that the view's elements carry out.
  if (OneOf(c, {kLineDown, kLineUp, kBack, kStartSelection, kNext, kPrev, kElementCommand73, kListsRefresh,
                kShowListNotice}) ||
      In(c, kReadAloud, kPositionShown) || In(c, kElementCommand109, kSoundPlayingChanged)) {
    return CommandRoute::kElement;
  }
  // Only identifiers not already claimed by the checks above reach this line. Every remaining
  // identifier falls through to the controller's own table.
  if (OneOf(c, {kReserved18, kReserved83, kReserved108}) || In(c, kNextLine, kReserved72)) return CommandRoute::kNothing;
  return CommandRoute::kController;
}
