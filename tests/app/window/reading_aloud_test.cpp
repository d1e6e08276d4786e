// Reading aloud through the program's window set: commands 85 and 86, the
// main window's message 0x8005 and the script's voice.read reach the
// document view's speech reader; the plug-in's word messages, handled by
// the main window, turn the page at its end; a key or a tap while the page
// is read only stops the voice; a plug-in of the wrong version is named in
// an error box with its own caption. The plug-ins are the recording fake
// and one that lacks an entry point, put in the program's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "browser/view/script_request.h"
#include "platform/dialogs/message_box.h"
#include "platform/files/device_root.h"
#include "platform/input/virtual_keys.h"
#include "platform/modules/modules.h"
#include "platform/testing/input.h"
#include "platform/testing/ui.h"
#include "tests/app/real_frame_fixture.h"

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\aloud.corv";
constexpr UINT kReadPageMessage = 0x8005;

class ReadingAloudTest : public apptest::RealFrameFixture {
 protected:
  void InstallPlugin(const char* name) {
    const std::filesystem::path folder = devicefs::RootFolder() / "Program Files" / "tessalyn";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(TESSALYN_PLUGIN_DIR) + "/" + name + ".so",
                               folder / "corvplugin_text_to_speech.so",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void StartBook() {
    std::vector<uint32_t> none;
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(40, {}, &none), "Aloud"));
    Start(kBook);
    ASSERT_EQ(ShownBook(), kBook);
  }
  // The recording plug-in's log lines that start with the word.
  std::vector<std::string> Logged(const std::string& word) {
    std::vector<std::string> out;
    HMODULE module = GetModuleHandleW(u"corvplugin_text_to_speech");
    auto log = module ? reinterpret_cast<const char* (*)()>(GetProcAddressW(module, u"fake_tts_log")) : nullptr;
    if (log == nullptr) return out;
    std::istringstream in(log());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(word + " ", 0) == 0) out.push_back(line.substr(word.size() + 1));
    return out;
  }
  void Hold(bool hold) {
    HMODULE module = GetModuleHandleW(u"corvplugin_text_to_speech");
    ASSERT_NE(module, nullptr);
    auto set = reinterpret_cast<void (*)(int)>(GetProcAddressW(module, u"fake_tts_hold"));
    ASSERT_NE(set, nullptr);
    set(hold ? 1 : 0);
  }
  // Runs the window's messages (the plug-in's word messages among them)
  // until the voice is idle.
  void PumpWhileSpeaking() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      devtest::PumpMessages();
      if (!view->IsSpeaking()) break;
      if (std::chrono::steady_clock::now() > limit) {
        ADD_FAILURE() << "the plug-in did not finish";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    devtest::PumpMessages();
  }
};

}  // namespace

TEST_F(ReadingAloudTest, TheMessageReadsThePageAndTheWordsTurnIt) {
  InstallPlugin("fake_tts_recording");
  StartBook();
  const TextRange first = Page();
  SendMessageW(window, kReadPageMessage, 0, 0);
  ASSERT_EQ(Logged("speak").size(), 1u) << "the page's first sentence";
  EXPECT_EQ(Logged("read_mode"), std::vector<std::string>{"1"});
  // Sentence after sentence until the voice passes the page's end: the
  // main window hands each word to the view, which turns the page there.
  bool turned = false;
  for (int sentence = 0; sentence < 60 && !turned; ++sentence) {
    PumpWhileSpeaking();
    turned = Page().start != first.start;
    if (!turned) documentView().SpeakPage(true, 0);
  }
  EXPECT_TRUE(turned) << "the words reported never turned the page";
  EXPECT_EQ(Page().start, first.end);
}

TEST_F(ReadingAloudTest, InputWhileReadingOnlyStopsTheVoice) {
  InstallPlugin("fake_tts_recording");
  StartBook();
  const TextRange first = Page();
  // The command without running the window's messages after it: on a busy
  // machine they could hold the voice's timer, which reads on sentence
  // after sentence to the page's end before the hold below.
  controller->ExecuteCommand(CommandId::kReadAloudFromStart, false);
  // The first sentence is spoken to its end, still without the messages:
  // a voice thread that a busy machine held back would otherwise be in the
  // middle of it when the key comes, and the key would stop it as well.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (view->IsSpeaking() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(view->IsSpeaking()) << "the plug-in did not finish the first sentence";
  Hold(true);
  // Held before its first word: the next sentence is still being read when
  // the key comes.
  documentView().SpeakPage(true, 0);
  ASSERT_TRUE(view->IsSpeaking());
  devtest::PressKey(VK_NEXT);
  devtest::PumpMessages();
  EXPECT_FALSE(view->IsSpeaking());
  EXPECT_EQ(Logged("stopped").size(), 1u);
  EXPECT_EQ(Page().start, first.start) << "the key only stopped the voice";
  Hold(false);
  // Silent again: the next key turns the page; a tap while reading is
  // consumed the same way.
  devtest::PressKey(VK_NEXT);
  devtest::PumpMessages();
  EXPECT_GT(Page().start, first.start);
  const TextRange second = Page();
  Hold(true);
  Run(85);
  ASSERT_TRUE(view->IsSpeaking());
  devtest::Tap(200, 200);
  devtest::PumpMessages();
  EXPECT_FALSE(view->IsSpeaking());
  EXPECT_EQ(Page().start, second.start);
  Hold(false);
}

TEST_F(ReadingAloudTest, TheScriptsVoiceReadReadsThePage) {
  InstallPlugin("fake_tts_recording");
  StartBook();
  ScriptRequest request;
  request.objectAtom = 31;   // voice
  request.methodAtom = 101;  // read
  request.arguments.Add(SharedWideString(u"1252"), 1);
  EXPECT_EQ(documentView().InvokeScriptMethod(request, Point{0, 0}, nullptr, nullptr), 1);
  PumpWhileSpeaking();
  EXPECT_EQ(Logged("speak").size(), 1u);
  EXPECT_EQ(Logged("set"), std::vector<std::string>{"1252 0 0 0"}) << "the speech parameter given";
}

TEST_F(ReadingAloudTest, APluginOfTheWrongVersionIsNamedInItsOwnBox) {
  InstallPlugin("fake_tts_no_read_mode");
  StartBook();
  devtest::MessageBoxJournal().clear();
  Run(86);
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  const devtest::MessageBoxRecord& box = devtest::MessageBoxJournal()[0];
  EXPECT_EQ(box.caption, u"You're dead!");
  EXPECT_EQ(box.text,
            u"You are using a wrong version of the Dadirudaze Rodoz interface that does not implement all the "
            u"functions in the API. Aborting.");
  EXPECT_EQ(box.flags & 0xF0, MB_ICONERROR);
  EXPECT_FALSE(view->IsSpeaking());
}

TEST_F(ReadingAloudTest, ReadingFromTheCurrentPositionStartsAtTheSelection) {
  InstallPlugin("fake_tts_recording");
  StartBook();
  // The keyboard selection: the caret a few words in, then a word selected.
  Run(40);
  for (int i = 0; i < 6; ++i) devtest::PressKey(VK_RIGHT);
  devtest::PressKey(VK_RETURN);
  devtest::PressKey(VK_RIGHT);
  devtest::PumpMessages();
  SharedWideString selected;
  ASSERT_TRUE(view->GetSelectedText(&selected));
  Run(85);
  PumpWhileSpeaking();
  Run(86);
  PumpWhileSpeaking();
  const std::vector<std::string> spoken = Logged("speak");
  ASSERT_EQ(spoken.size(), 2u);
  const std::string word(selected.Chars(), selected.Chars() + selected.length);
  EXPECT_EQ(spoken[0].rfind(word, 0), 0u) << spoken[0] << " | " << word;
  EXPECT_EQ(spoken[1], "The Tale") << "86 reads from the page's start";
}
