function fib(n) {
  var unused;
  if (unused !== undefined) {
    return -1;
  }
  if (n < 2) {
    return n;
  }
  return fib(n - 1) + fib(n - 2);
}
Response.Write(fib(15) + "\n");
function pair(a, b) {
  var c;
  var seen = c === undefined;
  c = a + "/" + b;
  return c + " " + seen;
}
var i;
var out = "";
for (i = 0; i < 4; i++) {
  if (i === 2) {
    out = out + pair(i) + ";";
  } else {
    out = out + pair(i, i * 3) + ";";
  }
}
Response.Write(out + "\n");
function left(x) {
  return "L" + x;
}
function right(x, y) {
  return "R" + x + y;
}
out = "";
for (i = 0; i < 6; i++) {
  if (i % 2 === 0) {
    out = out + left(i);
  } else {
    out = out + right(i);
  }
}
Response.Write(out + "\n");
function keeper(v) {
  var held = v;
  function give() {
    return held;
  }
  return give;
}
var k1 = keeper("first");
var k2 = keeper("second");
Response.Write(k1() + " " + k2() + " " + keeper("third")() + "\n");
function grows(n) {
  if (n > 0) {
    extra = n * 10;
    return extra;
  }
  var local = n;
  return local;
}
Response.Write(grows(0) + " " + grows(1) + " " + grows(0) + " " + grows(2) + "\n");
function deep(n) {
  var mine = n;
  if (n === 0) {
    return 0;
  }
  return deep(n - 1) + mine - n + 1;
}
Response.Write(deep(150) + " " + deep(70) + " " + deep(150) + "\n");
function Point(x, y) {
  this.x = x;
  this.y = y;
}
var p1 = new Point(1, 2);
var p2 = new Point(3);
Response.Write(p1.x + p1.y + " " + p2.x + " " + p2.y + "\n");
function evaluates(t) {
  var seen = "kept";
  return eval(t);
}
Response.Write(evaluates("seen") + " " + evaluates("1 + 2") + " " + evaluates("seen") + "\n");
function objectArg(o) {
  o.x = o.x + 1;
  return o.x;
}
var box = new Point(0, 0);
for (i = 0; i < 3; i++) {
  objectArg(box);
}
Response.Write(box.x + "\n");
function inner(v) {
  return v * 2;
}
function outer(v) {
  return inner(v) + inner(v + 1);
}
Response.Write(outer(1) + " " + outer(5) + "\n");
