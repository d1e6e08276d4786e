// The chain of a call (the function's chain and its variables) is kept when
// the call ends and nothing else holds the variables, and taken again by the
// next call of the same function: in the same place of the call stack, or
// from the spare chains when other functions were called there in between.
// Whatever is taken again must look new: variables undefined, parameters
// bound to this call's arguments (undefined past them), closures made by an
// earlier call still seeing their own variables. Each program prints what
// node prints for it.
#include <gtest/gtest.h>

#include <string>

#include "tests/script/program_cases.h"

namespace {

using scripttest::ExpectEachPrints;
using scripttest::Narrow;
using scripttest::ProgramCase;

TEST(CallChainReuse, FunctionsTakingTurnsAtOneDepthStartAfresh) {
  const ProgramCase cases[] = {
      // Three functions in turn, called with fewer and more arguments than
      // they name; each one's variable starts undefined on every call.
      {u"function f0(a) { var c; var s = c === undefined; c = a; return 'a' + c + s; }\n"
       u"function f1(a, b) { var c; var s = c === undefined; c = a + b; return 'b' + c + s; }\n"
       u"function f2() { var c; var s = c === undefined; c = 1; return 'c' + s; }\n"
       u"var out = ''; var i;\n"
       u"for (i = 0; i < 9; i++) { var k = i % 3;\n"
       u"  if (k === 0) { out = out + f0(i) + ','; } else if (k === 1) "
       u"{ out = out + f1(i) + ','; } else { out = out + f2(i, i) + ','; } }\n"
       u"Response.Write(out);",
       "a0true,bNaNtrue,ctrue,a3true,bNaNtrue,ctrue,a6true,bNaNtrue,ctrue,"},
      // Every other call leaves a closure holding its variables; the calls
      // between, of the same function and of another, must not reuse them.
      {u"function keep(v, hold) { var held = v; function give() { return held; }\n"
       u"  if (hold) { return give; } held = held + 1; return held; }\n"
       u"function other(v) { var x = v * 2; return x; }\n"
       u"var out = ''; var i; var last = 0;\n"
       u"for (i = 0; i < 6; i++) {\n"
       u"  if (i % 2 === 0) { var g = keep(i, i % 4 === 0); if (i % 4 === 0) { last = g; }\n"
       u"    out = out + other(i) + ':'; }\n"
       u"  else { out = out + keep(i, false) + ':'; } }\n"
       u"Response.Write(out + last());",
       "0:2:4:4:8:6:4"},
      // A closure made before the variable it reads is assigned sees the
      // later assignments.
      {u"function maker() { function read() { return late; } var late = 1; late = late + 1;\n"
       u"  return read; }\n"
       u"var r = maker(); var s = '' + r(); maker(); Response.Write(s + r());",
       "22"},
      // Two functions calling each other, their chains at alternate depths,
      // beside a third called with too few and too many arguments.
      {u"function ping(n) { if (n <= 0) { return 'p'; } return 'p' + pong(n - 1); }\n"
       u"function pong(n) { var t; if (t !== undefined) { return 'bad'; } t = n;\n"
       u"  if (n <= 0) { return 'q'; } return 'q' + ping(t - 1); }\n"
       u"function three(a, b, c) { return a + '/' + b + '/' + c; }\n"
       u"var out = ''; var i;\n"
       u"for (i = 0; i < 4; i++) { out = out + ping(i) + ',' + three(i) + ',' + "
       u"three(i, 1, 2, 3) + ';'; }\n"
       u"Response.Write(out);",
       "p,0/undefined/undefined,0/1/2;pq,1/undefined/undefined,1/1/2;"
       "pqp,2/undefined/undefined,2/1/2;pqpq,3/undefined/undefined,3/1/2;"},
      // Methods of one object called in turn, then of another object of
      // the same constructor at the same depth: each call's this is the
      // object it was called on.
      {u"function getN() { return this.n; }\n"
       u"function setN(v) { this.n = v; return this; }\n"
       u"function P(n) { this.n = n; this.get = getN; this.set = setN; }\n"
       u"var a = new P(1); var b = new P(2); var out = ''; var i;\n"
       u"for (i = 0; i < 3; i++) { out = out + a.get() + a.set(a.get() + 10).get() + b.get() + "
       u"b.set(i).n + a.get() + ';'; }\n"
       u"Response.Write(out);",
       "1112011;11210121;21311231;"},
      // A function of the global object called by name in the place where
      // a method of an object ran last, and as that object's method: this
      // is the object only in the method call.
      {u"function who() { if (this.tag === 'o') { return 'o'; } return 'g'; }\n"
       u"function O() { this.tag = 'o'; this.who = who; }\n"
       u"var o = new O(); var out = ''; var i;\n"
       u"for (i = 0; i < 3; i++) { out = out + who() + o.who() + who() + ';'; }\n"
       u"Response.Write(out);",
       "gog;gog;gog;"},
      // Closures of one declaration share the names of their variables;
      // called in turn, each reads and writes its own.
      {u"function makeAdder(step) { var total = 0;\n"
       u"  function next(x) { var seen = total; total = seen + x * step; return total; }\n"
       u"  return next; }\n"
       u"var a = makeAdder(1); var b = makeAdder(10); var out = ''; var i;\n"
       u"for (i = 0; i < 3; i++) { out = out + a(i) + ',' + b(i) + ',' + makeAdder(i)(1) + ';'; }\n"
       u"Response.Write(out);",
       "0,0,0;1,10,1;3,30,2;"},
      // Functions in turn at every depth of a recursion deeper than the
      // places that keep chains, beside a pair in turn at the top level.
      {u"function a(x) { var v; if (v !== undefined) { return 'bad'; } v = x; return v + 1; }\n"
       u"function b(x) { var w; if (w !== undefined) { return 'bad'; } w = x; return w * 2; }\n"
       u"function down(n) { if (n === 0) { return 0; }\n"
       u"  return a(n) + b(n) + down(n - 1) - a(n) - b(n); }\n"
       u"var out = ''; var i;\n"
       u"for (i = 0; i < 3; i++) { out = out + down(90) + ',' + a(i) + b(i) + ';'; }\n"
       u"Response.Write(out);",
       "0,10;0,22;0,34;"},
  };
  ExpectEachPrints(cases);
}

// A call that fails after other functions (of other parameters and
// variables) took turns in its place names its own function and line: what
// a place keeps goes with its chain. Each of the three fails in turn.
TEST(CallChainReuse, AFailureAfterFunctionsTookTurnsNamesItsFunction) {
  struct Failing {
    const char16_t* name;
    int32_t line;
  };
  const Failing failing[] = {{u"one", 3}, {u"two", 6}, {u"three", 9}};
  for (const auto& [name, line] : failing) {
    std::u16string fail = std::u16string(u"  if (f === '") + name + u"' && i === 4) { missing(); }\n";
    std::u16string source = u"var i; var s = 0;\n"
                            u"function one(a, f) { var p = a;\n" + fail + u"  return p; }\n"
                            u"function two(b, f) { var q = b;\n" + fail + u"  return q; }\n"
                            u"function three(c, f) { var r = c;\n" + fail + u"  return r; }\n"
                            u"for (i = 0; i < 9; i++) {\n"
                            u"  s = s + one(i, 'one') + two(i, 'two') + three(i, 'three'); }\n";
    std::u16string output;
    ScriptProgramRunner runner(&scripttest::CollectOutput, &output);
    ASSERT_TRUE(runner.Ready());
    ScriptProgramOutcome outcome;
    runner.Run(scripttest::Wide(source.c_str()), &outcome);
    EXPECT_EQ(outcome.error.status, kScriptInvalidType) << Narrow(name);
    EXPECT_EQ(scripttest::Text(outcome.error.name), name);
    EXPECT_EQ(outcome.error.line, line) << Narrow(name);
  }
}

// More functions taking turns than spare chains are kept: the ones set
// aside longest are released and built again when called, the others are
// found; either way each call starts afresh.
TEST(CallChainReuse, MoreFunctionsInTurnThanSpareChains) {
  constexpr int kFunctions = 20;
  std::u16string source;
  std::string expected;
  auto number = [](int n) { return std::to_string(n); };
  auto wide = [](const std::string& text) { return std::u16string(text.begin(), text.end()); };
  for (int f = 0; f < kFunctions; ++f) {
    source += wide("function g" + number(f) + "(x) { var v; var s = '!';\n" +
                   "  if (v === undefined) { s = ';'; } v = x * " + number(f) +
                   "; return v + s; }\n");
  }
  source += u"var out = ''; var round;\nfor (round = 0; round < 3; round++) {\n";
  for (int f = 0; f < kFunctions; ++f) {
    source += wide("  out = out + g" + number(f) + "(round + 1);\n");
  }
  source += u"}\nResponse.Write(out);";
  for (int round = 0; round < 3; ++round) {
    for (int f = 0; f < kFunctions; ++f) expected += number((round + 1) * f) + ";";
  }
  const ProgramCase cases[] = {{source.c_str(), expected.c_str()}};
  ExpectEachPrints(cases);
}

}  // namespace
