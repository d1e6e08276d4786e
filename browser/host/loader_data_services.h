// LoaderDataServices: sql_execute and OpenDatabase as the reader answers
// them for every script of a window set, the document view's and the script
// pages' alike. A query runs over the calling document's tables (a quoted
// table address opens another book through the same loader); a database
// address is resolved against the document's address, a "?name=" database
// name is reduced to an identifier (so that a script cannot name a file
// outside the database folder), and the database is loaded quietly through
// the loader: a database command whose file does not exist yet starts
// empty, any other address that gives no database answers 13.
#pragma once

#include <cstdint>

#include "script/host/script_data_services.h"

class DocumentLoader;
class Location;

class LoaderDataServices final : public ScriptDataServices {
 public:
  explicit LoaderDataServices(DocumentLoader* loader) : loader_(loader) {}

  int32_t ExecuteQuery(DocumentSource* owner, const SharedWideString& query, ScriptValueStore* store,
                       ScriptValueHandle* result) override;
  int32_t OpenDatabase(DocumentSource* owner, const SharedWideString& address, ScriptValueStore* store,
                       ScriptValueHandle* result) override;

  // The location a script's database address names: parsed against the
  // owner's address, with a "?name=" name reduced to an identifier. False
  // when it does not parse (or the name keeps nothing).
  static bool ResolveDatabaseAddress(DocumentSource* owner, const SharedWideString& address, Location* location);

 private:
  DocumentLoader* loader_;
};
