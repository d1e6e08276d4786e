#include "elements/page_elements/reader_page_element_maker.h"

#include <new>

#include "elements/media/image_view_element.h"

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

ImageViewElement* ReaderPageElementMaker::MakeImageView(DrawingSurface* surface, ViewApplication* application) {
  if (surface == nullptr) return nullptr;
  return new (std::nothrow) ImageView(surface, application);
}

MediaPlayerElement* ReaderPageElementMaker::MakeMediaPlayer(DrawingSurface* /*surface*/, DocumentView* /*view*/) {
  return nullptr;
}

RecordSource* ReaderPageElementMaker::OpenLookupHistory() { return nullptr; }

void InstallReaderPageElements() {
  static ReaderPageElementMaker maker;
  InstallIndexPageElementMaker(&maker);
}
