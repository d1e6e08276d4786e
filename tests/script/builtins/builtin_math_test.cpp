// The Math built-in and the global functions: rounding halves upwards,
// argument counts, constants, the C library functions, random numbers in
// [0, 1), parseInt (no digits give NaN, the sign apart from "0x", every radix
// from 2 to 36), parseFloat, isNaN and isFinite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "builtin_test_support.h"
#include "script/values/atoms.h"
#include "script/builtins/global_functions.h"
#include "script/builtins/math_object.h"
#include "tests/support/number_checks.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace builtin_math_test {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each test gets a fresh fixture, so math_ and its random generator start anew. Each call leaves
// its answer for ResultNumber, ResultText and ResultType to read until the next call replaces it.
class MathTest : public scripttest::BuiltinFixture {
 protected:
  // EXPECT_EQ rather than ASSERT_EQ: a failed call is reported, and the helper still returns
  // whatever number the result holds.
  double Apply(int32_t atom, double a) {
    EXPECT_EQ(CallAtom(&math_, atom, {Num(a)}), kScriptOk);
    return ResultNumber();
  }
  double Apply(int32_t atom, double a, double b) {
    EXPECT_EQ(CallAtom(&math_, atom, {Num(a), Num(b)}), kScriptOk);
    return ResultNumber();
  }
  // The global function through the Math object, as hosts route it: the
  // atom as sub-code of a reference to Math itself.
  int32_t Global(int32_t atom, std::initializer_list<ScriptValueHandle> args) {
    ScriptMemberRef ref;
    ref.owner = &math_;
    ref.subCode = atom;
    return Call(&math_, ref, args);
  }
  // Without a radix the text picks the base, so "0x1F" reads as 31 and "017" as octal 15.
  double ParseInt(const std::u16string& text) {
    EXPECT_EQ(Global(kAtom_parseInt, {Str(text)}), kScriptOk);
    return ResultNumber();
  }
  double ParseInt(const std::u16string& text, double radix) {
    EXPECT_EQ(Global(kAtom_parseInt, {Str(text), Num(radix)}), kScriptOk);
    return ResultNumber();
  }

  ScriptMathObject math_;
};

TEST_F(MathTest, RoundTakesHalvesUpwards) {
  // Halves go towards plus infinity, so -2.5 gives -2 and -0.5 gives 0. Adding 0.5 to
  // 0.49999999999999994 gives exactly 1.0 in doubles, so floor(x + 0.5) would answer 1 where 0 is
  // required. 4503599627370497 is 2^52 + 1, and adding 0.5 to it lands on a tie that rounds to
  // 2^52 + 2.
  struct Case {
    double x, rounded;
  } cases[] = {{-2.6, -3}, {2.4, 2},       {-0.2, 0},         {2.5, 3},
               {-2.5, -2}, {0.5, 1},       {-0.5, 0},         {-3.5, -3},
               {1e300, 1e300}, {kInf, kInf}, {-kInf, -kInf},  {4503599627370497.0, 4503599627370497.0},
               {0.49999999999999994, 0}};
  for (const Case& c : cases) EXPECT_TRUE(numtest::SameNumber(c.rounded, Apply(kAtom_round, c.x))) << "round " << c.x;
  // The NaN result stays in place, so the next check reads it as the text "NaN".
  EXPECT_TRUE(std::isnan(Apply(kAtom_round, kNaN)));
  // -0.2 rounds to a zero that prints as 0.
  EXPECT_EQ(ResultText(), "NaN");
  // Rounding again replaces the result, whose text must then have no minus sign.
  Apply(kAtom_round, -0.2);
  EXPECT_EQ(ResultText(), "0");
}

TEST_F(MathTest, FunctionsAnswerNumbers) {
  EXPECT_EQ(Apply(kAtom_abs, -3), 3);
  EXPECT_EQ(ResultType(), kScriptTypeNumber);
  EXPECT_EQ(Apply(kAtom_ceil, 1.2), 2);
  EXPECT_EQ(Apply(kAtom_floor, -1.2), -2);
  EXPECT_EQ(Apply(kAtom_sqrt, 16), 4);
  EXPECT_EQ(Apply(kAtom_pow, 2, 10), 1024);
  EXPECT_EQ(Apply(kAtom_atan2, 0, 1), 0);
  EXPECT_EQ(Apply(kAtom_exp, 0), 1);
  EXPECT_EQ(Apply(kAtom_log, 1), 0);
  EXPECT_DOUBLE_EQ(Apply(kAtom_cos, 0), 1);
  EXPECT_TRUE(std::isnan(Apply(kAtom_sqrt, -1)));
  // max and min keep the first unless the second is strictly beyond it.
  EXPECT_EQ(Apply(kAtom_max, 1, 2), 2);
  EXPECT_EQ(Apply(kAtom_min, 1, 2), 1);
  // Traced through the rule above: 1 is not beyond NaN, because every comparison with NaN is
  // false, so NaN stays first; NaN is not beyond 1 either, so 1 stays.
  EXPECT_TRUE(std::isnan(Apply(kAtom_max, kNaN, 1)));
  EXPECT_EQ(Apply(kAtom_max, 1, kNaN), 1);
  // Arguments are converted to numbers: texts, integers, undefined.
  EXPECT_EQ(CallAtom(&math_, kAtom_abs, {Str(u" -7 ")}), kScriptOk);
  EXPECT_EQ(ResultNumber(), 7);
  EXPECT_EQ(CallAtom(&math_, kAtom_max, {Int(3), Str(u"4")}), kScriptOk);
  EXPECT_EQ(ResultNumber(), 4);
  EXPECT_EQ(CallAtom(&math_, kAtom_abs, {Undef()}), kScriptOk);
  EXPECT_TRUE(std::isnan(ResultNumber()));
}

TEST_F(MathTest, ArgumentCountsAreChecked) {
  EXPECT_EQ(CallAtom(&math_, kAtom_max, {Num(1)}), kScriptBadParameterCount);
  EXPECT_EQ(CallAtom(&math_, kAtom_max, {Num(1), Num(2), Num(3)}), kScriptBadParameterCount);
  EXPECT_EQ(CallAtom(&math_, kAtom_abs, {}), kScriptBadParameterCount);
  // A one-argument function takes a second argument without looking at it.
  EXPECT_EQ(CallAtom(&math_, kAtom_abs, {Num(-1), Num(5)}), kScriptOk);
  EXPECT_EQ(ResultNumber(), 1);
  EXPECT_EQ(CallAtom(&math_, kAtom_random, {Num(1), Num(2), Num(3)}), kScriptBadParameterCount);
  // A constant cannot be called; a name outside the table does not resolve.
  EXPECT_EQ(CallAtom(&math_, kAtom_PI, {}), kScriptInvalidType);
  Member(&math_, kAtom_charAt, kScriptMemberUnknown);
}

TEST_F(MathTest, ConstantsAreReadAsNumbers) {
  const struct {
    int32_t atom;
    double value;
  } constants[] = {{kAtom_E, M_E},           {kAtom_LN10, M_LN10},   {kAtom_LN2, M_LN2},
                   {kAtom_LOG10E, M_LOG10E}, {kAtom_LOG2E, M_LOG2E}, {kAtom_PI, M_PI},
                   {kAtom_SQRT1_2, M_SQRT1_2}, {kAtom_SQRT2, M_SQRT2}};
  for (const auto& c : constants) {
    // Member resolves the constant's atom to a reference. GetMemberValue then fills result_ and
    // returns a pointer to a status, hence the dereference.
    ScriptMemberRef ref = Member(&math_, c.atom);
    int32_t status = 0;
    ASSERT_EQ(*math_.GetMemberValue(&status, ref, &store_, &result_, kScriptTypeAny), kScriptOk);
    // Exact equality: each constant must be the C library macro's own double, not merely a close
    // one.
    EXPECT_EQ(ResultNumber(), c.value) << c.atom;
  }
  int32_t status = 0;
  // A function such as abs resolves as a member but cannot be read as a value.
  EXPECT_EQ(*math_.GetMemberValue(&status, Member(&math_, kAtom_abs), &store_, &result_, 15),
            kScriptCannotGet);
}

TEST_F(MathTest, RandomDrawsFromTheGenerator) {
  // Both generators are seeded alike and so yield the same sequence. The two stay in step over 100
  // calls only if each call to random takes exactly one draw.
  math_.Random().SetState(12345);
  RandomGenerator copy;
  copy.SetState(12345);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(CallAtom(&math_, kAtom_random, {}), kScriptOk);
    double r = ResultNumber();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    // Dividing by 2^32 maps any draw below 2^32 into [0, 1). A draw of 0 gives 0, and 4294967295
    // gives just under 1.
    EXPECT_EQ(r, copy.Next() / 4294967296.0);
  }
}

TEST_F(MathTest, ParseIntFindsDigitsOrGivesNaN) {
  // The sign comes before any 0x prefix, and a prefix with no digits ("0x") is NaN. Digits stop at
  // the first non-digit, so "12.9" gives 12, "1e3" gives 1, and "08", read as octal, stops at 8 to
  // give 0. The 30-digit text gives the nearest double rather than wrapping.
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"0x1F", 31},   {u"017", 15},     {u"-0x1F", -31}, {u"+0x1f", 31},   {u"  42abc", 42},
      {u"abc", kNaN},  {u"", kNaN},      {u"-", kNaN},    {u"0x", kNaN},    {u"  ", kNaN},
      {u"12.9", 12},   {u"-12", -12},    {u"0", 0},       {u"1e3", 1},      {u"08", 0},
      {u"123456789012345678901234567890", 123456789012345678901234567890.0},
      {u"2147483647", 2147483647.0},     {u"-2147483648", -2147483648.0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(numtest::SameNumber(c.value, ParseInt(c.text))) << scripttest::Narrow(c.text);
  }
  // "-0" keeps its sign, as the literal does; it prints as 0.
  EXPECT_TRUE(std::signbit(ParseInt(u"-0")));
}

TEST_F(MathTest, ParseIntTakesEveryRadixFrom2To36) {
  // A radix of 0, 1 or 37 gives NaN, and 36.9 truncates to 36, so "10" is 36. The 0x prefix is
  // skipped only with radix 16: with radix 10, "0x1F" stops at x and "017" is 17. "Zz" is 35 * 36
  // + 35 = 1295, and 36^10 - 1 is below 2^53 and so exact.
  const struct {
    const char16_t* text;
    double radix, value;
  } cases[] = {
      {u"12", 3, 5},          {u"12", 37, kNaN},        {u"12", 1, kNaN},     {u"12", 0, kNaN},
      {u"z", 36, 35},         {u"Zz", 36, 1295},        {u"102", 2, 2},       {u"777", 8, 511},
      {u"0x1F", 16, 31},      {u"1F", 16, 31},          {u"-0x1F", 16, -31},  {u"0x1F", 10, 0},
      {u"017", 10, 17},       {u"ff", 10, kNaN},        {u"10", 36.9, 36},    {u"19", 9, 1},
      {u"11111111111111111111111111111111", 2, 4294967295.0},
      {u"zzzzzzzzzz", 36, 3656158440062975.0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(numtest::SameNumber(c.value, ParseInt(c.text, c.radix))) << scripttest::Narrow(c.text);
  }
  // The first argument is converted to text; the radix to a number.
  EXPECT_EQ(Global(kAtom_parseInt, {Num(255), Str(u"16")}), kScriptOk);
  EXPECT_EQ(ResultNumber(), 597);
  EXPECT_EQ(Global(kAtom_parseInt, {}), kScriptBadParameterCount);
  EXPECT_EQ(Global(kAtom_parseInt, {Str(u"1"), Num(10), Num(1)}), kScriptBadParameterCount);
}

TEST_F(MathTest, ParseFloatIsNaNAndIsFinite) {
  // parseFloat reads the longest leading decimal number. An exponent marker with no digits ("1e")
  // is dropped, leading spaces and signs are allowed, and there is no hex, so "0x10" stops after
  // the 0.
  const struct {
    const char16_t* text;
    double value;
  } floats[] = {{u"3.25", 3.25},     {u" -1.5e3x", -1500}, {u".5", 0.5},  {u"1e", 1},
                {u"1.", 1},          {u"abc", kNaN},      {u"", kNaN},    {u"-.5", -0.5},
                {u"0.3", 0.3},       {u"1e-7", 1e-7},     {u"0x10", 0},   {u"+7", 7}};
  for (const auto& c : floats) {
    EXPECT_EQ(Global(kAtom_parseFloat, {Str(c.text)}), kScriptOk);
    EXPECT_TRUE(numtest::SameNumber(c.value, ResultNumber())) << scripttest::Narrow(c.text);
  }
  EXPECT_EQ(Global(kAtom_parseFloat, {Str(u"1"), Str(u"2")}), kScriptBadParameterCount);

  const struct {
    double x;
    bool nan, finite;
  } numbers[] = {{1, false, true}, {kNaN, true, false}, {kInf, false, false}, {-kInf, false, false}};
  for (const auto& c : numbers) {
    EXPECT_EQ(Global(kAtom_isNaN, {Num(c.x)}), kScriptOk);
    EXPECT_EQ(ResultType(), kScriptTypeBoolean);
    EXPECT_EQ(ResultText(), c.nan ? "true" : "false");
    EXPECT_EQ(Global(kAtom_isFinite, {Num(c.x)}), kScriptOk);
    EXPECT_EQ(ResultText(), c.finite ? "true" : "false");
  }
  // isNaN converts first: "abc" gives NaN, " 12 " gives 12 once its spaces are gone, and undefined
  // gives NaN.
  EXPECT_EQ(Global(kAtom_isNaN, {Str(u"abc")}), kScriptOk);
  EXPECT_EQ(ResultText(), "true");
  EXPECT_EQ(Global(kAtom_isNaN, {Str(u" 12 ")}), kScriptOk);
  EXPECT_EQ(ResultText(), "false");
  EXPECT_EQ(Global(kAtom_isNaN, {Undef()}), kScriptOk);
  EXPECT_EQ(ResultText(), "true");
  EXPECT_EQ(Global(kAtom_isFinite, {}), kScriptBadParameterCount);
  // The Math object itself does not resolve the global names.
  Member(&math_, kAtom_parseInt, kScriptMemberUnknown);
}

TEST_F(MathTest, GlobalValues) {
  // NaN, Infinity and undefined are readable global values; the name of a global function such as
  // isNaN is not.
  EXPECT_EQ(*GetScriptGlobalValue(&status_, kAtom_NaN, &store_, &result_), kScriptOk);
  EXPECT_EQ(ResultText(), "NaN");
  EXPECT_EQ(*GetScriptGlobalValue(&status_, kAtom_Infinity, &store_, &result_), kScriptOk);
  EXPECT_EQ(ResultText(), "Infinity");
  EXPECT_EQ(*GetScriptGlobalValue(&status_, kAtom_undefined, &store_, &result_), kScriptOk);
  EXPECT_EQ(ResultType(), kScriptTypeUndefined);
  EXPECT_EQ(*GetScriptGlobalValue(&status_, kAtom_isNaN, &store_, &result_), kScriptCannotGet);
}

}  // namespace

}  // namespace builtin_math_test
