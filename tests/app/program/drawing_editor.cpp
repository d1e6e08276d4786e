/*
 * Writes the sketches book as a host file, then drives an open session by dragging over words on
 * its first page and choosing the selection menu's Add drawing item, which leaves the drawing
 * editor's state and screen shot for the caller.
 */
#include "tests/app/program/drawing_editor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

namespace programtest {

void WriteSketchesBook() {
  std::string html = "<html><head><title>Sketches</title></head><body><h1>Sketches</h1>";
  // Twenty numbered paragraphs give the first page enough text for the drag to select.
  for (int i = 1; i <= 20; ++i) html += "<p>Paragraph " + std::to_string(i) + " of boats, nets and gulls.</p>";
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  WriteHostFile("\\eBooks\\sketches.corv", std::string(bytes.begin(), bytes.end()));
}

void OpenDrawingEditor(crawler::Session& session, crawler::State* editor, testpng::Picture* shot) {
  // The first step has up to sixty seconds to show the opened book; later steps assume it is read.
  ASSERT_TRUE(session.Step("", std::chrono::seconds(60)).read);
  const crawler::State selected = session.Step("drag 20 80 200 120\n");
  const std::string addDrawing = crawler::TapOnItem(selected, kAddDrawingItem);
  // An empty tap stops the helper with a fatal failure and prints the selection's state.
  ASSERT_FALSE(addDrawing.empty()) << crawler::Describe(selected);
  *editor = session.StepWithShot(addDrawing + "settle\n", shot);
}

}  // namespace programtest
