// The SDL2 sink of the wave output (see sdl_audio.h).
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <mutex>

#include "platform/audio/audio_sink.h"
#include "platform/sdl/sdl_library.h"

namespace devbackend {
namespace {

// g_lock guards both values below; ShutdownSdlAudio quits SDL's audio subsystem only when it was
// started and no sink still holds a device.
std::mutex g_lock;
int g_openDevices = 0;
bool g_started = false;

class SdlSink final : public devaudio::Sink {
 public:
  explicit SdlSink(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlSink() override {
    Sdl().CloseAudioDevice(device_);
    std::lock_guard<std::mutex> guard(g_lock);
    --g_openDevices;
  }

  void Submit(const uint8_t* data, uint32_t bytes) override {
    // Only bytes SDL accepted are counted, so a failed queue does not move PlayedBytes.
    if (Sdl().QueueAudio(device_, data, bytes) == 0) submitted_ += bytes;
  }
  // What left SDL's queue has gone to the driver.
  uint64_t PlayedBytes() override {
    uint64_t queued = Sdl().GetQueuedAudioSize(device_);
    // Flushed bytes count as played, so the position jumps forward on Flush and never goes back:
    // submit 6000, flush with 2000 queued (submitted 4000, dropped 2000), submit 6000 more, 4000
    // still queued gives 10000 - 4000 + 2000 = 8000.
    return submitted_ - std::min(queued, submitted_) + dropped_;
  }
  void SetPaused(bool paused) override { Sdl().PauseAudioDevice(device_, paused ? 1 : 0); }
  void Flush() override {
    uint64_t queued = Sdl().GetQueuedAudioSize(device_);
    Sdl().ClearQueuedAudio(device_);
    // The min keeps the unsigned count from wrapping if SDL reports more queued than was counted.
    submitted_ -= std::min(queued, submitted_);
    dropped_ += queued;
  }
  uint32_t PollMs() override { return 5; }

 private:
  SDL_AudioDeviceID device_;
  uint64_t submitted_ = 0;
  uint64_t dropped_ = 0;
};

std::unique_ptr<devaudio::Sink> MakeSdlSink(const WAVEFORMATEX& format) {
  if (LoadSdl() == nullptr) return nullptr;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // The subsystem starts once, under the lock; a failed start leaves g_started false, so the
    // next sink tries again.
    if (!g_started) {
      if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
      g_started = true;
    }
  }
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.nSamplesPerSec);
  // Rate and channel count come from the wave format; samples are asked as 16-bit little-endian,
  // and with no allowed changes SDL converts to whatever the device plays.
  want.format = AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(format.nChannels);
  want.samples = 1024;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return nullptr;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    ++g_openDevices;
  }
  // SDL opens devices paused; unpausing here lets queued data play as soon as it is submitted.
  Sdl().PauseAudioDevice(device, 0);
  return std::make_unique<SdlSink>(device);
}

}  // namespace

void InstallSdlAudio(bool makeDefault) { devaudio::RegisterSdlSink(&MakeSdlSink, makeDefault); }

void ShutdownSdlAudio() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_started || g_openDevices > 0) return;
  Sdl().QuitSubSystem(SDL_INIT_AUDIO);
  g_started = false;
}

}  // namespace devbackend
