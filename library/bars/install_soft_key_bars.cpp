// The factory of the controller's bars.
#include "library/bars/install_soft_key_bars.h"

#include <new>

#include "app/controller/controller_bars.h"
#include "library/bars/drawing_soft_key_bar.h"
#include "library/bars/media_soft_key_bars.h"
#include "library/bars/reader_soft_key_bar.h"

namespace {

// A bar whose platform bar could not be made is still returned: it has no
// window and its operations do nothing.
template <typename Bar>
ControllerBar* Make(ApplicationController* controller) {
  Bar* bar = new (std::nothrow) Bar();
  if (bar != nullptr) bar->Create(controller);
  return bar;
}

class LibrarySoftKeyBarFactory final : public SoftKeyBarFactory {
 public:
  ControllerBar* CreateBar(SoftKeyBarKind kind, ApplicationController* controller) override {
    switch (kind) {
      case SoftKeyBarKind::kReading:
        return Make<ReaderSoftKeyBar>(controller);
      case SoftKeyBarKind::kAudio:
        return Make<AudioSoftKeyBar>(controller);
      case SoftKeyBarKind::kCloseMenu:
        return Make<CloseMenuSoftKeyBar>(controller);
      case SoftKeyBarKind::kDrawing:
        return Make<DrawingSoftKeyBar>(controller);
    }
    return nullptr;
  }
};

LibrarySoftKeyBarFactory g_factory;

}  // namespace

void InstallSoftKeyBars() { InstallSoftKeyBarFactory(&g_factory); }
