// The drawing editor of the whole-program drawing tests: a small book of
// short paragraphs, words dragged over on its first page and "Add drawing"
// chosen from the selection's menu, driven step by step (crawler::Session).
#pragma once

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/support/png_reader.h"

namespace programtest {

// The selection menu's "Add drawing".
constexpr int kAddDrawingItem = 50052;

// \eBooks\sketches.corv: a heading and twenty short paragraphs.
void WriteSketchesBook();

// The book opened in `session` (a session on \eBooks\sketches.corv), words
// dragged over and "Add drawing" chosen: the editor's state, and its
// screen shot in `shot`. A fatal failure when a step shows nothing.
void OpenDrawingEditor(crawler::Session& session, crawler::State* editor, testpng::Picture* shot);

}  // namespace programtest
