// The audio and picture bars.
#include "library/bars/media_soft_key_bars.h"

#include "app/controller/application_controller.h"
#include "app/controller/sound_player.h"
#include "app/environment/whole_text.h"
#include "app/frame/frame_view.h"
#include "foundation/language/string_ids.h"
#include "library/bars/soft_key_ids.h"
#include "platform/dialogs/dialog_items.h"

namespace {

// The audio bar's two menu keys: Create puts the menu texts and key labels on them, and
// FillTrackMenu looks up the eBook key's menu to reach its Navigate pop-up.
constexpr uint32_t kBookKey = 40054;
constexpr uint32_t kToolsKey = 40053;
// FillTrackMenu fetches the Navigate pop-up by this position in the eBook key's menu; it matches
// the position given in the Navigate row of kBookMenuTexts.
constexpr uint32_t kTrackMenuPosition = 7;

// Each row gives a command identifier, an image and a text; Refresh walks these same rows to set
// every button's state.
constexpr IconButtonRow kAudioButtons[] = {
    {40075, 151, kStringLibrary}, {40087, 239, kStringPlay},   {40174, 237, kStringBack},
    {40175, 238, kStringForward}, {40088, 241, kStringVolume},
};
// A row whose last field is 1 names a pop-up by its position (7 here, the Navigate pop-up); the
// other rows name items by their command identifiers.
constexpr MenuTextEntry kBookMenuTexts[] = {
    {40075, kStringLibrary, 0}, {40100, kStringEbookStore, 0}, {40076, kStringAnnotations, 0}, {40025, kStringBeam, 0},
    {40093, kStringProperties, 0}, {7, kStringNavigate, 1},     {40048, kStringExit, 0},
};
constexpr MenuTextEntry kToolsMenuTexts[] = {
    {40040, kStringAbout, 0}, {40035, kStringHelp, 0}, {40041, kStringOptions, 0}, {40087, kStringPlay, 0},
    {40174, kStringBack, 0}, {40175, kStringForward, 0}, {40088, kStringVolume, 0},
};
// Every audio icon button's identifier has a row here, so every button reaches the controller
// through OnCommand.
constexpr MenuCommand kAudioCommands[] = {
    {40093, CommandId::kProperties}, {40041, CommandId::kOptions}, {40075, CommandId::kLibrary},
    {40076, CommandId::kAnnotations}, {40040, CommandId::kAbout}, {40048, CommandId::kExit},
    {40089, CommandId::kBack}, {40100, CommandId::kEbookStore}, {40025, CommandId::kBeam},
    {40035, CommandId::kHelp}, {40175, CommandId::kNextSound}, {40174, CommandId::kPreviousSound},
    {40087, CommandId::kToggleSoundPause}, {40088, CommandId::kVolume},
};

constexpr IconButtonRow kPictureButtons[] = {
    {40082, 190, kStringZoomIn},       {40083, 191, kStringZoomOut}, {40156, 192, kStringZoomToFit},
    {40157, 193, kStringZoomOneToOne}, {40089, 155, kStringClose},
};
constexpr MenuTextEntry kPictureMenuTexts[] = {
    {40082, kStringZoomIn, 0},
    {40083, kStringZoomOut, 0},
    {40156, kStringZoomToFit, 0},
    {40157, kStringZoomOneToOne, 0},
};
// Refresh greys each of these rows' buttons and items by the view's own verdict, and 40089 closes
// the document.
constexpr MenuCommand kPictureCommands[] = {
    {40089, CommandId::kCloseDocument}, {40082, CommandId::kZoomIn}, {40083, CommandId::kZoomOut},
    {40156, CommandId::kFitPicture}, {40157, CommandId::kActualSize},
};

// Linear scan in which the first matching row wins; on a miss `*command` is left as it was, so the
// caller's kNone stays.
template <size_t N>
bool Lookup(const MenuCommand (&table)[N], uint32_t id, CommandId* command) {
  for (const MenuCommand& row : table) {
    if (row.id == id) {
      *command = row.command;
      return true;
    }
  }
  return false;
}

// Deleting position 0 once for each item counted at the start empties the menu whatever its
// length, since each delete moves the rest up.
void EmptyMediaMenu(HMENU menu) {
  for (int count = GetMenuItemCount(menu); count > 0; --count) DeleteMenu(menu, 0, MF_BYPOSITION);
}

}  // namespace

// ---- Audio

bool AudioSoftKeyBar::Create(ApplicationController* controller) {
  // The controller is still kept when the platform bar could not be made, so later calls that read
  // controller_ find it although no window exists.
  if (!SoftKeyBar::Create(controller != nullptr ? controller->mainWindow() : nullptr, 1116, controller)) {
    controller_ = controller;
    return false;
  }
  AddIconButtons(2, kAudioButtons, sizeof(kAudioButtons) / sizeof(kAudioButtons[0]));
  SetMenuTexts(kBookKey, kBookMenuTexts, sizeof(kBookMenuTexts) / sizeof(kBookMenuTexts[0]));
  SetMenuTexts(kToolsKey, kToolsMenuTexts, sizeof(kToolsMenuTexts) / sizeof(kToolsMenuTexts[0]));
  SetButtonText(kBookKey, kStringEbook);
  SetButtonText(kToolsKey, kStringTools);
  return true;
}

// RebuildIfNeeded runs first so that the state changes land on the current buttons.
void AudioSoftKeyBar::Refresh() {
  RebuildIfNeeded();
  // The play button keeps its icon whether or not the player plays.
  for (const IconButtonRow& row : kAudioButtons) SetButtonState(row.command, true, false);
}

void AudioSoftKeyBar::FillTrackMenu() {
  // The member GetSubMenu returns the eBook key's menu, and ::GetSubMenu then takes its pop-up at
  // kTrackMenuPosition; either may be null, and then nothing is filled.
  HMENU navigate = ::GetSubMenu(GetSubMenu(kBookKey), kTrackMenuPosition);
  if (navigate == nullptr || controller_ == nullptr) return;
  // Emptying first lets this run on every menu opening and UpdateMenus call without listing the
  // tracks twice.
  EmptyMediaMenu(navigate);
  SoundList& tracks = controller_->soundList();
  const uint32_t count = tracks.Count();
  // Track n gets identifier 52000 + n, capped so that identifiers stay inside the range OnCommand
  // decodes: of 1200 tracks, only tracks 0 to 999 are listed. A title that fails to convert is
  // skipped, but later tracks keep their own n.
  for (uint32_t n = 0; n < count && n < kMaxTrackItems; ++n) {
    EncodedString title;
    tracks.GetTitle(n, &title);
    EncodedString wide;
    if (!CopyWholeTextAsUtf16(title, &wide)) continue;
    AppendMenuW(navigate, MF_STRING, kTrackIdBase + n, wide.CStr());
  }
}

bool AudioSoftKeyBar::OnCommand(uint32_t id) {
  if (!visible() || controller_ == nullptr) return false;
  // The track range is tested before the table, and TrackCount is checked again because the list
  // may have changed since the menu was filled.
  if (id >= kTrackIdBase && id < kTrackIdBase + kMaxTrackItems) {
    SoundPlayer* player = controller_->soundPlayer();
    const uint32_t n = id - kTrackIdBase;
    if (player == nullptr || n >= player->TrackCount()) return false;
    player->SelectTrack(n, true);
    return true;
  }
  CommandId command = CommandId::kNone;
  // An identifier this bar does not know returns false, leaving the command unclaimed.
  if (!Lookup(kAudioCommands, id, &command)) return false;
  controller_->ExecuteCommand(command, false);
  return true;
}

bool AudioSoftKeyBar::OnCommand(WPARAM wParam, LPARAM, LRESULT* out) {
  // The low word of wParam carries the command identifier; `*out` is written only when the bar
  // took the command.
  if (!OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) return false;
  *out = 0;
  return true;
}

// ---- Picture

bool CloseMenuSoftKeyBar::Create(ApplicationController* controller) {
  if (!SoftKeyBar::Create(controller != nullptr ? controller->mainWindow() : nullptr, 109, controller)) {
    controller_ = controller;
    return false;
  }
  AddIconButtons(2, kPictureButtons, sizeof(kPictureButtons) / sizeof(kPictureButtons[0]));
  SetMenuTexts(kSoftKeyMenu, kPictureMenuTexts, sizeof(kPictureMenuTexts) / sizeof(kPictureMenuTexts[0]));
  SetButtonText(kSoftKeyLeft, kStringClose);
  SetButtonText(kSoftKeyMenu, kStringMenu);
  // Refreshing here gives the zoom buttons the view's state as soon as the bar exists.
  Refresh();
  return true;
}

void CloseMenuSoftKeyBar::Refresh() {
  // Without a view, every row counts as available, so nothing is greyed.
  AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  HMENU menu = GetSubMenu(kSoftKeyMenu);
  for (const auto& row : kPictureCommands) {
    // For example, a view that disables the zoom-in command leaves 40082's button greyed and its
    // Menu item grayed.
    const bool available = view == nullptr || view->IsCommandEnabled(ToUint(row.command));
    SetButtonState(row.id, true, !available);
    EnableMenuItem(menu, row.id, MF_BYCOMMAND | (available ? MF_ENABLED : MF_GRAYED));
  }
}

bool CloseMenuSoftKeyBar::OnCommand(uint32_t id) {
  if (!visible() || controller_ == nullptr) return false;
  CommandId command = CommandId::kNone;
  // The title bar's Done button closes the picture too.
  if (id == kSoftKeyLeft || id == IDOK) {
    command = CommandId::kCloseDocument;
  } else if (!Lookup(kPictureCommands, id, &command)) {
    return false;
  }
  controller_->ExecuteCommand(command, false);
  return true;
}

bool CloseMenuSoftKeyBar::OnCommand(WPARAM wParam, LPARAM, LRESULT* out) {
  if (!OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) return false;
  *out = 0;
  return true;
}
