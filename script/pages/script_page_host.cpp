// Running a script page (see script_page_host.h).
#include "script/pages/script_page_host.h"

#include "foundation/encoded_string/encoded_string.h"
#include "foundation/encoded_string/text_escape.h"
#include "platform/memory/allocator.h"
#include "platform/time/tick_count.h"
#include "script/builtins/builtin_arguments.h"
#include "script/bytecode/compiled_script.h"
#include "script/host/script_app_environment.h"
#include "script/interpreter/error_reporter.h"
#include "script/interpreter/interpreter.h"
#include "script/interpreter/interpreter_builtins.h"
#include "script/interpreter/script_run.h"
#include "script/objects/dynamic_object.h"
#include "script/values/atoms.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// More pieces than this since the last pause pause the run again.
constexpr int32_t kPiecesPerPause = 10;

// Page objects are the atoms from kAtom_Response to kAtom_Frameset, inclusive, so a single range
// check covers Response, Server, Request, Session and Frameset.
bool IsPageObject(int32_t code) { return code >= kAtom_Response && code <= kAtom_Frameset; }

// The members each page object accepts (methods and properties).
bool AcceptedMember(int32_t object, int32_t atom) {
  // The second name of a two-part reference such as Response.Write must appear here, or
  // ResolveMember rejects it with kScriptMemberUnknown; methods and properties share the one list.
  switch (object) {
    case kAtom_Response:
      return atom == kAtom_Write || atom == kAtom_End || atom == kAtom_Redirect ||
             atom == kAtom_Flush || atom == kAtom_AppendToLog || atom == kAtom_AddHeader ||
             atom == kAtom_clear || atom == kAtom_Buffer || atom == kAtom_ContentType ||
             atom == kAtom_Status;
    case kAtom_Server:
      return atom == kAtom_HTMLEncode || atom == kAtom_URLEncode || atom == kAtom_ScriptTimeout;
    case kAtom_Request:
      return atom == kAtom_QueryString || atom == kAtom_ServerVariables;
    case kAtom_Session:
      return atom == kAtom_Contents || atom == kAtom_Timeout || atom == kAtom_SessionID ||
             atom == kAtom_CodePage || atom == kAtom_LCID;
    case kAtom_Frameset:
      return atom == kAtom_Use;
    default:
      return false;
  }
}

// The properties that are accepted when set and ignored.
bool IgnoredProperty(int32_t object, int32_t atom) {
  // Every property listed here is also in AcceptedMember, so a script can assign it without error,
  // but SetMemberValue drops the value and GetMemberValue answers fixed values instead.
  return (object == kAtom_Response &&
          (atom == kAtom_Buffer || atom == kAtom_ContentType || atom == kAtom_Status)) ||
         (object == kAtom_Server && atom == kAtom_ScriptTimeout) ||
         (object == kAtom_Session && (atom == kAtom_Timeout || atom == kAtom_SessionID ||
                                      atom == kAtom_CodePage || atom == kAtom_LCID));
}

// Widens each byte to one WCHAR, so only ASCII text converts unchanged; it stops at the first
// failed append and returns false, keeping what was appended before.
bool AppendAscii(SharedWideString* text, const char* ascii) {
  for (; *ascii != '\0'; ++ascii) {
    WCHAR c = static_cast<WCHAR>(*ascii);
    if (!text->AppendChars(&c, 1)) return false;
  }
  return true;
}

// The application's string table as the error formatter reads it, for a
// loader that gives no reporter of its own (the program's gives none).
class EnvironmentStrings final : public ScriptErrorReporter {
 public:
  explicit EnvironmentStrings(ScriptAppEnvironment* environment) : environment_(environment) {}
  // Negative ids, or no environment, leave the text empty rather than loading anything.
  void LoadString(SharedWideString* text, int32_t stringId) override {
    text->Clear();
    if (environment_ != nullptr && stringId >= 0) environment_->LoadString(text, static_cast<uint32_t>(stringId));
  }
  // Shows nothing and answers false, so formatting an error never opens a box.
  bool MessageBox(int32_t, const SharedWideString&, int32_t) override { return false; }

 private:
  ScriptAppEnvironment* environment_;
};

// The run pauses when its output is due, or when the wait has gone on too
// long.
bool PauseTest(void* host) {
  // Called by ExecuteInstructions with the host passed to it; WaitTooLong is tested first, so a
  // run whose wait has gone on too long stops even when no flush is due.
  ScriptPageHost* page = static_cast<ScriptPageHost*>(host);
  return page->WaitTooLong() || page->FlushDue();
}

// Pause tests (one per instruction) between two readings of the clock.
constexpr uint32_t kChecksPerClockReading = 4096;

// The text escaped as markup (the four entities), or percent-encoded with
// the strict safe set.
bool EscapeText(const SharedWideString& text, bool markup, SharedWideString* out) {
  // With markup false, the text is copied and percent-encoded in place, as Server.URLEncode and
  // the Request key lookup use it.
  if (!markup) {
    *out = text;
    return out->UrlEscape(true, true);
  }
  EncodedString source;
  EncodedString escaped;
  if (!source.FromWide(text.length > 0 ? text.Chars() : u"", static_cast<int32_t>(text.length)) ||
      !XmlEscape(source, &escaped, true)) {
    return false;
  }
  out->Clear();
  // An empty escaped result leaves out cleared and still succeeds, so Server.HTMLEncode("")
  // answers an empty string.
  return escaped.IsEmpty() || out->AssignEncodedString(escaped);
}

}  // namespace

// ---- Sessions

ScriptPageEnvironment::~ScriptPageEnvironment() {
  // Drops the store's hold on each book's session object when the environment goes with its
  // loader.
  for (uint32_t i = 0; i < sessions_.Count(); ++i) store_->Release(&sessions_.At(i)->value);
}

// Sessions are keyed by book address, so every page of one book shares one session object; *value
// is released before it receives a new copy, so it may already hold a value.
int32_t* ScriptPageEnvironment::GetSession(int32_t* status, const SharedWideString& bookAddress,
                                           ScriptValueHandle* value) {
  *status = kScriptOk;
  for (uint32_t i = 0; i < sessions_.Count(); ++i) {
    if (sessions_.At(i)->address.CompareTo(bookAddress) == 0) {
      store_->Release(value);
      store_->CopyValue(sessions_.At(i)->value, value);
      return status;
    }
  }
  ScriptValueHandle fresh = kScriptEmptyHandle;
  if (*store_->NewPlainObject(status, &fresh) != kScriptOk) return status;
  // The fresh object is set so that its members start undefined, and Session("k") can read a key
  // that was never assigned.
  static_cast<ScriptDynamicObject*>(store_->GetObjectSlot(fresh)->ref.owner)
      ->SetMembersStartUndefined(true);
  // On a failed append the fresh object is released and *value keeps its old contents, with
  // kScriptNoMemory.
  Session* session = sessions_.AppendSlot();
  if (session == nullptr) {
    store_->Release(&fresh);
    *status = kScriptNoMemory;
    return status;
  }
  session->address = bookAddress;
  session->value = fresh;
  store_->Release(value);
  store_->CopyValue(fresh, value);
  return status;
}

// ---- The host

ScriptPageHost::ScriptPageHost(ScriptPageEnvironment* environment)
    : environment_(environment), store_(environment->Store()) {
  // The scope chain allocates its values in the environment's store, the same store that holds the
  // session and global handles.
  chain_.SetStore(store_);
  // The wait clock starts at construction, so a first run that never pauses is still timed.
  BeginWait();
}

ScriptPageHost::~ScriptPageHost() {
  // Reset finishes any run still open before its interpreter is deleted below.
  Reset();
  store_->Release(&session_);
  if (script_ != nullptr) script_->Release();
  delete interpreter_;
}

ScriptAppEnvironment* ScriptPageHost::GetAppEnvironment(int32_t, int32_t) {
  return environment_->Environment();
}

// Returns the host to the state BeginRun expects: an open frame is finished with its error
// dropped, and the scope, the global object, the output, the pending action and the flush state
// are cleared; the script, the session, the book and the interpreter stay.
void ScriptPageHost::Reset() {
  if (frame_ != nullptr) {
    ScriptRuntimeError ignored;
    FinishScriptRun(interpreter_, &ignored, frame_, nullptr);
    frame_ = nullptr;
  }
  chain_.Clear();
  store_->Release(&global_);
  ReleaseMembers();
  output_.Clear();
  pending_ = kPendingNone;
  redirectTarget_.Clear();
  flushRequested_ = 0;
  flushMark_ = -1;
}

int32_t ScriptPageHost::Start(CompiledScript* script, ScriptValueHandle session,
                              const SharedWideString& pageAddress, DocumentSource* bookSource) {
  // Holds the script and a copy of the session handle for the life of the host, so Restart can run
  // them again.
  CompiledScript::Assign(&script_, script);
  store_->Release(&session_);
  store_->CopyValue(session, &session_);
  bookSource_.Assign(bookSource);
  pageAddress_ = pageAddress;
  return BeginRun();
}

// Runs the same script in the same session and interpreter against a new page address, so Request
// reads the new query.
int32_t ScriptPageHost::Restart(const SharedWideString& pageAddress) {
  Reset();
  pageAddress_ = pageAddress;
  return BeginRun();
}

int32_t ScriptPageHost::BeginRun() {
  // The interpreter is made on the first run only and kept across restarts.
  if (interpreter_ == nullptr) {
    interpreter_ = DeviceNew<ScriptInterpreter>();
    if (interpreter_ == nullptr || interpreter_->GetMathObject() == nullptr) return kScriptNoMemory;
  }
  int32_t status = kScriptOk;
  // The built-ins live in a plain global object beneath the host, which is
  // the innermost scope and receives the page's variables.
  if (*InstallBuiltinObjects(interpreter_, &status, store_, &global_, nullptr) != kScriptOk ||
      *chain_.PushValue(&status, global_, false) != kScriptOk ||
      *chain_.PushObject(&status, this, true) != kScriptOk) {
    return status;
  }
  // The query is taken again on every run, because Restart changes the address.
  if (!MakeQueryText(pageAddress_, &queryText_)) return kScriptNoMemory;
  flushRequested_ = 0;
  // The host was pushed last and is the top of the chain, so it is the run's this and receives the
  // page's variables.
  ScriptValueHandle self = chain_.At(chain_.Depth() - 1);
  PrepareScriptRun(interpreter_, &status, &frame_, script_, chain_, store_, self, nullptr);
  return status;
}

// Answers true once per request: an explicit Response.Flush, or more than kPiecesPerPause pieces
// since the mark. The piece count applies only after a first flush, since flushMark_ starts at -1;
// for example, with the mark at 0 after a take, the eleventh piece (11 - 0 > 10) pauses the run.
bool ScriptPageHost::FlushDue() {
  const int32_t count = static_cast<int32_t>(output_.Count());
  if (flushRequested_ == 0 && !(flushMark_ >= 0 && count - flushMark_ > kPiecesPerPause)) {
    return false;
  }
  flushMark_ = count;
  flushRequested_ = 0;
  return true;
}

void ScriptPageHost::BeginWait() {
  waitStart_ = GetTickCount();
  waitChecks_ = 0;
  waitTooLong_ = false;
}

bool ScriptPageHost::WaitTooLong() {
  // The clock is read only every 4096th test; once the wait is too long, the flag stays set until
  // BeginWait.
  if (!waitTooLong_ && ++waitChecks_ >= kChecksPerClockReading) {
    waitChecks_ = 0;
    waitTooLong_ = GetTickCount() - waitStart_ > kPageWaitMilliseconds;
  }
  return waitTooLong_;
}

// Returns kScriptOk with *finished set when no frame is open, so resuming a page that has ended is
// harmless.
int32_t ScriptPageHost::RunStep(bool* finished) {
  *finished = true;
  if (frame_ == nullptr) return kScriptOk;
  int32_t status = kScriptOk;
  ExecuteInstructions(interpreter_, &status, frame_, finished, &PauseTest, this);
  // The run paused because its wait was too long, not for output; failing the frame and running it
  // with no pause test lets it end within this step.
  if (!*finished && waitTooLong_) {
    // Stopped as a run out of budget is: the failed frame ends at once.
    frame_->Fail(kScriptStopped);
    ExecuteInstructions(interpreter_, &status, frame_, finished, nullptr, nullptr);
  }
  if (!*finished) return kScriptOk;
  return FinishRun();
}

// The frame is always finished and cleared, so a further RunStep returns at once.
int32_t ScriptPageHost::FinishRun() {
  ScriptRuntimeError error;
  FinishScriptRun(interpreter_, &error, frame_, nullptr);
  frame_ = nullptr;
  // Response.End and Response.Redirect stop the script with kScriptUnhandledException and set
  // pending_, so their stop writes no error page; failed output, also pending, writes none either.
  if (error.status == kScriptOk || pending_ != kPendingNone) return kScriptOk;
  WriteErrorPage(error);
  return error.status;
}

void ScriptPageHost::WriteErrorPage(const ScriptRuntimeError& error) {
  SharedWideString text;
  // Uses the loader's reporter when there is one, else the application's string table through
  // EnvironmentStrings.
  EnvironmentStrings strings(environment_->Environment());
  ScriptErrorReporter* reporter = environment_->Reporter();
  if (!FormatScriptError(error, reporter != nullptr ? reporter : &strings, &text) || text.length == 0) {
    // Without the string table: the status's own message and the detail.
    text.Clear();
    const WCHAR* message = GetScriptStatusMessage(error.status);
    if (message != nullptr) text.AppendChars(message, WideStrLen(message));
    text.Append(error.detail);
  }
  // The address as the user reads it: a page reached by a relative link
  // keeps it percent-encoded (its backslashes as %5C); escapes that do not
  // decode leave it as it is.
  SharedWideString readable = pageAddress_;
  // Decodes percent escapes for display; if decoding fails, the address is shown as it stands,
  // then escaped as markup so that it cannot open tags.
  if (!readable.UrlEscape(false, true)) readable = pageAddress_;
  SharedWideString address;
  if (!EscapeText(readable, true, &address)) address.Clear();
  SharedWideString opening, closing;
  AppendAscii(&opening, "><html><body></table>");
  AppendAscii(&closing, "<br/><b>Script</b>: ");
  WriteOutput(opening);
  WriteOutput(text);
  WriteOutput(closing);
  WriteOutput(address);
}

// A failed append marks the output failed, which refuses every later Response.Write and keeps an
// error page from being written.
void ScriptPageHost::WriteOutput(const SharedWideString& text) {
  if (output_.Append(text) < 0) pending_ = kPendingOutputFailed;
}

// Empty pieces are skipped, and the output is cleared even when an append fails, so the same text
// is never handed out twice.
bool ScriptPageHost::TakeOutput(SegmentedWideStringArray* pieces) {
  bool ok = true;
  for (uint32_t i = 0; i < output_.Count(); ++i) {
    if (output_.At(i)->length == 0) continue;  // nothing to read in it
    ok = ok && pieces->Append(*output_.At(i)) >= 0;
  }
  output_.Clear();
  // The mark counts pieces written since the last move.
  if (flushMark_ >= 0) flushMark_ = 0;
  return ok;
}

// ---- Members

int32_t* ScriptPageHost::ResolveMember(int32_t* status, const ScriptNameToken& name,
                                       ScriptMemberRef* ref, uint8_t create) {
  *status = kScriptOk;
  // A page object named on its own resolves to the host with that object's atom as memberCode; a
  // second name then fills subCode below.
  if (ref->IsSelf() && IsPageObject(name.atom)) {
    ref->owner = this;
    ref->memberCode = name.atom;
    return status;
  }
  // Only one level of member below a page object: once subCode is set, any further name is
  // unknown.
  if (IsPageObject(ref->memberCode) && ref->subCode == 0 &&
      AcceptedMember(ref->memberCode, name.atom)) {
    ref->owner = this;
    ref->subCode = name.atom;
    return status;
  }
  if (IsPageObject(ref->memberCode)) {
    *status = kScriptMemberUnknown;
    return status;
  }
  return ScriptHostObject::ResolveMember(status, name, ref, create);
}

int32_t* ScriptPageHost::SetMemberValue(int32_t* status, const ScriptMemberRef& ref,
                                        ScriptValueStore* store, ScriptValueHandle value) {
  if (IsPageObject(ref.memberCode) && IgnoredProperty(ref.memberCode, ref.subCode)) {
    *status = kScriptOk;
    return status;
  }
  return ScriptHostObject::SetMemberValue(status, ref, store, value);
}

int32_t* ScriptPageHost::GetMemberValue(int32_t* status, const ScriptMemberRef& ref,
                                        ScriptValueStore* store, ScriptValueHandle* result,
                                        int32_t wantedType) {
  *status = kScriptOk;
  // Buffer reads true, ContentType reads "text/html" and Status reads 1; the other ignored
  // properties read 0.
  if (ref.memberCode == kAtom_Response && ref.subCode == kAtom_Buffer) {
    return ResultBoolean(status, store, true, result);
  }
  if (ref.memberCode == kAtom_Response && ref.subCode == kAtom_ContentType) {
    SharedWideString type;
    AppendAscii(&type, "text/html");
    return ResultString(status, store, type, result);
  }
  if (ref.memberCode == kAtom_Response && ref.subCode == kAtom_Status) {
    return ResultInteger(status, store, 1, result);
  }
  if (IgnoredProperty(ref.memberCode, ref.subCode)) return ResultInteger(status, store, 0, result);
  // Methods such as Response.Write cannot be read as values.
  if (IsPageObject(ref.memberCode)) {
    *status = kScriptCannotGet;
    return status;
  }
  return ScriptHostObject::GetMemberValue(status, ref, store, result, wantedType);
}

int32_t* ScriptPageHost::InvokeResponse(int32_t* status, int32_t member, uint32_t n,
                                        ScriptOperandStack* stack) {
  switch (member) {
    case kAtom_Write: {
      // Write takes exactly one argument; once an action is pending, it fails with the
      // parameter-count status.
      if (n != 1 || pending_ != kPendingNone) break;
      SharedWideString text;
      if (*ArgumentToString(status, stack, n, 0, &text) != kScriptOk) return status;
      WriteOutput(text);
      return status;
    }
    case kAtom_End:
      if (n != 0) break;
      pending_ = kPendingEnded;
      *status = kScriptUnhandledException;  // stops the script; no error
      return status;
    case kAtom_Redirect:
      if (n != 1) break;
      // The target stays in redirectTarget_ for the loader to read after the run ends.
      if (*ArgumentToString(status, stack, n, 0, &redirectTarget_) != kScriptOk) return status;
      pending_ = kPendingRedirect;
      *status = kScriptUnhandledException;
      return status;
    case kAtom_Flush:
      // Takes any argument count; the pause happens at the next pause test through FlushDue.
      flushRequested_ = 1;
      return status;
    case kAtom_AppendToLog:
      if (n != 1) break;
      // The log line is accepted and discarded.
      return status;
    case kAtom_AddHeader: {
      if (n != 2) break;
      SharedWideString name;
      // Only the first argument is read, so a bad argument still reports its status; the header
      // itself is dropped.
      return ArgumentToString(status, stack, n, 0, &name);
    }
    default:
      break;
  }
  *status = kScriptBadParameterCount;
  return status;
}

int32_t* ScriptPageHost::InvokeRequest(int32_t* status, int32_t member, uint32_t n,
                                       ScriptOperandStack* stack, ScriptValueHandle* result) {
  // ServerVariables answers an empty string for every name.
  if (member == kAtom_ServerVariables) {
    if (n != 1) {
      *status = kScriptBadParameterCount;
      return status;
    }
    return ResultString(status, CallStore(stack), SharedWideString(), result);
  }
  // Request.QueryString() with no argument answers the whole query without its leading '&':
  // "&a=1&b=2" gives "a=1&b=2".
  if (n == 0) {
    SharedWideString whole;
    if (queryText_.length > 0) whole.AssignSubstring(queryText_, 1, queryText_.length - 1);
    return ResultString(status, CallStore(stack), whole, result);
  }
  if (n != 1) {
    *status = kScriptBadParameterCount;
    return status;
  }
  SharedWideString name;
  if (*ArgumentToString(status, stack, n, 0, &name) != kScriptOk) return status;
  SharedWideString key;
  WCHAR amp = u'&';
  WCHAR equals = u'=';
  // The name is percent-encoded to match the raw query, and the key becomes "&name=", which the
  // leading '&' of queryText_ lets match the first parameter too.
  if (!EscapeText(name, false, &name) || !key.AppendChars(&amp, 1) || !key.Append(name) ||
      !key.AppendChars(&equals, 1)) {
    *status = kScriptNoMemory;
    return status;
  }
  const WCHAR* chars = queryText_.Chars();
  // The first match wins. For "&a=1&b=2", the key "&b=" matches at 4, and the value runs from 7 to
  // the end, "2"; a value whose escapes do not decode is answered raw.
  for (uint32_t at = 0; at + key.length <= queryText_.length; ++at) {
    uint32_t i = 0;
    while (i < key.length && chars[at + i] == key.Chars()[i]) ++i;
    if (i < key.length) continue;
    uint32_t start = at + key.length;
    uint32_t end = start;
    while (end < queryText_.length && chars[end] != u'&') ++end;
    SharedWideString value;
    value.AssignSubstring(queryText_, start, end - start);
    SharedWideString decoded(value);
    if (!decoded.UrlEscape(false, true)) decoded = value;
    return ResultString(status, CallStore(stack), decoded, result);
  }
  return status;  // absent: undefined
}

int32_t* ScriptPageHost::InvokeSession(int32_t* status, uint32_t n, ScriptOperandStack* stack,
                                       ScriptValueHandle* result) {
  if (n != 1) {
    *status = kScriptBadParameterCount;
    return status;
  }
  ScriptObjectSlot* slot = store_->GetObjectSlot(session_);
  if (slot == nullptr || slot->ref.owner == nullptr) {
    *status = kScriptCannotGet;
    return status;
  }
  ScriptNameToken name;
  if (*ArgumentToString(status, stack, n, 0, &name.text) != kScriptOk) return status;
  ScriptMemberRef ref;
  // Resolving with create 1 adds a missing key to the session object, and the answer is a
  // reference, so that Session("k") = v can assign through it.
  if (*slot->ref.owner->ResolveMember(status, name, &ref, 1) != kScriptOk) return status;
  store_->Release(result);
  return store_->NewReference(status, ref, result);
}

int32_t* ScriptPageHost::Invoke(int32_t* status, const ScriptMemberRef& ref,
                                uint32_t argumentCount, ScriptOperandStack* stack,
                                ScriptValueHandle* result) {
  *status = kScriptOk;
  const int32_t object = ref.memberCode;
  const int32_t member = ref.subCode;
  const uint32_t n = argumentCount;
  // Member 0 is a call on the page object itself, as in Request("x") or Session("x").
  switch (object) {
    case kAtom_Response:
      return InvokeResponse(status, member, n, stack);
    case kAtom_Server: {
      // HTMLEncode escapes as markup and URLEncode percent-encodes; any other count or member
      // falls to the parameter-count status.
      if (n != 1 || (member != kAtom_HTMLEncode && member != kAtom_URLEncode)) break;
      SharedWideString text;
      SharedWideString escaped;
      if (*ArgumentToString(status, stack, n, 0, &text) != kScriptOk) return status;
      if (!EscapeText(text, member == kAtom_HTMLEncode, &escaped)) {
        *status = kScriptNoMemory;
        return status;
      }
      return ResultString(status, CallStore(stack), escaped, result);
    }
    case kAtom_Request:
      if (member != 0 && member != kAtom_QueryString && member != kAtom_ServerVariables) break;
      return InvokeRequest(status, member, n, stack, result);
    case kAtom_Session:
      if (member != 0 && member != kAtom_Contents) break;
      return InvokeSession(status, n, stack, result);
    case kAtom_Frameset:
      if (member != kAtom_Use || n != 1) break;
      // The stored name is read by the page document when it attaches the host, and it sets the
      // index look-up position.
      return ArgumentToString(status, stack, n, 0, &framesetName_);
    default:
      return ScriptHostObject::Invoke(status, ref, argumentCount, stack, result);
  }
  *status = kScriptBadParameterCount;
  return status;
}

// The query always begins with '&', so every parameter, the first included, follows one:
// "a.htm?x=1#top" gives "&x=1", and an address without '?' gives "&".
bool MakeQueryText(const SharedWideString& address, SharedWideString* query) {
  query->Clear();
  WCHAR amp = u'&';
  if (!query->AppendChars(&amp, 1)) return false;
  const WCHAR* chars = address.Chars();
  uint32_t start = 0;
  while (start < address.length && chars[start] != u'?') ++start;
  if (start >= address.length) return true;
  uint32_t end = ++start;
  while (end < address.length && chars[end] != u'#') ++end;
  // An empty query, '?' directly followed by '#' or the end, succeeds without appending anything.
  return query->AppendChars(chars + start, end - start) || end == start;
}
