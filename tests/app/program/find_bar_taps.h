// Where a test taps to search on the default 240x320 screen: the reading
// bar's Menu key and its "Find..." item, and the find bar's button while
// the input panel is up and where the bar docks once a search hid the
// panel.
#pragma once

#include <string>

namespace findbartaps {

inline const std::string kMenu = "tap 75 307\n";
inline const std::string kMenuFind = "tap 50 205\n";
inline const std::string kOpenFindBar = kMenu + "settle\n" + kMenuFind + "settle\n";
inline const std::string kFindWithPanel = "tap 175 193\n";
inline const std::string kFindDocked = "tap 175 263\n";

}  // namespace findbartaps
