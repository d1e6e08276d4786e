// What the reader installs before its window set opens, in the order the
// program does it. Shared by the program and the whole-process benchmark,
// which must start the reader exactly as the program does.
#pragma once

#include "browser/sources/ogg_audio_maker.h"
#include "browser/sources/plain_text_opener.h"
#include "elements/generated/cart_page_writer.h"
#include "elements/page_elements/page_services_install.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "index/books/book_index_services.h"
#include "layout/guide/book_guide.h"
#include "library/bars/install_soft_key_bars.h"
#include "library/catalogue/install_library_catalogue.h"
#include "library/pages/library_page.h"
#include "library/screens/reader_screens.h"
#include "platform/controls/control_classes.h"
#include "platform/shell_windows/shell_windows.h"
#include "resources/tessalyn_resources.h"

inline void InstallReaderServices() {
  InstallTessalynResources();
  // A book's look-ups by name go through its index tables.
  InstallBookIndexServices();
  // A book's guide is read from its markup.
  InstallBookGuideReader();
  // Local text and HTML files are read through the plain-text document.
  InstallPlainTextDocumentOpener();
  // An Ogg stream behind a page plays through the Ogg Vorbis source.
  InstallOggSourceMaker();
  // The window set's library is the library's catalogue.
  InstallLibraryCatalogue();
  // The controller's library page is the library's.
  InstallLibraryPage();
  // The controller's soft-key bars are the library's.
  InstallSoftKeyBars();
  // The controller's dialogs, sheets and annotations page are the library's.
  InstallReaderScreens();
  // Every view's forms are the page elements' form collection, and its
  // drawing editor theirs too.
  InstallPageServices();
  // The view's index, picture and audio pages are the page elements'.
  InstallReaderPageElements();
  // The loader's cart and interactions pages are written by the page
  // elements' generated-page writer.
  InstallGeneratedCartPages();
  // The device's common controls, then the shell's menu bar, task bar and
  // input panel, which are made of them.
  InitCommonControls();
  devshellwin::InstallShellWindows();
}
