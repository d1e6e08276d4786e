// The layout contexts that show script pages: a plain book layout context
// (without a book, like a local HTML file's) over the page's markup, read
// as a book's is (a BODY implied where the page writes none). The
// window set binds it to its loader's script pages, so that a page a book's
// script wrote is laid out and shown like any other markup.
#pragma once

#include "script/pages/script_page_document.h"

// The one maker the program uses; it keeps no state.
ScriptPageLayoutMaker* ScriptPageLayouts();
