// Runs a command line through the shell, as a test starts the project's
// programs and Debian's tools.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The command's exit status (-1 when it could not run or did not exit),
// with what it wrote on standard output and error in *output.
inline int RunCommand(const std::string& command, std::string* output) {
  output->clear();
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output->append(buffer, n);
  const int status = ::pclose(pipe);
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
