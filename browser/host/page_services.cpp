/*
 * Lets the page elements' subsystem install makers for a view's forms and drawing editor; without
 * them, forms do nothing and no editor is made.
 */
#include "browser/host/page_services.h"

#include <new>

namespace {

class NullFormCollection final : public ViewFormCollection {
 public:
  void SetFormLog(FormLog*) override {}
  void DetachForms(int32_t) override {}
  void SetScriptStore(DocumentSource*) override {}
  bool LoadState(ByteStream*) override { return true; }
  // Nothing to save: false, so that the values saved before stay.
  bool SaveState(ByteStream*, bool) override { return false; }
  ScriptObject* AsScriptObject() override { return nullptr; }
};

// Starts with both makers null, so each maker call falls back until InstallPageServiceFactory
// replaces the whole table.
PageServiceFactory g_factory;

}  // namespace

void InstallPageServiceFactory(const PageServiceFactory& factory) { g_factory = factory; }

ViewFormCollection* MakeViewFormCollection(DocumentView* view) {
  if (g_factory.makeForms != nullptr) return g_factory.makeForms(view);
  // Nothrow allocation makes running out of memory answer null here instead of throwing.
  return new (std::nothrow) NullFormCollection();
}

ViewSketchEditor* MakeViewSketchEditor(ViewEnvironment* environment, DrawingSurface* surface, DocumentView* view) {
  if (g_factory.makeSketchEditor == nullptr) return nullptr;
  return g_factory.makeSketchEditor(environment, surface, view);
}
