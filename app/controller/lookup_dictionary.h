// One candidate dictionary of a look-up and what its search found, shared by
// the controller's look-up files.
#pragma once

#include "app/controller/application_controller.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/tables/index_table.h"
#include "index/words/word_search.h"
#include "storage/sources/document_source.h"

struct ApplicationController::LookupDictionary {
  SharedWideString path;
  SharedWideString title;
  DocumentSourcePtr source;
  IndexTablePtr table;
  IndexRefList results;
  bool opened = false;
};

