// A Palm Doc made on this machine from a UTF-8 text file (txt2pdbdoc keeps
// the bytes) reads as that text file does: its accented letters, dashes and
// quotes show as themselves, also a character that one record's end cuts
// and the next record's start completes, compressed or not. Caught: the
// text was read in the device's code page ("rÃ©sumÃ©", "â€œ").
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/program/palm_doc_pages.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace palm_doc_utf8_program_test {

namespace {

using namespace programtest;

constexpr char kText[] = "\\My Documents\\notes.txt";

// About 6 KB of UTF-8 prose whose byte 4095, the last of the first 4 KB
// record, begins a two-byte letter, so the record ends inside it.
std::string Utf8Prose() {
  const std::string sentence =
      "Caf\xc3\xa9 cr\xc3\xa8me \xe2\x80\x94 \xe2\x80\x9cna\xc3\xafve\xe2\x80\x9d fa\xc3\xa7" "ade, Gr\xc3\xbc\xc3\x9f"
      "e aus K\xc3\xb6ln, \xe2\x82\xac 12\xc2\xbd. ";
  std::string text;
  while (text.size() < 4095 - sentence.size()) text += sentence;
  text.append(4095 - text.size(), 'x');
  text += "\xc3\xa9t\xc3\xa9 ";  // byte 4095 starts "é"
  while (text.size() < 6000) text += sentence;
  return text;
}

}  // namespace

using PalmDocUtf8Program = ProgramTest;

TEST_F(PalmDocUtf8Program, ReadsAsTheTextFileItWasMadeFrom) {
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  const std::string text = Utf8Prose();
  ASSERT_EQ(static_cast<unsigned char>(text[4095]), 0xC3);
  ExpectPalmDocsReadAsTextFile(kText, text, "Notes", 24);
}

}  // namespace palm_doc_utf8_program_test
