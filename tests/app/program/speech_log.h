// The recording speech plug-in of the whole-program tests of reading
// aloud: put in the device's program folder as the reader's speech
// plug-in, it appends each text it is given to speak to the log file that
// FAKE_TTS_LOG_FILE names.
#pragma once

#include <string>
#include <vector>

namespace programtest {

// Copies the recording plug-in into the prepared root's program folder.
void InstallRecordingSpeechPlugin();

// The texts given to speak in the log at the host path `logPath`, in
// order, each trimmed of blanks.
std::vector<std::string> SpokenTexts(const std::string& logPath);

}  // namespace programtest
