// A Palm Doc made by txt2pdbdoc from a UTF-8 text with a few Latin-1 bytes
// mixed in (a word pasted from an older file) reads as the text file does:
// the UTF-8 letters as themselves and each Latin-1 byte as its 1252
// character, also where a record's end or start falls on such a byte.
// Caught: one Latin-1 byte made the whole book read in the device's code
// page ("CafÃ©").
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/program/palm_doc_pages.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace triage_palm_doc_mixed_bytes_test {

namespace {

using namespace programtest;

constexpr char kText[] = "\\My Documents\\mixed.txt";
constexpr size_t kRecord = 4096;  // txt2pdbdoc's record size

// UTF-8 prose with a Latin-1 word in every sentence, filled with ASCII up
// to `end` bytes.
void ProseUpTo(std::string* text, size_t end) {
  const std::string sentence =
      "Caf\xc3\xa9 cr\xc3\xa8me \xe2\x80\x94 \xe2\x80\x9cna\xc3\xafve\xe2\x80\x9d fa\xc3\xa7" "ade, "
      "gar\xe7on, K\xc3\xb6ln \xe2\x82\xac 12\xc2\xbd. ";
  while (text->size() + sentence.size() <= end) *text += sentence;
  text->append(end - text->size(), 'x');
}

// About 8.5 KB, two record boundaries on Latin-1 bytes:
// - the first record ends on "\xe9" (Latin-1 e acute, which would begin a
//   three-byte UTF-8 character) and the second begins with "\xb0" (the
//   degree sign, a UTF-8 continuation byte): two characters, "é°";
// - the second record ends on a whole character and the third begins with
//   "\xb0": a degree sign of its own, not the rest of a character.
std::string MixedProse() {
  std::string text;
  ProseUpTo(&text, kRecord - 2);
  text += " \xe9\xb0" "C ";
  ProseUpTo(&text, 2 * kRecord - 1);
  text += " \xb0" "F ";
  ProseUpTo(&text, 2 * kRecord + 400);
  return text;
}

}  // namespace

using TriagePalmDocMixedBytes = ProgramTest;

TEST_F(TriagePalmDocMixedBytes, ReadsAsTheTextFileItWasMadeFrom) {
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  const std::string text = MixedProse();
  ASSERT_EQ(static_cast<unsigned char>(text[kRecord - 1]), 0xE9);
  ASSERT_EQ(static_cast<unsigned char>(text[kRecord]), 0xB0);
  ASSERT_EQ(static_cast<unsigned char>(text[2 * kRecord]), 0xB0);
  ExpectPalmDocsReadAsTextFile(kText, text, "Mixed", 36);
}

}  // namespace triage_palm_doc_mixed_bytes_test
