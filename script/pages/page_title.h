// The title a script page gives itself: the text of the TITLE (or
// DC:TITLE) element at the head of what its script wrote. The reader shows
// it in the caption and gives it to the link targets made on the page.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

class Document;

// Longest title kept: a caption shows far less, and the page is the
// script's output, whose size nothing bounds.
inline constexpr uint32_t kMaxPageTitle = 256;

// Reads the page from its start until its body begins (BODY, the end of
// HEAD, or text outside a title) and sets *title to the first title's
// text, each run of white space one space, trimmed, cut at kMaxPageTitle
// characters. False when the page has no title (or no text to read).
bool ReadPageTitle(Document* page, SharedWideString* title);
