/*
 * Builds one page-service factory whose form maker makes a FormCollection for each view and whose
 * drawing-editor maker is MakeSketchEditor, then installs it.
 */
#include "elements/page_elements/page_services_install.h"

#include <new>

#include "browser/host/page_services.h"
#include "elements/forms/form_collection.h"
#include "elements/sketch/sketch_editor.h"

namespace {

// A nothrow new answers null when memory runs out rather than throwing.
ViewFormCollection* MakeForms(DocumentView* view) { return new (std::nothrow) FormCollection(view); }

}  // namespace

void InstallPageServices() {
  PageServiceFactory factory;
  factory.makeForms = MakeForms;
  factory.makeSketchEditor = MakeSketchEditor;
  InstallPageServiceFactory(factory);
}
