// Writing a whole text to a host descriptor, for the platform's own state
// files (the attribute store, the window registry).
#pragma once

#include <string>

namespace devicefs {

// Writes all of `text` to `fd`, going on after a short write or an
// interrupted call; false when the descriptor stops taking bytes.
bool WriteAll(int fd, const std::string& text);

}  // namespace devicefs
