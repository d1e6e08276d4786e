// What the form tests share: a view with the page elements' form store
// installed, books made from form markup, and the controls of the forms
// the view built.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/host/page_services.h"
#include "browser/view/document_view.h"
#include "elements/controls/form_check_box.h"
#include "elements/controls/form_control.h"
#include "elements/controls/form_text_field.h"
#include "elements/forms/form_collection.h"
#include "elements/forms/html_form.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/elements/command_event.h"
#include "platform/windows/messages.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/view_harness.h"

namespace formtest {

inline std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string()
                          : std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.length);
}

inline std::vector<uint8_t> MarkupBook(const std::string& markup) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  recipe.databaseName = "Form book";
  recipe.resourceRecords = 2;
  return testbuild::BuildBook(recipe).Bytes();
}

// The view makes its form store when it is made: the services are
// installed before the harness, and taken away after it.
struct FormServicesInstalled {
  FormServicesInstalled() { InstallFormServices(); }
  ~FormServicesInstalled() { InstallPageServiceFactory(PageServiceFactory{}); }
};

class FormViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness.Create(240, 320)); }

  bool OpenMarkup(const std::string& markup, const std::u16string& path = u"\\form.prc") {
    if (!testbuild::WriteDeviceFile(path, MarkupBook(markup)) || !harness.Open(path)) return false;
    harness.Paint();
    return true;
  }

  FormCollection* Forms() { return static_cast<FormCollection*>(harness.view->GetFormCollection()); }

  // The live control of the entry of that name in any form; null when none.
  FormControl* Control(const std::u16string& name, int nth = 0) {
    FormCollection* forms = Forms();
    for (uint32_t f = 0; f < forms->FormCount(); ++f) {
      HtmlForm* form = forms->FormAt(f);
      for (uint32_t i = 0; i < form->EntryCount(); ++i) {
        FormControlEntry* entry = form->EntryAt(i);
        if (S(entry->name) == name && nth-- == 0) return entry->control;
      }
    }
    return nullptr;
  }
  FormTextField* Field(const std::u16string& name) { return dynamic_cast<FormTextField*>(Control(name)); }
  FormCheckBox* Box(const std::u16string& name, int nth = 0) {
    return dynamic_cast<FormCheckBox*>(Control(name, nth));
  }

  static std::u16string Value(FormControl* control) {
    SharedWideString value;
    control->GetValue(&value);
    return S(value);
  }

  void Tap(const Rect& box) {
    const Point at{box.x + box.width / 2, box.y + box.height / 2};
    harness.surface.SendPointerDown(at);
    harness.surface.SendPointerUp(at);
  }
  // An element command as the frame sends it for a key of the text-field
  // context (the reading text reads the same code).
  bool Command(int32_t code, char16_t character = 0) {
    CommandEvent event;
    event.message = WM_KEYDOWN;
    event.wParam = character;
    event.command = code;
    return harness.surface.HandleCommand(event);
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) Command(25, c);
  }

  FormServicesInstalled installed;
  ViewHarness harness;
};

}  // namespace formtest
