// MediaPlayerElement: the audio page. Instead of text the view shows a dark
// gradient with the picture of the current track and, at the bottom, the
// media panel with the book's author and title, the track's name and a
// seek bar labelled with the elapsed and total time. It drives the
// application's one sound-list player through the view's application
// (ViewApplication), so that the player's reports (commands 110 and 111,
// queued from the wave driver's thread and run on the UI thread) reach it
// as the view's focused element.
//
// Saved state, chunk "AVSM" (32-bit words big-endian): the tag, version 1,
// n, then the media address in UTF-8 (n bytes, no terminator) padded with
// zero bytes to a multiple of four. The track and the playing position
// are not in the chunk: they travel in the pair SaveState gives and
// LoadState takes, which the view keeps with its own state.
#pragma once

#include <cstdint>

#include "browser/pages/index_page_elements.h"
#include "elements/media/media_panel.h"
#include "elements/media/status_formatters.h"

class DocumentView;
class DrawingSurface;
class InlineImage;
class TimerTable;
class ViewApplication;

class ReaderMediaPlayer final : public MediaPlayerElement, private SeekBarListener {
 public:
  // The layer every media element answers.
  static constexpr int32_t kLayer = -128;

  // The view and surface are not owned; the application is the view's.
  // `timers` runs the panel's scrolling labels (null: they do not scroll).
  ReaderMediaPlayer(DrawingSurface* surface, DocumentView* view, TimerTable* timers);
  // Hides (stopping the audio when shown), then lets the picture go.
  ~ReaderMediaPlayer() override;

  // ---- MediaPlayerElement.
  bool IsAvailable() override { return true; }
  // Stores the address and plays it as the sound list from track 0.
  void SetSource(const SharedWideString& address) override;
  void SetAnchorPosition(int32_t position) override { sourceIndex_ = position; }
  bool SendCommand(SharedWideString* text) override;

  // ---- PageElement.
  int32_t GetSourceIndex() override { return sourceIndex_; }
  bool LoadState(const MediaPoint& extra, ByteStream* stream) override;
  bool SaveState(MediaPoint* extra, ByteStream* stream) override;
  // Lays out again (the panel resets its scrolling).
  void Refresh() override;

  // ---- Element slots.
  bool IsHideable() override { return true; }
  bool Show(bool visible) override;
  bool IsVisible() override { return shown_ != 0; }
  bool HandleCommand(const CommandEvent& event) override;
  void Redraw(const Rect* rect) override;
  void ExecuteCommand(int32_t command, intptr_t arg) override;
  bool IsCommandEnabled(int32_t command) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool GetBounds(Rect* out) override;
  int32_t GetLayer() override { return kLayer; }

  // ---- Texts of the panel.
  // The side file's author and the source's title joined by " - " (the
  // separator only when both are there).
  void FormatTitle(SharedWideString* out);
  // "mm:ss | mm:ss" of the player's position and duration.
  void FormatTimes(SharedWideString* out);

  // What tests read.
  MediaPanel* Panel() { return &panel_; }
  const Rect& PictureArea() const { return pictureArea_; }
  const Rect& PictureRect() const { return pictureRect_; }
  InlineImage* Picture() const { return picture_; }
  const SharedWideString& Address() const { return address_; }
  bool Painted() const { return painted_ != 0; }

 private:
  // The bar moved under the stylus: the player seeks there.
  void OnSeek(SeekBar* bar) override;
  // The panel's time callback: the position (value) against the player's
  // duration.
  static bool FormatPanelTime(void* context, SharedWideString* text, int32_t value, int32_t range);

  ViewApplication* Application();
  // Lays out when arranged and shown: the panel's style and texts, its
  // place at the bottom, the picture area and the picture's rectangle.
  void Layout();
  void PlacePicture();
  // The picture of the current track: the document's pictures from
  // (track + 1) down to 1, the first that opens.
  void LoadPicture();
  void ReleasePicture();
  // The panel's bar and time from the player (110).
  void UpdatePosition(bool redraw);
  void PaintBackground(const Rect& rect);

  DocumentView* view_;
  DrawingSurface* surface_;
  MediaPanel panel_;
  uint8_t shown_ = 0;
  uint8_t arranged_ = 0;
  uint8_t painted_ = 0;
  Rect bounds_;
  Rect pictureArea_;
  Rect panelRect_;
  int32_t panelWidth_ = 0;
  InlineImage* picture_ = nullptr;  // counted
  Rect pictureRect_;
  int32_t sourceIndex_ = -1;
  SharedWideString address_;
  TimePairFormatter formatter_;
};
