// The goal lines that `make bench` gathers into its closing table: one line
// per goal, on standard output, in the form
//     goal | <what is measured> | <figure with unit> | <goal in words> | met
// (or "NOT met"). A goal whose figure could not be had is printed as not
// met, with "-" for its figure, so that the table never loses a goal.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace benchgoal {

// printf into a std::string, for the figure and the goal's words.
inline std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

inline void Print(const std::string& what, const std::string& figure, const std::string& goal, bool met) {
  std::printf("goal | %s | %s | %s | %s\n", what.c_str(), figure.c_str(), goal.c_str(), met ? "met" : "NOT met");
  std::fflush(stdout);
}

}  // namespace benchgoal
