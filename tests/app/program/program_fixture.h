// What the whole-program tests share beyond the runner (program_runner.h):
// a test fixture on a prepared root, the input lines and runs every flow
// writes, and the books and sounds they put into the root.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/program/program_runner.h"

namespace programtest {

// A test on a root prepared as a first run prepares one (deviceprep's
// folders, buttons and sample book).
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PrepareRoot()) << "deviceprep failed"; }
};

// The same for a test of a table of cases.
template <typename T>
class ProgramTestWithParam : public ProgramTest, public ::testing::WithParamInterface<T> {};

// The input line that writes the screen to the run's file `name`.
std::string ShotLine(const std::string& name);

// A run of the program to its end: success when it exits with status 0
// and no sanitizer report; else the failure carries the run's output.
// ASSERT_TRUE(Runs({book}, input)) fails the test there.
::testing::AssertionResult Runs(const std::vector<std::string>& arguments, const std::string& input,
                                const std::map<std::string, std::string>& environment = {});

// An HTML page of `paragraphs` paragraphs of the same prose (many pages on
// the default screen), headed by `title`.
std::string ProseHtml(const std::string& title, int paragraphs);
// A corv book of `html` (PalmDoc-compressed, code page 1252) written to
// `devicePath`; `title` is its full name when not empty.
void WriteCorvBook(const std::string& devicePath, const std::string& html, const std::string& title = "");
// A page titled "Talks" whose first line is a link ("Listen link") that
// shows the audio page of `tracks` (audio.show's list, e.g.
// "one.ogg|The first;two.ogg"), with a line of text below it if asked.
std::string TalksPage(const std::string& tracks, bool textBelow = false);
// A corv book of a line of text, a picture larger than the page (600 x 400,
// an 8-bit BMP of diagonal colour bands made by the image converter, so that
// every shift shows) and a line after it, written to `devicePath`.
void WritePictureBook(const std::string& devicePath);
// A book (\eBooks\links.corv, made by bookmake) whose first line links to
// the look-up history's page. False when bookmake failed.
bool MakeHistoryLinkBook();
// A dictionary book made by `bookmake --dictionary` from its first page
// and a words file (a line a word: the word, a tab, its sense), written to
// the host path `hostPath`. False when bookmake failed.
bool MakeDictionary(const std::string& hostPath, const std::string& pageHtml, const std::string& words,
                    const std::string& title = "Dictionary");
// The small dictionary of the index widget's flows at `hostPath`: a first
// page with an "Index" link and a link that searches its words (on the
// page's second line), and three words (ba, bad, bag).
bool MakeSmallDictionary(const std::string& hostPath);
// A root for the vocabulary list: deviceprep with `page` (WordListPage()
// unless given) as its sample book's text, and bookmake's English fixture
// dictionary beside it (\eBooks\english.corv). False when a tool failed.
bool PrepareWordRoot(const std::string& page);
bool PrepareWordRoot();
// That page: links that add "went" (tap 60 118) and "home" (tap 60 157)
// to the list of the English fixture dictionary.
std::string WordListPage();
// The vocabulary list's database file as the database tool reads it out.
std::string DumpWordList();
// A file of the host copied into the root.
bool CopyIntoRoot(const std::string& hostFile, const std::string& devicePath);

// What a shell command wrote on its output, trimmed of the line's end.
std::string Capture(const std::string& command);
// soxi's sample count and rate of a WAV file ("" when it cannot read it).
std::string WavSamples(const std::string& path);
std::string WavRate(const std::string& path);

}  // namespace programtest
