function AB(a, b) {
  this.a = a;
  this.b = b;
}
function BA(a, b) {
  this.b = b;
  this.a = a;
}
function CAB(a, b) {
  this.c = a + b;
  this.a = a;
  this.b = b;
}
function read(o) {
  return o.a + "/" + o.b;
}
function write(o, v) {
  o.a = v;
  o.b = v + 1;
  return o.a * 10 + o.b;
}
var list = new Object();
var i;
for (i = 0; i < 8; i++) {
  if (i % 3 == 0) {
    list["k" + i] = new AB(i, "b" + i);
  } else if (i % 3 == 1) {
    list["k" + i] = new BA(i, "b" + i);
  } else {
    list["k" + i] = new CAB(i, "b" + i);
  }
}
var text = "";
for (i = 0; i < 8; i++) {
  text = text + read(list["k" + i]) + " ";
}
Response.Write(text + "\n");
var total = 0;
for (i = 0; i < 8; i++) {
  total = total + write(list["k" + i], i);
}
Response.Write(total + " " + read(list.k2) + " " + read(list.k5) + "\n");
var plain = new Object();
plain.b = "x";
plain.a = "y";
var other = new Object();
other.c = "q";
other.a = "p";
other.b = "r";
Response.Write(read(plain) + " " + read(other) + " " + read(new AB(1, 2)) + "\n");
