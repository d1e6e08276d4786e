// ++ and -- on a variable, which the run loop may apply together with the
// variable's look-up: every form gives what the operator gives through the
// variable's reference (integers stay integers, texts and undefined become
// numbers, the edge of the integers turns into a number, the value of the
// expression is the old or the new one), for globals and for a function's
// own variables and parameters. Each program prints what node prints.
#include <gtest/gtest.h>

#include "tests/script/program_cases.h"

namespace {

using scripttest::ExpectEachPrints;
using scripttest::ProgramCase;

TEST(StepSites, EveryFormStepsAsTheOperatorDoes) {
  const ProgramCase cases[] = {
      {u"var i = 5; var a = i++; var b = ++i; var c = i--; var d = --i;\n"
       u"Response.Write(a + ' ' + b + ' ' + c + ' ' + d + ' ' + i);",
       "5 7 7 5 5"},
      {u"var s = '41'; s++; var t = '7'; var u = t--;\n"
       u"Response.Write(s + ' ' + typeof s + ' ' + t + ' ' + u + ' ' + typeof u);",
       "42 number 6 7 number"},
      {u"var m = 2147483647; m++; var n = -2147483648; n--;\n"
       u"Response.Write(m + ' ' + n);",
       "2147483648 -2147483649"},
      {u"var h = 1.5; h++; var q; q++; Response.Write(h + ' ' + q);", "2.5 NaN"},
      {u"function f(p) { var k = 10; k++; p--; ++k; return k * 100 + p; }\n"
       u"var r = 0; var i; for (i = 0; i < 3; i++) { r = r + f(i); }\n"
       u"Response.Write(r);",
       "3600"},
      {u"var c = 0; var i; for (i = 0; i < 1000; ++i) { c++; c++; c--; }\n"
       u"Response.Write(c + ' ' + i);",
       "1000 1000"},
  };
  ExpectEachPrints(cases);
}

}  // namespace
