function f0(x) { return x + 0; }
function f1(x) { return x + 1; }
function f2(x) { return x + 2; }
function f3(x) { return x + 3; }
function f4(x) { return x + 4; }
function f5(x) { return x + 5; }
function f6(x) { return x + 6; }
function f7(x) { return x + 7; }
function f8(x) { return x + 8; }
function f9(x) { return x + 9; }
function depth(n) {
  if (n == 0) {
    return 0;
  }
  return depth(n - 1) + 1;
}
function kind() {
  return typeof this;
}
function outer(n) {
  function inner(m) {
    return m * 2;
  }
  return inner(n) + inner(n + 1);
}
var total = 0;
var i;
for (i = 0; i < 30; i++) {
  total = f0(total);
  total = f1(total);
  total = f9(total);
  total = f2(f8(f3(total)));
  total = f7(f4(total)) + f5(0) + f6(0);
}
Response.Write(total + " ");
Response.Write(depth(50) + " " + kind() + " " + outer(3) + " ");
var g = f1;
Response.Write(g(10) + " ");
g = f2;
Response.Write(g(10) + " ");
f1 = f3;
Response.Write(f1(10) + " " + g(10) + " ");
var counter = 0;
function bump() {
  counter = counter + 1;
  return counter;
}
for (i = 0; i < 5; i++) {
  bump();
}
Response.Write(counter + " " + bump());
