// The screens the crawler visits (crawler_engine.h): for each, what is put
// into the device root (made by deviceprep beforehand; the functions write
// their books there) and how the program reaches the screen.
#pragma once

#include "tests/app/program/crawler_engine.h"

namespace crawler {

// Book pages: deviceprep's sample corv book, a Palm Doc file (made by
// txt2pdbdoc), a text file and an HTML file, each opened from the command
// line (the root then holds that book beside the sample).
ScreenPlan CorvBookPage();
ScreenPlan PalmDocBookPage();
// A Palm Doc of about 250 pages, shown at 70 % (a tap on the position bar).
ScreenPlan LongPalmDocBookPage();
ScreenPlan TextBookPage();
ScreenPlan HtmlBookPage();
// The library: with deviceprep's sample book (its row selected), empty
// (the sample removed), and with a second book on a storage card.
ScreenPlan LibraryWithBooks();
ScreenPlan EmptyLibrary();
ScreenPlan LibraryWithCard();
// The annotations page of the sample book (Menu > Annotations).
ScreenPlan AnnotationsPage();
// The audio page: a corv book's link shows it for two Ogg files (made by
// sox and oggenc).
ScreenPlan AudioPage();
// The image view: a tap on a picture larger than the page of a corv book.
ScreenPlan ImageView();
// The drawing editor: a selection's "Add drawing" on a corv book.
ScreenPlan DrawingEditor();
// The index widget: a dictionary made by `bookmake --dictionary` whose
// first page's link searches its words.
ScreenPlan IndexWidget();
// The look-up history's page, through a book's link to it.
ScreenPlan LookupHistory();
// The vocabulary list, through a page's link to it.
ScreenPlan VocabularyList();
// A page with a form (a text field, a check box, radio buttons, a select,
// Submit and Reset), through another page's link to it.
ScreenPlan FormPage();

}  // namespace crawler
