// What the image view's tests share: test pictures made by Debian's image
// converter from a PPM the test writes, whose every pixel is a known colour
// of a 256-colour table picked by a hash of its position (the decoder reads
// palette pictures, so 256 colours; neighbours nearly always differ, so a
// pan or zoom that takes the wrong source pixel shows), and a 32-bit
// headless window holding the element.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "elements/media/image_view_element.h"
#include "layout/objects/inline_image.h"
#include "platform/testing/profile.h"
#include "platform/windows/screen.h"
#include "tests/elements/panels/panel_window.h"
#include "tests/support/fake_view_application.h"
#include "tests/support/file_document_stream.h"
#include "tests/support/shell_command.h"

namespace imageviewtest {

// Colour i of the table, 0x00RRGGBB; all 256 differ.
inline uint32_t TableColour(uint32_t i) {
  const uint32_t r = (i * 37u + 11u) & 0xFF;
  const uint32_t g = (i * 101u + 53u) & 0xFF;
  const uint32_t b = (i * 7u) ^ 0x5A;
  return (r << 16) | (g << 8) | (b & 0xFF);
}

// The colour of picture pixel (x, y).
inline uint32_t PictureColour(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ (static_cast<uint32_t>(y) * 0x85EBCA77u + 0x165667B1u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return TableColour(h & 0xFF);
}

// A fresh host folder for the test's pictures.
inline std::string PictureFolder() {
  char name[] = "/tmp/imageview_pictures_XXXXXX";
  const char* made = ::mkdtemp(name);
  return made != nullptr ? std::string(made) : std::string("/tmp");
}

// Writes the width x height picture as a PPM and converts it to `extension`
// ("bmp": an uncompressed 8-bit BMP; "gif"); the converted file's path, or
// an empty string (with a test failure) when the converter failed.
inline std::string MakePicture(const std::string& folder, int32_t width, int32_t height,
                               const std::string& extension) {
  const std::string base = folder + "/picture_" + std::to_string(width) + "x" + std::to_string(height);
  FILE* ppm = std::fopen((base + ".ppm").c_str(), "wb");
  if (ppm == nullptr) {
    ADD_FAILURE() << "cannot write " << base << ".ppm";
    return std::string();
  }
  std::fprintf(ppm, "P6 %d %d 255\n", width, height);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = PictureColour(x, y);
      row[3 * x] = static_cast<uint8_t>(c >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(c);
    }
    std::fwrite(row.data(), 1, row.size(), ppm);
  }
  std::fclose(ppm);
  const std::string out = base + "." + extension;
  const std::string options = extension == "bmp" ? " -type Palette -compress none BMP3:" : " ";
  std::string output;
  const int status = RunCommand("convert " + base + ".ppm" + options + out, &output);
  if (status != 0) {
    ADD_FAILURE() << "convert failed (" << status << "): " << output;
    return std::string();
  }
  std::remove((base + ".ppm").c_str());
  return out;
}

// The picture of a file as the layout loads it (one reference, the
// caller's); null on failure.
inline InlineImage* LoadPicture(const std::string& path) {
  FileDocumentStream* stream = FileDocumentStream::Open(path);
  if (stream == nullptr) return nullptr;
  InlineImage* image = InlineImage::Create();
  const bool loaded = image != nullptr && image->Load(stream);
  stream->Release();
  if (!loaded && image != nullptr) {
    image->Release();
    return nullptr;
  }
  return image;
}

inline InlineImage* PictureFromBytes(const std::vector<uint8_t>& bytes) {
  MemoryDocumentStream* stream = new MemoryDocumentStream(bytes);
  InlineImage* image = InlineImage::Create();
  const bool loaded = image != nullptr && image->Load(stream);
  stream->Release();
  if (!loaded && image != nullptr) {
    image->Release();
    return nullptr;
  }
  return image;
}

// The element in a window of the whole 32-bit screen, over the panel
// tests' pattern page.
class ImageViewTest : public paneltest::PanelWindowTest {
 protected:
  void SetUp() override {
    devtest::DeviceProfile profile = devtest::Profile();
    profile.bitsPerPixel = 32;
    profile.screenWidth = screenWidth;
    profile.screenHeight = screenHeight;
    devtest::SetProfile(profile);
    MakeWindow(screenWidth, screenHeight);
  }
  void TearDown() override {
    view.reset();
    PanelWindowTest::TearDown();
  }

  // A new element showing the picture, arranged over `bounds` (the whole
  // window when empty) and drawn; false when it refused the picture.
  bool Show(InlineImage* image, Rect bounds = Rect{}) {
    view = std::make_unique<ImageView>(&surface, &application);
    const bool refused = view->SetImage(image);
    if (image != nullptr) image->Release();
    if (refused) return false;
    if (bounds.IsEmpty()) bounds = Rect{0, 0, width_, height_};
    view->SetParent(&surface);
    Rect rest;
    view->Arrange(&rest, bounds);
    view->Redraw(nullptr);
    return true;
  }

  std::vector<uint32_t> Screen() {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = devscreen::ScreenPixels(&w, &h);
    EXPECT_EQ(w, width_);
    EXPECT_EQ(h, height_);
    return pixels;
  }

  // What the element should show at screen pixel (x, y) of its bounds:
  // picture pixel (v - offset) x natural / scaled, or the background.
  uint32_t Expected(int32_t x, int32_t y) const {
    const ImageViewport& v = view->Viewport();
    const Rect image = v.ImageRect();
    const Rect& b = view->Bounds();
    const int32_t vx = x - b.x, vy = y - b.y;
    if (vx < image.x || vy < image.y || vx >= image.Right() || vy >= image.Bottom()) {
      const Color c = view->Background();  // a COLORREF: red in the low byte
      return ((c.value & 0xFF) << 16) | (c.value & 0xFF00) | ((c.value >> 16) & 0xFF);
    }
    const int64_t ix = (int64_t{vx} - image.x) * v.Natural().width / image.width;
    const int64_t iy = (int64_t{vy} - image.y) * v.Natural().height / image.height;
    return PictureColour(static_cast<int32_t>(ix), static_cast<int32_t>(iy));
  }

  // The first screen pixel inside the bounds that differs from Expected,
  // as text; empty when all match.
  std::string FirstWrongPixel() {
    const std::vector<uint32_t> pixels = Screen();
    const Rect& b = view->Bounds();
    for (int32_t y = b.y; y < b.Bottom(); ++y) {
      for (int32_t x = b.x; x < b.Right(); ++x) {
        const uint32_t got = pixels[static_cast<size_t>(y) * width_ + x];
        const uint32_t want = Expected(x, y);
        if (got != want) {
          char text[96];
          std::snprintf(text, sizeof text, "(%d, %d): %06X, expected %06X", x, y, got, want);
          return text;
        }
      }
    }
    return std::string();
  }

  void Drag(Point from, Point to) {
    StylusDown(from.x, from.y);
    const POINT at = OnScreen(to.x, to.y);
    devinput::StylusMove(at.x, at.y);
    devtest::PumpMessages();
    StylusUp(to.x, to.y);
  }

  int32_t screenWidth = 240;
  int32_t screenHeight = 320;
  FakeViewApplication application;
  std::unique_ptr<ImageView> view;
};

}  // namespace imageviewtest
