// The headless backend: the screen stays a memory bitmap, input comes from
// the TESSALYN_INPUT file, one command each time the program is idle, and
// the screen goes to TESSALYN_SCREENSHOT (backend.h, input_script.h).
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/backends/backend.h"
#include "platform/backends/headless/input_script.h"
#include "platform/backends/headless/state_dump.h"
#include "platform/image/png_writer.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/shell_windows/task_bar.h"
#include "platform/time/tick_count.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_manager.h"

namespace devbackend {
namespace {

// The screen is copied as it is stored (16 bits a pixel) and made RGB a
// row at a time as the picture is written: no RGB copy of it is made.
bool WriteScreen(const std::string& path) {
  const devgdi::StoredRows screen = devscreen::ScreenRows();
  bool ok = !screen.Empty() && image::WritePngRows(path, screen.Width(), screen.Height(),
                                                   [&screen](int y, uint32_t* row) { screen.RowRgb(y, row); });
  std::fprintf(ok ? stdout : stderr, ok ? "screenshot: %s\n" : "screenshot: cannot write %s\n", path.c_str());
  return ok;
}

class HeadlessBackend final : public Backend {
 public:
  bool Start() override {
    const char* input = std::getenv("TESSALYN_INPUT");
    struct stat info {};
    if (input != nullptr && *input && stat(input, &info) == 0 && S_ISFIFO(info.st_mode)) {
      // A test writes its lines as it goes: they are read as they come.
      stream_ = open(input, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (stream_ < 0) std::fprintf(stderr, "TESSALYN_INPUT: cannot read %s\n", input);
    } else if (input != nullptr && *input) {
      std::ifstream file(input);
      if (!file) {
        std::fprintf(stderr, "TESSALYN_INPUT: cannot read %s\n", input);
      } else {
        std::stringstream text;
        text << file.rdbuf();
        std::vector<std::string> errors;
        commands_ = ParseInputScript(text.str(), &errors);
        for (const std::string& error : errors) std::fprintf(stderr, "TESSALYN_INPUT %s\n", error.c_str());
      }
    }
    const char* shot = std::getenv("TESSALYN_SCREENSHOT");
    if (shot != nullptr) screenshot_ = shot;
    return true;
  }

  void Idle(DWORD maxWaitMs) override {
    auto now = std::chrono::steady_clock::now();
    if (now < waitUntil_) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(waitUntil_ - now);
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(std::min<DWORD>(maxWaitMs, 10))));
      return;
    }
    if (holding_) {
      // The held stylus comes up once its time is over.
      holding_ = false;
      devinput::StylusUp(heldAt_.x, heldAt_.y);
      return;
    }
    if (stream_ >= 0) ReadStream(next_ < commands_.size() ? 0 : std::min<DWORD>(maxWaitMs, 10));
    if (next_ >= commands_.size() && stream_ >= 0) return;  // the next line has not come yet
    if (next_ >= commands_.size()) {
      // The end screenshot shows the screen as the last input left it.
      if (EndShotDue() && !ScreenSettled(maxWaitMs, now)) return;
      ResetSettle();
      Quit();
      if (maxWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<DWORD>(maxWaitMs, 10)));
      return;
    }
    const InputCommand::Kind kind = commands_[next_].kind;
    if (kind == InputCommand::Kind::State && !Settled(maxWaitMs, now)) return;
    if ((kind == InputCommand::Kind::Shot || kind == InputCommand::Kind::Settle ||
         (kind == InputCommand::Kind::Quit && EndShotDue())) &&
        !ScreenSettled(maxWaitMs, now))
      return;
    ResetSettle();
    const InputCommand& c = commands_[next_++];
    // What settled before an input says nothing of what it starts.
    if (c.kind == InputCommand::Kind::Key || c.kind == InputCommand::Kind::KeyDown ||
        c.kind == InputCommand::Kind::KeyUp || c.kind == InputCommand::Kind::Type || c.kind == InputCommand::Kind::Tap ||
        c.kind == InputCommand::Kind::Drag || c.kind == InputCommand::Kind::Hold || c.kind == InputCommand::Kind::Wheel ||
        c.kind == InputCommand::Kind::Press || c.kind == InputCommand::Kind::Release)
      timersSeen_.clear();
    switch (c.kind) {
      case InputCommand::Kind::Key:
        if (c.shift) devinput::KeyDown(VK_SHIFT);
        if (c.control) devinput::KeyDown(VK_CONTROL);
        devinput::KeyDown(c.key);
        devinput::KeyUp(c.key);
        if (c.control) devinput::KeyUp(VK_CONTROL);
        if (c.shift) devinput::KeyUp(VK_SHIFT);
        break;
      case InputCommand::Kind::KeyDown:
        devinput::KeyDown(c.key);
        break;
      case InputCommand::Kind::KeyUp:
        devinput::KeyUp(c.key);
        break;
      case InputCommand::Kind::Type:
        // A space is the Space key, as the desktop window reports it.
        for (char16_t unit : c.text) {
          if (unit == u' ') {
            devinput::KeyDown(VK_SPACE);
            devinput::KeyUp(VK_SPACE);
          } else {
            devinput::TypeCharacter(unit);
          }
        }
        break;
      case InputCommand::Kind::Wheel:
        devinput::TurnWheel(c.x1, c.y1, c.steps * 120);
        break;
      case InputCommand::Kind::Tap:
        devinput::StylusDown(c.x1, c.y1);
        devinput::StylusUp(c.x1, c.y1);
        break;
      case InputCommand::Kind::Drag:
        devinput::StylusDown(c.x1, c.y1);
        for (int i = 1; i <= c.steps; ++i)
          devinput::StylusMove(c.x1 + (c.x2 - c.x1) * i / c.steps, c.y1 + (c.y2 - c.y1) * i / c.steps);
        devinput::StylusUp(c.x2, c.y2);
        break;
      case InputCommand::Kind::Hold:
        devinput::StylusDown(c.x1, c.y1);
        holding_ = true;
        heldAt_ = POINT{c.x1, c.y1};
        waitUntil_ = now + std::chrono::milliseconds(c.waitMs);
        break;
      case InputCommand::Kind::Press:
        devinput::StylusDown(c.x1, c.y1);
        pressed_ = true;
        pressedAt_ = POINT{c.x1, c.y1};
        break;
      case InputCommand::Kind::Release: {
        // Along the line from where the stylus was pressed (from the
        // point itself when it was not).
        const POINT from = pressed_ ? pressedAt_ : POINT{c.x1, c.y1};
        for (int i = 1; i <= c.steps; ++i)
          devinput::StylusMove(from.x + (c.x1 - from.x) * i / c.steps, from.y + (c.y1 - from.y) * i / c.steps);
        devinput::StylusUp(c.x1, c.y1);
        pressed_ = false;
        break;
      }
      case InputCommand::Kind::Wait:
        waitUntil_ = now + std::chrono::milliseconds(c.waitMs);
        break;
      case InputCommand::Kind::Shot:
        WriteScreen(c.file);
        break;
      case InputCommand::Kind::Settle:
        break;
      case InputCommand::Kind::State:
        if (!WriteStateDump(c.file)) std::fprintf(stderr, "state: cannot write %s\n", c.file.c_str());
        break;
      case InputCommand::Kind::Quit:
        if (stream_ >= 0) close(stream_);
        stream_ = -1;
        next_ = commands_.size();
        Quit();
        break;
    }
  }

  void Finish() override {
    if (!screenshot_.empty() && !shotTaken_) WriteScreen(screenshot_);
    if (stream_ >= 0) close(stream_);
    stream_ = -1;
  }

 private:
  // Takes the lines that came on the FIFO, waiting up to `waitMs` for
  // some; at its end (no writer left) the input ends.
  void ReadStream(DWORD waitMs) {
    pollfd fd{stream_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(waitMs)) <= 0) return;
    char bytes[4096];
    ssize_t got = read(stream_, bytes, sizeof bytes);
    if (got < 0) return;
    if (got == 0) {
      // Nobody writes any more: what is left is the last line.
      if (!partial_.empty()) TakeLine(partial_);
      partial_.clear();
      close(stream_);
      stream_ = -1;
      return;
    }
    partial_.append(bytes, static_cast<size_t>(got));
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      TakeLine(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
  }

  void TakeLine(const std::string& line) {
    std::vector<std::string> errors;
    InputCommand command;
    if (ParseInputLine(line, ++lines_, &command, &errors)) commands_.push_back(command);
    for (const std::string& error : errors) std::fprintf(stderr, "TESSALYN_INPUT %s\n", error.c_str());
  }

  // A state dump waits until no timer is due within 100 ms (the effects of
  // the last input have run; the task bar's watch counts only when it
  // would redraw the bar), 1 s at most (a timer that keeps firing).
  bool Settled(DWORD maxWaitMs, std::chrono::steady_clock::time_point now) {
    if (!settleSince_) settleSince_ = now;
    if (maxWaitMs >= 100 || now - *settleSince_ >= std::chrono::seconds(1)) return true;
    if (maxWaitMs > 0 && OnlyAnIdleWatchDueWithin(100)) return true;
    if (maxWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<DWORD>(maxWaitMs, 10)));
    return false;
  }

  // The only timer due within `ms` is the task bar's watch, and its look
  // would find nothing to redraw: the wait it sets is no effect of the
  // input to wait for.
  bool OnlyAnIdleWatchDueWithin(DWORD ms) {
    if (!devshellwin::TaskBarWatchFindsNothing()) return false;
    std::lock_guard<std::mutex> guard(devwin::Manager().lock);
    const DWORD tick = GetTickCount();
    for (const devwin::Timer& timer : devwin::CurrentQueue()->timers) {
      if (devshellwin::IsTaskBarWatch(timer.window, timer.id)) continue;
      if (static_cast<int32_t>(timer.due - tick) < static_cast<int32_t>(ms)) return false;
    }
    return true;
  }

  // A line that reads the screen waits until every timer of the thread
  // with a period of 600 ms or less has fired once since the last input:
  // the effects of that input that come later are drawn (a title the task
  // bar takes on its next look, a rescan after a card change). A timer
  // that fired once and comes round again (a marquee) is not waited for
  // again; a slower one (a caret's blink) not at all, so that a shot does
  // not catch the caret in another phase than a fixed short wait would;
  // a line waits 1.5 s at most. The task bar's watch is the exception
  // both ways, below.
  bool ScreenSettled(DWORD maxWaitMs, std::chrono::steady_clock::time_point now) {
    if (!settleSince_) settleSince_ = now;
    if (now - *settleSince_ >= std::chrono::milliseconds(1500)) return true;
    bool pending = false;
    // The task bar's watch is waited for only when its look would redraw
    // the bar: a shot waited a quarter of a second for it after every
    // input that left the title as it was.
    const bool barWatchIdle = devshellwin::TaskBarWatchFindsNothing();
    {
      std::lock_guard<std::mutex> guard(devwin::Manager().lock);
      const DWORD tick = GetTickCount();
      for (const devwin::Timer& timer : devwin::CurrentQueue()->timers) {
        auto [seen, added] = timersSeen_.try_emplace(std::make_pair(timer.window, timer.id), SeenTimer{timer.due});
        if (!added && seen->second.due != timer.due) seen->second.fired = true;
        const int32_t until = static_cast<int32_t>(timer.due - tick);
        if (devshellwin::IsTaskBarWatch(timer.window, timer.id)) {
          // The watch is waited for whenever its look would redraw, even
          // after it has looked once since the input: a dialog that came
          // after that look (opened by a page the input loaded) would be
          // shot under the title of the window before it.
          if (!barWatchIdle && until <= 600) pending = true;
          continue;
        }
        if (!seen->second.fired && timer.elapse <= 600 && until <= 600) pending = true;
      }
    }
    if (!pending) return true;
    if (maxWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<DWORD>(maxWaitMs, 10)));
    return false;
  }

  void ResetSettle() { settleSince_.reset(); }

  bool EndShotDue() const { return !screenshot_.empty() && !shotTaken_; }

  void Quit() {
    if (!screenshot_.empty() && !shotTaken_) {
      WriteScreen(screenshot_);
      shotTaken_ = true;
    }
    CloseProgram();
  }

  std::vector<InputCommand> commands_;
  size_t next_ = 0;
  int stream_ = -1;  // the FIFO, while it is read
  std::string partial_;
  int lines_ = 0;
  std::optional<std::chrono::steady_clock::time_point> settleSince_;
  // Since the last input: each timer's due time when first seen, and
  // whether it has moved since (the timer fired, or was set again).
  struct SeenTimer {
    DWORD due = 0;
    bool fired = false;
  };
  std::map<std::pair<HWND, UINT_PTR>, SeenTimer> timersSeen_;
  std::chrono::steady_clock::time_point waitUntil_{};
  // A "hold" whose stylus is still down, and where.
  bool holding_ = false;
  POINT heldAt_{};
  bool pressed_ = false;  // a `press` not yet released
  POINT pressedAt_{};
  std::string screenshot_;
  bool shotTaken_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace devbackend
