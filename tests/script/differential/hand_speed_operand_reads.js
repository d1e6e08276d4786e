var total = 0;
var text = "t";
var half = 0.5;
var o = new Object();
o.count = 7;
function one() {
  return 1;
}
function two() {
  return 2;
}
function word() {
  return "w";
}
function make(v) {
  var t = new Object();
  t.v = v;
  return t;
}
function local(n) {
  var s = n;
  var d = n + 0.25;
  return (s + one()) * 100 + (s - two()) + (s * two()) + (d + one()) + (s < two()) + (s % two());
}
function grow(by) {
  this.size = this.size + by;
  return this.size * one() + (this.size - two());
}
function Counter(start) {
  this.size = start;
  this.grow = grow;
}
var c = new Counter(3);
var i;
var line = "";
for (i = 0; i < 40; i++) {
  total = (total + one()) % 1000;
  total = total + two() * (i % 3);
  line = line + (o.count + one()) + ",";
  line = line + (make(i).v - two()) + ",";
  line = line + (half + one()) + (text + word()) + (i < two()) + (i >= one()) + ",";
  line = line + c.grow(i % 4) + ";";
}
Response.Write(total + " " + local(5) + " " + local(-1) + " " + line);
