#!/usr/bin/env bash
# fuzz-target.sh BINARY SECONDS: runs one fuzz target of build-fuzz for
# SECONDS from its committed seeds and what earlier runs found, keeps its
# output in build-fuzz/logs/<name>.log and appends one line to
# build-fuzz/logs/summary.txt: its runs and "clean", or "STOPPED" with its
# exit status and the first report line that says why. `make fuzz` runs it
# once per target, several side by side with FUZZ_JOBS.
set -u
usage="usage: fuzz-target.sh FUZZ_BINARY SECONDS"
case "${1-}" in
  -h|--help) echo "$usage"; exit 0 ;;
esac
if [ $# -ne 2 ] || [[ "$1" == -* ]]; then
  echo "$usage" >&2
  exit 2
fi
f=$1
seconds=$2
name=${f##*/fuzz_}
# Book and picture targets take inputs up to 64 KB.
big_inputs=" book_header book_header_summary palm_database_open image_decoder ogg_vorbis_source "
maxlen=
case "$big_inputs" in *" $name "*) maxlen=-max_len=65536 ;; esac
seeds=()
for d in fuzz/corpus/$name fuzz/pinned/$name; do
  [ -d "$d" ] && seeds+=("$d")
done
mkdir -p build-fuzz/found/$name build-fuzz/artifacts/$name build-fuzz/logs
log=build-fuzz/logs/$name.log
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan_suppressions.txt \
  "$f" -max_total_time="$seconds" -print_final_stats=1 $maxlen \
  -artifact_prefix=build-fuzz/artifacts/$name/ build-fuzz/found/$name "${seeds[@]}" >"$log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
if [ $status -eq 0 ]; then
  line="$name: ${runs:-?} runs, peak ${peak:-?} MB, clean"
else
  why=$(grep -m 1 -E '^==[0-9]+==ERROR|^SUMMARY:|ERROR: libFuzzer|runtime error:|deadly signal' "$log")
  line="$name: STOPPED after ${runs:-?} runs (exit $status): ${why:-no report line; see $log}"
fi
echo "== $line"
# One short write, so lines of targets run side by side never mix.
echo "$line" >>build-fuzz/logs/summary.txt
