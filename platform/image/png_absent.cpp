// The PNG writer's stand-in in a program that draws nothing (see
// tessalyn_platform_drawing_absent in platform/CMakeLists.txt): such a
// program never writes a picture, and no file is made if one asks.
#include "platform/image/png_writer.h"

namespace image {

bool WritePngRgb(const std::string&, const uint32_t*, int, int, int) { return false; }

bool WritePngRows(const std::string&, int, int, const std::function<void(int row, uint32_t* pixels)>&) {
  return false;
}

}  // namespace image
