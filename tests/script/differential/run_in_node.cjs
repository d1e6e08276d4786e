// Runs many programs of the differential corpus in one node process, each
// after the prelude in a context of its own (its own global object and
// built-ins, as a fresh node process would give it), and prints one JSON
// line per program: its name, the exit status a node process running it
// would end with (0, or 1 for an error thrown out of the program, 124 for a
// program stopped by the time limit) and the bytes it wrote. Starting node once
// instead of once a program spares most of the check's time.
//
// Usage: node run_in_node.cjs PRELUDE PROGRAM...
"use strict";
const fs = require("fs");
const vm = require("vm");

const kTimeLimitMs = 120000;
const prelude = fs.readFileSync(process.argv[2], "utf8");

for (const path of process.argv.slice(3)) {
  const written = [];
  // The prelude writes through process.stdout.write: the context's process
  // has only that, collecting what the program writes.
  const context = vm.createContext(
      {process: {stdout: {write: (text) => { written.push(Buffer.from(String(text), "utf8")); return true; }}}},
      {microtaskMode: "afterEvaluate"});
  let status = 0;
  let error = "";
  try {
    vm.runInContext(prelude + fs.readFileSync(path, "utf8"), context,
                    {filename: path, timeout: kTimeLimitMs});
  } catch (e) {
    status = e && e.code === "ERR_SCRIPT_EXECUTION_TIMEOUT" ? 124 : 1;
    try {
      error = String(e && e.stack ? e.stack : e);
    } catch (ignored) {
      error = "(an error that cannot be shown)";
    }
  }
  // Each write is encoded on its own, as node's own stdout encodes it (a lone
  // surrogate becomes U+FFFD); the bytes travel as base64.
  process.stdout.write(JSON.stringify({path, status, stdout: Buffer.concat(written).toString("base64"),
                                       stderr: error}) + "\n");
}
