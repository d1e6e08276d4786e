// Host file names as device names and back.
//
// Host names are bytes; most are UTF-8, but cards written by other systems
// carry names that are not. Each byte that does not begin a valid UTF-8
// sequence decodes to the lone low surrogate U+DC00 + byte (U+DC80..U+DCFF),
// which no valid UTF-8 name can produce, and encodes back to that byte. So
// every host name has exactly one device name and the two convert both ways
// without loss: no two host files ever answer to one device name.
//
// A name is more than text: the characters the device refuses in a name
// (controls U+0001..U+001F and \ : * ? " < > |), which a Linux name may
// hold, stand in a device name for U+F000 + their code, so that such a file
// is listed under one name of its own and opens by it; so do the dots and
// blanks that end a name ("Tolkien, J.R.R."), which the device would drop. A host name that
// really holds one of those private-use characters keeps its bytes as
// escapes, so that it never answers to the other file's name; so does one
// that holds a case mark (below).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/name_stand_ins.h"

namespace devicefs {

// A host text (a path as typed, a line of a file) as device text: the
// bytes' escapes only, separators and all kept as they are.
std::u16string HostTextToDevice(std::string_view host);
// False when no host text decodes to the device text (see below).
bool DeviceTextToHost(const std::u16string& device, std::string* host);

// One component of a host path as a device name.
std::u16string HostNameToDevice(const std::string& host);
// False when no host name decodes to the device text: a surrogate that
// neither forms a pair nor stands for a byte (U+DC80..U+DCFF), or escaped
// bytes that together form valid UTF-8. Such a name cannot be written out
// without answering to another. A character the device refuses in a name
// is refused here too (wildcards are matched, never converted).
bool DeviceNameToHost(const std::u16string& device, std::string* host);

// Case marks (platform/text/name_stand_ins.h): whether a device name holds
// any, and the name with each as the letter it marks.
bool HasCaseMarks(const std::u16string& device);
std::u16string WithoutCaseMarks(const std::u16string& device);
// `name` as listed beside `others`, the device names of the same folder
// that equal it without letter case: each letter of its stem where another
// differs from it becomes a case mark (of its extension when the stems do
// not differ).
std::u16string MarkCaseDifferences(const std::u16string& name, const std::vector<std::u16string>& others);

}  // namespace devicefs
