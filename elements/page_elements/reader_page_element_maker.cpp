#include "elements/page_elements/reader_page_element_maker.h"

#include <new>

#include "elements/index/index_widget.h"

IndexWidget* ReaderPageElementMaker::MakeIndexWidget(DocumentView* view, ViewApplication* application,
                                                     DrawingSurface* surface) {
  return new (std::nothrow) IndexWidgetImpl(view, application, surface);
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

MediaPlayerElement* ReaderPageElementMaker::MakeMediaPlayer(DrawingSurface* /*surface*/, DocumentView* /*view*/) {
  return nullptr;
}

RecordSource* ReaderPageElementMaker::OpenLookupHistory() { return nullptr; }

void InstallReaderPageElements() {
  static ReaderPageElementMaker maker;
  InstallIndexPageElementMaker(&maker);
}
