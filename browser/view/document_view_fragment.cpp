// Opening a location's fragment: the reading text for every fragment that
// does not name an object after "$" (a picture file without one shows its
// picture, an Ogg file plays on the audio page); objects (index lists, word lists, pictures, the audio page)
// are made by OpenObjectFragment.
#include "browser/view/document_view.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// A table of the book named with a position in its text ("$special_table=
// default##-pos..." as a word list's entry opens): the reading text, at
// that position.
bool NamesTableAtPosition(const SharedWideString& name) {
  static const char* const kTableRequests[] = {"special_table=", "tableid=", "table="};
  for (const char* request : kTableRequests) {
    uint32_t n = 0;
    while (request[n] != 0 && n < name.length && name.Chars()[n] == static_cast<WCHAR>(request[n])) ++n;
    if (request[n] == 0) return HasDoubleHash(name);
  }
  return false;
}

}  // namespace

bool DocumentView::OpenFragment(const SharedWideString& fragment, bool documentChanged, bool* repaint,
                                bool relayout) {
  *repaint = false;
  if (!documentChanged) {
    const bool hasHash = HasHash(fragment);
    if (!hasHash && fragment.CompareTo(location_.fragment) == 0 && focusedElement_ != nullptr) return true;
    DestroyDocumentElement();
    focusedElement_ = nullptr;
    *repaint = true;
  }
  int32_t record = -1;
  SharedWideString name;
  UIElement* element = nullptr;
  const bool namesObject = SplitStreamFragment(fragment, &record, &name) && !NamesTableAtPosition(name);
  if (!namesObject && IsPictureFile()) {
    if (!OpenObjectFragment(fragment, 0, name, &element, repaint) || element == nullptr) return false;
  } else if ((!namesObject || IsAudioFragment(fragment)) && IsAudioFile()) {
    // An Ogg file plays on its own player, also when a saved position
    // reopens it on the audio page.
    if (!OpenAudioFile(&element, repaint, namesObject) || element == nullptr) return false;
  } else if (!namesObject) {
    if (!ShowReadingText(documentChanged, repaint)) return false;
    element = &text_;
  } else if (!OpenObjectFragment(fragment, record, name, &element, repaint) || element == nullptr) {
    return false;
  }
  location_.fragment = fragment;
  FocusElement(element);
  if (surface_ != nullptr) surface_->UpdateDisplayMode();
  if (relayout) {
    OnDocumentShown();
  } else {
    announcePending_ = 1;
    shownReportPending_ = 1;
  }
  return true;
}
