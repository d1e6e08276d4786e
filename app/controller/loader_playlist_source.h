// LoaderPlaylistSource: the playlist export's sound as the program finds
// it. The source is the document the view shows, or a file named relative
// to that document's folder and loaded through the window's document
// loader (its error reports held back meanwhile). Part n is the source's
// stream of index n (for a book, its resource record n), copied byte for
// byte to the file.
#pragma once

#include "app/controller/playlist_source.h"

class DocumentLoader;
class DocumentSource;
class DocumentView;

class LoaderPlaylistSource final : public PlaylistSource {
 public:
  // Neither is owned.
  LoaderPlaylistSource(DocumentLoader* loader, DocumentView* view) : loader_(loader), view_(view) {}
  ~LoaderPlaylistSource();
  LoaderPlaylistSource(const LoaderPlaylistSource&) = delete;
  LoaderPlaylistSource& operator=(const LoaderPlaylistSource&) = delete;

  bool OpenSource(const SharedWideString& name) override;
  // kNoSuchPart when the source lacks the stream; kCannotCreate when the
  // file cannot be made or written whole (a partial file is deleted).
  PlaylistPartResult WritePart(uint32_t number, const EncodedString& path) override;
  void CloseSource() override;

 private:
  DocumentLoader* loader_;
  DocumentView* view_;
  DocumentSource* source_ = nullptr;  // counted while open
};
