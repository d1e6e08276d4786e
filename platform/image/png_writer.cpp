// The PNG writer over libpng.
#include "platform/image/png_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <vector>

namespace image {

namespace {

struct Output {
  FILE* file;
  bool failed;
  std::jmp_buf jump;
};

void OnError(png_structp png, png_const_charp) {
  auto* output = static_cast<Output*>(png_get_error_ptr(png));
  std::longjmp(output->jump, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t length) {
  auto* output = static_cast<Output*>(png_get_error_ptr(png));
  if (std::fwrite(data, 1, length, output->file) != length) output->failed = true;
}

void OnFlush(png_structp) {}

// One row of 0x00RRGGBB values as the PNG's RGB bytes.
void ToRgbBytes(const uint32_t* in, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    out[3 * x] = static_cast<uint8_t>(in[x] >> 16);
    out[3 * x + 1] = static_cast<uint8_t>(in[x] >> 8);
    out[3 * x + 2] = static_cast<uint8_t>(in[x]);
  }
}

// libpng reports errors by long jumps: this function holds no object with
// a destructor, so the jump skips nothing. Each row is made bytes in `row`
// (width * 3 of them) just before it is written: no second copy of the
// whole picture is made (a screenshot's would be a quarter of a megabyte of
// fresh pages).
bool Encode(Output* output, int width, int height, const std::function<void(int, uint32_t*)>& rowOf,
            uint32_t* pixels, uint8_t* row) {
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, output, OnError, OnWarning);
  if (!writer) return false;
  png_infop info = png_create_info_struct(writer);
  if (!info) {
    png_destroy_write_struct(&writer, nullptr);
    return false;
  }
  if (setjmp(output->jump)) {
    png_destroy_write_struct(&writer, &info);
    return false;
  }
  png_set_write_fn(writer, output, OnWrite, OnFlush);
  png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  for (int y = 0; y < height; ++y) {
    rowOf(y, pixels);
    ToRgbBytes(pixels, width, row);
    png_write_row(writer, row);
  }
  png_write_end(writer, info);
  png_destroy_write_struct(&writer, &info);
  return !output->failed;
}

}  // namespace

bool WritePngRows(const std::string& path, int width, int height,
                  const std::function<void(int row, uint32_t* pixels)>& rowOf) {
  if (width <= 0 || height <= 0 || !rowOf) return false;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> row;
  try {
    pixels.resize(static_cast<size_t>(width));
    row.resize(static_cast<size_t>(width) * 3);
  } catch (...) {
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  Output output{file, false, {}};
  bool ok = Encode(&output, width, height, rowOf, pixels.data(), row.data());
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool WritePngRgb(const std::string& path, const uint32_t* pixels, int width, int height, int stride) {
  if (!pixels || width <= 0 || height <= 0 || stride < width) return false;
  return WritePngRows(path, width, height, [&](int y, uint32_t* out) {
    const uint32_t* in = pixels + static_cast<size_t>(y) * stride;
    std::copy(in, in + width, out);
  });
}

}  // namespace image
