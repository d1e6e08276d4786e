// The volume dialog in the real program, over the audio page of a book
// whose link plays a long tone (recorded through TESSALYN_AUDIO=record:):
// the audio bar's Volume item (its Tools menu) opens the dialog docked over the page's
// foot, on top and taking taps; its track bar has the keys, and each move
// sets the player's volume at once (the tone recorded after the moves is
// quieter, as the track bar's square-root scale says); a tap on its Close
// label closes it, and the item opens it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace volume_dialog_program_test {

namespace {

using namespace programtest;
using crawler::Box;
using crawler::Session;
using crawler::State;
using crawler::WindowRecord;

constexpr int kToolsKey = 40053;
constexpr int kVolumeItem = 40088;

using crawler::Tap;

// The peak of the 16-bit mono samples of a WAV file's data chunk over
// [from, to) seconds.
int Peak(const std::vector<uint8_t>& wav, int rate, double from, double to) {
  size_t at = 12;
  while (at + 8 <= wav.size()) {
    const uint32_t size = wav[at + 4] | (wav[at + 5] << 8) | (wav[at + 6] << 16) | (static_cast<uint32_t>(wav[at + 7]) << 24);
    if (std::equal(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4, "data")) {
      const size_t first = at + 8;
      const size_t count = std::min<size_t>(size, wav.size() - first) / 2;
      const size_t begin = std::min(count, static_cast<size_t>(from * rate));
      const size_t end = std::min(count, static_cast<size_t>(to * rate));
      int peak = 0;
      for (size_t i = begin; i < end; ++i) {
        const int16_t sample = static_cast<int16_t>(wav[first + 2 * i] | (wav[first + 2 * i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
      }
      return peak;
    }
    at += 8 + size + (size & 1);
  }
  return -1;
}

// The sample count of the data chunk (16-bit mono).
size_t SampleCount(const std::vector<uint8_t>& wav) {
  for (size_t at = 12; at + 8 <= wav.size();) {
    const uint32_t size = wav[at + 4] | (wav[at + 5] << 8) | (wav[at + 6] << 16) | (static_cast<uint32_t>(wav[at + 7]) << 24);
    if (std::equal(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4, "data"))
      return std::min<size_t>(size, wav.size() - at - 8) / 2;
    at += 8 + size + (size & 1);
  }
  return 0;
}

// The taps that reach the Volume item: the audio bar's Tools key, then
// the item of its menu ("" when either is missing).
std::string VolumeItem(Session* session, const State& state) {
  const crawler::ButtonRecord* tools = state.BarButton(kToolsKey);
  if (tools == nullptr) return "";
  const State menu = session->Step(Tap(tools->rect));
  for (const crawler::MenuItemRecord& item : menu.items)
    if (item.id == kVolumeItem && item.hasRect) {
      session->Step("key escape\n");
      return Tap(tools->rect) + Tap(item.rect);
    }
  session->Step("key escape\n");
  return "";
}

// The shown dialog whose title line (a static text of its own) reads
// `title`, or null.
const WindowRecord* WindowTitled(const State& state, const std::string& title) {
  for (const WindowRecord* w : state.VisibleTopLevel())
    for (const WindowRecord& child : state.windows)
      if (child.parent == w->handle && child.visible && child.className == "STATIC" && child.title == title) return w;
  return nullptr;
}

const WindowRecord* ChildOf(const State& state, const WindowRecord& parent, const std::string& title) {
  for (const WindowRecord& w : state.windows)
    if (w.visible && w.title == title && state.Inside(w.handle, parent.handle) && w.handle != parent.handle) return &w;
  return nullptr;
}

using VolumeDialogProgram = ProgramTest;

TEST_F(VolumeDialogProgram, OpensOnTopTakesKeysAndTapsSetsTheVolumeAndCloses) {
  const std::string tone = audiofix::MakeOgg("volume-tone", "-r 8000 -c 1 -b 16", "synth 8 sine 440 vol 0.9");
  ASSERT_FALSE(tone.empty());
  std::filesystem::copy_file(tone, HostPath("\\eBooks\\tone.ogg"));
  const std::string page =
      "<html><head><title>Tone</title></head><body>\n"
      "<p><a href=\"#\" onclick=\"audio.show('tone.ogg|The tone'); return false;\">Listen link</a></p>\n"
      "<p>Some text of the page below the link.</p>\n"
      "</body></html>\n";
  testbuild::BookRecipe recipe;
  recipe.text.assign(page.begin(), page.end());
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  WriteHostFile("\\eBooks\\tone.corv", std::string(bytes.begin(), bytes.end()));

  const std::string prefix = WorkPath("volume");
  double opened = 0;
  {
    Session session({"\\eBooks\\tone.corv"}, {{"TESSALYN_AUDIO", "record:" + prefix}});
    ASSERT_TRUE(session.Step("", std::chrono::seconds(60)).read);
    const auto start = std::chrono::steady_clock::now();
    const State player = session.Step("tap 40 42\nwait 1200\n");
    const std::string volume = VolumeItem(&session, player);
    ASSERT_FALSE(volume.empty()) << "no Volume item in the audio bar's Tools menu";

    // Open: a modal loop over a window titled "Volume", the top one, where
    // taps reach it, docked at the foot of the page.
    const State open = session.Step(volume + "wait 300\n");
    opened = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(open.read);
    EXPECT_GT(open.modal, 0);
    const WindowRecord* dialog = WindowTitled(open, "Volume");
    ASSERT_NE(dialog, nullptr) << "the dialog is not shown: " << crawler::Describe(open);
    const std::vector<const WindowRecord*> shown = open.VisibleTopLevel();
    const auto top = std::find_if(shown.begin(), shown.end(), [](const WindowRecord* w) { return w->className != "MNU"; });
    ASSERT_NE(top, shown.end());
    EXPECT_EQ((*top)->handle, dialog->handle) << "the dialog is under another window";
    EXPECT_TRUE(dialog->hit) << "a tap on the dialog reaches something else";
    EXPECT_GT(dialog->rect.bottom, 200) << "not docked at the foot";
    // The track bar has the focus: Page Up moves its thumb a page towards
    // the start, and each move sets the volume at once.
    const WindowRecord* focus = open.Find(open.focus);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->className, "msctls_trackbar32");
    const State moved = session.Step("key prior\nkey prior\nkey prior\nkey prior\nwait 2500\n");
    ASSERT_TRUE(moved.read);
    EXPECT_GT(moved.modal, 0) << "the keys closed the dialog";

    // A tap on "Close" ends it; the bar takes taps again.
    const WindowRecord* close = ChildOf(moved, *WindowTitled(moved, "Volume"), "Close");
    ASSERT_NE(close, nullptr) << "no Close label";
    const State closed = session.Step(Tap(close->rect) + "wait 300\n");
    EXPECT_EQ(closed.modal, 0) << "the dialog is still running";
    EXPECT_EQ(WindowTitled(closed, "Volume"), nullptr) << "the dialog still shows";
    const std::string reopen = VolumeItem(&session, closed);
    ASSERT_FALSE(reopen.empty());
    const State again = session.Step(reopen + "wait 300\n");
    EXPECT_GT(again.modal, 0) << "the Volume item does nothing after the dialog closed";
    session.Step("key escape\n");
    EXPECT_EQ(session.Finish(), 0) << session.Output();
    EXPECT_TRUE(session.Clean()) << session.Output();
  }

  // The recording: full volume from the start until the dialog opened,
  // then about 0.45 of it (four pages of a fifth of the range: the thumb at
  // a fifth, the volume the square root of that).
  const std::vector<uint8_t> wav = audiofix::ReadFile(prefix + "-1.wav");
  ASSERT_GT(SampleCount(wav), 8000u * 3) << "the tone was not recorded";
  const double total = static_cast<double>(SampleCount(wav)) / 8000.0;
  const int before = Peak(wav, 8000, 0.1, std::max(0.2, opened - 1.2));
  const int after = Peak(wav, 8000, total - 0.6, total - 0.1);
  ASSERT_GT(before, 20000) << "the tone at full volume";
  EXPECT_GT(after, 0) << "the volume went to nothing";
  EXPECT_NEAR(static_cast<double>(after) / before, std::sqrt(0.2), 0.08)
      << "peak " << before << " before, " << after << " after the moves";
}

}  // namespace

}  // namespace volume_dialog_program_test
