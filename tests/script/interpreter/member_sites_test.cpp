// Member access by a name (o.name) at one place of the code that runs again
// and again: the place remembers the object and the member it found, and
// every change that could make that answer wrong must be seen (another
// object at the place, a name added to the object, a value that is no
// longer an object, the member assigned through the place, a value that is
// a text). Each program prints what node prints for it.
#include <gtest/gtest.h>

#include "tests/script/program_cases.h"

namespace {

using scripttest::ExpectEachPrints;
using scripttest::ProgramCase;

TEST(MemberSites, RepeatedAccessSeesEveryChange) {
  const ProgramCase cases[] = {
      // Two objects of one constructor take turns at the same place.
      {u"function P(v) { this.x = v; this.y = -v; }\n"
       u"var a = new P(1); var b = new P(2); var s = ''; var i; var o;\n"
       u"for (i = 0; i < 6; i++) { if (i % 2 == 0) { o = a; } else { o = b; }\n"
       u"  s = s + o.x + o.y + ','; }\n"
       u"Response.Write(s);",
       "1-1,2-2,1-1,2-2,1-1,2-2,"},
      // A name added to the object between two runs of the place.
      {u"var o = new Object(); o.b = 2; var s = ''; var i;\n"
       u"for (i = 0; i < 4; i++) { s = s + o.b; if (i == 1) { o.a = 7; o.b = 9; } }\n"
       u"Response.Write(s + o.a);",
       "22997"},
      // Assigned through the place, then read through it.
      {u"var o = new Object(); o.n = 0; var i;\n"
       u"for (i = 0; i < 5; i++) { o.n = o.n + i; }\n"
       u"Response.Write(o.n);",
       "10"},
      // The value at the place becomes a text: its length, then an object again.
      {u"var o = new Object(); o.length = 5; var s = ''; var i; var v;\n"
       u"for (i = 0; i < 4; i++) { if (i == 2) { v = 'abc'; } else { v = o; }\n"
       u"  s = s + v.length; }\n"
       u"Response.Write(s);",
       "5535"},
      // A new object each time, as a list is walked: every one is read anew.
      {u"function Item(v, next) { this.value = v; this.next = next; }\n"
       u"var head = 0; var i;\n"
       u"for (i = 1; i <= 5; i++) { head = new Item(i * i, head); }\n"
       u"var sum = 0; var n = head; var k;\n"
       u"for (k = 0; k < 5; k++) { sum = sum + n.value; n = n.next; }\n"
       u"Response.Write(sum);",
       "55"},
      // A chain of members, the inner object replaced halfway.
      {u"var outer = new Object(); outer.inner = new Object(); outer.inner.v = 1;\n"
       u"var s = ''; var i;\n"
       u"for (i = 0; i < 4; i++) { if (i == 2) { outer.inner = new Object(); "
       u"outer.inner.v = 8; }\n"
       u"  outer.inner.v = outer.inner.v + 1; s = s + outer.inner.v; }\n"
       u"Response.Write(s);",
       "23910"},
  };
  ExpectEachPrints(cases);
}

}  // namespace
