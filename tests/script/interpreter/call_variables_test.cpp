// The variables of function calls as calls see them: parameters read and
// written by eval (called by its own name or by another), arguments missing
// or left over, a variable that keeps a call's value only while it is
// assigned, a nested function reading and writing the variables of the
// call around it, recursion deep enough to grow the call stack many times,
// and a failure deep in a recursion. The calls reuse what the call before
// them left in their place (kept variables, spare chains), so each program
// runs its functions repeatedly and in turn, where a value left over from
// an earlier call would show.
#include <gtest/gtest.h>

#include "script/builtins/builtin_script_runner.h"
#include "script/values/script_status.h"
#include "tests/script/program_cases.h"
#include "tests/script/value_test_support.h"

namespace {

using scripttest::ExpectEachPrints;
using scripttest::Narrow;
using scripttest::ProgramCase;

// Each program prints what node prints.
TEST(CallVariables, CallsSeeOnlyTheirOwnValues) {
  const ProgramCase cases[] = {
      // eval by its own name reads and writes a parameter and declares a
      // variable of the call; the next calls start without it.
      {u"function g(a) { eval('var b = a + 1; a = 7'); return a + b; }\n"
       u"function k(a) { var r = typeof b; return r + a; }\n"
       u"Response.Write(g(3) + ' ' + g(10) + ' ' + k(1) + ' ' + g(0));",
       "11 18 undefined1 8"},
      // A global read by a call, then hidden by a variable that eval
      // declares in a later call: that call reads its own, the next ones
      // the global again.
      {u"var x = 1;\n"
       u"function f(n) { var r = x; if (n == 1) { eval('var x = 5'); } return r + x; }\n"
       u"Response.Write(f(0) + ' ' + f(0) + ' ' + f(1) + ' ' + f(0));",
       "2 2 6 2"},
      // Arguments missing are undefined, those left over are dropped, and
      // a call with fewer arguments after one with more sees none of the
      // earlier values.
      {u"function s(a, b, c) { if (b === undefined) { b = 0; }\n"
       u"  if (c === undefined) { c = 0; } return a + b + c; }\n"
       u"Response.Write(s(1, 2, 3, 4) + ' ' + s(1) + ' ' + s(5, 6) + ' ' + s(1, 2, 3));",
       "6 1 11 6"},
      // A variable declared but assigned only on some calls.
      {u"function v(n) { var x; if (n > 0) { x = n; } return x; }\n"
       u"Response.Write(v(1) + ' ' + v(0) + ' ' + v(2) + ' ' + v(0));",
       "1 undefined 2 undefined"},
      // A nested function reads and writes the variables of the call that
      // made it, and each call of the outer one has its own.
      {u"function outer(n) { var k = 3;\n"
       u"  function inner(m) { k = k + m; return k + n; }\n"
       u"  return inner(1) + inner(2) + k; }\n"
       u"function keep(n) { var t = n; function get() { return t; } return get; }\n"
       u"var a = keep(1); var b = keep(2);\n"
       u"Response.Write(outer(10) + ' ' + outer(20) + ' ' + a() + b() + a());",
       "36 56 121"},
      // Functions of different variables called in turn at one depth and in
      // a recursion that alternates them.
      {u"function p(x) { var q = x * 2; return q; }\n"
       u"function r(y, z) { var w = y - z; return w; }\n"
       u"function even(n) { if (n === 0) { return 1; } return odd(n - 1); }\n"
       u"function odd(n) { if (n === 0) { return 0; } return even(n - 1); }\n"
       u"var t = 0; var i;\n"
       u"for (i = 0; i < 5; i++) { t = t + p(i) + r(i, 1); }\n"
       u"Response.Write(t + ' ' + even(10) + even(7) + odd(9));",
       "25 101"},
      // Recursion deep enough to grow the call stack many times, then
      // shallow calls in the places it left, then deep again.
      {u"function deep(n) { if (n === 0) { return 0; } return 1 + deep(n - 1); }\n"
       u"function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }\n"
       u"function tak(x, y, z) { if (y < x) {\n"
       u"  return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y)); } return z; }\n"
       u"Response.Write(deep(1000) + ' ' + fib(12) + ' ' + tak(9, 6, 3) + ' ' + deep(700));",
       "1000 144 6 700"},
      // A call whose eval adds a variable reads its parameters after it, and
      // the calls after it, of the layout without that variable, read theirs;
      // values that are texts and objects pass through a recursion's
      // parameters as they are.
      {u"function m(a, k) { var s = a; if (k) { eval('var extra = a * 2'); s = s + extra; }\n"
       u"  return s + a; }\n"
       u"function rep(t, n) { if (n === 0) { return t; } return rep(t + n, n - 1); }\n"
       u"function via(o, n) { if (n === 0) { return o.v; } return via(o, n - 1); }\n"
       u"var o = new Object(); o.v = 9;\n"
       u"Response.Write(m(1, 0) + ' ' + m(2, 1) + ' ' + m(3, 0) + ' ' + m(4, 1) + ' ' +\n"
       u"  rep('x', 5) + ' ' + via(o, 6) + ' ' + m(5, 0));",
       "2 8 6 16 x54321 9 10"},
  };
  ExpectEachPrints(cases);
}

// eval called by another name runs in the scope chain of its caller, as
// eval by its own name does (node runs it in the global scope instead), so
// these outputs are this engine's own.
TEST(CallVariables, EvalByAnotherNameSeesTheCallersParameters) {
  const ProgramCase cases[] = {
      {u"var e = eval;\n"
       u"function f(a) { e('a = a * 5'); return a; }\n"
       u"function h(a, b) { var r = e('a + b'); a = 100; return r + a; }\n"
       u"Response.Write(f(2) + ' ' + h(2, 3) + ' ' + f(3) + ' ' + h(1, 1));",
       "10 105 15 102"},
      // Within a recursion: each call's parameter is its own.
      {u"var e = eval;\n"
       u"function d(n) { if (n === 0) { return 0; }\n"
       u"  var m = n - 1; e('n = n * 2'); return n + d(m); }\n"
       u"Response.Write(d(3) + ' ' + d(4));",
       "12 20"},
  };
  ExpectEachPrints(cases);
}

// What sees a call's variables besides its own names, which any other
// keeping of the variables (outside the object that holds them) has to
// keep: a nested function called by name runs with them as its this-value
// (a write through this is the variable), and a name no scope knows is
// created among them when first assigned, for that call only (the global
// stays without it). node gives other answers (its this is not the
// variables, its assignment makes a global), so these outputs are this
// engine's own.
TEST(CallVariables, ANestedFunctionsThisAndAnUndeclaredNameAreTheCallsVariables) {
  const ProgramCase cases[] = {
      {u"function g(n) { var v = n;\n"
       u"  function inner() { this.v = this.v + 1; return this.v; }\n"
       u"  var r = inner(); return r + v; }\n"
       u"Response.Write(g(1) + ' ' + g(5) + ' ' + g(1));",
       "4 12 4"},
      {u"function h(n) { if (n > 0) { undeclared = n; } return typeof undeclared; }\n"
       u"Response.Write(h(1) + ' ' + h(0) + ' ' + h(2) + ' ' + typeof undeclared);",
       "number undefined number undefined"},
  };
  ExpectEachPrints(cases);
}

// A call whose arguments are all numbers, booleans, undefined or null and
// whose variables nothing reaches but its own reads of them is kept for the
// next call by writing undefined over them, without releasing anything.
// Each program here writes a text into such a call's variables by another
// road: an eval by its own name, one by a name read from the globals, a
// parameter stepped and then assigned, an undeclared name. Every call must
// see its own values, and once the run is over no text may stay held: a
// text written over without its release stays counted in the store.
TEST(CallVariables, TextsWrittenIntoACallsVariablesAreReleasedWhenItEnds) {
  const ProgramCase cases[] = {
      {u"function g(a) { eval('a = \"t\" + a'); return a; }\n"
       u"var r = ''; var i; for (i = 0; i < 4; i++) { r = r + g(i); }\n"
       u"Response.Write(r); r = 0;",
       "t0t1t2t3"},
      {u"var e = eval;\n"
       u"function f(a, b) { e('b = \"s\" + a'); return b; }\n"
       u"var r = ''; var i; for (i = 0; i < 4; i++) { r = r + f(i, true) + f(i); }\n"
       u"Response.Write(r); r = 0;",
       "s0s0s1s1s2s2s3s3"},
      {u"function s(n) { n++; n = 'x' + n; return n; }\n"
       u"function k(n) { return n + 1; }\n"
       u"var r = ''; var i; for (i = 0; i < 4; i++) { r = r + s(i) + k(i); }\n"
       u"Response.Write(r); r = 0;",
       "x11x22x33x44"},
      {u"function u(n) { if (n > 1) { undeclaredText = 'u' + n; } return typeof undeclaredText; }\n"
       u"var r = ''; var i; for (i = 0; i < 4; i++) { r = r + u(i) + ' '; }\n"
       u"Response.Write(r); r = 0;",
       "undefined undefined string string "},
  };
  for (const ProgramCase& c : cases) {
    std::u16string output;
    ScriptProgramRunner runner(&scripttest::CollectOutput, &output);
    ASSERT_TRUE(runner.Ready());
    ScriptProgramOutcome outcome;
    runner.Run(scripttest::Wide(c.source), &outcome);
    EXPECT_EQ(Narrow(output), c.output) << Narrow(c.source);
    EXPECT_EQ(outcome.error.status, kScriptOk) << Narrow(c.source);
    EXPECT_EQ(runner.Store().ReferenceTotal(kScriptTypeString), 0u) << Narrow(c.source);
  }
}

// A failure deep in a recursion stops the run with the failing call's
// function and line, after what the run printed before; the runner can run
// again afterwards and its calls start afresh.
TEST(CallVariables, FailureDeepInRecursionStopsTheRun) {
  std::u16string output;
  ScriptProgramRunner runner(&scripttest::CollectOutput, &output);
  ASSERT_TRUE(runner.Ready());
  ScriptProgramOutcome outcome;
  runner.Run(scripttest::Wide(u"function down(n) {\n"
                              u"  if (n === 0) { return missing(); }\n"
                              u"  return down(n - 1) + 1; }\n"
                              u"Response.Write('before ');\n"
                              u"Response.Write(down(50));"),
             &outcome);
  EXPECT_EQ(Narrow(output), "before ");
  EXPECT_EQ(outcome.error.status, kScriptInvalidType);
  EXPECT_EQ(Narrow(scripttest::Text(outcome.error.name)), "down");
  EXPECT_EQ(outcome.error.line, 2);

  output.clear();
  ScriptProgramOutcome again;
  runner.Run(scripttest::Wide(u"function down(n) { if (n === 0) { return 0; }\n"
                              u"  return down(n - 1) + 1; }\n"
                              u"Response.Write(down(50));"),
             &again);
  EXPECT_EQ(Narrow(output), "50");
  EXPECT_EQ(again.error.status, kScriptOk);
}

// Recursion past the depth cap stops the run with kScriptNoResources.
TEST(CallVariables, RecursionPastTheCapStops) {
  std::u16string output;
  ScriptProgramRunner runner(&scripttest::CollectOutput, &output);
  ASSERT_TRUE(runner.Ready());
  ScriptProgramOutcome outcome;
  runner.Run(scripttest::Wide(u"function deep(n) { return 1 + deep(n + 1); }\n"
                              u"Response.Write(deep(0));"),
             &outcome);
  EXPECT_EQ(output, u"");
  EXPECT_EQ(outcome.error.status, kScriptNoResources);
}

}  // namespace
