// The device's audio player behind SoundPlayer, and the controller's sound
// commands over it (next, previous, play or pause, the volume).
#include "app/controller/sound_player.h"

#include "app/controller/application_controller.h"
#include "audio/player/audio_player.h"

uint32_t AudioPlayerSound::TrackCount() const { return tracks_ != nullptr ? tracks_->Count() : 0; }
uint32_t AudioPlayerSound::CurrentTrack() const { return player_->GetTrack(); }
bool AudioPlayerSound::IsPlaying() const { return player_->IsPlaying(); }
bool AudioPlayerSound::SelectTrack(uint32_t index, bool startPaused) {
  return player_->SelectTrack(index, startPaused, -1);
}
void AudioPlayerSound::SetTrackList(AudioTrackList* list) {
  tracks_ = list;
  player_->SetTrackList(list);
}
void AudioPlayerSound::TogglePause() { player_->TogglePause(); }
void AudioPlayerSound::Play() { player_->Play(); }
void AudioPlayerSound::Pause() { player_->Pause(); }
void AudioPlayerSound::Close() { player_->ClearTrackList(true); }
void AudioPlayerSound::SetVolume(uint32_t value) { player_->SetVolume(value); }
int32_t AudioPlayerSound::Position() const { return player_->GetSeconds(); }
int32_t AudioPlayerSound::Duration() { return player_->GetDuration(); }
bool AudioPlayerSound::Seek(int32_t seconds) { return player_->Seek(seconds); }
bool AudioPlayerSound::StartTrackAt(uint32_t index, int32_t startSecond) {
  return player_->SelectTrack(index, false, startSecond);
}
bool AudioPlayerSound::TrackEnded() const { return player_->HasTrackEnded(); }
uint32_t AudioPlayerSound::SilentTracks() const { return player_->GetSilentTracks(); }

uint32_t AudioPlayerSound::GetVolume() const { return player_->GetVolume() & 0xFFFF; }

void ApplicationController::StepSound(bool forward) {
  if (sound_ == nullptr) return;
  const uint32_t count = sound_->TrackCount();
  if (count == 0) return;
  const uint32_t current = sound_->CurrentTrack();
  if (forward && sound_->TrackEnded() && sound_->SilentTracks() >= count) {
    // Every track of the list ended without a sound (each fails on its
    // first read): handing over again would fail again, for ever. The list
    // stops on that track, and says so once.
    SharedWideString name;
    soundList_.GetTrackName(current, &name);
    ShowCannotOpenSound(name);
    return;
  }
  uint32_t next = 0;
  if (forward) {
    next = current + 1 < count ? current + 1 : 0;
  } else {
    next = current >= 1 && current - 1 < count ? current - 1 : count - 1;
  }
  // A track that played to its own end hands over to the next one playing
  // (the player is no longer playing by then); a step the user asks for
  // keeps the player's state: paused unless it plays. When the last track
  // has played out the list is over: track 0 is selected again, paused, so
  // that the book does not play for ever.
  const bool playedOut = forward && sound_->TrackEnded();
  const bool listOver = playedOut && next == 0;
  const bool startPaused = listOver || (!sound_->IsPlaying() && !playedOut);
  if (!sound_->SelectTrack(next, startPaused)) {
    SharedWideString name;
    soundList_.GetTrackName(next, &name);
    ShowCannotOpenSound(name);
  }
}

bool ApplicationController::PlaySoundListFrom(const SharedWideString& text, uint32_t track, int32_t startSecond) {
  SharedWideString base;
  if (view_ != nullptr && !view_->GetBaseAddress(&base)) base.Clear();
  soundList_.Set(text, base);
  if (sound_ == nullptr) return true;
  sound_->SetTrackList(&soundList_);
  // A saved track the list no longer has: the list from its start.
  if (track >= sound_->TrackCount()) track = 0;
  if (sound_->StartTrackAt(track, startSecond < 0 ? 0 : startSecond)) return true;
  // A track that cannot be opened at all is said.
  if (track < sound_->TrackCount()) {
    SharedWideString name;
    soundList_.GetTrackName(track, &name);
    ShowCannotOpenSound(name);
  }
  return false;
}

void ApplicationController::ToggleSoundPause() {
  if (sound_ != nullptr) sound_->TogglePause();
}

bool ApplicationController::SetSoundVolume(uint32_t value) {
  if (sound_ == nullptr || value < 1 || value > 0xFFFF) return false;
  sound_->SetVolume(value);
  return true;
}

bool ApplicationController::SelectSoundTrack(uint32_t index) {
  if (sound_ == nullptr || index >= sound_->TrackCount()) return false;
  return sound_->SelectTrack(index, true);
}
