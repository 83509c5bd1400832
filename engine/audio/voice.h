#pragma once
// What effect and music recipes share: reading a recipe object with errors that name the field, and
// one voice (waveform, envelope, low-pass filter) rendering one note into a buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace eng::synth {

/// Reads the keys of one recipe object; every key must be read before finish(), so a misspelt key
/// is an error rather than a silent default.
class RecipeReader {
public:
    RecipeReader(const Json& j, LoadContext& c, std::string where);
    /// A number in [lo, hi], or `def` when the key is absent.
    float number(const char* key, float def, float lo, float hi);
    std::string text(const char* key, const std::string& def);
    /// The raw value (null when absent); the caller checks it.
    const Json* raw(const char* key);
    /// A list of one to kMaxParts recipe objects (layers, tracks): every one is rendered into the
    /// samples, so thousands would take minutes to load. `what` names one entry in the message.
    const Json& parts(const char* key, const char* what);
    static constexpr size_t kMaxParts = 64;
    /// Fails on the first key that was not read.
    void finish();
    [[noreturn]] void fail(const char* key, const std::string& what);
    /// The field path of a key, for nested readers ("layers[2]").
    std::string path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }
    LoadContext& context() { return c_; }

private:
    const Json& j_;
    LoadContext& c_;
    std::string where_;
    std::vector<std::string> read_;
};

struct Voice {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    float volume = 1;
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;  ///< seconds; sustain 0 to 1
    float lowpass = 0, lowpassEnd = 0;  ///< Hz, 0: off; the cutoff sweeps over the note
    uint32_t seed = 1;                  ///< noise
};

/// wave, volume, attack, decay, sustain, release, lowpass, lowpassEnd, seed.
Voice readVoice(RecipeReader& r);

/// Adds a note held for `gate` seconds (then released) at sample `at`, its pitch sliding from `freq`
/// to `freqEnd` Hz over the whole sound. With `wrap`, samples past the end go round to the start.
void renderNote(std::vector<float>& out, size_t at, const Voice& v, float gate, float freq, float freqEnd,
                bool wrap);

/// Clamps to [-1, 1] after scaling by `gain`.
void finishMix(std::vector<float>& out, float gain);

}  // namespace eng::synth
