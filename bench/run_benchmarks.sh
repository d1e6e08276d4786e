#!/bin/sh
# Runs every benchmark of a release build, one after the other, and ends
# with two things a reader of the run wants first: the table of goals (every
# line "goal | what | figure | goal in words | met" that a benchmark printed
# on its standard output, with the benchmark that printed it), and the
# benchmarks that failed. A failing benchmark does not stop the run: it is
# named at the end, and the run's exit status is then 1.
#
# A benchmark has failed when its process exits with a status other than 0
# or when Google Benchmark reports an error of one of its cases ("ERROR
# OCCURRED", from SkipWithError): such a program still exits with 0.
#
#   run_benchmarks.sh BIN [NAME...]
#     BIN   the release build's bin/ folder
#     NAME  run only the benchmarks whose names contain NAME (e.g.
#           form_log or whole_process); all of them when none is given
#
# Each benchmark's standard output is kept in BIN/../bench-output/<name>.txt
# and the goal table in BIN/../bench-output/goals.txt.
set -u

bin=${1:?usage: run_benchmarks.sh BIN [NAME...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$bin/.." && pwd)/bench-output
mkdir -p "$out"
rm -f "$out"/*.txt

# Whether a benchmark of this name is to run.
wanted() {
  [ $# -ge 2 ] || return 0
  name=$1
  shift
  for pattern in "$@"; do
    case "$name" in *"$pattern"*) return 0 ;; esac
  done
  return 1
}

failed=""
# run NAME COMMAND...: runs the command, its standard output shown and kept.
run() {
  name=$1
  shift
  echo "== $name"
  status_file="$out/$name.status"
  { "$@"; echo $? >"$status_file"; } | tee "$out/$name.txt"
  status=$(cat "$status_file" 2>/dev/null || echo 127)
  rm -f "$status_file"
  if [ "$status" != 0 ]; then
    failed="$failed $name(exit $status)"
  elif grep -q "ERROR OCCURRED" "$out/$name.txt"; then
    failed="$failed $name(a case reported an error)"
  fi
}

for b in "$bin"/bench_*; do
  [ -x "$b" ] || continue
  name=${b##*/}
  wanted "$name" "$@" || continue
  run "$name" "$b"
done
for script in whole_process reader_start huff_cdic_books library_process; do
  wanted "$script.py" "$@" || continue
  run "$script.py" python3 "$here/$script.py" --bin "$bin"
done

# The goal table: the source benchmark, then the line's four fields, in
# columns as wide as their widest cell.
for f in "$out"/*.txt; do
  [ -e "$f" ] || continue
  name=${f##*/}
  grep '^goal | ' "$f" | sed "s/^goal | /${name%.txt} | /"
done >"$out/goals.raw"
awk -F ' [|] ' '
  { rows[NR] = $0; for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) }
    fields[NR] = NF }
  END {
    if (NR == 0) { print "no benchmark printed a goal line"; exit }
    split("benchmark|what is measured|figure|goal|met", head, "|")
    for (i = 1; i <= 5; ++i) if (length(head[i]) > width[i]) width[i] = length(head[i])
    for (i = 1; i <= 5; ++i) printf "%-" width[i] "s%s", head[i], i < 5 ? "  " : "\n"
    for (r = 1; r <= NR; ++r) {
      for (i = 1; i <= fields[r]; ++i) printf "%-" width[i] "s%s", cell[r, i], i < fields[r] ? "  " : "\n"
      if (cell[r, fields[r]] == "met") ++met; else ++missed
    }
    printf "%d goals met, %d not met\n", met, missed
  }' "$out/goals.raw" >"$out/goals.txt"
rm -f "$out/goals.raw"

echo
echo "== goals"
cat "$out/goals.txt"
if [ -n "$failed" ]; then
  echo "== failed benchmarks:$failed"
  exit 1
fi
echo "== every benchmark ran without an error"
