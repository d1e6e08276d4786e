function add(a, b) {
  return a + b;
}
function twice(n) {
  eval("n = n * 2");
  return n;
}
function texts(n) {
  eval("n = 'n' + n");
  return n;
}
function step(n) {
  n++;
  n = n + "!";
  return n;
}
function keep(n) {
  function get() {
    return n;
  }
  return get;
}
function walk(n) {
  function inner(m) {
    return m + n;
  }
  if (n === 0) {
    return 0;
  }
  return inner(1) + walk(n - 1);
}
function size() {
  return this.w * 2;
}
function plain(a, b) {
  if (b === undefined) {
    return a;
  }
  return a * b;
}
function optional(a, b) {
  if (b > 0) {
    return a * b;
  }
  return a + 100;
}
var box = new Object();
box.w = 21;
box.size = size;
var line = "";
var i;
for (i = 0; i < 6; i++) {
  line = line + add(i, 1) + texts(i) + twice(i) + step(i) + add("s", i) + " ";
}
Response.Write(line + "\n");
var getters = new Object();
for (i = 0; i < 3; i++) {
  getters["g" + i] = keep(i * 10);
}
Response.Write(getters.g0() + getters.g1() + getters.g2() + " " + walk(5) + " " + walk(2) + "\n");
line = "";
for (i = 0; i < 4; i++) {
  line = line + box.size() + plain(i) + plain(i, 3) + plain(true, i) + add(null, i) + " " + optional(i, 3) + optional(i) + " ";
}
Response.Write(line + "\n");
function stepped(a, b) {
  line = line + b + "/";
  b++;
  return a;
}
function counted(a) {
  var k;
  line = line + k + ":";
  k++;
  return a;
}
line = "";
for (i = 0; i < 3; i++) {
  stepped(i);
  stepped(i);
  stepped(i, 5);
  counted(i);
  counted(i);
}
Response.Write(line + "\n");
