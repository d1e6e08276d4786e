// The memory bound of a run: texts, arrays and objects that a run makes
// count against its interpreter's bound while it runs, and a run that would
// pass it is stopped with the out-of-memory status long before the heap
// suffers; what the run freed counts back, the next run starts afresh, and
// the bound is the host's to set like the instruction budget.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/memory/allocator.h"
#include "script/interpreter/interpreter.h"
#include "script/values/script_status.h"
#include "tests/script/value_test_support.h"
#include "tests/support/fake_script_host.h"

using scripttest::Narrow;

namespace {

constexpr uint32_t kBound = 8u * 1024 * 1024;

TEST(InterpreterMemoryBudget, GreedyRunsStopWithNoMemory) {
  struct Case {
    const char* name;
    const char16_t* text;
  } cases[] = {
      {"a text doubled", u"s = 'x'; while (true) s = s + s;"},
      {"a text grown in place", u"s = ''; while (true) s += 'abcdefghijklmnopqrstuvwxyz';"},
      {"an array of numbers", u"a = new Object(); i = 0; while (true) { a[i] = i; i++; }"},
      {"a chain of objects", u"o = null; while (true) { n = new Object(); n.next = o; n.v = 1; o = n; }"},
      {"objects by member name", u"o = new Object(); i = 0; while (true) { o['k' + i] = 'v' + i; i++; }"},
      {"an array of texts", u"a = new Object(); s = 'abc'; i = 0; while (true) { a[i] = s + i; i++; }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptTestContext context;
    context.interpreter.SetInstructionBudget(0);  // only the memory bound stops it
    context.interpreter.SetMemoryBudget(kBound);
    const auto start = std::chrono::steady_clock::now();
    ScriptRunOutcome outcome = context.Run(c.text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(outcome.compiled);
    EXPECT_EQ(outcome.status, kScriptNoMemory);
    EXPECT_LT(seconds, 60.0);
    // The interpreter stays usable: the next run has the whole bound again.
    ScriptRunOutcome next = context.Run(u"t = 'y'; for (k = 0; k < 10; k++) t = t + t; Write(t.length);");
    EXPECT_EQ(next.status, kScriptOk);
    EXPECT_EQ(Narrow(next.output), "1024\n");
  }
}

TEST(InterpreterMemoryBudget, WhatARunFreesCountsBack) {
  ScriptTestContext context;
  context.interpreter.SetInstructionBudget(0);
  context.interpreter.SetMemoryBudget(kBound);
  // Makes and drops far more than the bound, holding little at any time.
  ScriptRunOutcome outcome = context.Run(
      u"n = 0; for (i = 0; i < 2000; i++) { s = 'x'; for (j = 0; j < 12; j++) s = s + s; "
      u"o = new Object(); o.s = s; n += o.s.length; } Write(n);");
  EXPECT_EQ(outcome.status, kScriptOk);
  EXPECT_EQ(Narrow(outcome.output), "8192000\n");
}

TEST(InterpreterMemoryBudget, TheDefaultIsSixtyFourMegabytesAndZeroIsNoBound) {
  // 2^21 characters of two bytes: 4 MB for the last text, 6 MB with the
  // one it was made from. Each run in a fresh context, so that no run frees
  // what an earlier one left.
  const char16_t* text = u"s = 'x'; for (i = 0; i < 21; i++) s = s + s; Write(s.length);";
  const struct {
    uint32_t bound;  // 1: the default
    int32_t status;
  } cases[] = {{1, kScriptOk}, {4u * 1024 * 1024, kScriptNoMemory}, {0, kScriptOk}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bound);
    ScriptTestContext context;
    EXPECT_EQ(context.interpreter.GetMemoryBudget(), 64u * 1024 * 1024);
    context.interpreter.SetInstructionBudget(0);
    if (c.bound != 1) context.interpreter.SetMemoryBudget(c.bound);
    ScriptRunOutcome outcome = context.Run(text);
    EXPECT_EQ(outcome.status, c.status);
    if (c.status == kScriptOk) {
      EXPECT_EQ(Narrow(outcome.output), "2097152\n");
    }
  }
}

}  // namespace
