// Font files are taken whole in one call: the bytes equal the file's, and a
// missing file, a folder or an empty file give none.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fonts/font_file_bytes.h"

namespace {

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/" + name + std::to_string(::getpid());
}

TEST(FontFileBytes, HoldTheWholeFile) {
  const std::string path = TempPath("font_bytes_");
  std::vector<char> bytes(70000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  auto file = fonts::FontFileBytes::Load(path.c_str());
  std::remove(path.c_str());  // the mapping outlives the name
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->size(), bytes.size());
  EXPECT_TRUE(file->mapped());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()),
            std::string(bytes.data(), bytes.size()));
}

TEST(FontFileBytes, NoneForWhatIsNotAFontFile) {
  const std::string empty = TempPath("font_empty_");
  std::ofstream(empty, std::ios::binary).close();
  EXPECT_EQ(fonts::FontFileBytes::Load(empty.c_str()), nullptr);
  std::remove(empty.c_str());
  EXPECT_EQ(fonts::FontFileBytes::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(fonts::FontFileBytes::Load("/tmp"), nullptr);
  EXPECT_EQ(fonts::FontFileBytes::Load(nullptr), nullptr);
}

}  // namespace
