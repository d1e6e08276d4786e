// Palm Docs that txt2pdbdoc makes from a text file of the device, read in
// the whole program and compared page by page with that text file.
#pragma once

#include <string>

namespace programtest {

// Writes `text` to the device file `textPath` and shoots its first `pages`
// pages; then makes it into a compressed and an uncompressed Palm Doc
// named `name` (\eBooks\compressed.pdb, \eBooks\uncompressed.pdb) and
// expects every page of each to show as the text file's does.
void ExpectPalmDocsReadAsTextFile(const std::string& textPath, const std::string& text, const std::string& name,
                                  int pages);

}  // namespace programtest
