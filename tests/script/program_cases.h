// Tables of whole script programs and what each prints through
// Response.Write (the text node prints for the same program): each runs in a
// fresh program runner and must print exactly that and end without error.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "script/builtins/builtin_script_runner.h"
#include "script/values/script_status.h"
#include "tests/script/value_test_support.h"

namespace scripttest {

struct ProgramCase {
  const char16_t* source;
  const char* output;
};

inline void CollectOutput(void* data, const WCHAR* text, uint32_t length) {
  static_cast<std::u16string*>(data)->append(text, length);
}

inline void ExpectEachPrints(std::span<const ProgramCase> cases) {
  for (const ProgramCase& c : cases) {
    std::u16string output;
    ScriptProgramRunner runner(&CollectOutput, &output);
    ASSERT_TRUE(runner.Ready());
    ScriptProgramOutcome outcome;
    runner.Run(Wide(c.source), &outcome);
    EXPECT_EQ(Narrow(output), c.output) << Narrow(c.source);
    EXPECT_EQ(outcome.error.status, kScriptOk) << Narrow(c.source);
  }
}

}  // namespace scripttest
