function Pair(a, b) {
  this.a = a;
  this.b = b;
}
function Three(a, b, c) {
  this.a = a;
  this.b = b;
  this.c = c;
}
function Twice(a) {
  this.a = a;
  this.a = a + 1;
  this.b = this.a * 2;
}
function Maybe(a, withB) {
  if (withB) {
    this.b = a;
  }
  this.a = a;
  this.c = a + 1;
}
function Fill(o, v) {
  o.x = v;
  o.y = v + 1;
  return o;
}
var out = "";
var i;
var list = new Object();
for (i = 0; i < 6; i++) {
  var p = new Pair(i, "p" + i);
  var t = new Three(i, i * 2, i * 3);
  var w = new Twice(i);
  var m = new Maybe(i, i % 2 == 0);
  out = out + p.a + p.b + "," + t.a + t.b + t.c + "," + w.a + w.b + "," + m.a + m.c + ";";
  if (i % 2 == 0) {
    out = out + m.b;
  }
  list["k" + i] = m;
}
var o = new Object();
o.y = 5;
Fill(o, 1);
var q = new Object();
q.x = 9;
Fill(q, 4);
var e = new Object();
Fill(e, 7);
var n = new Pair(1, 2);
Fill(n, 3);
out = out + o.x + o.y + " " + q.x + q.y + " " + e.x + e.y + " " + n.a + n.b + n.x + n.y;
out = out + " " + list.k0.b + list.k1.c + list.k4.b + list.k5.a;
Response.Write(out);
