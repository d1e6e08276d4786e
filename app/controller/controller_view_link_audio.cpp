// ControllerViewLink: the sound list's player as the audio page asks for
// it (its track, position and duration, pause, seek, a track started at a
// second, a track's name).
#include "app/controller/application_controller.h"
#include "app/controller/controller_view_link.h"

// With no player the page is told track 0; the player's track number is cast to the signed type
// the page uses.
int32_t ControllerViewLink::GetAudioTrack() {
  SoundPlayer* sound = controller_->soundPlayer();
  return sound != nullptr ? static_cast<int32_t>(sound->CurrentTrack()) : 0;
}

int32_t ControllerViewLink::GetAudioPosition() {
  SoundPlayer* sound = controller_->soundPlayer();
  return sound != nullptr ? sound->Position() : 0;
}

int32_t ControllerViewLink::GetAudioDuration() {
  SoundPlayer* sound = controller_->soundPlayer();
  // With no player the duration is -1, unlike the 0 that track and position give.
  return sound != nullptr ? sound->Duration() : -1;
}

void ControllerViewLink::ToggleAudioPause() { controller_->ToggleSoundPause(); }

bool ControllerViewLink::SeekAudio(int32_t seconds) {
  SoundPlayer* sound = controller_->soundPlayer();
  // The && chain stops at the first false, so Seek is only reached with a player and seconds of 0
  // or more; a negative second is refused, not clamped.
  return sound != nullptr && seconds >= 0 && sound->Seek(seconds);
}

bool ControllerViewLink::PlayAudioTrack(int32_t track, int32_t startSecond) {
  SoundPlayer* sound = controller_->soundPlayer();
  // The track must lie in 0..TrackCount()-1: with 3 tracks, 3 or -1 gives false and nothing
  // starts; a negative start second becomes 0, so (1, -5) starts track 1 at its beginning.
  if (sound == nullptr || track < 0 || static_cast<uint32_t>(track) >= sound->TrackCount()) return false;
  return sound->StartTrackAt(static_cast<uint32_t>(track), startSecond < 0 ? 0 : startSecond);
}

bool ControllerViewLink::GetAudioTrackName(int32_t track, SharedWideString* name) {
  *name = SharedWideString();
  // The name is emptied first, so a refused or failed look-up leaves it empty; the name comes from
  // the controller's sound list rather than the player, so no player is needed.
  return track >= 0 && controller_->soundList().GetTrackName(static_cast<uint32_t>(track), name);
}

bool ControllerViewLink::PlaySoundListFrom(const SharedWideString& list, int32_t track, int32_t startSecond) {
  // A negative track becomes 0, so (-2, 30) asks for the first track at second 30; the start
  // second is passed on unchanged.
  return controller_->PlaySoundListFrom(list, track < 0 ? 0u : static_cast<uint32_t>(track), startSecond);
}

TimerTable* ControllerViewLink::GetAudioTimerTable() { return controller_->timerTable(); }
