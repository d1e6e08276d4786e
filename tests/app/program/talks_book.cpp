/*
 * Builds the book for the audio-page tests. WriteTalksBook makes two Ogg files with the sound
 * tools and copies them into \eBooks. It then writes a one-page book whose link runs the given
 * script, and replaces its first two resource records with solid GIFs made by SolidGif.
 * PixelsOfColour counts exact colour matches so a test can find each track's picture on screen.
 */
#include "tests/app/program/talks_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"
#include "tests/support/picture_builder.h"

namespace programtest {

namespace {

std::vector<uint8_t> SolidGif(uint16_t width, uint16_t height, uint8_t red, uint8_t green, uint8_t blue) {
  picture::GifImage image;
  image.width = width;
  image.height = height;
  // Every pixel takes palette index 0, so the whole image is the first palette colour; the size is
  // multiplied in size_t, e.g. 40 x 30 gives 1200 indices.
  image.indices.assign(static_cast<size_t>(width) * height, 0);
  return picture::SimpleGif(image, {red, green, blue, 0, 0, 0});
}

}  // namespace

int PixelsOfColour(const testpng::Picture& picture, uint32_t colour) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += pixel == colour;
  return count;
}

void WriteTalksBook(const std::string& onclick) {
  const std::string one = audiofix::MakeOgg("program-one", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
  const std::string two = audiofix::MakeOgg("program-two", "-r 11025 -c 1 -b 16", "synth 2.5 sine 660");
  // A failed ASSERT returns from this function only, before any file is copied.
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  std::filesystem::copy_file(one, HostPath("\\eBooks\\one.ogg"));
  std::filesystem::copy_file(two, HostPath("\\eBooks\\two.ogg"));
  const std::string page = "<html><head><title>Talks</title></head><body>\n<p><a href=\"#\" onclick=\"" + onclick +
                           " return false;\">Listen link</a></p>\n<p>Some text of the page.</p>\n</body></html>\n";
  testbuild::BookRecipe recipe;
  recipe.text.assign(page.begin(), page.end());
  const std::string title = "Talks";
  recipe.fullName.assign(title.begin(), title.end());
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  // The recipe reserves two resource records, which are overwritten after building.
  built.Record(built.layout.firstResource) = SolidGif(40, 30, 255, 0, 0);
  built.Record(built.layout.firstResource + 1) = SolidGif(60, 20, 0, 255, 0);
  const std::vector<uint8_t> bytes = built.Bytes();
  WriteHostFile("\\eBooks\\talks.corv", std::string(bytes.begin(), bytes.end()));
}

}  // namespace programtest
