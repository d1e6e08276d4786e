// The book of the whole-program tests of the audio page's tracks: a page
// whose link runs a script (that shows the audio page over two Ogg files),
// two pictures as the book's first streams (one for each track), and the
// two files beside it.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/png_reader.h"

namespace programtest {

// The tracks' pictures on the 16-bit screen.
constexpr uint32_t kTrackOneRed = 0xFF0000u;
constexpr uint32_t kTrackTwoGreen = 0x00FF00u;

// Pixels of the picture that are exactly `colour`.
int PixelsOfColour(const testpng::Picture& picture, uint32_t colour);

// \eBooks\talks.corv, titled "Talks": its page's first line the link
// "Listen link" whose onclick runs `onclick`, then a line of text; its
// streams 1 and 2 a red picture (40 x 30) and a green one (60 x 20).
// Beside it \eBooks\one.ogg (1 s at 8000 Hz) and \eBooks\two.ogg (2.5 s
// at 11025 Hz). A fatal failure when the sound tools fail.
void WriteTalksBook(const std::string& onclick);

}  // namespace programtest
