function fib(n) {
  if (n < 2) {
    return n;
  }
  return fib(n - 1) + fib(n - 2);
}
function add(a, b) {
  return a + b;
}
function makeAdder(step) {
  var total = 0;
  function next(x) {
    total = total + x * step;
    return total;
  }
  return next;
}
function squareArea() {
  return this.side * this.side;
}
function rectArea() {
  return this.w * this.h;
}
function circleArea() {
  return 3 * this.r * this.r;
}
function triangleArea() {
  return (this.b * this.h) % 1000;
}
function grow(by) {
  this.size = this.size + by;
  return this.size;
}
function Square(side) {
  this.side = side;
  this.size = 0;
  this.area = squareArea;
  this.grow = grow;
}
function Rect(w, h) {
  this.w = w;
  this.h = h;
  this.size = 0;
  this.area = rectArea;
  this.grow = grow;
}
function Circle(r) {
  this.kind = "circle";
  this.r = r;
  this.size = 0;
  this.area = circleArea;
  this.grow = grow;
}
function Triangle(b, h) {
  this.name = "triangle";
  this.b = b;
  this.h = h;
  this.scale = 1;
  this.size = 0;
  this.area = triangleArea;
  this.grow = grow;
}
var square = new Square(3);
var rect = new Rect(2, 5);
var circle = new Circle(4);
var triangle = new Triangle(6, 7);
function pick(i) {
  var k = i % 4;
  if (k === 0) {
    return square;
  }
  if (k === 1) {
    return rect;
  }
  if (k === 2) {
    return circle;
  }
  return triangle;
}
var sum = 0;
var i;
for (i = 0; i < 20000; i++) {
  sum = add(sum, i);
}
var areas = 0;
var grown = 0;
for (i = 0; i < 200000; i++) {
  var shape = pick(i);
  areas = (areas + shape.area()) % 1000003;
  grown = grown + shape.grow(i % 3);
}
var closures = 0;
for (i = 0; i < 20000; i++) {
  var f = makeAdder(i % 7);
  f(i);
  closures = (closures + f(1)) % 1000003;
}
Response.Write(fib(25) + " " + sum + " " + areas + " " + grown + " " + closures);
