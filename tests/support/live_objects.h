// The windows and the graphics objects of chosen kinds alive at one moment,
// for the tests of flows that must leave none behind (a dialog run two
// hundred times, a sheet opened and closed).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_hooks.h"
#include "platform/gdi/gdi_object.h"
#include "platform/testing/windows.h"

namespace testbuild {

class LiveObjects {
 public:
  // The live windows and the live objects of each of `kinds`, now.
  explicit LiveObjects(std::initializer_list<GdiKind> kinds) : windows_(devtest::LiveWindowCount()) {
    for (GdiKind kind : kinds) counts_.emplace_back(kind, devtest::LiveGdiObjects(kind));
  }

  // Each count is what it was.
  void ExpectUnchanged() const {
    EXPECT_EQ(devtest::LiveWindowCount(), windows_) << "windows";
    for (const auto& [kind, count] : counts_)
      EXPECT_EQ(devtest::LiveGdiObjects(kind), count) << "graphics objects of kind " << static_cast<int>(kind);
  }

 private:
  int windows_;
  std::vector<std::pair<GdiKind, int>> counts_;
};

}  // namespace testbuild
