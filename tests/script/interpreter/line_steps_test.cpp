// Runs of instructions that the run loop takes as one step once their
// variable's site is remembered: `name < literal` and its kin with the
// conditional jump on the answer (a loop's condition, or `if` beginning a
// line, line mark and all), a line of `return name;`, and `this.name`
// (beginning a line or not).
// They give what the instructions give one at a time, whatever the
// variable holds (values that are no integer, or that are counted, go the
// general way); the budget and the pauses count their instructions one by
// one; and an error after such a line names that line.
#include <gtest/gtest.h>

#include <string>

#include "script/values/script_status.h"
#include "tests/script/program_cases.h"
#include "tests/script/value_test_support.h"
#include "tests/support/fake_script_host.h"

namespace {

using scripttest::ExpectEachPrints;
using scripttest::Narrow;
using scripttest::ProgramCase;

TEST(LineSteps, EachComparisonAndReturnGivesWhatSingleStepsGive) {
  const ProgramCase cases[] = {
      // Every comparison, both ways, inside a call; the second round runs
      // through the remembered sites.
      {u"function c(n) {\n"
       u"  var s = '';\n"
       u"  if (n < 2) s += 'a';\n"
       u"  if (n <= 2) s += 'b';\n"
       u"  if (n > 2) s += 'c';\n"
       u"  if (n >= 2) s += 'd';\n"
       u"  if (n == 2) s += 'e';\n"
       u"  if (n != 2) s += 'f';\n"
       u"  if (n === 2) s += 'g';\n"
       u"  if (n !== 2) s += 'h';\n"
       u"  return s;\n"
       u"}\n"
       u"var out = '';\nvar k;\n"
       u"for (k = 0; k < 2; k++) out += c(1) + ' ' + c(2) + ' ' + c(3) + ' ';\n"
       u"Response.Write(out);",
       "abfh bdeg cdfh abfh bdeg cdfh "},
      // The variable holding what is no integer after the site was
      // remembered: a text, a fraction, a boolean, undefined, null.
      {u"function c(n) {\n"
       u"  if (n < 2) {\n"
       u"    return 'lo';\n"
       u"  }\n"
       u"  return 'hi';\n"
       u"}\n"
       u"Response.Write(c(1) + c(5) + c('1') + c('5') + c(1.5) + c(2.5) + c(true) + c(undefined) +"
       u" c(null));",
       "lohilohilohilohilo"},
      // `return name` of an integer, a fraction, a boolean, undefined and
      // null, and of counted values (a text, an object), in turn at one site.
      {u"function r(v) {\n"
       u"  var w = v;\n"
       u"  return w;\n"
       u"}\n"
       u"var o = new Object();\no.k = 7;\n"
       u"Response.Write(r(3) + ' ' + r(2.5) + ' ' + r(false) + ' ' + r(undefined) + ' ' + r(null) +"
       u" ' ' + r('t') + ' ' + r(o).k + ' ' + r(4));",
       "3 2.5 false undefined null t 7 4"},
      // A recursion of both lines, and a global of top-level code compared
      // on its own line, stepped past the end of the integers.
      {u"function fib(n) {\n"
       u"  if (n < 2) {\n"
       u"    return n;\n"
       u"  }\n"
       u"  return fib(n - 1) + fib(n - 2);\n"
       u"}\n"
       u"var i = 2147483645;\nvar count = 0;\n"
       u"while (true) {\n"
       u"  if (i > 2147483647) break;\n"
       u"  i++;\n  count++;\n"
       u"}\n"
       u"var d = 0;\n"
       u"do {\n  d++;\n}\n"
       u"while (d < 3);\n"
       u"Response.Write(fib(15) + ' ' + i + ' ' + count + ' ' + d);",
       "610 2147483648 3 3"},
      // Loop conditions, which no line mark begins: a global of top-level
      // code that turns into a fraction halfway, a parameter of a call.
      {u"var s = 0; var i;\n"
       u"for (i = 0; i < 10; i++) { s = s + i; if (i == 4) i = i + 0.5; }\n"
       u"function count(n) { var c = 0; while (n > 0) { n--; c++; } return c; }\n"
       u"var k = 0; do { k++; } while (k !== 3);\n"
       u"Response.Write(s + ' ' + i + ' ' + count(5) + count(0) + count(2.5) + ' ' + k);",
       "47.5 10.5 503 3"},
      // Two variables compared, beginning a line and in a loop's
      // condition, and one of them no integer.
      {u"function tak(x, y, z) {\n"
       u"  if (y < x) {\n"
       u"    return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y));\n"
       u"  }\n"
       u"  return z;\n"
       u"}\n"
       u"function upTo(m) { var j = 0; var n = 0; while (j <= m) { j++; n++; } return n; }\n"
       u"var lo = 1;\nvar hi = 3;\nvar seen = '';\n"
       u"while (lo !== hi) {\n  seen += lo;\n  lo++;\n}\n"
       u"Response.Write(tak(12, 8, 4) + ' ' + upTo(4) + upTo(2.5) + upTo('2') + ' ' + seen);",
       "5 533 12"},
  };
  ExpectEachPrints(cases);
}

TEST(LineSteps, ThisMemberGivesWhatSingleStepsGive) {
  const ProgramCase cases[] = {
      // One method of objects of four layouts in turn, its `this.size` read
      // on its line's start and written, and `return this.size;`; a method
      // of one layout.
      {u"function grow(by) {\n"
       u"  this.size = this.size + by;\n"
       u"  return this.size;\n"
       u"}\n"
       u"function area() {\n"
       u"  return this.w * this.h;\n"
       u"}\n"
       u"function A() { this.size = 0; this.grow = grow; }\n"
       u"function B(w, h) { this.w = w; this.h = h; this.size = 1; this.grow = grow; this.area = area; }\n"
       u"function C() { this.kind = 'c'; this.size = 2; this.grow = grow; }\n"
       u"function D() { this.a = 1; this.b = 2; this.size = 3; this.grow = grow; }\n"
       u"var a = new A(); var b = new B(2, 5); var c = new C(); var d = new D();\n"
       u"function pick(k) { if (k === 0) return a; if (k === 1) return b; if (k === 2) return c; return d; }\n"
       u"var out = 0; var k;\n"
       u"for (k = 0; k < 40; k++) out = out + pick(k % 4).grow(k % 3) + b.area();\n"
       u"Response.Write(out + ' ' + a.size + ' ' + d.size);",
       "673 9 12"},
      // Members that are no integer, a member that turns
      // from a number into an object, and a this-value that is the global
      // object (a function called by name).
      {u"function get() {\n"
       u"  return this.v;\n"
       u"}\n"
       u"function both() { return this.v + '/' + this.w; }\n"
       u"var o = new Object(); o.get = get; o.both = both; o.w = 'w';\n"
       u"var v = 'global';\n"
       u"var w = 9;\n"
       u"var out = '';\n"
       u"function value(k) { if (k === 0) return 1; if (k === 1) return 2.5; if (k === 2) return 'text'; if (k === 3) return null; return true; }\n"
       u"var k;\n"
       u"for (k = 0; k < 5; k++) { o.v = value(k); out += o.get() + ' ' + o.both() + ' '; }\n"
       u"var inner = new Object(); inner.n = 4; o.v = inner;\n"
       u"out += o.get().n + ' ' + get() + ' ' + both();\n"
       u"Response.Write(out);",
       "1 1/w 2.5 2.5/w text text/w null null/w true true/w 4 global global/9"},
      // Methods called on many objects in turn, each call's this-value its
      // own object, also once an object's value has been kept for another
      // call before.
      {u"function me() { return this; }\n"
       u"function id() { return this.id; }\n"
       u"var first = null; var k;\n"
       u"for (k = 0; k < 40; k++) { var o = new Object(); o.id = k; o.me = me; o.get = id; o.next = first; first = o; }\n"
       u"var wrong = 0; var sum = 0;\n"
       u"for (k = 0; k < 3; k++) {\n"
       u"  var p = first;\n"
       u"  while (p !== null) {\n"
       u"    if (p.me() !== p) wrong++;\n"
       u"    sum = sum + p.get();\n"
       u"    p = p.next;\n"
       u"  }\n"
       u"}\n"
       u"Response.Write(wrong + ' ' + sum);",
       "0 2340"},
      // Two members of the this-value as the operands of one operator, the
      // first read when it is pushed: each operator and its order, members
      // that are no integer, and the global object as the this-value; and
      // one assigned the other, which is no read.
      {u"function diff() { return this.a - this.b; }\n"
       u"function copy() { this.a = this.b; return this.a; }\n"
       u"function less() { return this.a < this.b; }\n"
       u"function cat() { return this.s + this.t; }\n"
       u"function P(a, b) { this.a = a; this.b = b; this.s = 'x' + a; this.t = 'y' + b;\n"
       u"  this.diff = diff; this.less = less; this.cat = cat; this.copy = copy; }\n"
       u"var a = 7; var b = 2; var s = 'g'; var t = 'h';\n"
       u"var out = ''; var k;\n"
       u"for (k = 0; k < 4; k++) { var p = new P(k, 3 - k); out += p.diff() + ' ' + p.less() + ' ' + p.cat() + ','; }\n"
       u"var q = new P(2.5, 0.5);\n"
       u"out += q.diff() + ' ' + q.less() + ' ' + q.cat() + ',' + diff() + ' ' + less() + ' ' + cat();\n"
       u"for (k = 0; k < 2; k++) { q.b = k; out += ',' + q.copy() + ' ' + q.a; }\n"
       u"Response.Write(out);",
       "-3 true x0y3,-1 true x1y2,1 false x2y1,3 false x3y0,2 false x2.5y0.5,5 false gh,0 0,1 1"},
  };
  ExpectEachPrints(cases);
}

// Every budget short of what the run needs stops the run that takes the
// lines as one step and the run paused after every instruction (which takes
// them one at a time) in the same state; the first budget that lets one end
// well lets the other end well too.
TEST(LineSteps, EveryBudgetStopsWhereSingleStepsWould) {
  const char16_t* program =
      u"var g = 0;\n"
      u"function f(n) {\n"
      u"  var m = 2;\n"
      u"  g = g + 1;\n"
      u"  if (n < 2) {\n"
      u"    return n;\n"
      u"  }\n"
      u"  if (m < n) m = n;\n"
      u"  return f(n - 1) + f(n - 2);\n"
      u"}\n"
      u"function h(m) { var c = 0; var j; for (j = 0; j < 3; j++) if (j < m) c = c + 1; return c; }\n"
      u"var i = 0;\nvar t = 0;\n"
      u"function grow(by) {\n"
      u"  this.size = this.size + by;\n"
      u"  return this.size;\n"
      u"}\n"
      u"function twice() { return this.size + this.size; }\n"
      u"function P(s) { this.size = s; this.grow = grow; this.twice = twice; }\n"
      u"var p1 = new P(1);\nvar p2 = new P(2);\n"
      u"function pick(k) { if (k % 2 == 0) return p1; return p2; }\n"
      u"while (t < 4) {\n"
      u"  if (i >= 2) t = t + f(i);\n"
      u"  if (t < i) g = g + 1;\n"
      u"  g = g + pick(i).grow(1) + p1.grow(0) + p2.twice();\n"
      u"  i = i + h(3) - 2;\n"
      u"}";
  // Budgets from 1 up to the first that lets the run end well.
  bool ended = false;
  for (uint32_t budget = 1; budget < 3000 && !ended; ++budget) {
    SCOPED_TRACE(budget);
    ScriptTestContext straight;
    ScriptTestContext paused;
    straight.interpreter.SetInstructionBudget(budget);
    paused.interpreter.SetInstructionBudget(budget);
    ScriptRunOutcome a = straight.Run(program, false);
    ScriptRunOutcome b = paused.Run(program, true);
    ASSERT_TRUE(a.compiled);
    ASSERT_EQ(b.status, a.status);
    ended = a.status == kScriptOk;
    if (!ended) {
      ASSERT_EQ(a.status, kScriptStopped);
    }
    ASSERT_EQ(a.stackDepth, b.stackDepth);
    for (const char16_t* name : {u"g", u"i", u"t"}) {
      ASSERT_EQ(Narrow(straight.Global(name)), Narrow(paused.Global(name))) << Narrow(name);
    }
  }
  EXPECT_TRUE(ended);
}

// An error in the statement that follows the comparison on its line is
// reported at that line, though no line mark was run one at a time.
TEST(LineSteps, AnErrorAfterTheComparisonNamesItsLine) {
  ScriptTestContext context;
  ScriptRunOutcome r = context.Run(
      u"function f(n) {\n"
      u"  var a = 1;\n"
      u"  if (n < 2) nothing.here = 1;\n"
      u"  return a;\n"
      u"}\n"
      u"f(5);\nf(5);\nf(5);\nf(1);");
  ASSERT_TRUE(r.compiled);
  EXPECT_EQ(r.status, kScriptMemberUnknown);
  EXPECT_EQ(Narrow(scripttest::Text(r.error.name)), "f");
  EXPECT_EQ(r.error.line, 3);
}

// Reading a member that the this-value lacks, at a site that has read it
// from another object before, fails as it fails one step at a time.
TEST(LineSteps, ThisMemberMissingFailsOnItsLine) {
  ScriptTestContext context;
  ScriptRunOutcome r = context.Run(
      u"function get() {\n"
      u"  return this.x + 1;\n"
      u"}\n"
      u"var o = new Object(); o.x = 1; o.get = get;\n"
      u"var p = new Object(); p.get = get;\n"
      u"o.get(); o.get(); p.get();");
  ASSERT_TRUE(r.compiled);
  EXPECT_EQ(r.status, kScriptCannotGet);
  EXPECT_EQ(Narrow(scripttest::Text(r.error.name)), "get");
  EXPECT_EQ(r.error.line, 2);
}

}  // namespace
