// FakeSketchEditor: a drawing editor for browser tests that want one. It
// records what the view asks of it; `hasDrawing` is its answer to
// HasDrawing. InstallFakeSketchEditor makes the next view's editor one of
// these (handed to `*made`, owned by the view) and installs no forms maker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/host/page_services.h"

class FakeSketchEditor : public ViewSketchEditor {
 public:
  struct Key {
    uint32_t start;
    uint32_t end;
    BookParameterFile* sideFile;
  };

  bool hasDrawing = true;
  std::vector<Key> keys;
  std::vector<std::string> calls;  // every other question, by name

  bool HasDrawing() override { return hasDrawing; }
  void SetDrawingKey(uint32_t start, uint32_t end, BookParameterFile* sideFile) override {
    keys.push_back(Key{start, end, sideFile});
  }
  bool GetDrawingBounds(Rect* out) override {
    calls.push_back("bounds");
    *out = Rect{0, 0, 0, 0};
    return false;
  }
  void ClearDrawing(bool forgetKey) override { calls.push_back(forgetKey ? "clear forget" : "clear"); }
  bool LoadDrawing() override {
    calls.push_back("load");
    return false;
  }
  bool SelectMark(uint32_t) override {
    calls.push_back("select");
    return false;
  }
  int32_t FindMarkForSelection(int32_t) override {
    calls.push_back("find");
    return -1;
  }
};

// The factory's one maker: the editor it made last, and whether the next
// one answers HasDrawing.
inline FakeSketchEditor*& MadeFakeSketchEditor() {
  static FakeSketchEditor* made = nullptr;
  return made;
}

inline bool& FakeSketchEditorHasDrawing() {
  static bool hasDrawing = true;
  return hasDrawing;
}

inline void InstallFakeSketchEditor(bool hasDrawing) {
  FakeSketchEditorHasDrawing() = hasDrawing;
  PageServiceFactory factory;
  factory.makeSketchEditor = [](ViewEnvironment*, DrawingSurface*, DocumentView*) -> ViewSketchEditor* {
    auto* editor = new FakeSketchEditor();
    editor->hasDrawing = FakeSketchEditorHasDrawing();
    MadeFakeSketchEditor() = editor;
    return editor;
  };
  InstallPageServiceFactory(factory);
}
