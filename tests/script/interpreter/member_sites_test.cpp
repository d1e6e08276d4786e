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

// One place meeting objects of several constructors in turn (a method
// called on shapes of five kinds), each holding the names at other indexes:
// the place remembers a few of their layouts, and must still see an object
// that gains a name, a layout it has not met, and an object replaced by one
// of another constructor.
TEST(MemberSites, PlacesMeetingObjectsOfSeveralLayouts) {
  const ProgramCase cases[] = {
      // Five layouts in turn, more than the place remembers; read and
      // written through this.
      {u"function area() { return this.w * this.h; }\n"
       u"function grow(by) { this.size = this.size + by; return this.size; }\n"
       u"function A(w) { this.w = w; this.h = 1; this.size = 0; this.area = area; "
       u"this.grow = grow; }\n"
       u"function B(w) { this.k = 0; this.h = 2; this.w = w; this.size = 10; this.area = area; "
       u"this.grow = grow; }\n"
       u"function C(w) { this.a = 1; this.b = 2; this.size = 20; this.w = w; this.h = 3; "
       u"this.grow = grow; this.area = area; }\n"
       u"function D(w) { this.size = 30; this.area = area; this.grow = grow; this.w = w; "
       u"this.h = 4; }\n"
       u"function E(w) { this.x = 1; this.y = 1; this.z = 1; this.h = 5; this.area = area; "
       u"this.w = w; this.grow = grow; this.size = 40; }\n"
       u"var all = new Object(); all.n0 = new A(1); all.n1 = new B(2); all.n2 = new C(3);\n"
       u"all.n3 = new D(4); all.n4 = new E(5); var out = ''; var i; var s;\n"
       u"for (i = 0; i < 15; i++) { var k = i % 5;\n"
       u"  if (k === 0) { s = all.n0; } else if (k === 1) { s = all.n1; } else if (k === 2) "
       u"{ s = all.n2; } else if (k === 3) { s = all.n3; } else { s = all.n4; }\n"
       u"  out = out + s.area() + '.' + s.grow(i) + ' '; }\n"
       u"Response.Write(out);",
       "1.0 4.11 9.22 16.33 25.44 1.5 4.17 9.29 16.41 25.53 1.15 4.28 9.41 16.54 25.67 "},
      // Two layouts at one place; one object gains a name, then both are
      // replaced by objects of the other constructor.
      {u"function get(o) { return o.v; }\n"
       u"function P(v) { this.v = v; }\n"
       u"function Q(v) { this.q = 0; this.v = v; }\n"
       u"var p = new P(1); var q = new Q(2); var out = ''; var i;\n"
       u"for (i = 0; i < 8; i++) {\n"
       u"  out = out + get(p) + get(q) + ',';\n"
       u"  if (i === 3) { p.extra = 5; q.v = 7; }\n"
       u"  if (i === 5) { p = new Q(9); q = new P(8); } }\n"
       u"Response.Write(out);",
       "12,12,12,12,17,17,98,98,"},
  };
  ExpectEachPrints(cases);
}

}  // namespace
