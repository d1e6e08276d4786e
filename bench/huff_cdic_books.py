#!/usr/bin/env python3
"""HUFF/CDIC books beside PalmDOC books, every figure from this one run:

  1. the decoders alone (bench_book_decode, 1 MB of prose in 4096-byte
     records): HUFF/CDIC's throughput beside PalmDOC's; goal >= 500 MB/s;
  2. `booktext` on a 2 MB HUFF/CDIC corv book beside `booktext` on the same
     text as a PalmDOC corv book (both made by bookmake from English prose,
     bench/make_prose.py): the median of the per-pair ratios of CPU time
     (user + system) over alternating runs, the best CPU time of each, the
     pages each process faults in (on a virtual machine a page first
     touched can cost tens of microseconds, as much as a large share of the
     decoding) and, where valgrind is installed, callgrind's instruction
     counts; goal <= 1.00x.

    huff_cdic_books.py [--bin DIR] [--runs N] [--no-instructions]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_prose  # noqa: E402
from whole_process import instructions_of, output_of  # noqa: E402

PROSE_BYTES = 2_000_000


def decoder_throughputs(bindir):
    """Bytes per second of the two decoders alone (median of 5)."""
    done = subprocess.run([os.path.join(bindir, "bench_book_decode"), "--benchmark_filter=Decoder",
                           "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                           "--benchmark_format=json"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    rates = {b["run_name"]: b["bytes_per_second"] for b in json.loads(done.stdout)["benchmarks"]
             if b.get("aggregate_name") == "median"}
    return rates["HuffCdicDecoderAlone"], rates["PalmDocDecoder"]


def cpu_and_faults(argv):
    """Runs argv with its output thrown away; answers its CPU seconds (user
    and system) and the page faults it took (minor and major)."""
    with open(os.devnull, "wb") as sink:
        child = subprocess.Popen(argv, stdout=sink, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        errors = child.stderr.read()
        child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0 or errors:
        raise SystemExit("%s failed: %s" % (" ".join(argv), errors.decode(errors="replace")))
    return usage.ru_utime + usage.ru_stime, usage.ru_minflt + usage.ru_majflt


def alternate(ours, peer, runs):
    """Alternating runs of the two: the median of the per-pair CPU ratios,
    each one's best CPU time and each one's median page faults."""
    pairs = [(cpu_and_faults(ours), cpu_and_faults(peer)) for _ in range(runs)]
    ratios = [o[0] / p[0] for o, p in pairs if p[0] > 0]
    return (statistics.median(ratios) if ratios else float("nan"), min(o[0] for o, _ in pairs),
            min(p[0] for _, p in pairs), statistics.median(o[1] for o, _ in pairs),
            statistics.median(p[1] for _, p in pairs))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(HERE), "build-release", "bin"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--no-instructions", action="store_true")
    args = parser.parse_args()
    bindir = os.path.abspath(args.bin)
    booktext = os.path.join(bindir, "booktext")

    huff, palmdoc = decoder_throughputs(bindir)
    met = "met" if huff >= 500e6 else "NOT MET"
    print("HUFF/CDIC decoder %.0f MB/s beside PalmDOC's %.0f MB/s (%.2fx of its speed); goal >= 500 MB/s: %s"
          % (huff / 1e6, palmdoc / 1e6, huff / palmdoc, met))

    with tempfile.TemporaryDirectory(prefix="tessalyn-huff-") as folder:
        text_path = os.path.join(folder, "prose.txt")
        with open(text_path, "wb") as f:
            f.write(make_prose.prose(PROSE_BYTES))
        books = {}
        for compression in ("huffcdic", "palmdoc"):
            books[compression] = os.path.join(folder, compression + ".corv")
            subprocess.run([os.path.join(bindir, "bookmake"), "--compression", compression, text_path,
                            books[compression]], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            with open(text_path, "rb") as f:
                if output_of([booktext, books[compression]]) != f.read():
                    raise SystemExit("booktext does not give back the text of the %s book" % compression)
        ours, peer = [booktext, books["huffcdic"]], [booktext, books["palmdoc"]]
        ratio, huff_cpu, palmdoc_cpu, huff_faults, palmdoc_faults = alternate(ours, peer, args.runs)
        line = ("booktext, 2 MB HUFF/CDIC book beside the PalmDOC book: %.2fx (median of %d per-pair CPU ratios;"
                " best %.1f ms / %.1f ms), page faults %d / %d"
                % (ratio, args.runs, huff_cpu * 1e3, palmdoc_cpu * 1e3, huff_faults, palmdoc_faults))
        verdict = "met" if ratio <= 1.0 else "NOT MET"
        if not args.no_instructions:
            huff_ir, palmdoc_ir = instructions_of(ours), instructions_of(peer)
            if huff_ir is not None and palmdoc_ir:
                line += ", %.2fx (instructions: %d / %d, %.1f / %.1f per byte of text)" % (
                    huff_ir / palmdoc_ir, huff_ir, palmdoc_ir, huff_ir / PROSE_BYTES, palmdoc_ir / PROSE_BYTES)
                verdict += ", by instructions " + ("met" if huff_ir <= palmdoc_ir else "NOT MET")
        print(line + "; goal <= 1.00x: " + verdict)
    return 0


if __name__ == "__main__":
    sys.exit(main())
