function make(v) {
  var t = new Object();
  t.v = v;
  return t;
}
function Box(v) {
  this.v = v;
  this.self = this;
}
var a = make(1);
var b = a;
var line = "";
var i;
for (i = 0; i < 30; i++) {
  a = a;
  a.v = a.v + i;
  b = make(i);
  a = b;
  b = 0;
  line = line + a.v + ",";
  a.next = make(i * 2);
  a.next = a.next;
  a.next.v = a.next.v + 1;
  a = a.next;
  line = line + a.v + ",";
  var box = new Box(i);
  box.self = box.self;
  box.v = box.self.v * 3;
  box = box.self;
  line = line + box.v + (box === box.self) + ",";
  var s = "s" + i;
  s = s;
  line = line + s + ";";
}
var keep = make(5);
var other = keep;
keep = 7;
line = line + other.v + keep;
Response.Write(line);
