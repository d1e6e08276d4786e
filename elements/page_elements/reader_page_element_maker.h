// The maker of the page elements the document view shows in place of the
// reading text: the index widget, the word list and search history, the
// image view and the media player, and the look-up history as a record
// source. Installed once at start; every maker answers null for an element
// it cannot make, and the view then reports the page as it does without one.
#pragma once

#include "browser/pages/index_page_elements.h"

class ReaderPageElementMaker : public IndexPageElementMaker {
 public:
  IndexWidget* MakeIndexWidget(DocumentView* view, ViewApplication* application,
                               DrawingSurface* surface) override;
  VocabularyListElement* MakeWordList(DocumentView* view, ViewApplication* application,
                                      DrawingSurface* surface) override;
  VocabularyListElement* MakeSearchHistory(DocumentView* view, ViewApplication* application,
                                           DrawingSurface* surface) override;
  ImageViewElement* MakeImageView(DrawingSurface* surface, ViewApplication* application) override;
  MediaPlayerElement* MakeMediaPlayer(DrawingSurface* surface, DocumentView* view) override;
  RecordSource* OpenLookupHistory(DocumentView* view) override;
};

// Installs the one maker the program uses.
void InstallReaderPageElements();
