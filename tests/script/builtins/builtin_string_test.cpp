// The String constructor and string objects: member resolution, length and
// text, each method against its cases (positions past either end, defaults,
// undefined ends, argument counts), case-sensitive replace with its count,
// fromCharCode, and the wrapper that the Object constructor and member
// access use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "builtin_test_support.h"
#include "platform/testing/allocation.h"
#include "script/values/atoms.h"
#include "script/builtins/string_object.h"
#include "script/builtins/string_object_text.h"
#include "tests/support/script_status_names.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace builtin_string_test {

namespace {

using scripttest::Text;
using scripttest::Wide;

// Besides serving as a value, NaN in the indexOf table marks a case with no second argument.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A string object held by one value of the store.
class StringTest : public scripttest::BuiltinFixture {
 protected:
  // Releases the object from the previous Make first, so the fixture holds one string object at a
  // time and an older pointer is no longer backed by held_. The temporary text value is released
  // once wrapped.
  ScriptStringObject* Make(const std::u16string& text) {
    store_.Release(&held_);
    ScriptValueHandle value = Str(text);
    EXPECT_EQ(*WrapScriptString(&status_, &store_, value, &held_), kScriptOk);
    store_.Release(&value);
    return static_cast<ScriptStringObject*>(store_.GetObjectSlot(held_)->ref.owner);
  }
  // Releases the last object that Make left held, before the base teardown runs.
  void TearDown() override {
    store_.Release(&held_);
    BuiltinFixture::TearDown();
  }
  // Calls a method of a string and reads the answer as text (a failure as
  // the name of its status).
  std::string Text(const std::u16string& text, int32_t atom,
                   std::initializer_list<ScriptValueHandle> args) {
    // A failed call returns its status name, so tables can expect names such as
    // kScriptBadParameterCount beside ordinary answers.
    ScriptStringObject* s = Make(text);
    int32_t status = CallAtom(s, atom, args);
    if (status != kScriptOk) return scripttest::ScriptStatusName(status);
    EXPECT_EQ(ResultType(), kScriptTypeString);
    return ResultText();
  }
  double Number(const std::u16string& text, int32_t atom,
                std::initializer_list<ScriptValueHandle> args) {
    ScriptStringObject* s = Make(text);
    EXPECT_EQ(CallAtom(s, atom, args), kScriptOk);
    EXPECT_EQ(ResultType(), kScriptTypeNumber);
    return ResultNumber();
  }

  // Empty until the first Make, whose release of it must then be harmless.
  ScriptValueHandle held_ = kScriptEmptyHandle;
};

TEST_F(StringTest, WrapperKeepsTextAndLength) {
  ScriptStringObject* s = Make(u"abc");
  EXPECT_EQ(scripttest::Text(s->Text()), u"abc");
  EXPECT_FALSE(s->IsConstructor());
  int32_t status = 0;
  ScriptMemberRef self;
  self.owner = s;
  // A reference with no member reads the object itself, which answers as a string value.
  ASSERT_EQ(*s->GetMemberValue(&status, self, &store_, &result_, 15), kScriptOk);
  EXPECT_EQ(ResultType(), kScriptTypeString);
  EXPECT_EQ(ResultText(), "abc");
  ASSERT_EQ(*s->GetMemberValue(&status, Member(s, kAtom_length), &store_, &result_, 15),
            kScriptOk);
  EXPECT_EQ(ResultType(), kScriptTypeNumber);
  EXPECT_EQ(ResultNumber(), 3);
  EXPECT_EQ(*s->GetMemberValue(&status, Member(s, kAtom_charAt), &store_, &result_, 15),
            kScriptCannotGet);
  // Members resolve by atom as sub-codes of the object itself.
  ScriptMemberRef ref = Member(s, kAtom_replace);
  EXPECT_EQ(ref.memberCode, -1);
  EXPECT_EQ(ref.subCode, kAtom_replace);
  // fromCharCode belongs to the constructor and abs to Math, so neither resolves on an instance.
  Member(s, kAtom_fromCharCode, kScriptMemberUnknown);
  Member(s, kAtom_abs, kScriptMemberUnknown);
  // A reference to a member is not resolved again.
  ScriptNameToken name;
  name.SetAtom(kAtom_charAt);
  EXPECT_EQ(*s->ResolveMember(&status, name, &ref, 1), kScriptMemberUnknown);
  // The object value converts as its text; length cannot be called.
  SharedWideString text;
  EXPECT_EQ(*store_.ToString(&status, held_, &text, 0), kScriptOk);
  EXPECT_EQ(scripttest::Text(text), u"abc");
  double x = 0;
  EXPECT_EQ(CallAtom(s, kAtom_length, {}), kScriptInvalidType);
  // The number conversion goes through the text too, and "abc" is no number.
  EXPECT_EQ(*store_.ToNumber(&status, held_, &x), kScriptOk);
  EXPECT_TRUE(std::isnan(x));
}

TEST_F(StringTest, CharactersByPosition) {
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Num(1)}), "b");
  // No argument means position 0, and positions past either end give empty text. 1.9 truncates to
  // 1 and undefined counts as 0, yet the text "x" fails outright.
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {}), "a");
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Num(5)}), "");
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Num(-1)}), "");
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Num(1.9)}), "b");
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Str(u"2")}), "c");
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Undef()}), "a");
  // A text that is no integer fails the conversion.
  EXPECT_EQ(Text(u"abc", kAtom_charAt, {Str(u"x")}), "kScriptConversionFailed");
  EXPECT_EQ(Number(u"abc", kAtom_charCodeAt, {}), 97);
  EXPECT_EQ(Number(u"abc", kAtom_charCodeAt, {Num(2)}), 99);
  // charCodeAt gives NaN out of range, and for non-ASCII text the UTF-16 unit itself.
  EXPECT_TRUE(std::isnan(Number(u"abc", kAtom_charCodeAt, {Num(-1)})));
  EXPECT_TRUE(std::isnan(Number(u"abc", kAtom_charCodeAt, {Num(3)})));
  EXPECT_EQ(Number(u"\u20AC", kAtom_charCodeAt, {}), 0x20AC);
  EXPECT_EQ(Text(u"abc", kAtom_toString, {}), "abc");
}

TEST_F(StringTest, IndexOfAndLastIndexOf) {
  // Negative starts clamp to 0, and an empty needle is found at the start unless the start equals
  // the length. lastIndexOf finds the last match beginning at or before the start: b from 3 is at
  // 1, and from -3 only position 0 is left. Its empty needle from the end gives 5, not the length
  // 6.
  const struct {
    const char16_t* text;
    int32_t atom;
    const char16_t* needle;
    double from;  // NaN: no second argument
    double found;
  } cases[] = {
      {u"abcabc", kAtom_indexOf, u"b", kNaN, 1},      {u"abcabc", kAtom_indexOf, u"b", 2, 4},
      {u"abcabc", kAtom_indexOf, u"x", kNaN, -1},     {u"abcabc", kAtom_indexOf, u"c", -5, 2},
      {u"abcabc", kAtom_indexOf, u"c", 99, -1},       {u"abc", kAtom_indexOf, u"", kNaN, 0},
      {u"abc", kAtom_indexOf, u"", 2, 2},             {u"abc", kAtom_indexOf, u"", 3, -1},
      {u"abc", kAtom_indexOf, u"abcd", kNaN, -1},     {u"aaa", kAtom_indexOf, u"aa", 1, 1},
      {u"abcabc", kAtom_lastIndexOf, u"b", kNaN, 4},  {u"abcabc", kAtom_lastIndexOf, u"b", 3, 1},
      {u"abcabc", kAtom_lastIndexOf, u"b", 4, 4},     {u"abcabc", kAtom_lastIndexOf, u"b", -3, -1},
      {u"abcabc", kAtom_lastIndexOf, u"a", -3, 0},    {u"abcabc", kAtom_lastIndexOf, u"c", 99, 5},
      {u"abcabc", kAtom_lastIndexOf, u"", kNaN, 5},   {u"abcabc", kAtom_lastIndexOf, u"", 2.7, 2},
      {u"aaa", kAtom_lastIndexOf, u"aa", kNaN, 1},    {u"", kAtom_lastIndexOf, u"a", kNaN, -1},
  };
  for (const auto& c : cases) {
    ScriptStringObject* s = Make(c.text);
    int32_t status = std::isnan(c.from) ? CallAtom(s, c.atom, {Str(c.needle)})
                                        : CallAtom(s, c.atom, {Str(c.needle), Num(c.from)});
    ASSERT_EQ(status, kScriptOk);
    EXPECT_EQ(ResultNumber(), c.found)
        << scripttest::Narrow(c.text) << " " << c.atom << " " << scripttest::Narrow(c.needle)
        << " " << c.from;
  }
  // NaN as the start of lastIndexOf means the end; the needle is converted.
  EXPECT_EQ(Number(u"abcabc", kAtom_lastIndexOf, {Str(u"c"), Num(kNaN)}), 5);
  // The number 1 is searched as the text "1", found at position 1.
  EXPECT_EQ(Number(u"a1b1", kAtom_indexOf, {Num(1)}), 1);
  ScriptStringObject* s = Make(u"abc");
  EXPECT_EQ(CallAtom(s, kAtom_indexOf, {}), kScriptBadParameterCount);
  EXPECT_EQ(CallAtom(s, kAtom_lastIndexOf, {Str(u"a"), Num(1), Num(2)}), kScriptBadParameterCount);
}

TEST_F(StringTest, SliceAndSubstring) {
  // Negative slice positions count back from the end: -2 in a length of 6 is 4, giving "ef".
  // Positions clamp to [0, 6], and a start past the end gives empty text rather than a swap.
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(-2)}), "ef");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {}), "abcdef");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(1), Num(3)}), "bc");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(1), Num(-1)}), "bcde");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(-99), Num(2)}), "ab");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(2), Num(99)}), "cdef");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(4), Num(1)}), "");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(2), Undef()}), "cdef");
  EXPECT_EQ(Text(u"abcdef", kAtom_slice, {Num(1), Num(2), Num(3)}), "kScriptBadParameterCount");
  // substring swaps reversed ends, so (4, 1) takes positions 1 to 3. Negative ends clamp to 0
  // instead of counting back.
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(4), Num(1)}), "bcd");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(4)}), "ef");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {}), "abcdef");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(-3), Num(2)}), "ab");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(2), Num(99)}), "cdef");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(3), Undef()}), "def");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(3), Num(3)}), "");
  EXPECT_EQ(Text(u"abcdef", kAtom_substring, {Num(1), Num(2), Num(3)}), "kScriptBadParameterCount");
}

TEST_F(StringTest, ReplaceIsCaseSensitiveAndCounted) {
  // Without a count one match is replaced; NaN acts as that default, -1 means all and 0 none.
  EXPECT_EQ(Text(u"aXbXc", kAtom_replace, {Str(u"X"), Str(u"-")}), "a-bXc");
  EXPECT_EQ(Text(u"aXbXc", kAtom_replace, {Str(u"X"), Str(u"-"), Num(2)}), "a-b-c");
  EXPECT_EQ(Text(u"aXbXc", kAtom_replace, {Str(u"X"), Str(u"-"), Num(kNaN)}), "a-bXc");
  EXPECT_EQ(Text(u"aXbXcX", kAtom_replace, {Str(u"X"), Str(u""), Num(-1)}), "abc");
  EXPECT_EQ(Text(u"aXbXc", kAtom_replace, {Str(u"X"), Str(u"-"), Num(0)}), "aXbXc");
  EXPECT_EQ(Text(u"axbXc", kAtom_replace, {Str(u"X"), Str(u"-")}), "axb-c");
  // Matches do not overlap: "aaaa" holds two, giving "bb", and a count beyond the matches simply
  // stops.
  EXPECT_EQ(Text(u"aaaa", kAtom_replace, {Str(u"aa"), Str(u"b"), Num(5)}), "bb");
  // An empty needle replaces nothing, and the replacement is literal, so "$&" is no pattern.
  EXPECT_EQ(Text(u"abc", kAtom_replace, {Str(u""), Str(u"-")}), "abc");
  EXPECT_EQ(Text(u"abc", kAtom_replace, {Str(u"abc"), Str(u"$&")}), "$&");
  EXPECT_EQ(Text(u"a1b", kAtom_replace, {Num(1), Num(2)}), "a2b");
  EXPECT_EQ(Text(u"abc", kAtom_replace, {Str(u"a")}), "kScriptBadParameterCount");
  EXPECT_EQ(Text(u"abc", kAtom_replace, {Str(u"a"), Str(u"b"), Num(1), Num(1)}), "kScriptBadParameterCount");
}

TEST_F(StringTest, CaseAccentsAndSplit) {
  EXPECT_EQ(Text(u"Hello, World 1", kAtom_toLowerCase, {}), "hello, world 1");
  EXPECT_EQ(Text(u"Hello, World 1", kAtom_toUpperCase, {}), "HELLO, WORLD 1");
  EXPECT_EQ(Text(u"", kAtom_toUpperCase, {}), "");
  // The returned object is unused; the next Make replaces it.
  Make(u"\u00E9t\u00E9");
  ASSERT_EQ(CallAtom(Make(u"\u00E9t\u00E9"), kAtom_toUpperCase, {}), kScriptOk);
  EXPECT_EQ(ResultWide(), u"\u00C9T\u00C9");
  ASSERT_EQ(CallAtom(Make(u"\u00C9t\u00E9"), kAtom_fold, {}), kScriptOk);
  // Folding strips the accents here: É becomes E and é becomes e, each keeping its case.
  EXPECT_EQ(ResultWide(), u"Ete");
  EXPECT_EQ(Text(u"a,b", kAtom_split, {Str(u",")}), "kScriptNotImplemented");
}

TEST_F(StringTest, ConstructorMakesObjectsTextsAndCharacters) {
  ScriptValueHandle held = kScriptEmptyHandle;
  ScriptStringObject* ctor = ScriptStringObject::CreateConstructor();
  ASSERT_NE(ctor, nullptr);
  // The constructor is put in the store under held, which is released at the end of the test.
  ASSERT_EQ(*store_.NewObject(&status_, ctor, &held), kScriptOk);
  EXPECT_TRUE(ctor->IsConstructor());
  Member(ctor, kAtom_charAt, kScriptMemberUnknown);

  // 105.9 truncates to 105, giving i, and the text "33" gives !. 65601 comes out as A, 65601 -
  // 65536 being 65.
  EXPECT_EQ(CallAtom(ctor, kAtom_fromCharCode, {Num(72), Num(105.9), Str(u"33")}), kScriptOk);
  EXPECT_EQ(ResultText(), "Hi!");
  EXPECT_EQ(CallAtom(ctor, kAtom_fromCharCode, {}), kScriptOk);
  EXPECT_EQ(ResultText(), "");
  EXPECT_EQ(CallAtom(ctor, kAtom_fromCharCode, {Num(65536 + 65)}), kScriptOk);
  EXPECT_EQ(ResultText(), "A");

  // new String(x): a String object of the last argument's text.
  EXPECT_EQ(CallAtom(ctor, kScriptSubCodeConstruct, {Num(1), Num(2.5)}), kScriptOk);
  ASSERT_EQ(ResultType(), kScriptTypeObject);
  auto* made = static_cast<ScriptStringObject*>(store_.GetObjectSlot(result_)->ref.owner);
  EXPECT_EQ(scripttest::Text(made->Text()), u"2.5");
  // With no argument the object's text is empty, and the object read as text answers that.
  EXPECT_EQ(CallAtom(ctor, kScriptSubCodeConstruct, {}), kScriptOk);
  EXPECT_EQ(ResultText(), "");
  // String(x) called as itself: the text alone.
  ScriptMemberRef self;
  self.owner = ctor;
  EXPECT_EQ(Call(ctor, self, {Bool(true)}), kScriptOk);
  EXPECT_EQ(ResultType(), kScriptTypeString);
  EXPECT_EQ(ResultText(), "true");
  store_.Release(&result_);
  store_.Release(&held);
}

TEST_F(StringTest, LackOfMemoryLeavesNoResult) {
  ScriptStringObject* s = Make(u"abcdef");
  ScriptMemberRef ref = Member(s, kAtom_toUpperCase);
  // Fails the n-th allocation of the call, from the first on, until the call
  // gets through; each failure answers kScriptNoMemory and no result.
  for (long n = 1; n < 10; ++n) {
    int32_t status;
    {
      // Scoped so that failing allocations stop with the call, before the checks run.
      devtest::AllocationFailure failure(n);
      status = Call(s, ref, {});
    }
    if (status == kScriptOk) {
      EXPECT_EQ(ResultText(), "ABCDEF");
      return;
    }
    EXPECT_EQ(status, kScriptNoMemory);
    // A failed call leaves the result undefined rather than a partial text.
    EXPECT_EQ(ResultType(), kScriptTypeUndefined);
  }
  FAIL() << "the call never got through";
}

TEST(StringText, SearchesAndPositions) {
  // A negative position counts back from the length, and the result clamps into [0, length]: -2 in
  // 6 gives 4, -9 and INT32_MIN give 0, and 9 gives 6.
  EXPECT_EQ(SlicePosition(-2, 6), 4u);
  EXPECT_EQ(SlicePosition(-9, 6), 0u);
  EXPECT_EQ(SlicePosition(9, 6), 6u);
  EXPECT_EQ(ClampPosition(-1, 6), 0u);
  EXPECT_EQ(SlicePosition(INT32_MIN, 6), 0u);
  SharedWideString out;
  // A count of -1 replaces every match; an empty text, with nothing to match, still succeeds.
  ASSERT_TRUE(StringReplace(Wide(u"abab"), Wide(u"ab"), Wide(u"x"), -1, &out));
  EXPECT_EQ(Text(out), u"xx");
  ASSERT_TRUE(StringReplace(Wide(u""), Wide(u"ab"), Wide(u"x"), -1, &out));
  EXPECT_EQ(Text(out), u"");
  // With both texts empty, indexOf from 0 finds nothing, like a start equal to the length above,
  // while lastIndexOf from NaN answers 0.
  EXPECT_EQ(StringIndexOf(SharedWideString(), SharedWideString(), 0), -1);
  EXPECT_EQ(StringLastIndexOf(SharedWideString(), SharedWideString(), kNaN), 0);
}

}  // namespace

}  // namespace builtin_string_test
