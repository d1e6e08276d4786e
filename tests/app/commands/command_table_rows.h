// Where each command identifier goes, written from the dispatcher's own
// table of commands (not from the routing code's conditions): a row per
// entry of that table, so that a test over the rows fails when the code
// sends an identifier elsewhere than the table says.
#pragma once

#include <cstdint>

#include "app/commands/command_routing.h"

namespace commandtable {

struct Row {
  uint32_t first;
  uint32_t last;
  CommandRoute route;
};

// The identifiers 0-119, each in exactly one row.
inline constexpr Row kRows[] = {
    // The view's element command operation: the reading text control and
    // the focused element.
    {26, 39, CommandRoute::kElement},
    {91, 100, CommandRoute::kElement},
    {103, 105, CommandRoute::kElement},
    {13, 14, CommandRoute::kElement},
    {23, 23, CommandRoute::kElement},  // Back
    {40, 40, CommandRoute::kElement},
    {66, 67, CommandRoute::kElement},  // Next, Prev.
    {73, 73, CommandRoute::kElement},
    {85, 90, CommandRoute::kElement},
    {106, 107, CommandRoute::kElement},
    {109, 112, CommandRoute::kElement},  // 110-112 from the audio player
    // The main surface's display commands: orientations, automatic
    // scrolling.
    {74, 82, CommandRoute::kDisplay},
    // Nothing but the listener's notice.
    {18, 18, CommandRoute::kNothing},
    {68, 72, CommandRoute::kNothing},
    {83, 83, CommandRoute::kNothing},
    {108, 108, CommandRoute::kNothing},
    // The controller's own rows.
    {0, 0, CommandRoute::kController},      // the library
    {1, 1, CommandRoute::kController},      // the book's properties
    {2, 2, CommandRoute::kController},      // reopen
    {3, 3, CommandRoute::kController},      // close the document
    {4, 4, CommandRoute::kController},      // Find
    {5, 5, CommandRoute::kController},      // help
    {6, 6, CommandRoute::kController},      // options
    {7, 7, CommandRoute::kController},      // about
    {8, 8, CommandRoute::kController},      // beam
    {9, 9, CommandRoute::kController},      // the web store
    {10, 10, CommandRoute::kController},    // exit
    {11, 12, CommandRoute::kController},    // text larger, smaller
    {15, 15, CommandRoute::kController},    // bookmarks
    {16, 16, CommandRoute::kController},    // toggle bookmark
    {17, 17, CommandRoute::kController},    // voice recorder
    {19, 19, CommandRoute::kController},    // start reading
    {20, 20, CommandRoute::kController},    // go to page
    {21, 21, CommandRoute::kController},    // first page
    {22, 22, CommandRoute::kController},    // forward
    {24, 24, CommandRoute::kController},    // table of contents
    {25, 25, CommandRoute::kController},    // open a file
    {41, 41, CommandRoute::kController},    // delete highlight
    {42, 44, CommandRoute::kController},    // annotate the selection
    {45, 47, CommandRoute::kController},    // look-up
    {48, 48, CommandRoute::kController},    // image mode
    {49, 49, CommandRoute::kController},    // copy
    {50, 51, CommandRoute::kController},    // edit the annotation
    {52, 52, CommandRoute::kController},    // add drawing
    {53, 54, CommandRoute::kController},    // add link, set link target
    {55, 55, CommandRoute::kController},    // full screen
    {56, 65, CommandRoute::kController},    // the default selection action
    {84, 84, CommandRoute::kController},    // the user's store page
    {101, 102, CommandRoute::kController},  // vocabulary list, search history
    {113, 113, CommandRoute::kController},  // find next
    {114, 114, CommandRoute::kController},  // default text size
    {115, 115, CommandRoute::kController},  // the progress bar
    {116, 118, CommandRoute::kController},  // next sound, play or pause, previous sound
    {119, 119, CommandRoute::kController},  // volume
};

}  // namespace commandtable
