// A window's controller and preferences as the browser window set makes
// and wires them.
#include "app/frame/window_records.h"

#include "browser/host/form_log.h"
#include "app/controller/loader_playlist_source.h"
#include "app/controller/sound_list.h"
#include "app/controller/sound_player.h"
#include "app/frame/document_frame_view.h"
#include "browser/loader/library_catalogue.h"
#include "audio/player/audio_player.h"
#include "browser/view/browser_view.h"
#include "platform/memory/allocator.h"

// The controller is built over the set environment's AppEnvironment, and the link joins it to the
// environment's view link; the catalogue and the storage events are stored as given and may be
// null.
AppWindowController::AppWindowController(AppSetEnvironment* environment, LibraryCatalogue* catalogue,
                                         StorageEventSink* storageEvents)
    : controller_(environment->environment()),
      link_(&controller_, environment->viewLink()),
      catalogue_(catalogue),
      storageEvents_(storageEvents) {}

// Unwire releases everything Wire made while the controller member still exists.
AppWindowController::~AppWindowController() { Unwire(); }

void AppWindowController::Wire(const WindowWiring& wiring) {
  // Unwiring first lets Wire be called again: the previous view, player and sources are released
  // before new ones are made.
  Unwire();
  // Without a view, surface or display the window stays unwired; frame_ is still empty, so frame()
  // returns null.
  if (wiring.view == nullptr || wiring.surface == nullptr || wiring.display == nullptr) return;
  auto* preferences = static_cast<AppWindowPreferences*>(wiring.preferences);
  Preferences* settings = preferences != nullptr ? preferences->preferences() : nullptr;
  frameView_ = DeviceNew<DocumentFrameView>(&controller_, settings, wiring.view, wiring.surface, wiring.display);
  // A failed allocation returns before any link is set, which leaves frame() null as well.
  if (frameView_ == nullptr) return;
  link_.SetDocumentView(wiring.view);
  // The reading-position bar docks in the window's surface.
  link_.SetBarSurface(wiring.surface, preferences != nullptr ? preferences->ForViews() : nullptr);
  controller_.SetPositionBarOwner(&link_);
  // The page scripts' timers run on the window's timer table, and their
  // errors reach the user through the controller.
  wiring.view->SetTimerTable(controller_.timerTable());
  wiring.view->SetScriptErrorSink(&link_);
  controller_.SetPreferences(settings);
  if (settings != nullptr) settings->SetSurface(wiring.surface);
  controller_.SetDocumentView(frameView_);
  if (catalogue_ != nullptr) controller_.SetCatalogue(catalogue_);
  carts_.SetSource(wiring.formLog);
  // The controller gets a cart only when the window set has a form log; otherwise it gets null.
  controller_.SetCart(wiring.formLog != nullptr ? &carts_ : nullptr);
  if (wiring.formLog != nullptr && wiring.formLog->TakeDamagedFileNotice()) controller_.NoteDamagedFormLog();
  // The sound opener needs a loader, but the playlist source below is made even when the loader is
  // null.
  if (wiring.loader != nullptr) {
    soundOpener_ = DeviceNew<LoaderSoundOpener>(wiring.loader);
    controller_.SetSoundOpener(soundOpener_);
  }
  // The playlist export copies parts of the shown document's audio.
  playlistSource_ = DeviceNew<LoaderPlaylistSource>(wiring.loader, wiring.view);
  controller_.SetPlaylistSource(playlistSource_);
  player_ = DeviceNew<AudioPlayer>();
  // If the player cannot be made, no sound is made either; a player without a sound gets no
  // listener, and the controller keeps no sound player.
  if (player_ != nullptr) sound_ = DeviceNew<AudioPlayerSound>(player_, nullptr);
  if (sound_ != nullptr) {
    player_->SetListener(&controller_);
    controller_.SetSoundPlayer(sound_);
  }
  // frame_ is filled last, so frame() becomes non-null only once every step above has run.
  frame_.controller = &controller_;
  frame_.preferences = settings;
  frame_.view = frameView_;
  frame_.loader = storageEvents_;
}

// Each object is detached from the controller before it is deleted, so the controller never holds
// a pointer to a deleted object.
void AppWindowController::Unwire() {
  // The player stops first: no event of the wave driver's thread reaches
  // the controller after this.
  controller_.SetSoundPlayer(nullptr);
  if (player_ != nullptr) {
    player_->ClearTrackList(true);
    player_->SetListener(nullptr);
  }
  delete sound_;
  sound_ = nullptr;
  delete player_;
  player_ = nullptr;
  controller_.SetPlaylistSource(nullptr);
  delete playlistSource_;
  playlistSource_ = nullptr;
  controller_.SetSoundOpener(nullptr);
  delete soundOpener_;
  soundOpener_ = nullptr;
  controller_.SetDocumentView(nullptr);
  controller_.SetPositionBarOwner(nullptr);
  link_.SetBarSurface(nullptr, nullptr);
  link_.SetDocumentView(nullptr);
  // frame_.preferences is set only by a completed Wire, so the surface is cleared only when Wire
  // attached one.
  if (frame_.preferences != nullptr) frame_.preferences->SetSurface(nullptr);
  delete frameView_;
  frameView_ = nullptr;
  // Resetting frame_ makes frame() return null until the next successful Wire.
  frame_ = AppFrame{};
}

// hasSettingsFile_ records whether a settings file was given, so Load can fall back to the
// built-in defaults alone when it was not.
AppWindowPreferences::AppWindowPreferences(ApplicationController* controller, const AppEnvironment* environment,
                                           GlobalSettingsFile* settingsFile)
    : link_(&preferences_), hasSettingsFile_(settingsFile != nullptr) {
  preferences_.SetEnvironment(environment);
  preferences_.SetHost(controller);
  preferences_.SetSettingsFile(settingsFile);
}
