#pragma once
// Sound as data: mono PCM at 44100 Hz, synthesised when loaded from a small JSON recipe, so that the
// game ships no recorded audio. Two kinds of recipe (synth.cpp and music.cpp tell their fields):
//   {"layers": [...]}  an effect: tones and noise bursts with envelopes, laid over each other;
//   {"tracks": [...]}  a music loop: note patterns played by simple instruments, tails wrapped so
//                      that the loop joins without a click.
// In data a clip is an asset field: `eng::Asset<eng::AudioClip> clip;` written "sound/hit1".
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/fields.h"

namespace eng {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    explicit AudioClip(std::vector<float> samples) { setSamples(std::move(samples)); }

    /// Samples in [-1, 1] at kSampleRate.
    const std::vector<float>& samples() const;
    void setSamples(std::vector<float> s);
    /// Shares samples that stay as they are (a cached music loop is millions of them).
    void setSamples(std::shared_ptr<const std::vector<float>> s);
    /// Seconds.
    float length() const { return float(samples().size()) / float(kSampleRate); }
    /// Unique to these samples (back ends keep their converted copy under it).
    uint64_t id() const { return id_; }

    /// Synthesises from a recipe; bad values fail naming the file and field.
    static void loadAsset(AudioClip& clip, const Json& j, LoadContext& c);

private:
    std::shared_ptr<const std::vector<float>> samples_;
    uint64_t id_ = 0;
};

namespace synth {
/// An effect recipe ({"layers": ...}) to samples.
std::vector<float> sound(const Json& j, LoadContext& c);
/// A music recipe ({"tracks": ...}) to one loop of samples.
std::vector<float> music(const Json& j, LoadContext& c);

// A music loop takes tens of milliseconds to synthesise: too long for a frame. Its samples are
// cached for the process by recipe (the same recipe is the same sound), and can be made ahead of
// time on a worker thread; the frame picks them up once they are there.

/// The samples of a music recipe: cached, or waited for if a worker is on it, or made now.
/// Bad recipes throw LoadError naming `c.file` and the field.
std::shared_ptr<const std::vector<float>> cachedMusic(const Json& recipe, LoadContext& c);
/// Starts the recipe on a worker thread unless it is cached or under way; true when it is ready.
/// Errors surface from cachedMusic.
bool prefetchMusic(const Json& recipe, const std::string& file);
}  // namespace synth

}  // namespace eng
