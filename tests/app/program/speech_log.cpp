/*
 * Puts the recording speech plug-in into the device's program folder and reads back, in order, the
 * texts its log says were spoken.
 */
#include "tests/app/program/speech_log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/app/program/program_fixture.h"

namespace programtest {

void InstallRecordingSpeechPlugin() {
  const std::filesystem::path folder = std::filesystem::path(HostPath("\\Program Files\\tessalyn"));
  std::filesystem::create_directories(folder);
  // Overwriting lets a second install in the same root replace the earlier copy instead of
  // throwing.
  std::filesystem::copy_file(std::string(TESSALYN_PLUGIN_DIR) + "/fake_tts_recording.so",
                             folder / "corvplugin_text_to_speech.so",
                             std::filesystem::copy_options::overwrite_existing);
}

std::vector<std::string> SpokenTexts(const std::string& logPath) {
  std::ifstream in(logPath);
  // A missing log reads as empty, so the result is an empty list.
  std::istringstream lines(std::string(std::istreambuf_iterator<char>(in), {}));
  std::vector<std::string> texts;
  for (std::string line; std::getline(lines, line);) {
    // Only lines that begin with "speak " are kept.
    if (line.rfind("speak ", 0) != 0) continue;
    std::string text = line.substr(6);
    text.erase(0, text.find_first_not_of(' '));
    // An all-blank text is cleared by the first erase; npos + 1 then wraps to 0, so this erase is
    // harmless.
    text.erase(text.find_last_not_of(' ') + 1);
    texts.push_back(text);
  }
  return texts;
}

}  // namespace programtest
