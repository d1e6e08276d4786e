// The shared pieces of the whole-program tests (program_fixture.h).
#include "tests/app/program/program_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/book_builder.h"
#include "tests/support/dictionary_books.h"
#include "tests/support/shell_command.h"

namespace programtest {
namespace {

// A width x height 8-bit BMP of bands of 256 colours, by the converter.
std::vector<uint8_t> BandPicture(int width, int height) {
  // Writes a binary PPM of the bands first, then has ImageMagick's convert turn it into an
  // uncompressed palette BMP, and returns the BMP's bytes.
  const std::string ppm = WorkPath("bands.ppm");
  const std::string bmp = WorkPath("bands.bmp");
  {
    // The inner scope closes the stream, so the PPM is fully flushed before convert reads it.
    std::ofstream out(ppm, std::ios::binary);
    out << "P6 " << width << " " << height << " 255\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The colour changes every 3 columns and every 3 rows, so the bands run diagonally. For
        // example, at x=7, y=4 the band is 2*5 + 1*11 = 21, which gives the pixel (21, 777 & 255 =
        // 9, 234).
        const int band = (x / 3 * 5 + y / 3 * 11) & 0xFF;
        out.put(static_cast<char>(band)).put(static_cast<char>((band * 37) & 0xFF)).put(static_cast<char>(255 - band));
      }
    }
  }
  std::string output;
  const int status = RunCommand("convert '" + ppm + "' -type Palette -compress none 'BMP3:" + bmp + "'", &output);
  // EXPECT rather than ASSERT, so the function still returns. If the BMP cannot be read, the
  // returned vector is empty.
  EXPECT_EQ(status, 0) << "convert (Debian package imagemagick): " << output;
  std::ifstream in(bmp, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace


// The run's input file takes a "shot" line followed by a path in the work folder.
std::string ShotLine(const std::string& name) { return "shot " + WorkPath(name) + "\n"; }

::testing::AssertionResult Runs(const std::vector<std::string>& arguments, const std::string& input,
                                const std::map<std::string, std::string>& environment) {
  // Success depends only on RunToEnd's status being 0. On failure, only the first 6000 characters
  // of the output go into the message.
  std::string output;
  const int status = RunToEnd(arguments, input, &output, environment);
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program ended with status " << status << "; its output:\n"
                                       << output.substr(0, 6000);
}

// Paragraphs are numbered from 1 after an h1 of the title. With zero paragraphs the page holds
// only the heading.
std::string ProseHtml(const std::string& title, int paragraphs) {
  std::string html = "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1>";
  for (int i = 0; i < paragraphs; ++i)
    html += "<p>Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, of the gulls "
            "that wait.</p>";
  return html + "</body></html>";
}

// Apart from the text and the full name, the recipe keeps its defaults. An empty title leaves
// fullName empty.
void WriteCorvBook(const std::string& devicePath, const std::string& html, const std::string& title) {
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.fullName.assign(title.begin(), title.end());
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  std::error_code ignored;
  // Folder errors are ignored here. If the folder is still missing, the write below is what fails.
  std::filesystem::create_directories(std::filesystem::path(HostPath(devicePath)).parent_path(), ignored);
  WriteHostFile(devicePath, std::string(bytes.begin(), bytes.end()));
}

std::string TalksPage(const std::string& tracks, bool textBelow) {
  return "<html><head><title>Talks</title></head><body>\n"
         "<p><a href=\"#\" onclick=\"audio.show('" +
         tracks + "'); return false;\">Listen link</a></p>\n" +
         (textBelow ? "<p>Some text of the page below the link.</p>\n" : "") + "</body></html>\n";
}

// Unlike WriteCorvBook, this book is UTF-8 (code page 65001), uncompressed, and has one resource
// record, which is then filled with the converted band picture.
void WritePictureBook(const std::string& devicePath) {
  const std::string html =
      "<html><body><p>The picture of the valley:</p><p><img recindex=\"00001\"></p><p>Tap it to see it whole.</p>"
      "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.codePage = 65001;
  recipe.compression = testbuild::TextCompression::kNone;
  recipe.resourceRecords = 1;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  book.Record(book.layout.firstResource) = BandPicture(600, 400);
  const std::vector<uint8_t> bytes = book.Bytes();
  WriteHostFile(devicePath, std::string(bytes.begin(), bytes.end()));
}

// The HTML source is written into the root's My Documents and bookmake builds the book from it.
// The tool's output is discarded, so only its exit status counts.
bool MakeHistoryLinkBook() {
  WriteHostFile("\\My Documents\\links.html",
                "<html><body><p><a href=\"oeb:database?name=corvelline_history\">History</a></p>"
                "<p>The rest of the page.</p></body></html>");
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title Links '" +
                              HostPath("\\My Documents\\links.html") + "' '" + HostPath("\\eBooks\\links.corv") +
                              "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool MakeDictionary(const std::string& hostPath, const std::string& pageHtml, const std::string& words,
                    const std::string& title) {
  // The sources beside the book's name, so that two dictionaries of one
  // test never share them.
  const std::string stem = std::filesystem::path(hostPath).stem().string();
  const std::string source = WorkPath(stem + "-page.html");
  const std::string list = WorkPath(stem + "-words.txt");
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // bookmake runs.
  std::ofstream(source) << pageHtml;
  std::ofstream(list) << words;
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title '" + title + "' --dictionary '" + list +
                              "' '" + source + "' '" + hostPath + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The words file has one word per line with a tab before its sense.
bool MakeSmallDictionary(const std::string& hostPath) {
  return MakeDictionary(hostPath,
                        "<html><body><p><a href=\"$qvrindex&amp;words\">Index</a></p>"
                        "<p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search the words</a>"
                        "</p><p>A small dictionary.</p></body></html>",
                        "ba\tthe call of a sheep\nbad\tnot good\nbag\ta soft container\n");
}

// The dictionary title in both add_to_wordlist calls comes from the book builder's constant, so
// the links name the fixture dictionary.
std::string WordListPage() {
  const std::string title = testbuild::kEnglishDictionaryTitle;
  return "<html><head><title>Words</title></head><body>\n"
         "<p>The word xyzzy is in no dictionary.</p>\n"
         "<p>Yesterday she went home.</p>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('went','en','" +
         title +
         "'); return false;\">Add went to the word list</a></p>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('home','en','" +
         title + "'); return false;\">Add home</a></p>\n"
                 "</body></html>\n";
}

// The tool's exit status is ignored: whatever it printed is returned, even on failure.
std::string DumpWordList() {
  std::string out;
  RunCommand(std::string(TESSALYN_EBASE) + " '" + HostPath("\\eBooks\\database\\corvelline_wordlist.ebase") + "'",
             &out);
  return out;
}

bool PrepareWordRoot() { return PrepareWordRoot(WordListPage()); }

// deviceprep fills the root from HostPath("") first. Because of the short-circuit &&, the
// dictionary is not built when that fails.
bool PrepareWordRoot(const std::string& html) {
  const std::string page = WorkPath("sample-page.html");
  std::ofstream(page, std::ios::binary) << html;
  const std::string prepare =
      std::string(TESSALYN_DEVICEPREP) + " --sample '" + page + "' '" + HostPath("") + "' > /dev/null 2>&1";
  const std::string dictionary = std::string(TESSALYN_BOOKMAKE) + " --dictionary-fixture english '" +
                                 HostPath("\\eBooks\\english.corv") + "' > /dev/null 2>&1";
  return std::system(prepare.c_str()) == 0 && std::system(dictionary.c_str()) == 0;
}

// An existing file is overwritten. Any filesystem error, for example a missing destination folder,
// gives false.
bool CopyIntoRoot(const std::string& hostFile, const std::string& devicePath) {
  std::error_code error;
  std::filesystem::copy_file(hostFile, HostPath(devicePath), std::filesystem::copy_options::overwrite_existing,
                             error);
  return !error;
}

// Reads the command's output in chunks of up to 255 characters. If popen fails, the result is an
// empty string.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// soxi -s gives the sample count and -r the rate. Its error output is discarded, so a file it
// cannot read gives "".
std::string WavSamples(const std::string& path) { return Capture("soxi -s '" + path + "' 2>/dev/null"); }
std::string WavRate(const std::string& path) { return Capture("soxi -r '" + path + "' 2>/dev/null"); }

}  // namespace programtest
