// The whole-program runner: the real `tessalyn` (the sanitizer build the
// tests are built with) as a process of its own on the headless backend,
// in the test's own device root prepared by deviceprep, driven by an input
// file (keys, taps, drags, waits, shots, quit). What it shows is read back
// from its screenshots, what it writes from the device root.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"

namespace programtest {

// The test's device root (the test main made it fresh), prepared as a
// first run prepares one. False when deviceprep failed.
bool PrepareRoot();
// The progress-bar setting of the prepared root's settings file (a fresh
// one shows the reading-position bar).
void SetProgressBar(bool on);
// The action of the first hardware button (key app1) in the prepared root's
// settings file: the action table's bit number (4 turns the screen, 14
// shows the book's properties, ...).
void SetFirstButtonAction(uint8_t action);
// The reading bar's buttons in the prepared root's settings file: the
// settings' button bits (0x1 Back, 0x8000 Forward, 0x80 Page forward, ...).
void SetToolbarButtons(uint32_t bits);
// The display margins stored in the settings file (the side one and the
// top and bottom one); both 0xFFFFFFFF when the file cannot be read.
struct StoredMargins {
  uint32_t side = 0xFFFFFFFFu;
  uint32_t topBottom = 0xFFFFFFFFu;
};
StoredMargins SavedMargins();
// The host path of a device path ("\eBooks\a.corv").
std::string HostPath(const std::string& devicePath);
void WriteHostFile(const std::string& devicePath, const std::string& bytes);
std::string ReadHostFile(const std::string& devicePath);
// A file of the run's own (input, output, shots, audio), kept in a folder
// of the test's root that the reader never looks at.
std::string WorkPath(const std::string& name);
// The bytes of such a file (a state dump, a log), whole; empty when missing.
std::string ReadWorkFile(const std::string& name);
// Readers of a state dump (the input file's `state FILE`): the line of the
// first window whose `field` (class or title) is `value`, empty when there
// is none; the texts of the left soft keys (40167) of the menu bars that
// show.
std::string WindowLine(const std::string& state, const std::string& field, const std::string& value);
std::vector<std::string> ShownLeftKeys(const std::string& state);

// The environment every run starts from: this process's own less any
// TESSALYN_ variable, with the test's device root, the built-in fonts, the
// dummy audio driver and the LSan suppressions of the sanitizer build;
// `extra` adds or replaces variables (the backend, DISPLAY, ...).
std::map<std::string, std::string> ProgramEnvironment(const std::map<std::string, std::string>& extra = {});

// One run of the program.
class Program {
 public:
  // Headless, driven by an input file: `input` is its text; `environment`
  // adds or replaces variables (TESSALYN_AUDIO, ...).
  Program(const std::vector<std::string>& arguments, const std::string& input,
          const std::map<std::string, std::string>& environment = {});
  // A run in exactly `environment` (ProgramEnvironment() with the test's
  // backend), for a test that drives the program otherwise than by an
  // input file, e.g. in a real window.
  Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return started_; }
  pid_t pid() const { return pid_; }
  // The exit status once it ended within the time (a signal as 128 + its
  // number), else -1 (the process is then killed).
  int Wait(std::chrono::seconds limit = std::chrono::seconds(90));
  // True while the process has not ended.
  bool Running();
  // Ends it at once with SIGKILL, as a flat battery would.
  void Kill();
  // Everything it wrote on standard output and error.
  std::string Output() const;
  // True when the output holds no report of the sanitizers.
  bool Clean() const;

 private:
  void Start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment);
  // True once the process has ended (its status then in status_).
  bool Reaped();

  pid_t pid_ = 0;
  bool started_ = false;
  bool ended_ = false;
  int status_ = -1;
  std::string outputPath_;
};

// Runs to the end: the exit status, and the output appended to `output`.
int RunToEnd(const std::vector<std::string>& arguments, const std::string& input, std::string* output,
             const std::map<std::string, std::string>& environment = {});

// True once a reader's main window is up in the test's device root (the
// program's window registry) within the time.
bool MainWindowUp(std::chrono::seconds limit);

// A screenshot the program wrote (empty picture when it is missing).
testpng::Picture Shot(const std::string& name);
// Pixels that differ between two shots of the same size inside the band of
// rows [top, bottom) (the whole height when bottom is 0); -1 when the
// sizes differ or a shot is missing.
int DifferingPixels(const testpng::Picture& a, const testpng::Picture& b, int top = 0, int bottom = 0);
// The shot (a file of WorkPath) equals the committed golden of that name
// in tests/app/program/golden; with TESSALYN_UPDATE_GOLDENS set the golden
// is rewritten from the shot instead.
void ExpectGolden(const std::string& shot, const std::string& golden);
// Pixels of the band that are not white.
int InkPixels(const testpng::Picture& picture, int top, int bottom);
// The page area of the default 240x320 screen: below the title bar and
// above the menu bar.
constexpr int kPageTop = 26;
constexpr int kPageBottom = 294;
// The reading-position bar docked along the page's bottom (the setting
// that shows it is on in a fresh settings file).
constexpr int kPositionBarHeight = 12;
// Pixels that differ in the page number at the right end of that bar (the
// last 40 columns of its rows); -1 when the sizes differ or a shot is
// missing.
int PageNumberDifference(const testpng::Picture& a, const testpng::Picture& b);
// From a state dump: a tap on the centre of the open menu's item `text`
// (empty when the menu has no such item: the test's expectation on the
// items fails then).
std::string TapItemLine(const std::string& state, const std::string& text);
// The number after `prefix` in the text, or -1.
int NumberAfter(const std::string& text, const std::string& prefix);
// From a state dump: whether the toolbar button of `command` (the first
// listed, the reading bar's) is enabled, 1 or 0; -1 when it is not there.
int BarButtonEnabled(const std::string& state, uint32_t command);

}  // namespace programtest
