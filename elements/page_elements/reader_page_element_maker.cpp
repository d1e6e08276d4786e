#include "elements/page_elements/reader_page_element_maker.h"

#include <new>

#include "elements/media/media_player_element.h"

IndexWidget* ReaderPageElementMaker::MakeIndexWidget(DocumentView* /*view*/, ViewApplication* /*application*/,
                                                     DrawingSurface* /*surface*/) {
  return nullptr;
}

VocabularyListElement* ReaderPageElementMaker::MakeWordList(DocumentView* /*view*/,
                                                            ViewApplication* /*application*/,
                                                            DrawingSurface* /*surface*/) {
  return nullptr;
}

VocabularyListElement* ReaderPageElementMaker::MakeSearchHistory(DocumentView* /*view*/,
                                                                 ViewApplication* /*application*/,
                                                                 DrawingSurface* /*surface*/) {
  return nullptr;
}

ImageViewElement* ReaderPageElementMaker::MakeImageView(DrawingSurface* /*surface*/,
                                                        ViewApplication* /*application*/) {
  return nullptr;
}

MediaPlayerElement* ReaderPageElementMaker::MakeMediaPlayer(DrawingSurface* surface, DocumentView* view) {
  // The panel's labels do not scroll: the view gives no timer table here.
  return new (std::nothrow) ReaderMediaPlayer(surface, view, nullptr);
}

RecordSource* ReaderPageElementMaker::OpenLookupHistory() { return nullptr; }

void InstallReaderPageElements() {
  static ReaderPageElementMaker maker;
  InstallIndexPageElementMaker(&maker);
}
