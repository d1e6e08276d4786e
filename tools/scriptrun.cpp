// scriptrun FILE: runs a script program (UTF-8 text) with a plain host whose
// Response.Write(x) prints the text of x to standard output in UTF-8, one
// call one piece of text with nothing added, as node's
// process.stdout.write(String(x)) does. A compile error or a script error is
// printed on standard error with its code or status, its line and its
// message; the exit status is then 1 (2 for a bad command line or file).
//
// The device's clock and time zone are set before the run, through the
// device's own calls, so that dates come out the same on every machine:
//   --time YYYY-MM-DDTHH:MM:SS[.mmm]  the UTC time the clock starts from
//                                      (default 2025-06-15T12:00:00)
//   --zone Z      utc (default), +HHMM or -HHMM (a fixed offset), cet,
//                 us-eastern or sydney (with daylight time)
//   --host-clock  the host's own clock and zone instead
//   --repeat N    run the program N times in fresh contexts (timing)
//   --each        every FILE after it runs in turn in a fresh context, the
//                 clock and zone set again, and each run is printed as a
//                 line "== STATUS LENGTH FILE" and the LENGTH bytes the
//                 program wrote (STATUS as the exit status of a run alone;
//                 a check that runs many programs starts one process)
//   --book BOOK   run in a document context over the book, opened as the
//                 reader opens it (its folder becomes the device root):
//                 sql_execute runs look-up queries over its indexes (a
//                 quoted table address opens another book beside it) and
//                 OpenDatabase opens object databases through the reader's
//                 loader ("oeb:database?name=N" is \eBooks\database\N.ebase)
//   -h, --help    this usage
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/wide_string/shared_wide_string.h"
#include "platform/text/utf16_to_utf8.h"
#include "platform/time/known_zones.h"
#include "platform/time/system_time.h"
#include "platform/time/time_zone.h"
#include "script/builtins/builtin_script_runner.h"
#include "script/host/script_host_object.h"

#include "tools/command_line.h"
#include "tools/reader_sources.h"

namespace {

constexpr char kUsage[] =
    "usage: scriptrun [--time YYYY-MM-DDTHH:MM:SS[.mmm]] [--zone Z] [--host-clock] [--repeat N] [--book BOOK] "
    "FILE\n"
    "       scriptrun [--time T] [--zone Z] [--host-clock] --each FILE...\n";

void Usage() { toolcli::UsageError(kUsage); }

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string DecodeUtf8(const std::string& bytes) {
  std::u16string out;
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    uint32_t cp = 0xFFFD;
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 1) {
      cp = c;
    } else if (n > 1 && i + n <= bytes.size()) {
      cp = c & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(bytes[i + k]);
        if ((d >> 6) != 2) {
          cp = 0xFFFD;
          n = k;
          break;
        }
        cp = (cp << 6) | (d & 0x3F);
      }
    }
    i += n == 0 ? 1 : n;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
    }
  }
  return out;
}

// Each write on its own, so a lone surrogate becomes U+FFFD, as node
// writes it.
void WriteToStdout(void* /*data*/, const WCHAR* text, uint32_t length) {
  std::string bytes = devtext::Utf16ToUtf8String(text, length);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void DiscardWrite(void*, const WCHAR*, uint32_t) {}

// --each: what one program writes, kept until its run ends.
void AppendToString(void* data, const WCHAR* text, uint32_t length) {
  *static_cast<std::string*>(data) += devtext::Utf16ToUtf8String(text, length);
}

// The clock starts at the given UTC time, the default when there is none.
bool SetClockText(const char* text) {
  int y = 2025, mo = 6, d = 15, h = 12, mi = 0, s = 0, ms = 0;
  if (text != nullptr) {
    h = 0;
    int n = std::sscanf(text, "%d-%d-%dT%d:%d:%d.%d", &y, &mo, &d, &h, &mi, &s, &ms);
    if (n < 3) return false;
  }
  SYSTEMTIME start{static_cast<WORD>(y),  static_cast<WORD>(mo), 0, static_cast<WORD>(d),
                   static_cast<WORD>(h),  static_cast<WORD>(mi), static_cast<WORD>(s),
                   static_cast<WORD>(ms)};
  return SetSystemTime(&start) != FALSE;
}

bool SetZoneText(const std::string& zone) {
  TIME_ZONE_INFORMATION info{};
  if (zone == "utc") {
    info = known_zones::UtcZone();
  } else if (zone == "cet") {
    info = known_zones::CentralEuropeanZone();
  } else if (zone == "us-eastern") {
    info = known_zones::UsEasternZone();
  } else if (zone == "sydney") {
    info = known_zones::SydneyZone();
  } else if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
    int hours = std::atoi(zone.substr(1, 2).c_str());
    int minutes = std::atoi(zone.substr(3, 2).c_str());
    int offset = hours * 60 + minutes;
    info = known_zones::FixedOffsetZone(zone[0] == '-' ? -offset : offset);
  } else {
    return false;
  }
  return SetTimeZoneInformation(&info) != FALSE;
}

// The document host of --book: the host object base's members, with the
// reader's loader behind sql_execute and OpenDatabase.
class BookScriptHost : public ScriptHostObject {
 public:
  BookScriptHost(ScriptDataServices* services, DocumentSource* source) : services_(services), source_(source) {}
  ScriptAppEnvironment* GetAppEnvironment(int32_t, int32_t) override { return nullptr; }
  ScriptDocumentContext* GetDocumentContext() override { return nullptr; }
  ScriptDataServices* GetDataServices() override { return services_; }
  DocumentSource* GetDataDocument() override { return source_; }
  // The column-type constants TYPE_STRING to TYPE_UINT, as a document's host
  // gives them to database scripts.
  int32_t* ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                         uint8_t create) override {
    if (ref->IsSelf() && name.atom >= kHostTypeString && name.atom <= kHostTypeUint) {
      *status = 0;
      ref->owner = this;
      ref->memberCode = name.atom;
      return status;
    }
    return ScriptHostObject::ResolveMember(status, name, ref, create);
  }

 private:
  ScriptDataServices* services_;
  DocumentSource* source_;
};

// FILE's UTF-8 text as the program's source; false (with the message
// printed) when it cannot be read or held.
bool ReadProgram(const char* path, SharedWideString* source) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "scriptrun: cannot read %s\n", path);
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::u16string text = DecodeUtf8(bytes.str());
  if (!text.empty() && !source->FromChars(text.data(), static_cast<uint32_t>(text.size()))) {
    std::fprintf(stderr, "scriptrun: out of memory\n");
    return false;
  }
  return true;
}

// Runs the program `repeat` times, each in a fresh context (over the book
// when there is one); only the last run writes, through `sink`. The exit
// status: 0, 1 for a compile or script error (printed), 2 when the context
// cannot be made.
int RunProgram(const SharedWideString& source, long repeat, ScriptWriteSink sink, void* data,
               toolreader::ReaderSources* reader, DocumentSource* book) {
  for (long run = 0; run < repeat; ++run) {
    // Only the last run prints: earlier ones are for timing.
    ScriptProgramRunner runner(run + 1 == repeat ? sink : &DiscardWrite, data);
    if (!runner.Ready()) {
      std::fprintf(stderr, "scriptrun: the script context could not be made (status %d)\n",
                   runner.SetupStatus());
      return 2;
    }
    BookScriptHost host(reader->Loader()->GetDataServices(), book);
    if (book != nullptr && !runner.PushScope(&host)) {
      std::fprintf(stderr, "scriptrun: out of memory\n");
      return 2;
    }
    ScriptProgramOutcome outcome;
    if (!runner.Run(source, &outcome)) {
      std::fflush(stdout);
      SharedWideString message;
      FormatScriptProgramFailure(outcome, &message);
      std::string line = devtext::Utf16ToUtf8String(message.Chars(), message.length);
      std::fprintf(stderr, "%s\n", line.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = nullptr;
  const char* time = nullptr;
  std::string zone = "utc";
  bool hostClock = false;
  long repeat = 1;
  const char* bookPath = nullptr;
  int each = 0;  // --each: the index of the first FILE
  for (int i = 1; i < argc && each == 0; ++i) {
    if (toolcli::IsHelp(argv[i])) {
      return toolcli::ShowUsage(kUsage);
    } else if (std::strcmp(argv[i], "--time") == 0 && i + 1 < argc) {
      time = argv[++i];
    } else if (std::strcmp(argv[i], "--zone") == 0 && i + 1 < argc) {
      zone = argv[++i];
    } else if (std::strcmp(argv[i], "--host-clock") == 0) {
      hostClock = true;
    } else if (std::strcmp(argv[i], "--book") == 0 && i + 1 < argc) {
      bookPath = argv[++i];
    } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--each") == 0 && path == nullptr && i + 1 < argc) {
      each = i + 1;
    } else if (path == nullptr && !toolcli::IsOption(argv[i])) {
      path = argv[i];
    } else {
      Usage();
      return 2;
    }
  }
  if ((path == nullptr && each == 0) || repeat < 1 || (each != 0 && (repeat != 1 || bookPath != nullptr))) {
    Usage();
    return 2;
  }
  // The host's clock and zone are the device's until set.
  if (!hostClock && (!SetClockText(time) || !SetZoneText(zone))) {
    Usage();
    return 2;
  }

  // The loader outlives the book it loaded.
  toolreader::ReaderSources reader;
  if (each != 0) {
    for (int i = each; i < argc; ++i) {
      // Each program starts from the same clock, as a process of its own would.
      if (!hostClock && !SetClockText(time)) return 2;
      SharedWideString source;
      if (!ReadProgram(argv[i], &source)) return 2;
      std::string written;
      const int status = RunProgram(source, 1, &AppendToString, &written, &reader, nullptr);
      std::fprintf(stdout, "== %d %zu %s\n", status, written.size(), argv[i]);
      std::fwrite(written.data(), 1, written.size(), stdout);
      std::fflush(stdout);
    }
    return 0;
  }

  SharedWideString source;
  if (!ReadProgram(path, &source)) return 2;
  DocumentSourcePtr book;
  if (bookPath != nullptr) {
    book.Adopt(reader.Open("scriptrun", bookPath));
    if (!book) return 2;
  }
  const int exitCode = RunProgram(source, repeat, &WriteToStdout, nullptr, &reader, book.Get());
  std::fflush(stdout);
  return exitCode;
}
