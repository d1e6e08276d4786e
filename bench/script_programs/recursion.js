function fib(n) {
  if (n < 2) {
    return n;
  }
  return fib(n - 1) + fib(n - 2);
}
function tak(x, y, z) {
  if (y < x) {
    return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y));
  }
  return z;
}
function depth(n) {
  if (n === 0) {
    return 0;
  }
  return 1 + depth(n - 1);
}
var total = 0;
var i;
for (i = 0; i < 3000; i++) {
  total = total + depth(30);
}
Response.Write(fib(27) + " " + tak(18, 12, 6) + " " + total);
