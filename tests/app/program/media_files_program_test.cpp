// Picture and sound files opened directly (the file named on the command
// line), as a person opens them from a file manager: palette BMPs (1, 4
// and 8 bits, uncompressed or run-length coded, rows stored either way)
// show their picture; a BMP of more colours than a palette holds (16, 24
// or 32 bits, as picture tools write by default) is refused with the image
// view's message, and the reader goes on answering. Ogg Vorbis files of the
// usual rates and channel counts play on the audio page, whole. The
// converter's files come from Debian's image converter, sox and oggenc;
// the others from the project's picture builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/picture_builder.h"
#include "tests/support/shell_command.h"

namespace {

using namespace programtest;

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// ---- Pictures: 64x48, red at the top and blue at the bottom.

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The same picture with its rows stored top first: the height negated and
// the uncompressed rows reversed.
bool MakeTopDown(std::vector<uint8_t>* bmp) {
  std::vector<uint8_t>& b = *bmp;
  if (b.size() < 54 || Le32(b, 30) != 0) return false;
  const uint32_t offset = Le32(b, 10);
  const int32_t height = static_cast<int32_t>(Le32(b, 22));
  const uint32_t bits = b[28] | b[29] << 8;
  const uint32_t stride = (Le32(b, 18) * bits + 31) / 32 * 4;
  if (height <= 0 || offset + static_cast<uint64_t>(stride) * height > b.size()) return false;
  for (int32_t r = 0; r < height / 2; ++r)
    std::swap_ranges(b.begin() + offset + r * stride, b.begin() + offset + (r + 1) * stride,
                     b.begin() + offset + (height - 1 - r) * stride);
  const uint32_t negated = static_cast<uint32_t>(-height);
  for (int k = 0; k < 4; ++k) b[22 + k] = static_cast<uint8_t>(negated >> (8 * k));
  return true;
}

// A red-to-blue gradient written by the converter with its options before
// the output format prefix; empty when the converter failed.
std::vector<uint8_t> Converted(const std::string& options, const std::string& format, bool topDown = false) {
  const std::string made = WorkPath("made.bmp");
  std::string output;
  const int status = RunCommand("convert -size " + std::to_string(kPictureWidth) + "x" +
                                    std::to_string(kPictureHeight) + " gradient:red-blue " + options + " '" + format +
                                    made + "'",
                                &output);
  EXPECT_EQ(status, 0) << "convert (Debian package imagemagick): " << output;
  std::vector<uint8_t> bytes = status == 0 ? ReadBytes(made) : std::vector<uint8_t>();
  if (topDown && !MakeTopDown(&bytes)) bytes.clear();
  return bytes;
}

// A palette picture of the builder: the top half in index 0 (red), the
// bottom half in index 1 (blue), the palette's other entries grey.
std::vector<uint8_t> Built(uint16_t bits, uint32_t compression, bool topDown = false) {
  picture::BmpFileFields fields;
  fields.width = kPictureWidth;
  fields.height = topDown ? -kPictureHeight : kPictureHeight;
  fields.bits = bits;
  fields.compression = compression;
  static constexpr uint8_t kQuads[3][4] = {{0, 0, 255, 0}, {255, 0, 0, 0}, {128, 128, 128, 0}};
  for (uint32_t i = 0; i < (1u << bits); ++i) {
    const uint8_t* q = kQuads[i < 2 ? i : 2];
    fields.palette.insert(fields.palette.end(), q, q + 4);
  }
  picture::Bytes indices(static_cast<size_t>(kPictureWidth) * kPictureHeight, 0);
  std::fill(indices.begin() + indices.size() / 2, indices.end(), 1);
  fields.pixels = compression == 0
                      ? picture::BmpPixelArray(indices, kPictureWidth, kPictureHeight, bits, topDown)
                      : picture::RleEncode(indices, kPictureWidth, kPictureHeight, compression == 2, topDown);
  return picture::BuildBmp(fields);
}

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

int Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
int Blue(uint32_t pixel) { return pixel & 0xFF; }

struct PictureCase {
  const char* name;
  std::vector<uint8_t> (*make)();
  bool shown;  // false: the picture is refused
};

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, OpenedDirectly) {
  const PictureCase& c = GetParam();
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  const std::vector<uint8_t> bytes = c.make();
  ASSERT_FALSE(bytes.empty());
  WriteHostFile("\\My Documents\\picture.bmp", std::string(bytes.begin(), bytes.end()));
  std::string output;

  if (!c.shown) {
    // The image view's refusal comes first (the same message box for every
    // depth), then the open's own failure; once both are dismissed the
    // library is up and the reader answers: it takes the next commands and
    // closes when asked.
    ASSERT_EQ(RunToEnd({"\\My Documents\\picture.bmp"},
                       "wait 500\n" + StateLine("message.txt") + ShotLine("message.png") +
                           "key return\nwait 300\nkey return\nwait 300\n" + StateLine("after.txt") + "quit\n",
                       &output),
              0)
        << output;
    const std::string message = ReadText(WorkPath("message.txt"));
    EXPECT_NE(message.find("modal 1"), std::string::npos) << message;
    EXPECT_NE(message.find("class=\"TessalynMessageBox\" title=\"Error\""), std::string::npos) << message;
    ExpectGolden("message.png", "bmp_refused_240x320.png");
    const std::string after = ReadText(WorkPath("after.txt"));
    EXPECT_NE(after.find("modal 0"), std::string::npos) << after;
    EXPECT_EQ(after.find("TessalynMessageBox"), std::string::npos) << after;
    EXPECT_NE(after.find("class=\"Corvelline Reader\" title=\"Corvelline Reader\" visible=1 enabled=1"),
              std::string::npos)
        << after;
    return;
  }

  ASSERT_EQ(RunToEnd({"\\My Documents\\picture.bmp"}, "wait 500\n" + ShotLine("shown.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture shot = Shot("shown.png");
  ASSERT_GT(shot.width, 0);
  // The picture is centred on the page at its size; no message box covers
  // it. Its top rows are red, its bottom rows blue.
  EXPECT_GE(InkPixels(shot, kPageTop, kPageBottom), kPictureWidth * kPictureHeight * 9 / 10);
  const int left = (shot.width - kPictureWidth) / 2;
  int top = -1;
  for (int y = kPageTop; y < kPageBottom && top < 0; ++y)
    if (shot.pixels[static_cast<size_t>(y) * shot.width + shot.width / 2] != 0xFFFFFF) top = y;
  ASSERT_GE(top, 0) << "nothing drawn down the middle of the page";
  const uint32_t first = shot.pixels[static_cast<size_t>(top + 1) * shot.width + left + kPictureWidth / 2];
  const uint32_t last =
      shot.pixels[static_cast<size_t>(top + kPictureHeight - 2) * shot.width + left + kPictureWidth / 2];
  EXPECT_GT(Red(first), 200) << std::hex << first;
  EXPECT_LT(Blue(first), 60) << std::hex << first;
  EXPECT_GT(Blue(last), 200) << std::hex << last;
  EXPECT_LT(Red(last), 60) << std::hex << last;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PictureFile,
    ::testing::Values(
        PictureCase{"OneBit", [] { return Built(1, 0); }, true},
        PictureCase{"FourBits", [] { return Built(4, 0); }, true},
        PictureCase{"FourBitsTopDown", [] { return Built(4, 0, true); }, true},
        PictureCase{"Rle4", [] { return Built(4, 2); }, true},
        PictureCase{"Rle8", [] { return Built(8, 1); }, true},
        PictureCase{"Palette8", [] { return Converted("-type Palette -compress none", "BMP3:"); }, true},
        PictureCase{"Palette8TopDown", [] { return Converted("-type Palette -compress none", "BMP3:", true); }, true},
        PictureCase{"Rle8Converter", [] { return Converted("-type Palette -compress RLE", "BMP3:"); }, true},
        PictureCase{"Rgb565", [] { return Converted("-define bmp:subtype=RGB565", "BMP:"); }, false},
        PictureCase{"Rgb555", [] { return Converted("-define bmp:subtype=RGB555", "BMP:"); }, false},
        PictureCase{"TrueColour24", [] { return Converted("-type TrueColor", "BMP3:"); }, false},
        PictureCase{"Alpha32", [] { return Converted("-alpha on -type TrueColorAlpha", "BMP:"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sounds: a tone of the rate, channels and length, played whole.

struct SoundCase {
  const char* name;
  int rate;
  int channels;
  int seconds;
};

std::string SoxInfo(const std::string& option, const std::string& path) {
  std::string out;
  RunCommand("soxi " + option + " '" + path + "' 2>/dev/null", &out);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, OpenedDirectlyPlaysWhole) {
  const SoundCase& c = GetParam();
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  const std::string ogg =
      audiofix::MakeOgg(std::string("direct-") + c.name,
                        "-r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) + " -b 16",
                        "synth " + std::to_string(c.seconds) + " sine 440");
  ASSERT_FALSE(ogg.empty());
  std::filesystem::copy_file(ogg, HostPath("\\My Documents\\tone.ogg"));
  const std::string frames = std::to_string(audiofix::OggdecRaw(ogg).size() / 2 / c.channels);

  std::string output;
  const std::string prefix = WorkPath("played");
  ASSERT_EQ(RunToEnd({"\\My Documents\\tone.ogg"},
                     "wait 300\n" + ShotLine("page.png") + "wait " + std::to_string(c.seconds * 1000 + 1500) +
                         "\nquit\n",
                     &output, {{"TESSALYN_AUDIO", "record:" + prefix}}),
            0)
      << output;
  // The first recording is the track, whole; the audio page shows it (the
  // page is no longer the white of an empty text).
  const std::string played = prefix + "-1.wav";
  ASSERT_TRUE(std::filesystem::exists(played)) << "nothing played\n" << output;
  EXPECT_EQ(SoxInfo("-s", played), frames);
  EXPECT_EQ(SoxInfo("-r", played), std::to_string(c.rate));
  EXPECT_GT(InkPixels(Shot("page.png"), kPageTop, kPageBottom), 5000) << "no audio page";
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFile,
                         ::testing::Values(SoundCase{"Mono11k", 11025, 1, 3}, SoundCase{"Mono11kOneSecond", 11025, 1, 1},
                                           SoundCase{"Mono22k", 22050, 1, 3}, SoundCase{"Stereo22k", 22050, 2, 3},
                                           SoundCase{"Mono44k", 44100, 1, 3}, SoundCase{"Stereo44k", 44100, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
