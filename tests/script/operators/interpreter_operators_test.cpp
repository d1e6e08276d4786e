// The operators of the interpreter, run as small scripts whose Write calls
// print their values: arithmetic and concatenation, comparisons as text or
// as numbers, strict equality across integers and numbers, typeof, the
// increments and their integer range, the compound assignments, logic that
// evaluates both sides, unary minus and literal strings by number.
#include <gtest/gtest.h>

#include <string>

#include "script/values/script_status.h"
#include "tests/script/program_cases.h"
#include "tests/script/value_test_support.h"
#include "tests/support/fake_script_host.h"
#include "tests/support/script_cases.h"

using scripttest::Narrow;

namespace {

using scripttest::RunScriptCases;
using scripttest::ScriptCase;

TEST(InterpreterOperators, ArithmeticAndConcatenation) {
  const ScriptCase cases[] = {
      {u"Write(1 + '2');", "12\n"},
      {u"Write(1 - '2');", "-1\n"},
      {u"Write('3' * '4', ' ', 7 / 2, ' ', 7 % 3, ' ', -7 % 3);", "12 3.5 1 -1\n"},
      {u"Write(1 / 0, ' ', -1 / 0, ' ', 0 / 0);", "Infinity -Infinity NaN\n"},
      {u"Write('a' + 1 + 2, ' ', 1 + 2 + 'a');", "a12 3a\n"},
      {u"s = 'x'; t = s; t = t + 'y'; Write(s, t);", "xxy\n"},
      {u"Write(0.1 + 0.2, ' ', 1 / 3);", "0.3 0.333333333333333\n"},
      {u"Write(true + 1, ' ', 'n' + true);", "2 ntrue\n"},
      {u"var u; Write(u + 'x');", "undefinedx\n"},
  };
  RunScriptCases(cases);
}

// Arithmetic on numbers that are no integers, or whose answer leaves the
// integers, on variables that read where they lie (a program's globals, a
// call's variables): each operator with its operands in order, -0, NaN and
// the infinities, a sum grown past 32 bits and back.
TEST(InterpreterOperators, ArithmeticBeyondIntegers) {
  const scripttest::ProgramCase cases[] = {
      {u"var a = 7.5; var b = 2;\n"
       u"Response.Write(a + b + ' ' + (a - b) + ' ' + a * b + ' ' + a / b + ' ' + a % b);",
       "9.5 5.5 15 3.75 1.5"},
      {u"function f(a, b) { return (a + b) + ' ' + (a - b) + ' ' + a * b + ' ' + a / b + ' ' + a % b; }\n"
       u"Response.Write(f(2, 7.5));",
       "9.5 -5.5 15 0.266666666666667 2"},
      {u"var a = -5.5; var b = 0;\n"
       u"Response.Write(1 / (a * b) + ' ' + a % 2 + ' ' + a / b + ' ' + b / b + ' ' + a % b);",
       "-Infinity -1.5 -Infinity NaN NaN"},
      {u"var g = 2147483647; g = g + 1;\n"
       u"Response.Write(g + ' ' + (g - 1) + ' ' + g * 2 + ' ' + g % 1000 + ' ' + (g - g));",
       "2147483648 2147483647 4294967296 648 0"},
      {u"var g = 2147483647; g = g + 1; g = g - 1;\n"
       u"Response.Write((g === 2147483647) + ' ' + (g + 1 === 2147483648));",
       "true true"},
  };
  scripttest::ExpectEachPrints(cases);
}

// ++ and -- on variables and members that hold integers (a program's
// globals, a call's variables, a plain object's members), both forms and
// their answers, at the ends of the integer range.
TEST(InterpreterOperators, StepsOfIntegersInPlace) {
  const scripttest::ProgramCase cases[] = {
      {u"var i = 5; var a = i++; var b = ++i; var c = i--; var d = --i;\n"
       u"Response.Write(a + ' ' + b + ' ' + c + ' ' + d + ' ' + i);",
       "5 7 7 5 5"},
      {u"function f(n) { var a = n++; var b = ++n; var c = n--; var d = --n; return a + ' ' + b + ' ' + c + ' ' + d + ' ' + n; }\n"
       u"Response.Write(f(-1) + ',' + f(0));",
       "-1 1 1 -1 -1,0 2 2 0 0"},
      {u"var o = new Object(); o.n = 1; var a = o.n++; var b = --o.n; var c = o.n--;\n"
       u"Response.Write(a + ' ' + b + ' ' + c + ' ' + o.n);",
       "1 1 1 0"},
      {u"var i = 2147483647; var a = i++; var j = -2147483648; var b = --j;\n"
       u"function f(n) { n++; n--; n--; return n; }\n"
       u"Response.Write(a + ' ' + i + ' ' + b + ' ' + j + ' ' + (i === 2147483648) + ' ' + f(2147483647));",
       "2147483647 2147483648 -2147483649 -2147483649 true 2147483646"},
  };
  scripttest::ExpectEachPrints(cases);
}

TEST(InterpreterOperators, Comparisons) {
  const ScriptCase cases[] = {
      {u"Write('1' == 1, ' ', 'b' > 'a', ' ', 'ab' < 'b', ' ', '10' < '9');",
       "true true true true\n"},
      {u"Write(10 < 9, ' ', 2 >= 2, ' ', 2 <= 1, ' ', 3 != 3);", "false true false false\n"},
      {u"var u; var v; Write(u == v, ' ', u === v, ' ', u < v, ' ', u != v);",
       "true true false false\n"},
      {u"var u; Write('undefined' == u, ' ', u == 0);", "true false\n"},
      {u"n = 0 / 0; Write(n == n, ' ', n != n, ' ', n < 1, ' ', n >= 1);",
       "false true false false\n"},
      // Integers (literals) and numbers (results of arithmetic) are one type
      // to === and !==.
      {u"Write(1 === 1.0, ' ', 1 !== 1.0, ' ', '1' === 1, ' ', '1' !== 1);",
       "true false false true\n"},
      {u"i = 2; i = i + 1; Write(i === 3, ' ', i !== 3);", "true false\n"},
      {u"Write(true === true, ' ', true === 1, ' ', 'a' === 'a');", "true false true\n"},
  };
  RunScriptCases(cases);
}

// Objects against null and everything else, the way scripts test for the
// end of a list: an object equals itself only, never null; one with no value
// of its own (a plain object, a function, Math) is unequal to every other
// value and unordered, and counts as true; a String object still compares by
// its text. Every case stopped the script before ("member code is not
// valid", "could not get value of object").
TEST(InterpreterOperators, ObjectsAgainstNullOtherValuesAndThemselves) {
  const ScriptCase cases[] = {
      {u"o = new Object(); o.a = 1; if (o === null) Write('null'); else Write('not');"
       u"Write(o !== null, ' ', o == null, ' ', null == o, ' ', null === o);",
       "not\ntrue false false false\n"},
      {u"o = new Object(); p = o; q = new Object();"
       u"Write(o == p, ' ', o === p, ' ', o != p, ' ', o == q, ' ', o !== q, ' ', q == q);",
       "true true false false true true\n"},
      {u"o = new Object(); var u;"
       u"Write(o == u, ' ', u == o, ' ', o != u, ' ', o == 0, ' ', 1 == o, ' ', o == 'a', ' ',"
       u"'' != o, ' ', o == true, ' ', false == o);",
       "false false true false false false true false false\n"},
      {u"o = new Object(); Write(o < 1, ' ', o >= 1, ' ', 1 > o, ' ', o <= o, ' ', o < o);",
       "false false false true false\n"},
      {u"function f() {} o = new Object();"
       u"Write(f == null, ' ', f === f, ' ', f == o, ' ', Math == null, ' ', Math != Math);",
       "false true false false false\n"},
      {u"s = new String('ab'); Write(s == 'ab', ' ', s == null, ' ', null != s);",
       "true false true\n"},
      {u"o = new Object(); function f() {} if (o) Write('o'); if (f) Write('f');"
       u"Write(' ', !o, ' ', !Math, ' ', o && true, ' ', false || f);",
       "o\nf\n false false true true\n"},
      {u"function N(v, n) { this.v = v; this.next = n; }"
       u"h = new N(1, null); h = new N(2, h); h = new N(3, h);"
       u"s = 0; n = h; while (n != null) { s = s + n.v; n = n.next; }"
       u"c = 0; n = h; while (n) { c++; n = n.next; } Write(s, ' ', c, ' ', h.next.next.next === null);",
       "6 3 true\n"},
  };
  RunScriptCases(cases);
}

TEST(InterpreterOperators, TypeofAndLogic) {
  const ScriptCase cases[] = {
      {u"function f() {} var u; o = new Object();"
       u"Write(typeof true, ' ', typeof 1, ' ', typeof 1.5, ' ', typeof 'x', ' ', typeof f, ' ',"
       u" typeof o, ' ', typeof u);",
       "boolean number number string function object undefined\n"},
      {u"if (typeof b == 'boolean') Write('ok'); b = false;", ""},
      {u"b = false; if (typeof b == 'boolean') Write('ok');", "ok\n"},
      {u"Write(!0, ' ', !'', ' ', !'a', ' ', true && false, ' ', false || true);",
       "true true false false true\n"},
      // Both sides of && and || are evaluated.
      {u"n = 0; function f() { n = n + 1; return true; } b = false && f(); c = true || f();"
       u" Write(n);",
       "2\n"},
      {u"var u; if (u) Write('yes'); if (!u) Write('no');", "no\n"},
  };
  RunScriptCases(cases);
}

TEST(InterpreterOperators, IncrementsAndNegation) {
  const ScriptCase cases[] = {
      {u"i = 5; j = i++; k = ++i; Write(i, j, k);", "757\n"},
      {u"i = 5; j = i--; k = --i; Write(i, j, k);", "353\n"},
      {u"i = 2147483647; i++; Write(i, ' ', i === 2147483648);", "2147483648 true\n"},
      {u"i = -2147483647; i--; Write(i); i--; Write(i);", "-2147483648\n-2147483649\n"},
      {u"i = -2147483647; i--; j = -i; Write(j);", "2147483648\n"},
      {u"s = '5'; j = s++; Write(s, ' ', j, ' ', typeof j);", "6 5 number\n"},
      {u"x = 1.5; x++; Write(x);", "2.5\n"},
      {u"Write(-5, ' ', -'3', ' ', -(2.5), ' ', -true);", "-5 -3 -2.5 -1\n"},
      {u"a = 4; b = -a; Write(a, ' ', b);", "4 -4\n"},
  };
  RunScriptCases(cases);
}

TEST(InterpreterOperators, IncrementKeepsIntegersAndTurnsTextsIntoNumbers) {
  ScriptTestContext context;
  ASSERT_EQ(context.Run(u"i = 1; i++; s = 'x1'; s = '4'; s++; d = 1.5; d--;").status, kScriptOk);
  EXPECT_EQ(context.GlobalType(u"i"), kScriptTypeInteger);
  EXPECT_EQ(context.GlobalType(u"s"), kScriptTypeNumber);
  EXPECT_EQ(context.GlobalType(u"d"), kScriptTypeNumber);
  EXPECT_EQ(Narrow(context.Global(u"s")), "5");
}

// null is the null object wherever it is read, run straight through and
// paused after every instruction (where names are pushed as references and
// read later); it never becomes a variable of the host.
TEST(InterpreterOperators, NullIsAValueNotAVariable) {
  const char16_t* script =
      u"n = null; i = null; i++; j = null; --j; Write('' + null, ' ', n, ' ', null + 1, ' ', "
      u"i, ' ', j, ' ', !null, ' ', typeof null, ' ', Math.abs(null), ' ', Math.max(n, -1));";
  for (bool pauseEvery : {false, true}) {
    SCOPED_TRACE(pauseEvery ? "paused" : "straight");
    ScriptTestContext context;
    ScriptRunOutcome r = context.Run(script, pauseEvery);
    ASSERT_EQ(r.status, kScriptOk) << scripttest::DescribeOutcome(r);
    EXPECT_EQ(std::string(r.output.begin(), r.output.end()),
              "null null 1 1 -1 true object 0 0\n");
    EXPECT_EQ(context.GlobalType(u"null"), -1);
    EXPECT_EQ(context.GlobalType(u"n"), kScriptTypeObject);
  }
}

TEST(InterpreterOperators, CompoundAssignments) {
  const ScriptCase cases[] = {
      {u"i = 10; i -= 3; Write(i); i += 5; Write(i); i %= 5; Write(i); i /= 4; Write(i);"
       u" i *= 6; Write(i);",
       "7\n12\n2\n0.5\n3\n"},
      {u"s = 'a'; s += 'b'; s += 1; Write(s);", "ab1\n"},
      // The result is the assigned variable, read after the store.
      {u"i = 1; x = (i += 1); Write(x, i);", "22\n"},
      {u"a = 2; b = 3; a *= b += 1; Write(a, b);", "84\n"},
      {u"o = new Object(); o.n = 1; o.n += 2; Write(o.n);", "3\n"},
      {u"var t = ''; for (i = 0; i < 3; i += 1) t += i; Write(t);", "012\n"},
  };
  RunScriptCases(cases);
}

// "=" stores the value in the target's member and gives the target: chained,
// inside a larger expression, into variables of a call (declared or made by
// the assignment), into members of plain objects, of objects or of values
// read through another member, and over an earlier value of another type.
TEST(InterpreterOperators, PlainAssignments) {
  const ScriptCase cases[] = {
      {u"var a; var b; var c = 5; a = b = c; Write(a, b, c);", "555\n"},
      {u"var a = 1; var t = (a = 7) + a; Write(t, ' ', a);", "14 7\n"},
      {u"function f(v) { var w; w = v; made = w + 1; return made; } Write(f(1), f(2));",
       "23\n"},
      {u"var o = new Object(); var p = new Object(); o.x = p; p.y = 'y'; o.z = o.x;"
       u" Write(o.z.y);",
       "y\n"},
      {u"var o = new Object(); o.n = 'text'; o.n = 2; o.n = o.n + 1; Write(o.n, typeof o.n);",
       "3number\n"},
      {u"function P(v) { this.v = v; this.v = this.v * 2; } var p = new P(4); Write(p.v);",
       "8\n"},
      {u"var s = 'a'; var t = s; t = 'b'; Write(s, t);", "ab\n"},
  };
  RunScriptCases(cases);
}

// A variable or member on the left of an operator is a reference read when
// the operator runs: a call on the right that assigns to it first is seen.
// Integers, texts, an undefined variable and a missing member alike.
TEST(InterpreterOperators, OperandsAreReadWhenTheOperatorRuns) {
  const ScriptCase cases[] = {
      {u"var t = 1; function f() { t = 10; return 1; }\n"
       u"var o = new Object(); o.n = 5; function g() { o.n = 7; return 2; }\n"
       u"Write(t + f(), ' ', o.n * g(), ' ', t < f(), ' ', 'a' + f());",
       "11 14 false a1\n"},
      {u"var u; function f() { return 1; } var o = new Object();\n"
       u"Write(u + f(), ' ', o.missing === f(), ' ', o.missing !== f());",
       "NaN false true\n"},
  };
  RunScriptCases(cases);
}

TEST(InterpreterOperators, OperatorsWithoutImplementationFail) {
  const char16_t* scripts[] = {
      u"i = 1; i |= 2;", u"i = 1; i &= 2;", u"i = 1; i <<= 2;", u"i = 1; i ^= 2;",
      u"i = ~1;",        u"i = 1 | 2;",     u"i = 1 & 2;",      u"i = 1 << 2;",
      u"i = 4 >> 1;",    u"i = 1 ^ 2;",
  };
  for (const char16_t* script : scripts) {
    ScriptTestContext context;
    ScriptRunOutcome r = context.Run(script);
    SCOPED_TRACE(Narrow(script));
    ASSERT_TRUE(r.compiled);
    EXPECT_EQ(r.status, kScriptNotImplemented);
  }
}

TEST(InterpreterOperators, LiteralStringByNumber) {
  ScriptTestContext context;
  ScriptRunOutcome r = context.Run(u"x = 'hello'; Write(__litteralstr 1);");
  EXPECT_EQ(r.status, kScriptOk);
  EXPECT_EQ(Narrow(r.output), "hello\n");
  EXPECT_EQ(context.Run(u"Write(__litteralstr 9);").status, kScriptBadStringLiteral);
  EXPECT_EQ(context.Run(u"Write(__litteralstr -1);").status, kScriptBadStringLiteral);
}

TEST(InterpreterOperators, MembersByNameAndKey) {
  const ScriptCase cases[] = {
      {u"o = new Object(); o['a'] = 5; Write(o.a); k = 'a'; Write(o[k] + 1);", "5\n6\n"},
      {u"o = new Object(); o.inner = new Object(); o.inner.v = 'deep'; Write(o.inner.v);",
       "deep\n"},
      {u"o = new Object(); p = o; p.x = 1; Write(o.x);", "1\n"},
  };
  RunScriptCases(cases);
}

}  // namespace
