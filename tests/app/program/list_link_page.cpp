/*
 * Writes the links page whose one link runs a list page's script, and checks that a whole
 * program's run ended with status 0 and no sanitizer report.
 */
#include "tests/app/program/list_link_page.h"

#include <gtest/gtest.h>

#include "tests/app/program/program_fixture.h"

namespace programtest {

void WriteListLinkPage(const std::string& script) {
  // The onclick ends in "return false" so the browser does not follow the link's "#" after running
  // the script.
  WriteHostFile("\\My Documents\\links.html", "<html><head><title>Links</title></head><body>"
                                              "<p><a href=\"#\" onclick=\"" +
                                                  script +
                                                  "; return false;\">Open the list</a></p>"
                                                  "<p>The rest of the page.</p></body></html>");
}

void ExpectCleanRun(int status, const std::string& output) {
  ASSERT_EQ(status, 0) << output.substr(0, 4000);
  // The first string marks an AddressSanitizer report and the second an UndefinedBehaviorSanitizer
  // one; either fails the run, shown through its first 4000 characters.
  for (const char* report : {"ERROR: AddressSanitizer", "runtime error:"})
    EXPECT_EQ(output.find(report), std::string::npos) << output.substr(0, 4000);
}

}  // namespace programtest
