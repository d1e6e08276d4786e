#!/usr/bin/env python3
"""HUFF/CDIC books beside PalmDOC books, every figure from this one run:

  1. the decoders alone (bench_book_decode, 1 MB of prose in 4096-byte
     records): HUFF/CDIC's throughput beside PalmDOC's; goal >= 500 MB/s;
  2. `booktext` on a 2 MB HUFF/CDIC corv book beside `booktext` on the same
     text as a PalmDOC corv book (both made by bookmake from English prose,
     bench/make_prose.py): the best CPU time of alternating runs and, where
     valgrind is installed, callgrind's instruction counts; goal <= 1.00x.

    huff_cdic_books.py [--bin DIR] [--runs N] [--no-instructions]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_prose  # noqa: E402
from whole_process import best_of, instructions_of, output_of  # noqa: E402

PROSE_BYTES = 2_000_000


def decoder_throughputs(bindir):
    """Bytes per second of the two decoders alone (median of 5)."""
    done = subprocess.run([os.path.join(bindir, "bench_book_decode"), "--benchmark_filter=Decoder",
                           "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                           "--benchmark_format=json"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    rates = {b["run_name"]: b["bytes_per_second"] for b in json.loads(done.stdout)["benchmarks"]
             if b.get("aggregate_name") == "median"}
    return rates["HuffCdicDecoderAlone"], rates["PalmDocDecoder"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(HERE), "build-release", "bin"))
    parser.add_argument("--runs", type=int, default=9)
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
        huff_cpu, palmdoc_cpu = best_of(ours, peer, args.runs)
        ratio = huff_cpu / palmdoc_cpu
        line = ("booktext, 2 MB HUFF/CDIC book %.1f ms beside the PalmDOC book %.1f ms: %.2fx (CPU time)"
                % (huff_cpu * 1e3, palmdoc_cpu * 1e3, ratio))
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
