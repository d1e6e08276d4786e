// The installed maker of the annotations page (see annotations_page_view.h).
#include "app/pages/annotations_page_view.h"

namespace {

AnnotationsPageMaker installedMaker = nullptr;

}  // namespace

void SetAnnotationsPageMaker(AnnotationsPageMaker maker) { installedMaker = maker; }

AnnotationsPageMaker GetAnnotationsPageMaker() { return installedMaker; }
