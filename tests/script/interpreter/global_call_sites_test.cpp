// Calls by name of functions of the global object, whose look-up the run
// loop answers from the site's cache and the reference the run keeps for
// the member once a site has found it: a site visited again must find what
// a fresh look-up finds after the scopes changed in between (a variable of
// the same name declared in the caller's variables by eval, the global
// reassigned or given new names), for sites whose names share a kept
// reference's room, and through the chain of a nested function; globals
// read by top-level code at sites visited again. Each program prints what
// node prints.
#include <gtest/gtest.h>

#include "tests/script/program_cases.h"

namespace {

using scripttest::ExpectEachPrints;
using scripttest::ProgramCase;

TEST(GlobalCallSites, SiteVisitedAgainFindsWhatTheScopesHoldNow) {
  const ProgramCase cases[] = {
      // eval declares g in the caller's variables after the site has
      // called the global g twice: the next visits call the local one.
      {u"function g() { return 1; }\n"
       u"function h() { return 5; }\n"
       u"function f() {\n"
       u"  var r = ''; var i;\n"
       u"  for (i = 0; i < 4; i++) {\n"
       u"    r = r + g();\n"
       u"    if (i == 1) { eval('var g = h;'); }\n"
       u"  }\n"
       u"  return r;\n"
       u"}\n"
       u"Response.Write(f() + ' ' + f() + ' ' + g());",
       "1155 1155 1"},
      // The global reassigned, then the global object given a new name.
      {u"function g() { return 1; }\n"
       u"function h() { return 5; }\n"
       u"var t = ''; var k;\n"
       u"for (k = 0; k < 4; k++) {\n"
       u"  t = t + g();\n"
       u"  if (k == 1) { g = h; }\n"
       u"  if (k == 2) { eval('var added = 7;'); }\n"
       u"}\n"
       u"Response.Write(t + ' ' + added);",
       "1155 7"},
      // Nine functions: the first and the last share a kept reference's
      // room, called in turn from their own sites.
      {u"function f0() { return 0; } function f1() { return 1; }\n"
       u"function f2() { return 2; } function f3() { return 3; }\n"
       u"function f4() { return 4; } function f5() { return 5; }\n"
       u"function f6() { return 6; } function f7() { return 7; }\n"
       u"function f8() { return 8; }\n"
       u"var s = 0; var k;\n"
       u"for (k = 0; k < 5; k++) { s = s * 10 + f0() + f8() + f1() * f3() - f7(); }\n"
       u"Response.Write(s);",
       "44444"},
      // A global called from a nested function, through its own variables
      // and those of the function around it; a recursion, whose every call
      // has variables of its own.
      {u"function twice(x) { return x * 2; }\n"
       u"function outer(n) {\n"
       u"  function inner(m) { return twice(m) + n; }\n"
       u"  return inner(n) + inner(n + 1);\n"
       u"}\n"
       u"function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }\n"
       u"Response.Write((outer(1) + outer(2) + outer(3)) + ' ' + fib(15));",
       "42 610"},
      // Within a recursion, the global the site calls is reassigned and the
      // global object given a new name: the calls after find what a fresh
      // look-up finds.
      {u"function a(n) { if (n === 0) { return 'a'; } if (n === 3) { this.fresh = n; }\n"
       u"  if (n === 2) { step = b; } return 'a' + step(n - 1); }\n"
       u"function b(n) { if (n === 0) { return 'b'; } return 'b' + step(n - 1); }\n"
       u"var step = a;\n"
       u"Response.Write(step(4) + ' ' + step(3) + ' ' + fresh);",
       "aaabb bbbb 3"},
      // Top-level code reads a global at once at a site visited again,
      // after the global object got a new name and the global a new value.
      {u"var t = 0; var k; var s = '';\n"
       u"for (k = 0; k < 6; k++) {\n"
       u"  t = t + k;\n"
       u"  if (k == 2) { eval('var added' + k + ' = 1;'); }\n"
       u"  if (k == 4) { t = 100; }\n"
       u"  s = s + t + ',';\n"
       u"}\n"
       u"Response.Write(s + added2);",
       "0,1,3,6,100,105,1"},
  };
  ExpectEachPrints(cases);
}

}  // namespace
