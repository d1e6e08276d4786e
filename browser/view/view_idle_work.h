// ViewIdleWork: a step of a document view done a slice at a time in idle
// time, on a repeating timer of the top-level window of the view's surface
// (whose messages come after any input), until the step says nothing is
// left. The view's reading ahead for saves and its walk of page numbers
// each run on one.
#pragma once

#include <cstdint>

#include "browser/view/owned_timer.h"

class DocumentView;

class ViewIdleWork {
 public:
  // One slice of the work: true while more remains.
  using Step = bool (DocumentView::*)();

  ViewIdleWork(DocumentView* view, Step step, uint32_t periodMs);

  bool Running() const { return timer_.Running(); }
  // Starts the timer (nothing when it runs already or the view has no window).
  void Start();

 private:
  static void OnTimer(void* owner);

  DocumentView* view_;
  Step step_;
  uint32_t periodMs_;
  OwnedTimer timer_;
};
