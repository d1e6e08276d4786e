// What the controller asks of the audio player that plays the sound list:
// its tracks, the track selected, play and pause, the volume. The device's
// player sits behind it (AudioPlayerSound); tests use a recording fake.
#pragma once

#include <cstdint>

class AudioPlayer;
class AudioTrackList;

class SoundPlayer {
 public:
  virtual uint32_t TrackCount() const = 0;
  virtual uint32_t CurrentTrack() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool SelectTrack(uint32_t index, bool startPaused) = 0;
  // The list it plays from (not owned; the player is closed first).
  virtual void SetTrackList(AudioTrackList* list) = 0;
  virtual void TogglePause() = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Stops and lets the sound list go.
  virtual void Close() = 0;
  // The low 16 bits, for both channels.
  virtual void SetVolume(uint32_t value) = 0;
  // ---- What the audio page shows and asks (a player that cannot tell
  // answers as one with nothing open).
  // Whole seconds played of the current track.
  virtual int32_t Position() const { return 0; }
  // The current track's length in seconds; -1 when unknown or none.
  virtual int32_t Duration() { return -1; }
  virtual bool Seek(int32_t /*seconds*/) { return false; }
  // Track `index` selected and started at `startSecond`.
  virtual bool StartTrackAt(uint32_t index, int32_t /*startSecond*/) { return SelectTrack(index, false); }
  // Whether the current track played to its own end (the end, not the
  // user, asked for the next track).
  virtual bool TrackEnded() const { return false; }
  // Tracks in a row of the list that ended without a sound (the player's
  // count; 0 once one plays or another list is set).
  virtual uint32_t SilentTracks() const { return 0; }
  // The volume of one channel (0-0xFFFF).
  virtual uint32_t GetVolume() const = 0;

 protected:
  ~SoundPlayer() = default;
};

// The device's audio player over the sound list it plays (neither owned).
class AudioPlayerSound final : public SoundPlayer {
 public:
  AudioPlayerSound(AudioPlayer* player, AudioTrackList* tracks) : player_(player), tracks_(tracks) {}
  uint32_t TrackCount() const override;
  uint32_t CurrentTrack() const override;
  bool IsPlaying() const override;
  bool SelectTrack(uint32_t index, bool startPaused) override;
  void SetTrackList(AudioTrackList* list) override;
  void TogglePause() override;
  void Play() override;
  void Pause() override;
  void Close() override;
  void SetVolume(uint32_t value) override;
  int32_t Position() const override;
  int32_t Duration() override;
  bool Seek(int32_t seconds) override;
  bool StartTrackAt(uint32_t index, int32_t startSecond) override;
  bool TrackEnded() const override;
  uint32_t SilentTracks() const override;
  uint32_t GetVolume() const override;

 private:
  AudioPlayer* player_;
  AudioTrackList* tracks_;
};
