var o = new Object();
o.a = 1;
var p = new Object();
var same = o;
function f() { return 1; }
var s = new String("ab");
var values = new Object();
values.count = 11;
function value(k) {
  if (k === 0) return null;
  if (k === 1) return undefined;
  if (k === 2) return 0;
  if (k === 3) return 1;
  if (k === 4) return "";
  if (k === 5) return "ab";
  if (k === 6) return true;
  if (k === 7) return false;
  if (k === 8) return p;
  if (k === 9) return f;
  return Math;
}
function bit(b) { if (b) return "1"; return "0"; }
function compare(x, y) {
  return bit(x == y) + bit(x != y) + bit(x === y) + bit(x !== y);
}
var line = "";
var k;
for (k = 0; k < values.count; k++) {
  var v = value(k);
  line = line + k + ":" + compare(o, v) + "/" + compare(v, o) + " ";
}
Response.Write(line + "\n");
Response.Write(bit(o < 1) + bit(o > 1) + bit(o <= 1) + bit(o >= 1) + bit(1 < o) + bit(f > 0) + " " +
               bit(o <= o) + bit(o >= same) + bit(o < o) + bit(o > same) + "\n");
Response.Write(compare(o, o) + " " + compare(o, same) + " " + compare(f, f) + " " +
               compare(Math, Math) + " " + compare(null, null) + "\n");
Response.Write(compare(s, null) + " " + compare(null, s) + " " + compare(s, o) + " " +
               compare(Response, null) + " " + compare(Response, o) + " " +
               compare(Response, Response) + "\n");
if (o === null) Response.Write("null\n"); else Response.Write("not\n");
Response.Write((o !== null) + " " + (o == null) + " " + (null == o) + " " + (o != undefined) + "\n");
Response.Write((!o) + " " + (!f) + " " + (!Math) + " " + (o && true) + " " + (0 || p === p) + "\n");

function Node(value, next) {
  this.value = value;
  this.next = next;
}
var head = null;
var i;
for (i = 1; i <= 5; i++) head = new Node(i, head);
var sum = 0;
var n = head;
while (n != null) {
  sum = sum + n.value;
  n = n.next;
}
var count = 0;
n = head;
while (n) {
  count++;
  n = n.next;
}
var last = head;
while (last.next !== null) last = last.next;
Response.Write(sum + " " + count + " " + last.value + " " + (last.next === null) + " " +
               (head.next.next == head.next.next) + " " + (head.next == head) + "\n");
function find(list, wanted) {
  var at = list;
  while (at !== null) {
    if (at.value === wanted) return at;
    at = at.next;
  }
  return at;
}
Response.Write((find(head, 3) === null) + " " + (find(head, 9) === null) + " " +
               (find(head, 3) === head.next.next) + "\n");
