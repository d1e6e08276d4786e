function sideOf() {
  return this.side * 10;
}
function widthOf() {
  return this.w + this.h;
}
function radiusOf() {
  return this.r * 3;
}
function Square(side) {
  this.side = side;
  this.area = sideOf;
}
function Rect(w, h) {
  this.w = w;
  this.h = h;
  this.area = widthOf;
}
function Circle(r) {
  this.kind = "circle";
  this.r = r;
  this.size = 0;
  this.area = radiusOf;
}
function Lone(v) {
  this.area = v;
}
function sumOf(list, count) {
  var total = 0;
  var i;
  for (i = 0; i < count; i++) {
    var shape = list["s" + (i % 4)];
    total = total + shape.area();
  }
  return total;
}
var list = new Object();
list.s0 = new Square(3);
list.s1 = new Rect(2, 5);
list.s2 = new Circle(4);
list.s3 = new Square(7);
Response.Write(sumOf(list, 400) + "\n");
list.s1.extra = 1;
list.s1.area = radiusOf;
list.s1.r = 11;
Response.Write(sumOf(list, 8) + "\n");
list.s2 = new Object();
list.s2.side = 5;
list.s2.r = 9;
list.s2.area = sideOf;
Response.Write(sumOf(list, 8) + "\n");
list.s3 = new Square(1);
list.s3.area = widthOf;
list.s3.w = 100;
list.s3.h = 23;
Response.Write(sumOf(list, 8) + "\n");
list.s0 = new Lone(widthOf);
list.s0.w = 1;
list.s0.h = 2;
list.s1 = new Square(2);
list.s2 = new Rect(4, 4);
Response.Write(sumOf(list, 12) + " " + list.s0.area() + " " + list.s1.area() + "\n");
