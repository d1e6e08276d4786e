// The screens of crawler_fixtures.h.
#include "tests/app/program/crawler_fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/program/program_runner.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"

namespace crawler {
namespace {

using programtest::HostPath;
using programtest::WorkPath;
using programtest::WriteHostFile;

constexpr int kReadingBar = 103;
constexpr int kLibraryBar = 104;
constexpr int kAudioBar = 1116;
constexpr int kAnnotationsBar = 108;
constexpr int kPictureBar = 109;
constexpr int kDrawingBar = 210;
constexpr int kMenuKey = 40176;

// Prose of many pages.
std::string Prose(int paragraphs) {
  std::string text;
  for (int i = 0; i < paragraphs; ++i)
    text += "Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, and of the gulls "
            "that wait on the roofs for what the fishermen throw away.\n\n";
  return text;
}

ScreenSpec BookPage(const std::string& name, const std::string& path) {
  ScreenSpec spec;
  spec.name = name;
  spec.arguments = {path};
  spec.barId = kReadingBar;
  spec.paged = true;
  spec.sideFile = path;
  return spec;
}

}  // namespace

ScreenSpec CorvBookPage() {
  ScreenSpec spec = BookPage("book page (corv)", "\\eBooks\\sample.corv");
  spec.libraryBooks = 1;
  return spec;
}

ScreenSpec PalmDocBookPage() {
  const std::string source = WorkPath("palmdoc.txt");
  std::ofstream(source) << Prose(40);
  const std::string command = "txt2pdbdoc 'Harbour notes' '" + source + "' '" + HostPath("\\eBooks\\harbour.pdb") +
                              "' > /dev/null 2>&1";
  std::system(command.c_str());
  ScreenSpec spec = BookPage("book page (Palm Doc)", "\\eBooks\\harbour.pdb");
  spec.libraryBooks = 2;
  return spec;
}

ScreenSpec TextBookPage() {
  WriteHostFile("\\eBooks\\harbour.txt", Prose(40));
  ScreenSpec spec = BookPage("book page (text)", "\\eBooks\\harbour.txt");
  spec.libraryBooks = 2;
  return spec;
}

ScreenSpec HtmlBookPage() {
  std::string html = "<html><head><title>Harbour</title></head><body><h1>Harbour</h1>";
  for (int i = 0; i < 40; ++i)
    html += "<p>Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the <a href=\"#end\">nets</a> laid out on the quay.</p>";
  html += "<p id=\"end\">The end.</p></body></html>";
  WriteHostFile("\\eBooks\\harbour.html", html);
  ScreenSpec spec = BookPage("book page (HTML)", "\\eBooks\\harbour.html");
  spec.libraryBooks = 2;
  return spec;
}

ScreenSpec LibraryWithBooks() {
  ScreenSpec spec;
  spec.name = "library (with books)";
  spec.enter = "key down\n";
  spec.barId = kLibraryBar;
  spec.libraryBooks = 1;
  return spec;
}

ScreenSpec EmptyLibrary() {
  std::error_code ignored;
  std::filesystem::remove(HostPath("\\eBooks\\sample.corv"), ignored);
  std::filesystem::remove(HostPath("\\Windows\\CorvellineCache.qvr"), ignored);
  ScreenSpec spec;
  spec.name = "library (empty)";
  spec.barId = kLibraryBar;
  spec.libraryBooks = 0;
  return spec;
}

ScreenSpec LibraryWithCard() {
  std::error_code ignored;
  std::filesystem::create_directories(HostPath("\\Storage Card\\eBooks"), ignored);
  std::filesystem::copy_file(HostPath("\\eBooks\\sample.corv"), HostPath("\\Storage Card\\eBooks\\card.corv"),
                             ignored);
  ScreenSpec spec;
  spec.name = "library (with a card)";
  spec.enter = "key down\n";
  spec.barId = kLibraryBar;
  spec.libraryBooks = 2;
  return spec;
}

ScreenSpec AnnotationsPage() {
  ScreenSpec spec;
  spec.name = "annotations page";
  spec.arguments = {"\\eBooks\\sample.corv"};
  // A bookmark first, so that the list has a row.
  spec.enterItems = {{kMenuKey, 40079}, {kMenuKey, 40076}};
  spec.barId = kAnnotationsBar;
  spec.sideFile = "\\eBooks\\sample.corv";
  return spec;
}

ScreenSpec AudioPage() {
  const std::string ogg = audiofix::MakeOgg("crawl-tone", "-r 11025 -c 1 -b 16", "synth 3 sine 440");
  std::error_code ignored;
  std::filesystem::copy_file(ogg, HostPath("\\eBooks\\tone.ogg"), ignored);
  ScreenSpec spec;
  spec.name = "audio page (Ogg)";
  spec.arguments = {"\\eBooks\\tone.ogg"};
  spec.environment = {{"TESSALYN_AUDIO", "record:" + WorkPath("crawl-audio")}};
  spec.barId = kAudioBar;
  spec.libraryBooks = 2;
  return spec;
}

ScreenSpec ImageView() {
  // A 24-bit BMP of 64 x 48 pixels: bands of colour.
  const int width = 64, height = 48, row = width * 3;
  std::string bmp = "BM";
  auto put32 = [&bmp](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&bmp](uint16_t v) {
    bmp += static_cast<char>(v & 0xFF);
    bmp += static_cast<char>(v >> 8);
  };
  put32(54 + row * height);
  put32(0);
  put32(54);
  put32(40);
  put32(width);
  put32(height);
  put16(1);
  put16(24);
  put32(0);
  put32(row * height);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bmp += static_cast<char>(x * 4);
      bmp += static_cast<char>(y * 5);
      bmp += static_cast<char>(y < height / 2 ? 200 : 40);
    }
  WriteHostFile("\\eBooks\\bands.bmp", bmp);
  ScreenSpec spec;
  spec.name = "image view (BMP)";
  spec.arguments = {"\\eBooks\\bands.bmp"};
  spec.barId = kPictureBar;
  return spec;
}

ScreenSpec DrawingEditor() {
  testbuild::BookRecipe recipe;
  const std::string html = "<html><head><title>Sketches</title></head><body><h1>Sketches</h1><p>" + Prose(30) +
                           "</p></body></html>";
  recipe.text.assign(html.begin(), html.end());
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  WriteHostFile("\\eBooks\\sketches.corv", std::string(bytes.begin(), bytes.end()));
  ScreenSpec spec;
  spec.name = "drawing editor";
  spec.arguments = {"\\eBooks\\sketches.corv"};
  // A selection, then its pop-up menu's "Add drawing" (command 52).
  spec.enter = "drag 20 80 200 120\n";
  spec.enterItems = {{0, 52}};
  spec.barId = kDrawingBar;
  spec.sideFile = "\\eBooks\\sketches.corv";
  return spec;
}

}  // namespace crawler
