// The main of every test executable: each test starts on a freshly reset
// emulated device with the program's own resources installed. Many tests
// share one process (ctest runs each executable in a few shards), so a test
// that installs resources of its own must not leave them to the next one.
#include <gtest/gtest.h>

#include "platform/testing/reset.h"
#include "resources/tessalyn_resources.h"

namespace {

class DeviceReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    InstallTessalynResources();
    devtest::ResetDevice();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeviceReset);
  return RUN_ALL_TESTS();
}
