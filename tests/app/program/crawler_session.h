// One run of the program driven step by step: its input file is a FIFO
// that the crawler writes as it goes, each step ending in the backend's
// `state FILE` line, whose dump (crawler_state.h) the step waits for and
// answers. A step that gets no dump (the program ended, or hangs) answers
// a state that was not read.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_runner.h"

namespace crawler {

class Session {
 public:
  Session(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Sends `lines` (input lines, each ending in a newline), then a state
  // line, and answers the dump.
  State Step(const std::string& lines, std::chrono::seconds limit = std::chrono::seconds(30));
  // The screen as a picture, shot in the same step as the state dump.
  State StepWithShot(const std::string& lines, testpng::Picture* shot);
  // Ends the input (the program is closed as at the end of a file) and
  // answers the exit status (-1 when it did not end in time).
  int Finish(std::chrono::seconds limit = std::chrono::seconds(60));
  bool Running() { return program_ && program_->Running(); }
  std::string Output() const { return program_ ? program_->Output() : std::string(); }
  bool Clean() const { return program_ && program_->Clean(); }
  int steps() const { return steps_; }

 private:
  std::string fifo_;
  int writer_ = -1;
  std::unique_ptr<programtest::Program> program_;
  int steps_ = 0;
  int serial_ = 0;
};

}  // namespace crawler
