// Fakes for script pages (see fake_script_page_loader.h).
#include "tests/support/fake_script_page_loader.h"

#include "foundation/language/localized_strings.h"

void FakeAppEnvironment::LoadString(SharedWideString* text, uint32_t stringId) {
  const WCHAR* stored = LoadLocalizedString(stringId);
  // Cleared first, so a string id with no stored text leaves the string empty rather than keeping
  // its old contents.
  text->Clear();
  if (stored != nullptr) text->FromChars(stored, WideStrLen(stored));
}

FakeScriptPageLoader::FakeScriptPageLoader() {
  // The error text names the message and the line, so tests can read both.
  reporter.texts[kScriptErrorTemplateString] = u"%1 (line %3)";
}

FakeScriptPageLoader::~FakeScriptPageLoader() { delete pageEnvironment; }

bool FakeScriptPageLoader::ResolveAddress(const SharedWideString& base,
                                          const SharedWideString& target,
                                          SharedWideString* resolved) {
  SharedWideString page;
  AddressWithoutQuery(base, &page);
  // A target that begins with '?' is appended whole to the page, so the page part of the base
  // stays and only the query changes.
  if (target.length > 0 && target.Chars()[0] == u'?') {
    *resolved = page;
    return resolved->Append(target);
  }
  // Walks back to just past the last backslash, e.g. "\book\a.htm" with "b.htm" gives
  // "\book\b.htm"; with no backslash, cut reaches 0 and the result is the target alone.
  uint32_t cut = page.length;
  while (cut > 0 && page.Chars()[cut - 1] != u'\\') --cut;
  resolved->AssignSubstring(page, 0, cut);
  return resolved->Append(target);
}
