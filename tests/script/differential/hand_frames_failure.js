function plain(n) {
  var here = n;
  if (n === 0) {
    return missing(here);
  }
  return plain(n - 1) + here;
}
function captured(n) {
  var mine = n;
  function read() {
    return mine;
  }
  if (n === 0) {
    return plain(5) + read();
  }
  return captured(n - 1) + read();
}
function safe(n) {
  if (n === 0) {
    return 0;
  }
  return safe(n - 1) + n;
}
Response.Write("before " + safe(10) + "\n");
Response.Write("during " + captured(8) + "\n");
Response.Write("after\n");
