// Reporting input events to the sink the windows layer registered
// (device_input.h); the events become messages in windows/input_delivery.cpp.
#include "platform/input/device_input.h"

#include <atomic>

namespace devinput {
namespace {

// Null until the windows layer registers its sink. Every call loads it once and uses that copy
// throughout, so one event never reaches two different sinks.
std::atomic<const InputSink*> g_sink{nullptr};

void Report(RawInput::Kind kind, int x, int y, UINT key) {
  const InputSink* sink = g_sink.load();
  if (sink == nullptr) return;
  RawInput event;
  event.kind = kind;
  event.point = POINT{x, y};
  // Only the low byte is kept as the virtual key. For example, 0x1C1 is reported as 0xC1.
  event.key = key & 0xFF;
  sink->report(event);
}

}  // namespace

void SetInputSink(const InputSink* sink) { g_sink.store(sink); }

void StylusDown(int x, int y) { Report(RawInput::Kind::StylusDown, x, y, 0); }
void StylusMove(int x, int y) { Report(RawInput::Kind::StylusMove, x, y, 0); }
void StylusUp(int x, int y) { Report(RawInput::Kind::StylusUp, x, y, 0); }
void KeyDown(UINT virtualKey) { Report(RawInput::Kind::KeyDown, 0, 0, virtualKey); }
void KeyUp(UINT virtualKey) { Report(RawInput::Kind::KeyUp, 0, 0, virtualKey); }

void TurnWheel(int x, int y, int distance) {
  const InputSink* sink = g_sink.load();
  // A turn of zero is dropped and never becomes an event.
  if (sink == nullptr || distance == 0) return;
  RawInput event;
  event.kind = RawInput::Kind::Wheel;
  event.point = POINT{x, y};
  event.wheel = distance;
  sink->report(event);
}

void TypeCharacter(WCHAR character) {
  const InputSink* sink = g_sink.load();
  if (sink == nullptr) return;
  RawInput event;
  event.kind = RawInput::Kind::Character;
  event.character = character;
  sink->report(event);
}

// Reports 0 when no sink is registered.
size_t PendingInput() {
  const InputSink* sink = g_sink.load();
  return sink ? sink->pending() : 0;
}

}  // namespace devinput

short GetKeyState(int virtualKey) {
  const devinput::InputSink* sink = devinput::g_sink.load();
  if (sink == nullptr) return 0;
  // A held key answers 0x8000, which as a short is negative (-32768). The low bit is never set
  // here.
  return sink->isDown(static_cast<UINT>(virtualKey)) ? static_cast<short>(0x8000) : 0;
}

// Answers exactly what GetKeyState does.
short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
