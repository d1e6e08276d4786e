// The flat library of the library benchmarks: book n is a Palm Doc of 200
// bytes of text named "Flat n", kept as "\eBooks\book<n>.pdb", and one book
// in ten has a side file (rating 3). The library's cost, not the books'
// size, is what such a library measures. Used by libraryroot (the whole-
// process benchmark's root) and bench_library_catalogue (in process).
//
// Header only: every .cpp file in tools/ is a program of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"

namespace flatlibrary {

inline std::vector<uint8_t> Book(int n) {
  testbuild::PalmDocRecipe recipe;
  const std::string text = testbuild::SampleText(200, static_cast<uint32_t>(n), 0);
  recipe.text.assign(text.begin(), text.end());
  recipe.name = "Flat " + std::to_string(n);
  return testbuild::BuildPalmDoc(recipe).Bytes();
}

inline bool WriteSideFile(int n) {
  const std::string path = "\\eBooks\\book" + std::to_string(n) + ".pdb";
  const std::u16string wide(path.begin(), path.end());
  EncodedString encoded;
  encoded.FromWide(wide.c_str());
  encoded.SelectAll();
  auto* side = new BookParameterFile();
  bool ok = side->Create(encoded, "side", 4, false, true, false) == RecordResult::kOk;
  if (ok) ok = side->SetWord52(3) == RecordResult::kOk && side->Save();
  side->Release();
  return ok;
}

// Book n into "eBooks" of `root`, the platform's device root, which holds
// that folder. The book is written beside the platform: each file made
// through it rewrites the attribute store, which would make the making
// quadratic; the side file goes through the platform, as the reader
// writes them. False when a write failed.
inline bool WriteBook(const std::filesystem::path& root, int n) {
  const std::vector<uint8_t> bytes = Book(n);
  std::ofstream out(root / "eBooks" / ("book" + std::to_string(n) + ".pdb"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) return false;
  out.close();
  return n % 10 != 0 || WriteSideFile(n);
}

}  // namespace flatlibrary
