function make(k) {
  function get(x) {
    var before = typeof seen;
    var seen = x + k;
    return before + ":" + seen;
  }
  return get;
}
var out = "";
var i;
var g;
for (i = 0; i < 6; i++) {
  g = make(i);
  out = out + g(1) + g(2) + " ";
}
Response.Write(out + "\n");
var a = make(100);
var b = make(200);
out = "";
for (i = 0; i < 8; i++) {
  if (i % 4 < 2) {
    out = out + a(i) + " ";
  } else {
    out = out + b(i) + " ";
  }
}
Response.Write(out + "\n");
function count(n) {
  var left;
  var was = left;
  left = n;
  if (n <= 0) {
    return "" + was;
  }
  return count(n - 1) + "," + was;
}
function keep(v) {
  var held = v;
  function give() {
    return held;
  }
  return give;
}
function evaluates(t) {
  var local = "local";
  return eval(t);
}
function Box() {
  this.size = 0;
}
var kept = new Box();
out = "";
for (i = 0; i < 4; i++) {
  out = out + count(3) + ";";
  kept["k" + i] = keep("k" + i);
  out = out + count(2) + ";";
  out = out + evaluates("local + " + i) + ";";
  out = out + count(1) + ";";
  out = out + count(2) + ";";
}
Response.Write(out + "\n");
Response.Write(kept.k0() + kept.k1() + kept.k2() + kept.k3() + "\n");
function adds(p, q) {
  var r;
  if (r !== undefined) {
    return "stale";
  }
  r = p + q;
  return r;
}
function other(p) {
  var s = p;
  return s;
}
out = "";
for (i = 0; i < 8; i++) {
  out = out + adds(i, 1) + other(i) + adds(i) + " ";
}
Response.Write(out + "\n");
function outer(k) {
  function inner(x) {
    var y = x * 2;
    return y + k;
  }
  return inner;
}
function plain(z) {
  var w = z - 1;
  return w;
}
var c1 = outer(1000);
var c2 = outer(2000);
out = "";
for (i = 0; i < 6; i++) {
  out = out + plain(i) + "," + plain(i) + "," + c1(i) + "," + c1(i) + ",";
  out = out + plain(i) + "," + c1(i) + "," + c2(i) + "," + plain(i) + "," + c2(i) + " ";
}
Response.Write(out + "\n");
