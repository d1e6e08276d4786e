// The program driven step by step (crawler_session.h).
#include "tests/app/program/crawler_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace crawler {
namespace {

// Counts sessions in this process so that each one gets its own FIFO name.
int g_sessions = 0;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Session::Session(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
  const int session = ++g_sessions;
  fifo_ = programtest::WorkPath("crawl-input-" + std::to_string(session));
  std::error_code ignored;
  // mkfifo fails on an existing path, so a FIFO left by an earlier run is removed first; if mkfifo
  // still fails, writer_ stays -1 and no program starts, so Step answers an unread state and
  // Finish answers -1.
  std::filesystem::remove(fifo_, ignored);
  if (mkfifo(fifo_.c_str(), 0600) != 0) return;
  // Read and write: the open never waits for the program, and the FIFO
  // keeps a writer (so no end of input) until Finish closes it.
  writer_ = open(fifo_.c_str(), O_RDWR | O_CLOEXEC);
  std::map<std::string, std::string> variables = environment;
  // Points the program's input at the FIFO; the caller's other variables pass through unchanged.
  variables["TESSALYN_INPUT"] = fifo_;
  program_ = std::make_unique<programtest::Program>(arguments, "", variables);
}

Session::~Session() {
  if (writer_ >= 0) close(writer_);
  writer_ = -1;
  if (program_) program_->Kill();
}

State Session::Step(const std::string& lines, std::chrono::seconds limit) {
  State state;
  if (writer_ < 0 || !program_ || !program_->started()) return state;
  ++steps_;
  const std::string dump = programtest::WorkPath("crawl-state-" + std::to_string(++serial_) + ".txt");
  std::error_code ignored;
  // A dump left from an earlier run with the same name would otherwise be taken at once as this
  // step's answer.
  std::filesystem::remove(dump, ignored);
  const std::string text = lines + "state " + dump + "\n";
  size_t written = 0;
  // A write may take only part of the text or be interrupted; the loop resumes until all is
  // written, and any other failure answers the unread state.
  while (written < text.size()) {
    ssize_t n = write(writer_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return state;
    written += static_cast<size_t>(n);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Polls every 2 ms; a program that has stopped ends the wait at once instead of at the deadline.
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(dump)) {
      state = ParseState(ReadFile(dump));
      std::filesystem::remove(dump, ignored);
      return state;
    }
    if (!program_->Running()) return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return state;
}

State Session::StepWithShot(const std::string& lines, testpng::Picture* shot) {
  const std::string name = "crawl-shot-" + std::to_string(++serial_) + ".png";
  // The shot line goes before the state line, so the picture is written by the time the dump
  // appears; serial_ is shared with Step, so shot and dump names never repeat.
  State state = Step(lines + "shot " + programtest::WorkPath(name) + "\n");
  *shot = programtest::Shot(name);
  std::error_code ignored;
  std::filesystem::remove(programtest::WorkPath(name), ignored);
  return state;
}

int Session::Finish(std::chrono::seconds limit) {
  if (writer_ >= 0) close(writer_);
  // Reset so that the destructor does not close the same descriptor again.
  writer_ = -1;
  if (!program_) return -1;
  return program_->Wait(limit);
}

}  // namespace crawler
