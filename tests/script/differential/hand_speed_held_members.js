function boxGet() {
  return this.v;
}
function boxSet(x) {
  this.v = x;
  return this.v;
}
function boxSame(o) {
  return this === o;
}
function Box(v) {
  this.v = v;
  this.get = boxGet;
  this.set = boxSet;
  this.same = boxSame;
}
var boxes = new Object();
var i;
for (i = 0; i < 150; i++) {
  boxes["b" + i] = new Box(i);
}
var sum = 0;
var pass;
var b;
for (pass = 0; pass < 3; pass++) {
  for (i = 0; i < 150; i++) {
    b = boxes["b" + ((i * 7) % 150)];
    sum = sum + b.get();
    b.set(b.get() + 1);
    if (!b.same(b) || b.same(boxes["b" + ((i * 7 + 1) % 150)])) {
      sum = -1000000;
    }
  }
}
Response.Write(sum + "\n");
function showXY() {
  return this.x + ":" + this.y;
}
function showYX() {
  return this.y + "/" + this.x;
}
var a = new Object();
a.x = 1;
a.y = 2;
a.f = showXY;
var c = new Object();
c.y = 20;
c.x = 10;
var out = "";
for (i = 0; i < 4; i++) {
  out = out + a.f() + " ";
  a.f = showYX;
  out = out + a.f() + " ";
  a.x = i * 3;
  c.f = a.f;
  out = out + c.f() + " ";
  a.f = showXY;
  c["z" + i] = i;
  c.y = c.y + 1;
  out = out + c.f() + " " + a.f() + " ";
}
Response.Write(out + "\n");
function step(by) {
  this.n = this.n + by;
  return this.n;
}
function P(n) {
  this.n = n;
  this.step = step;
}
function Q(n) {
  this.m = 0;
  this.n = n;
  this.step = step;
}
var p = new P(1);
var q = new Q(100);
var o;
out = "";
for (i = 0; i < 12; i++) {
  if (i % 3 === 0) {
    o = q;
  } else {
    o = p;
  }
  out = out + o.step(i) + " ";
  if (i % 4 === 3) {
    p = new P(i);
    q = new Q(i * 10);
  }
}
Response.Write(out + "\n");
