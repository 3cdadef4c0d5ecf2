// The window backend's bell: a short tone where a sound device opens, else the picture inverted
// for a moment. The sound library says nothing on standard error.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backends/sdl_window_parts.h"

namespace pc::window_parts {

namespace {

// The bell's samples a second.
constexpr int BEEP_RATE = 22050;
constexpr int BEEP_AMPLITUDE = 4000;

// Sound drivers tried when the user names none: not those that make no sound, and not ALSA (nor
// sndio, which goes through ALSA here) without a sound card: ALSA would complain on standard
// error.
bool alsa_has_a_card() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

bool open_audio_device() {
  SDL_AudioSpec want{};
  want.freq = BEEP_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  return sdl.audio != 0;
}

void open_audio() {
  sdl.audio_tried = true;
  const char* wanted = std::getenv("SDL_AUDIODRIVER");
  if (wanted && *wanted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (!open_audio_device()) return;
  } else {
    const int count = SDL_GetNumAudioDrivers();
    for (int i = 0; i < count && !sdl.audio; ++i) {
      const std::string_view name = SDL_GetAudioDriver(i);
      if (name == "disk" || name == "dummy") continue;
      if ((name == "alsa" || name == "sndio") && !alsa_has_a_card()) continue;
      SDL_SetHint(SDL_HINT_AUDIODRIVER, SDL_GetAudioDriver(i));
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
      if (!open_audio_device()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!sdl.audio) return;
  }
  const int count = BEEP_RATE * BELL_TONE_MS / 1000;
  const int half_period = BEEP_RATE / (2 * BELL_TONE_HZ);
  sdl.beep_samples.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    sdl.beep_samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>((i / half_period) % 2 == 0 ? BEEP_AMPLITUDE : -BEEP_AMPLITUDE);
  SDL_PauseAudioDevice(sdl.audio, 0);
}

} // namespace

// The bell: a short tone, or where no sound device opens, the picture inverted for a moment (the
// program's own pixels are not touched).
void beep() {
  if (!sdl.open) return;
  if (!sdl.audio_tried) open_audio();
  if (!sdl.audio) {
    sdl.flash_until = Clock::now() + BELL_FLASH;
    return;
  }
  const auto bytes = static_cast<Uint32>(sdl.beep_samples.size() * sizeof(std::int16_t));
  // Bells in quick succession do not pile up into a long tone.
  if (SDL_GetQueuedAudioSize(sdl.audio) >= bytes) return;
  SDL_QueueAudio(sdl.audio, sdl.beep_samples.data(), bytes);
}

} // namespace pc::window_parts
