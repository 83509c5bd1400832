// The SDL_mixer back end. Clips become mixer chunks the first time they play (through an in-memory
// WAV, so the mixer converts them to whatever format the hardware took) and stay cached by clip id.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

// A sample as 16-bit PCM, rounded half away from zero. No library call, so a loop of these
// vectorises: a level's music is millions of samples, converted in the frame that first plays it.
inline int16_t pcm16(float v) {
    float x = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return int16_t(x + (x < 0 ? -0.5f : 0.5f));
}

std::vector<uint8_t> wavFile(const AudioClip& clip) {
    const auto& s = clip.samples();
    uint32_t dataBytes = uint32_t(s.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = uint8_t(v);
        out[at + 1] = uint8_t(v >> 8);
    };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, AudioClip::kSampleRate);
    put32(28, AudioClip::kSampleRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    for (size_t i = 0; i < s.size(); ++i)
        put16(44 + 2 * i, uint16_t(pcm16(s[i])));
    return out;
}

class MixerDevice : public AudioDevice {
public:
    ~MixerDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        if (clip.samples().empty()) return 0;
        Mix_Chunk* chunk = chunkOf(clip);
        if (!chunk) return 0;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return 0;
        Mix_Volume(ch, toMixer(volume));
        serial_[ch] = ++nextSerial_;
        return (serial_[ch] << 8) | uint64_t(ch);
    }

    void stop(VoiceId v) override {
        if (int ch = channelOf(v); ch >= 0) Mix_HaltChannel(ch);
    }

    void setVolume(VoiceId v, float volume) override {
        if (int ch = channelOf(v); ch >= 0) Mix_Volume(ch, toMixer(volume));
    }

private:
    static int toMixer(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    // The channel still playing that voice; -1 once it ended or the channel went to another sound.
    int channelOf(VoiceId v) const {
        int ch = int(v & 0xff);
        if (v == 0 || ch >= kChannels || serial_[ch] != (v >> 8) || !Mix_Playing(ch)) return -1;
        return ch;
    }

    Mix_Chunk* chunkOf(const AudioClip& clip) {
        if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
        if (Mix_Chunk* c = directChunk(clip)) return chunks_[clip.id()] = c;
        std::vector<uint8_t> wav = wavFile(clip);
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!c) log::error("audio: a clip could not be converted for the mixer: ", Mix_GetError());
        chunks_[clip.id()] = c;  // a failure is remembered too, so it is logged once
        return c;
    }

    // When the device took our rate and 16-bit samples (the usual case), the samples are laid out in
    // its format here: a music loop converted through a WAV and the mixer's converter takes tens of
    // milliseconds, a frame's worth of stutter when the track switches.
    Mix_Chunk* directChunk(const AudioClip& clip) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&freq, &format, &channels) || freq != AudioClip::kSampleRate || format != AUDIO_S16SYS ||
            channels < 1 || clip.samples().empty())
            return nullptr;
        const auto& s = clip.samples();
        std::vector<int16_t> pcm(s.size() * size_t(channels));
        if (channels == 2) {
            for (size_t i = 0; i < s.size(); ++i) pcm[2 * i] = pcm[2 * i + 1] = pcm16(s[i]);
        } else {
            for (size_t i = 0; i < s.size(); ++i)
                for (int c = 0; c < channels; ++c) pcm[i * size_t(channels) + size_t(c)] = pcm16(s[i]);
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), Uint32(pcm.size() * 2));
        if (chunk) raw_[chunk] = std::move(pcm);  // the chunk doesn't own its samples
        return chunk;
    }

    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<Mix_Chunk*, std::vector<int16_t>> raw_;
    uint64_t serial_[kChannels] = {};
    uint64_t nextSerial_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> audio::openMixerDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn("audio: no audio subsystem (", SDL_GetError(), "); the game goes on silent");
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log::warn("audio: no audio device opens (", Mix_GetError(), "); the game goes on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerDevice>();
}

}  // namespace eng
