// Where every command identifier goes, and the action table.
#include <gtest/gtest.h>

#include <vector>

#include "app/commands/action_table.h"
#include "app/commands/command_routing.h"
#include "tests/app/commands/command_table_rows.h"

// Checks RouteOfCommand for 0 through 120 against conditions written out independently of the
// table. Any identifier matched by no condition expects kController. For example, 13 expects
// kElement, 74 kDisplay, 18 kNothing, 0 kController, and 120 (c > 119) kNothing.
TEST(CommandRouting, EveryIdentifierAndOneAbove) {
  for (uint32_t c = 0; c <= 120; ++c) {
    CommandRoute expected = CommandRoute::kController;
    if ((c >= 26 && c <= 39) || (c >= 91 && c <= 100) || (c >= 103 && c <= 105) || c == 13 || c == 14 ||
        c == 23 || c == 40 || c == 66 || c == 67 || c == 73 || (c >= 85 && c <= 90) || c == 106 || c == 107 ||
        (c >= 109 && c <= 112)) {
      expected = CommandRoute::kElement;
    } else if (c >= 74 && c <= 82) {
      expected = CommandRoute::kDisplay;
    } else if (c == 18 || (c >= 68 && c <= 72) || c == 83 || c == 108 || c > 119) {
      expected = CommandRoute::kNothing;
    }
    EXPECT_EQ(RouteOfCommand(static_cast<CommandId>(c)), expected) << c;
  }
}

// From the dispatcher's table: the rows cover 0-119 once each, every
// identifier goes where its row says, and identifiers past the table go
// nowhere.
TEST(CommandRouting, EveryIdentifierGoesWhereTheTableSays) {
  constexpr uint32_t kLastCommand = ToUint(CommandId::kLastCommand);
  // Counts how many rows hold each identifier from 0 to kLastCommand.
  std::vector<int> rowsOf(kLastCommand + 1, 0);
  for (const commandtable::Row& row : commandtable::kRows) {
    for (uint32_t c = row.first; c <= row.last; ++c) {
      // Stops before indexing rowsOf out of bounds when a row runs past kLastCommand.
      ASSERT_LE(c, kLastCommand);
      ++rowsOf[c];
      EXPECT_EQ(RouteOfCommand(static_cast<CommandId>(c)), row.route) << "command " << c;
    }
  }
  // A count of 0 means an identifier no row covers; a count of 2 means two rows overlap.
  for (uint32_t c = 0; c <= kLastCommand; ++c) EXPECT_EQ(rowsOf[c], 1) << "rows holding command " << c;
  for (uint32_t c : {120u, 121u, 255u, 0xFFFFFFu})
    EXPECT_EQ(RouteOfCommand(static_cast<CommandId>(c)), CommandRoute::kNothing) << c;
}

// Each single action bit maps to one command, for example 0x8 to 0 and 0x10000 to 113. 0x20000 and
// 0 have no command and return false.
TEST(ActionTable, BitsToCommands) {
  uint32_t command = 0;
  struct Case {
    uint32_t bit, command;
  } cases[] = {{0x8, 0}, {0x4000, 1}, {0x40, 55}, {0x1, 23}, {0x8000, 22}, {0x10000, 113}};
  for (const Case& c : cases) {
    ASSERT_TRUE(CommandForAction(c.bit, &command)) << c.bit;
    EXPECT_EQ(command, c.command);
  }
  EXPECT_FALSE(CommandForAction(0x20000, &command));
  EXPECT_FALSE(CommandForAction(0, &command));
}
