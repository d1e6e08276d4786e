// The page-element objects that a document view holds before the page
// elements' subsystem exists: the forms of the page and the drawing editor.
// That subsystem's FormCollection and SketchEditor implement these
// interfaces and install a factory at start. Without one the view gets forms
// that do nothing and no drawing editor at all.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"
#include "foundation/streams/byte_stream.h"
#include "layout/drawing/color.h"

class BookParameterFile;
class DocumentSource;
class DocumentView;
class DrawingSurface;
class FormControlServices;
class FormLog;
class ScriptObject;
class ViewEnvironment;

class ViewFormCollection {
 public:
  virtual ~ViewFormCollection() = default;
  virtual void SetFormLog(FormLog* log) = 0;
  // Forgets the forms of the embedding word.
  virtual void DetachForms(int32_t owner) = 0;
  virtual void SetScriptStore(DocumentSource* source) = 0;
  virtual bool LoadState(ByteStream* stream) = 0;
  virtual bool SaveState(ByteStream* stream, bool final) = 0;
  // The forms as a script object; null when scripts cannot see them.
  virtual ScriptObject* AsScriptObject() = 0;
  // What the layout asks for the page's form controls; null: controls are
  // skipped.
  virtual FormControlServices* AsControlServices() { return nullptr; }
};

// The drawing editor over the view's pages. The drawing bar is bound to it
// while a drawing is open and drives the operations of its tools.
class ViewSketchEditor {
 public:
  virtual ~ViewSketchEditor() = default;
  // Whether an editor is there to be told every page's range.
  virtual bool HasDrawing() = 0;
  virtual void SetDrawingKey(uint32_t start, uint32_t end, BookParameterFile* sideFile) = 0;
  virtual bool GetDrawingBounds(Rect* out) = 0;
  virtual void ClearDrawing(bool forgetKey) = 0;
  virtual bool LoadDrawing() = 0;
  virtual bool SelectMark(uint32_t mark) = 0;
  // The drawing mark of the selection (made when missing), or -1.
  virtual int32_t FindMarkForSelection(int32_t word) = 0;
  // A mark of the side file was deleted (by the annotations page, a script,
  // ...): a drawing tab of that mark goes, so that no dead tab stays drawn.
  virtual void ForgetMark(uint32_t mark) { (void)mark; }

  // ---- The drawing bar's operations (an editor without them does nothing).
  // Removes the open drawing's last stroke.
  virtual void UndoLastStroke() {}
  // Asks, then deletes the open drawing and its mark.
  virtual void DeletePage() {}
  // The pen colour of new strokes.
  virtual Color GetColourSetting() { return Color::FromRgb(0, 0, 0); }
  virtual void SetColourSetting(Color) {}
  // The open drawing's page colour (0 without one).
  virtual Color GetDrawingColour() { return Color{0}; }
  virtual void SetDrawingColour(Color) {}
  // A colour chosen for the pressed pen-colour or page-colour tool.
  virtual void ApplyToolColour(bool, Color) {}
  // False while an opaque drawing hides the page.
  virtual bool NeedsPageBehind() { return true; }
};

// Installed by the page elements' subsystem; each maker answers null when
// memory runs out.
struct PageServiceFactory {
  ViewFormCollection* (*makeForms)(DocumentView* view) = nullptr;
  ViewSketchEditor* (*makeSketchEditor)(ViewEnvironment* environment, DrawingSurface* surface,
                                        DocumentView* view) = nullptr;
};

void InstallPageServiceFactory(const PageServiceFactory& factory);
// The installed maker's forms, or forms that do nothing; null only when
// memory runs out.
ViewFormCollection* MakeViewFormCollection(DocumentView* view);
// The installed maker's editor; null without a maker or memory.
ViewSketchEditor* MakeViewSketchEditor(ViewEnvironment* environment, DrawingSurface* surface, DocumentView* view);
