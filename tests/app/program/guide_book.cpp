/*
 * Builds HTML books whose head holds a guide of typed, titled positions, and reference screenshots
 * of pages that start at a given paragraph. BookWithGuide writes the guide twice so each position
 * can point at its paragraph's offset in the finished markup.
 */
#include "tests/app/program/guide_book.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/program/program_fixture.h"

namespace programtest {

namespace {

// A position as the guide writes it: ten digits.
std::string GuidePosition(size_t at) {
  char buffer[16];
  // Zero padding gives every position ten digits, so 42 becomes 0000000042 and the head's length
  // does not depend on the positions.
  std::snprintf(buffer, sizeof buffer, "%010zu", at);
  return buffer;
}

}  // namespace

std::string GuideParagraphs(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i)
    text += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  return text;
}

std::string BookWithGuide(const std::string& title, const std::vector<GuideEntry>& entries, const std::string& body,
                          const std::string& before, const std::string& after) {
  std::vector<size_t> positions(entries.size(), 0);
  std::string markup;
  // Pass 0 writes every position as zero and finds each paragraph's offset. Pass 1 writes those
  // offsets, which still hold because the head kept its length.
  for (int pass = 0; pass < 2; ++pass) {
    std::string guide = "<guide>";
    for (size_t i = 0; i < entries.size(); ++i)
      guide += std::string("<reference type=\"") + entries[i].type + "\" title=\"" + entries[i].title +
               "\" filepos=" + GuidePosition(positions[i]) + " />";
    markup = "<html><head><title>" + title + "</title>" + before + guide + "</guide>" + after + "</head>" + body;
    for (size_t i = 0; i < entries.size(); ++i)
      positions[i] = markup.find("<p>Paragraph " + std::to_string(entries[i].paragraph) + " ");
  }
  return markup;
}

void ShootPageFromParagraph(const std::string& name, int first) {
  WriteCorvBook("\\eBooks\\" + name + ".corv", "<html><body>" + GuideParagraphs(first, first + 12) + "</body></html>");
  ASSERT_TRUE(Runs({"\\eBooks\\" + name + ".corv"}, "settle\n" + ShotLine(name + ".png") + "quit\n"));
}

}  // namespace programtest
