// One document view on one window for a whole benchmark run, made once the
// run's device root is ready (each call site's `prepareRoot` makes it).
#pragma once

#include "tests/support/view_harness.h"

namespace benchview {

template <typename PrepareRoot>
ViewHarness& OneViewHarness(PrepareRoot prepareRoot) {
  static ViewHarness* harness = [&prepareRoot] {
    prepareRoot();
    auto* made = new ViewHarness();
    made->Create(240, 320);
    return made;
  }();
  return *harness;
}

}  // namespace benchview
