// A page event's or link's script that would fill the heap: the run stops
// at the interpreter's memory bound (64 MB by default) with the engine's
// out-of-memory status, and the view goes on with the next script as if
// nothing had happened.
#include <gtest/gtest.h>

#include "script/values/script_status.h"
#include "tests/browser/view/script_host_fixture.h"

namespace scripthost {
namespace {

class ScriptHostMemoryTest : public ScriptHostTest {};

TEST_F(ScriptHostMemoryTest, AGreedyScriptStopsAtTheBoundAndTheViewGoesOn) {
  EXPECT_EQ(context.interpreter.GetMemoryBudget(), 64u * 1024 * 1024);
  EXPECT_EQ(Run("s = 'x'; while (true) s = s + s; return 1;"), "<failed>");
  EXPECT_EQ(Status("t = 'x'; while (true) t = t + t;"), kScriptNoMemory);
  EXPECT_EQ(Status("a = new Object(); i = 0; while (true) { a[i] = 'v' + i; i++; }"), kScriptNoMemory);
  EXPECT_EQ(Run("return 'still ' + 'here';"), "still here");
}

}  // namespace
}  // namespace scripthost
