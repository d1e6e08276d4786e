// ScriptSiteCacheEntry: what a look-up of a name at one place of a script's
// code found last time, so that running the same place again need not ask
// every scope for the name.
//
// An entry records the scopes the look-up walked (innermost first) with the
// name stamps they had (ScriptDynamicObject::NameStamp) and the reference it
// answered. It still holds while the scopes at the same places of the chain
// are the same objects with the same stamps: stamps are never reused, so an
// object that went away and another at its address, or an object that
// gained or renewed a name since, both miss. A plain object in the place of
// another (each call of a function has its own variables) is judged by its
// names instead: one passed over must lack the name, the one it was found
// in must hold it at the same index. Only objects that answer from their
// member names alone are recorded; a look-up that walked any other scope is
// not cached. Entries hold no references: the pointers in them are only
// compared, never followed.
#pragma once

#include <cstdint>

#include "script/values/script_value.h"

inline constexpr uint32_t kScriptSiteCacheScopes = 4;

struct ScriptSiteCacheEntry {
  uint32_t position = UINT32_MAX;  // the word index of the site; no site
  uint32_t scopes = 0;             // scopes walked, 1 to kScriptSiteCacheScopes
  uint8_t foundPlain = 0;          // the last one was a plain object
  ScriptObject* objects[kScriptSiteCacheScopes] = {};
  uint64_t stamps[kScriptSiteCacheScopes] = {};
  ScriptMemberRef ref;
  // What the run loop decoded at a site (its word index and the end of its
  // function's range): whether the instruction after the look-up reads its
  // value at once. The code never changes, so this holds while the site is
  // the same.
  uint32_t decodedAt = UINT32_MAX;
  uint32_t decodedEnd = 0;
  uint8_t readsAtOnce = 0;
  // A variable site that read at once (as decodedAt says) a variable of the
  // running call, found in the call's variables: plain objects of the name
  // stamp `localStamp` hold the site's name at index `localCode`, so a call
  // whose variables have that stamp reads the member there without the
  // entry's look-up checked again. A stamp stands for one set of names at
  // fixed indexes, and the name of a site never changes, so this holds for
  // good once seen. With `localGlobal` set, the variable is instead a
  // global read by top-level code, whose chain is the global object alone:
  // that very object while it has the stamp. `localBeforeReturn`: the
  // instruction after is `return`, which reads at once only inside a call.
  // They belong to the site at word `localAt` of the function ending at
  // `localEnd`.
  uint32_t localAt = UINT32_MAX;
  uint32_t localEnd = 0;
  uint32_t localCode = 0;
  uint8_t localBeforeReturn = 0;
  uint64_t localStamp = 0;
  ScriptObject* localGlobal = nullptr;
  // A site that pushed the reference to a member of the global object
  // (PushCachedGlobalReference), whose next instruction never reads at
  // once, run from a chain of `globalScopes` scopes: the global object
  // alone (top-level code), or a call's variables and the global object.
  // While the chain is of that length, a call's variables have the stamp
  // `globalVariablesStamp` (they lack the name), and the outermost scope is
  // `globalObject` with the stamp `globalStamp`, the look-up finds
  // `globalRef` again. They belong to the site at word `globalAt` of the
  // function ending at `globalEnd`.
  uint32_t globalAt = UINT32_MAX;
  uint32_t globalEnd = 0;
  uint32_t globalScopes = 0;
  uint64_t globalVariablesStamp = 0;
  uint64_t globalStamp = 0;
  ScriptObject* globalObject = nullptr;
  ScriptMemberRef globalRef;
  // A member site (a.name) that meets plain objects of several layouts
  // (the objects of several constructors passed to one function): the
  // name stamps of the last few plain objects it resolved the name on, each
  // with the index of the name there. A stamp stands for one set of names
  // at fixed indexes (stamps are never reused; a shared one is given only
  // to objects of the very same names), so another plain object with one
  // of these stamps holds the name at that index. They belong to the site
  // at word `layoutsAt`.
  uint32_t layoutsAt = UINT32_MAX;
  uint32_t nextLayout = 0;
  uint64_t layoutStamps[kScriptSiteCacheScopes] = {};
  int32_t layoutCodes[kScriptSiteCacheScopes] = {};
};

// Records that the member site at word `site` resolved its name on a plain
// object of name stamp `stamp` at index `code`.
inline void RecordScriptSiteLayout(ScriptSiteCacheEntry* entry, uint32_t site, uint64_t stamp,
                                   int32_t code) {
  if (entry->layoutsAt != site) {
    entry->layoutsAt = site;
    entry->nextLayout = 0;
    for (uint64_t& s : entry->layoutStamps) s = 0;
  }
  for (uint32_t k = 0; k < kScriptSiteCacheScopes; ++k) {
    if (entry->layoutStamps[k] == stamp) {
      entry->layoutCodes[k] = code;
      return;
    }
  }
  uint32_t k = entry->nextLayout;
  entry->nextLayout = (k + 1) % kScriptSiteCacheScopes;
  entry->layoutStamps[k] = stamp;
  entry->layoutCodes[k] = code;
}

// The index of the site's name in a plain object of name stamp `stamp`, as
// recorded by RecordScriptSiteLayout; -1 when it is not recorded.
inline int32_t FindScriptSiteLayout(const ScriptSiteCacheEntry* entry, uint32_t site,
                                    uint64_t stamp) {
  if (entry->layoutsAt != site || stamp == 0) return -1;
  for (uint32_t k = 0; k < kScriptSiteCacheScopes; ++k) {
    if (entry->layoutStamps[k] == stamp) return entry->layoutCodes[k];
  }
  return -1;
}
