/*
 * Implements the reader's page-element maker. Each Make method builds a concrete element with a
 * nothrow new, so a failed allocation gives null, which the caller must accept. The image view
 * also refuses a null surface. The media player reaches its timer table through the view's
 * application, and each missing link in that chain gives a null table. InstallReaderPageElements
 * registers a single static maker together with the look-up history maker.
 */
#include "elements/page_elements/reader_page_element_maker.h"

#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_lookup_history.h"
#include "browser/view/document_view.h"
#include "elements/history/lookup_history_list.h"
#include "elements/index/index_widget.h"
#include "elements/media/image_view_element.h"
#include "elements/media/media_player_element.h"
#include "elements/vocabulary/search_history_element.h"
#include "elements/vocabulary/word_list_element.h"

IndexWidget* ReaderPageElementMaker::MakeIndexWidget(DocumentView* view, ViewApplication* application,
                                                     DrawingSurface* surface) {
  return new (std::nothrow) IndexWidgetImpl(view, application, surface);
}

VocabularyListElement* ReaderPageElementMaker::MakeWordList(DocumentView* view, ViewApplication* application,
                                                            DrawingSurface* surface) {
  return new (std::nothrow) WordListElement(view, application, surface);
}

VocabularyListElement* ReaderPageElementMaker::MakeSearchHistory(DocumentView* view, ViewApplication* application,
                                                                 DrawingSurface* surface) {
  return new (std::nothrow) SearchHistoryElement(view, application, surface);
}

ImageViewElement* ReaderPageElementMaker::MakeImageView(DrawingSurface* surface, ViewApplication* application) {
  if (surface == nullptr) return nullptr;
  // ImageView is given the surface, so it is not built without one.
  return new (std::nothrow) ImageView(surface, application);
}

MediaPlayerElement* ReaderPageElementMaker::MakeMediaPlayer(DrawingSurface* surface, DocumentView* view) {
  // The panel's labels scroll on the window's timer table.
  ViewApplication* application = view != nullptr ? view->GetApplication() : nullptr;
  TimerTable* timers = application != nullptr ? application->GetAudioTimerTable() : nullptr;
  // The player is built even when the view or the application is missing; it then gets a null
  // timer table.
  return new (std::nothrow) ReaderMediaPlayer(surface, view, timers);
}

// The main view's list: the history a search-history page shows is the
// application's, whichever view asks.
RecordSource* ReaderPageElementMaker::OpenLookupHistory(DocumentView* view) {
  ViewApplication* application = view != nullptr ? view->GetApplication() : nullptr;
  DocumentView* main = application != nullptr ? application->GetDocumentView() : nullptr;
  // With no application or no main view, the view that asked is used instead.
  if (main == nullptr) main = view;
  ViewLookupHistory* history = main != nullptr ? main->GetLookupHistory() : nullptr;
  return history != nullptr ? history->OpenRecordSource() : nullptr;
}

void InstallReaderPageElements() {
  // A function-local static: the maker stays alive for as long as the program, and the
  // registration keeps a pointer to it.
  static ReaderPageElementMaker maker;
  InstallIndexPageElementMaker(&maker);
  InstallViewLookupHistoryMaker(&MakeLookupHistory);
}
