// A book opened by a link has its reading state saved as soon as it shows,
// in the real program: killed right after the link was followed (as by a
// flat battery), the reader opens that book again on the page the link
// showed, not at its start.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_shown_document_program_test {
namespace {

using namespace programtest;

TEST(View2ShownDocument, ABookALinkShowedReopensOnThatPageAfterAKill) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\one.corv",
                "<html><body><p><a href=\"two.corv##-pos6000\">Further on</a></p></body></html>", "One");
  WriteCorvBook("\\eBooks\\two.corv", ProseHtml("Two", 200), "Two");
  testpng::Picture linked, reopened;
  {
    auto session = std::make_unique<crawler::Session>(std::vector<std::string>{"\\eBooks\\one.corv"});
    Look look = See(*session, "settle\n");
    ASSERT_TRUE(look.state.read) << session->Output();
    look = See(*session, "tap 40 42\nsettle\n", &linked);
    ASSERT_NE(WindowLine(look.dump, "class", "Corvelline Reader").find("title=\"Two - "), std::string::npos)
        << look.dump;
    // Killed while it waits: nothing is saved on the way out.
    session->Step("wait 60000\n", std::chrono::seconds(0));
  }
  {
    crawler::Session session({"\\eBooks\\two.corv"});
    See(session, "settle\n", &reopened);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  ASSERT_EQ(linked.width, 240);
  EXPECT_EQ(DifferingPixels(linked, reopened, kPageTop, kPageBottom - kPositionBarHeight), 0)
      << "the book did not open on the page the link showed";
}

}  // namespace
}  // namespace view2_shown_document_program_test
