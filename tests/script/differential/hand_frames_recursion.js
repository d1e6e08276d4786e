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
Response.Write(fib(18) + " " + tak(12, 8, 4) + "\n");

function isEven(n) {
  var seen;
  if (seen !== undefined) {
    return "stale";
  }
  seen = n;
  if (n === 0) {
    return true;
  }
  return isOdd(n - 1);
}
function isOdd(n) {
  var seen;
  if (seen !== undefined) {
    return "stale";
  }
  seen = n;
  if (n === 0) {
    return false;
  }
  return isEven(n - 1);
}
Response.Write(isEven(40) + " " + isOdd(41) + " " + isEven(7) + "\n");

function countDown(n, trail) {
  var here = n;
  n = n - 1;
  if (here === 0) {
    return trail;
  }
  return countDown(here - 1, trail + here) + "|" + here + "," + n;
}
var start = 4;
var box = new Object();
box.v = 3;
Response.Write(countDown(start, "") + " " + start + "\n");
Response.Write(countDown(box.v, ">") + " " + box.v + "\n");
function arity(a, b, c) {
  return typeof a + "," + typeof b + "," + typeof c;
}
Response.Write(arity(1) + " " + arity(1, "x", 2, 3) + "\n");

function plain(n) {
  var doubled = n * 2;
  if (n === 0) {
    return "p0";
  }
  return "p" + doubled + "(" + captured(n - 1) + ")";
}
function captured(n) {
  var mine = n * 10;
  function read() {
    return mine;
  }
  if (n === 0) {
    return "c" + read();
  }
  var inner = plain(n - 1);
  return "c" + read() + "(" + inner + ")";
}
Response.Write(plain(5) + "\n");

var keep = new Object();
function stack(n) {
  var value = n * n;
  function get() {
    return value + ":" + n;
  }
  keep["k" + n] = get;
  if (n > 0) {
    stack(n - 1);
  }
  value = value + 1;
  return n;
}
stack(4);
Response.Write(keep.k0() + " " + keep.k2() + " " + keep.k4() + "\n");

function evaluated(n) {
  var local = n + 100;
  var seen = eval("local - n");
  eval("local = local * 2");
  if (n === 0) {
    return seen + ":" + local;
  }
  return seen + ":" + local + " " + evaluated(n - 1);
}
Response.Write(evaluated(3) + "\n");
function declaresByEval(n) {
  eval("var made = n * 3");
  if (n === 0) {
    return made;
  }
  return made + declaresByEval(n - 1);
}
Response.Write(declaresByEval(5) + "\n");

function Node(value, next) {
  this.value = value;
  this.next = next;
}
function build(n) {
  if (n === 0) {
    return 0;
  }
  return new Node(n, build(n - 1));
}
function sum(list) {
  if (list === 0) {
    return 0;
  }
  return list.value + sum(list.next);
}
Response.Write(sum(build(30)) + "\n");
function Tree(depth) {
  this.depth = depth;
  if (depth > 0) {
    this.left = new Tree(depth - 1);
    this.right = new Tree(depth - 1);
  } else {
    this.left = 0;
    this.right = 0;
  }
}
function count(tree) {
  if (tree === 0) {
    return 0;
  }
  return 1 + count(tree.left) + count(tree.right);
}
Response.Write(count(new Tree(6)) + "\n");

function Walker(limit) {
  this.limit = limit;
  this.walk = walk;
}
function walk(n) {
  if (n >= this.limit) {
    return n;
  }
  return this.walk(n + 1);
}
var w = new Walker(25);
Response.Write(w.walk(0) + "\n");

function depth(n) {
  var below;
  if (n === 0) {
    return 0;
  }
  below = depth(n - 1);
  return below + 1;
}
Response.Write(depth(2000) + " " + depth(2000) + "\n");
