// A fake of the sound list's player: its track count, the track selected
// and whether it plays.
#pragma once

#include <cstdint>

#include "app/controller/sound_player.h"

namespace testbuild {

class FakeSoundPlayer final : public SoundPlayer {
 public:
  uint32_t TrackCount() const override { return tracks; }
  uint32_t CurrentTrack() const override { return current; }
  bool IsPlaying() const override { return playing; }
  bool SelectTrack(uint32_t index, bool startPaused) override {
    current = index;
    if (!startPaused) playing = true;
    return true;
  }
  void SetTrackList(AudioTrackList*) override {}
  void TogglePause() override { playing = !playing; }
  void Play() override { playing = true; }
  void Pause() override { playing = false; }
  void Close() override {}
  void SetVolume(uint32_t value) override { volume = value & 0xFFFF; }
  uint32_t GetVolume() const override { return volume; }

  uint32_t tracks = 0;
  uint32_t current = 0;
  bool playing = false;
  uint32_t volume = 0xFFFF;
};

}  // namespace testbuild
