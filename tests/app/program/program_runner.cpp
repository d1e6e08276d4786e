// The whole-program runner of program_runner.h.
#include "tests/app/program/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/window/app_window.h"
#include "platform/files/device_root.h"
#include "platform/windows/windows.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/program/settings_edit.h"

// The process environment, which ProgramEnvironment copies for the spawned program.
extern char** environ;

namespace programtest {
namespace {

namespace fs = std::filesystem;

// Single quotes keep a root path with spaces as one shell word.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Counts Program starts in this process; input and output files are numbered from it, so each run
// has its own pair.
int g_runs = 0;

}  // namespace

void SetProgressBar(bool on) {
  ChangeSettings([on](GlobalSettingsFile& settings) { return settings.SetByte258(on ? 1 : 0); });
}

namespace {

bool RunDeviceprep(const std::string& root) {
  // All of the tool's output is discarded; only its exit status counts, zero meaning success.
  const std::string command = std::string(TESSALYN_DEVICEPREP) + " " + Quote(root) + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// True when the root holds nothing but the runs' own folder.
bool EmptyRoot(const fs::path& root) {
  // A missing or unreadable root iterates over nothing and so counts as empty.
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored))
    if (entry.path().filename() != ".program-test") return false;
  return true;
}

// deviceprep makes the same root every time it is given an empty one (no
// path of the root is written into it): it runs once per test process,
// into a folder of its own, and each empty root is given a copy, which
// costs far less than a start of the sanitizer-built tool.
class PreparedRoot {
 public:
  ~PreparedRoot() {
    std::error_code ignored;
    // Only a folder this object made is removed.
    if (made_) fs::remove_all(folder_, ignored);
  }
  bool CopyTo(const fs::path& root) {
    if (!made_) {
      // Named by process id, so test processes running side by side each prepare their own.
      folder_ = fs::temp_directory_path() / ("tessalyn-prepared-root-" + std::to_string(getpid()));
      std::error_code ignored;
      // Clears a leftover folder of the same name before deviceprep writes into it.
      fs::remove_all(folder_, ignored);
      // On failure made_ stays false, so the next call runs deviceprep again.
      if (!RunDeviceprep(folder_.string())) return false;
      made_ = true;
    }
    std::error_code error;
    // copy_symlinks copies links as links rather than their targets.
    fs::copy(folder_, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return !error;
  }

 private:
  fs::path folder_;
  bool made_ = false;
};

}  // namespace

void SetFirstButtonAction(uint8_t action) {
  ChangeSettings([action](GlobalSettingsFile& settings) { return settings.SetButtonAction(0, action); });
}

void SetToolbarButtons(uint32_t bits) {
  ChangeSettings([bits](GlobalSettingsFile& settings) { return settings.SetWord96(bits); });
}

StoredMargins SavedMargins() {
  StoredMargins margins;
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  path.SelectAll();
  // When the file cannot be opened, the default margins come back before any field is read.
  if (settings.OpenOrCreate(path, true) != RecordResult::kOk) return margins;
  uint8_t byte29 = 0, byte30 = 0;
  uint32_t word60 = 0, word80 = 0, word84 = 0, word88 = 0;
  // Only side and topBottom are kept; the other outputs go into locals and are dropped.
  if (settings.GetLayoutGroup(&byte29, &byte30, &margins.side, &margins.topBottom, &word60, &word80, &word84,
                              &word88) != RecordResult::kOk)
    return StoredMargins{};
  return margins;
}

bool PrepareRoot() {
  const fs::path root = devicefs::RootFolder();
  // A root the test has put something into is prepared by deviceprep
  // itself, which keeps what is there.
  if (!EmptyRoot(root)) return RunDeviceprep(root.string());
  // The first empty root of the process runs deviceprep once; the static's destructor removes its
  // folder at exit.
  static PreparedRoot prepared;
  return prepared.CopyTo(root);
}

std::string HostPath(const std::string& devicePath) {
  std::string path = devicefs::RootFolder().string();
  // Backslashes become slashes and the result is appended to the root as is: "\Windows\a.txt"
  // under /r gives /r/Windows/a.txt.
  for (char c : devicePath) path += c == '\\' ? '/' : c;
  return path;
}

void WriteHostFile(const std::string& devicePath, const std::string& bytes) {
  // Binary, so bytes are written unchanged; the parent folder must exist, and a failed open writes
  // nothing without any error.
  std::ofstream(HostPath(devicePath), std::ios::binary) << bytes;
}

std::string ReadHostFile(const std::string& devicePath) {
  // A missing file reads back as "".
  std::ifstream in(HostPath(devicePath), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WorkPath(const std::string& name) {
  // Inside the test's own root (gone with it), so that tests running side
  // by side never share a file; no folder the reader looks at.
  const fs::path folder = devicefs::RootFolder() / ".program-test";
  std::error_code ignored;
  // Made on every call, so a work path works right after the root is emptied or copied.
  fs::create_directories(folder, ignored);
  return (folder / name).string();
}

std::string ReadWorkFile(const std::string& name) {
  std::ifstream in(WorkPath(name), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string WindowLine(const std::string& state, const std::string& field, const std::string& value) {
  const size_t at = state.find(field + "=\"" + value + "\"");
  if (at == std::string::npos) return "";
  // A match on the first line makes rfind give npos, and npos + 1 wraps to 0, the line's start.
  const size_t start = state.rfind('\n', at) + 1;
  // On a last line with no newline, find gives npos and substr takes the rest.
  return state.substr(start, state.find('\n', at) - start);
}

std::vector<std::string> ShownLeftKeys(const std::string& state) {
  std::istringstream lines(state);
  std::vector<std::string> shownBars, keys;
  // Relies on dump order: a button counts only when its toolbar's window line came earlier,
  // matched by the second word of each line.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, handle;
    words >> kind >> handle;
    if (kind == "window" && line.find("class=\"ToolbarWindow32\"") != std::string::npos &&
        line.find("visible=1") != std::string::npos) {
      shownBars.push_back(handle);
    } else if (kind == "button" && line.find(" id=40167 ") != std::string::npos &&
               std::find(shownBars.begin(), shownBars.end(), handle) != shownBars.end()) {
      const size_t text = line.find("text=\"");
      // Takes from after text=" up to the line's last character, so it needs the text field last
      // and closed by a quote; escapes are left as written.
      if (text != std::string::npos) keys.push_back(line.substr(text + 6, line.size() - text - 7));
    }
  }
  return keys;
}

std::map<std::string, std::string> ProgramEnvironment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const size_t equals = entry.find('=');
    // Inherited TESSALYN_ variables and entries without '=' are dropped; the fixed values below
    // are set afresh.
    if (equals == std::string::npos || entry.rfind("TESSALYN_", 0) == 0) continue;
    variables[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  variables["TESSALYN_DEVICE_ROOT"] = devicefs::RootFolder().string();
  variables["TESSALYN_FONTS"] = "builtin";
  variables["SDL_AUDIODRIVER"] = "dummy";
  variables["LSAN_OPTIONS"] = "suppressions=" TESSALYN_LSAN_SUPPRESSIONS;
  // Applied last, so `extra` overrides both inherited and fixed values.
  for (const auto& [name, value] : extra) variables[name] = value;
  return variables;
}

Program::Program(const std::vector<std::string>& arguments, const std::string& input,
                 const std::map<std::string, std::string>& environment) {
  // g_runs + 1 is the number Start is about to take, so input-3.txt goes with output-3.txt.
  const std::string inputPath = WorkPath("input-" + std::to_string(g_runs + 1) + ".txt");
  std::ofstream(inputPath) << input;
  std::map<std::string, std::string> variables =
      ProgramEnvironment({{"TESSALYN_BACKEND", "headless"}, {"TESSALYN_INPUT", inputPath}});
  // The caller's entries override even the backend and input variables.
  for (const auto& [name, value] : environment) variables[name] = value;
  Start(arguments, variables);
}

Program::Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
  // No inherited variables and no input file are added here: the environment is passed exactly as
  // given.
  Start(arguments, environment);
}

void Program::Start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
  const int run = ++g_runs;
  outputPath_ = WorkPath("output-" + std::to_string(run) + ".txt");
  std::vector<std::string> env;
  for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  // envp points into `env`'s strings, so `env` must live until posix_spawn returns.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{TESSALYN_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Stdout goes to the run's own output file, emptied first.
  posix_spawn_file_actions_addopen(&actions, 1, outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Stderr then duplicates fd 1, so sanitizer reports land in the file that Output and Clean read;
  // the open must come first.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // When spawning fails, Wait returns -1, Running is false and Kill does nothing.
  started_ = posix_spawn(&pid_, TESSALYN_PROGRAM, &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
}

// A child still running when the Program goes is killed and reaped.
Program::~Program() { Kill(); }

bool Program::Reaped() {
  if (ended_) return true;
  int status = 0;
  // WNOHANG returns at once; any result but pid_ (0 while running, -1 on error) counts as not
  // ended.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = true;
  // Exit code, or 128 plus the signal number: a SIGKILL (9) gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

int Program::Wait(std::chrono::seconds limit) {
  if (!started_) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Polls every 20 ms; on timeout the child is killed and -1 returned, though Kill records 137.
  while (std::chrono::steady_clock::now() < deadline) {
    if (Reaped()) return status_;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Kill();
  return -1;
}

bool Program::Running() { return started_ && !Reaped(); }

void Program::Kill() {
  if (started_ && !ended_) {
    kill(pid_, SIGKILL);
    // The blocking waitpid reaps the killed child so it does not stay a zombie.
    waitpid(pid_, nullptr, 0);
    ended_ = true;
    status_ = 128 + SIGKILL;
  }
}

std::string Program::Output() const {
  std::ifstream in(outputPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Program::Clean() const {
  const std::string text = Output();
  // Any of these markers anywhere in the output makes the run unclean.
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    if (text.find(mark) != std::string::npos) return false;
  }
  return true;
}

int RunToEnd(const std::vector<std::string>& arguments, const std::string& input, std::string* output,
             const std::map<std::string, std::string>& environment) {
  Program program(arguments, input, environment);
  const int status = program.Wait();
  if (output != nullptr) *output += program.Output();
  // A zero exit with a sanitizer report becomes 1; other statuses, including -1 for a timeout,
  // pass through.
  if (status == 0 && !program.Clean()) return 1;
  return status;
}

bool MainWindowUp(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Polls every 50 ms for a window of the main class, with any title.
    if (FindWindowW(kMainWindowClass, nullptr) != nullptr) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

testpng::Picture Shot(const std::string& name) {
  testpng::Picture picture;
  // The picture is returned whatever ReadPngRgb reports.
  testpng::ReadPngRgb(WorkPath(name), &picture);
  return picture;
}

int DifferingPixels(const testpng::Picture& a, const testpng::Picture& b, int top, int bottom) {
  // -1 marks pictures that cannot be compared: empty or of different sizes.
  if (a.width == 0 || a.width != b.width || a.height != b.height) return -1;
  // A bottom of zero or less, or past the picture, means the last row; on a 320×240 shot, bottom 0
  // compares rows top to 239.
  if (bottom <= 0 || bottom > a.height) bottom = a.height;
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      // Whole pixel values are compared, unlike the two functions below, which mask to 24 bits.
      if (a.pixels[i] != b.pixels[i]) ++count;
    }
  }
  return count;
}

int PageNumberDifference(const testpng::Picture& a, const testpng::Picture& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return -1;
  int count = 0;
  // Only the last 40 columns of the rows from kPageBottom - kPositionBarHeight to kPageBottom are
  // compared, masked to their low 24 bits.
  for (int y = kPageBottom - kPositionBarHeight; y < kPageBottom; ++y) {
    for (int x = a.width - 40; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      count += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF) ? 1 : 0;
    }
  }
  return count;
}

int InkPixels(const testpng::Picture& picture, int top, int bottom) {
  // Only bottom is clipped; top is used as given.
  if (bottom > picture.height) bottom = picture.height;
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // A pixel counts when its low 24 bits differ from 0xFFFFFF.
      if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF) != 0xFFFFFF) ++count;
    }
  }
  return count;
}

void ExpectGolden(const std::string& shot, const std::string& golden) {
  namespace fs = std::filesystem;
  // Goldens live under the source tree, so an update changes files there.
  const fs::path path = fs::path(TESSALYN_SOURCE_DIR) / "tests/app/program/golden" / golden;
  testpng::Picture expected;
  if (std::getenv("TESSALYN_UPDATE_GOLDENS") != nullptr) {
    // A golden whose pixels still match is left as it is: writing it again
    // would only change its compressed bytes in the history.
    if (testpng::ReadPngRgb(path.string(), &expected) && DifferingPixels(Shot(shot), expected) == 0) return;
    fs::create_directories(path.parent_path());
    // Copies the shot file byte for byte over any golden whose pixels differ.
    fs::copy_file(WorkPath(shot), path, fs::copy_options::overwrite_existing);
    return;
  }
  // ASSERT_TRUE returns only from this helper; the calling test goes on.
  ASSERT_TRUE(testpng::ReadPngRgb(path.string(), &expected)) << "missing golden " << path;
  EXPECT_EQ(DifferingPixels(Shot(shot), expected), 0) << golden << " differs; the screen is " << WorkPath(shot);
}

std::string TapItemLine(const std::string& state, const std::string& text) {
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    // Only lines starting "item 0 " whose quoted text matches exactly are taken.
    if (line.rfind("item 0 ", 0) != 0 || line.find("text=\"" + text + "\"") == std::string::npos) continue;
    int left = 0, top = 0, right = 0, bottom = 0;
    const size_t rect = line.find("rect=");
    if (rect == std::string::npos ||
        std::sscanf(line.c_str() + rect, "rect=%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) {
      return "";
    }
    // Centre by integer division: rect=10,20,51,41 gives "tap 30 30"; unlike Look::ItemTap, no
    // settle line follows.
    return "tap " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2) + "\n";
  }
  return "";
}

int NumberAfter(const std::string& text, const std::string& prefix) {
  const size_t at = text.find(prefix);
  if (at == std::string::npos) return -1;
  // No digits after the prefix gives 0; -1 comes only when the prefix is absent.
  return std::atoi(text.c_str() + at + prefix.size());
}

int BarButtonEnabled(const std::string& state, uint32_t command) {
  const size_t at = state.find(" id=" + std::to_string(command) + " ");
  // Only the first " id=N " is tried, and it must sit on a line starting "button ": the nearest
  // "button " before it has to begin that line, else -1.
  if (at == std::string::npos || state.rfind("button ", at) != state.rfind('\n', at) + 1) return -1;
  const int flags = NumberAfter(state.substr(at), " state=");
  // 1 when the state value, read in decimal, has bit 4 set.
  return flags >= 0 && (flags & 4) != 0 ? 1 : 0;
}

}  // namespace programtest
