/*
 * Reads recipe objects field by field and turns voices into samples. A RecipeReader notes each key
 * it is asked for, so finish() can refuse the rest; readVoice() uses it to fill a Voice but leaves
 * finish() to the caller, who may have more keys to read. renderNote() then adds one note to a
 * shared buffer, and finishMix() scales and clamps the sum, so it belongs after the last note.
 */
#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip.h"
#include "engine/core/log.h"

namespace eng::synth {

RecipeReader::RecipeReader(const Json& j, LoadContext& c, std::string where)
    : j_(j), c_(c), where_(std::move(where)) {
    if (!j_.is_object()) {
        c_.field = where_;
        c_.fail("expected an object");
    }
}

void RecipeReader::fail(const char* key, const std::string& what) {
    c_.field = path(key);
    c_.fail(what);
}

const Json* RecipeReader::raw(const char* key) {
    // The typed getters all come through here, which is how finish() learns what was asked for.
    read_.emplace_back(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

const Json& RecipeReader::parts(const char* key, const char* what) {
    const Json* v = raw(key);
    if (!v || !v->is_array() || v->empty()) fail(key, cat("expected a list of at least one ", what));
    // fail() does not return, so `v` is a non-empty list from here on.
    if (v->size() > kMaxParts) fail(key, cat(v->size(), " entries; at most ", kMaxParts));
    return *v;
}

float RecipeReader::number(const char* key, float def, float lo, float hi) {
    const Json* v = raw(key);
    if (!v) return def;
    if (!v->is_number()) fail(key, "expected a number");
    float f = v->get<float>();
    if (!(f >= lo && f <= hi)) fail(key, cat("expected a number from ", lo, " to ", hi, ", not ", v->dump()));
    return f;
}

std::string RecipeReader::text(const char* key, const std::string& def) {
    const Json* v = raw(key);
    if (!v) return def;
    if (!v->is_string()) fail(key, "expected a text");
    return v->get<std::string>();
}

void RecipeReader::finish() {
    for (auto& [k, v] : j_.items())
        if (std::find(read_.begin(), read_.end(), k) == read_.end()) fail(k.c_str(), "unknown field");
}

Voice readVoice(RecipeReader& r) {
    Voice v;
    std::string wave = r.text("wave", "sine");
    static const std::pair<const char*, Voice::Wave> waves[] = {{"sine", Voice::Wave::Sine},
                                                                {"square", Voice::Wave::Square},
                                                                {"saw", Voice::Wave::Saw},
                                                                {"triangle", Voice::Wave::Triangle},
                                                                {"noise", Voice::Wave::Noise}};
    bool known = false;
    for (auto& [name, w] : waves)
        if (wave == name) {
            v.wave = w;
            known = true;
        }
    if (!known) r.fail("wave", "expected sine, square, saw, triangle or noise, not '" + wave + "'");
    v.volume = r.number("volume", 1, 0, 4);
    v.attack = r.number("attack", v.attack, 0, 10);
    v.decay = r.number("decay", v.decay, 0, 10);
    v.sustain = r.number("sustain", v.sustain, 0, 1);
    v.release = r.number("release", v.release, 0, 10);
    v.lowpass = r.number("lowpass", 0, 0, 20000);
    // Defaults to the start cutoff, so `lowpass` alone gives a steady filter. An explicit 0 does
    // the same, as renderNote() sweeps only towards an end above 0.
    v.lowpassEnd = r.number("lowpassEnd", v.lowpass, 0, 20000);
    if (v.lowpassEnd > 0 && v.lowpass <= 0)
        r.fail("lowpass", "expected a start cutoff for lowpassEnd to sweep from");
    v.seed = uint32_t(r.number("seed", 1, 1, 1e9f));
    return v;
}

namespace {

float envelope(const Voice& v, float t, float gate) {
    auto held = [&](float u) {
        if (u < v.attack) return u / v.attack;
        u -= v.attack;
        if (u < v.decay) return 1 - (1 - v.sustain) * u / v.decay;
        return v.sustain;
    };
    if (t < gate) return held(t);
    if (v.release <= 0) return 0.0f;
    float r = 1 - (t - gate) / v.release;
    // The release fades from the level reached when the gate closed, so a note let go during its
    // attack does not jump.
    return r > 0 ? held(gate) * r : 0.0f;
}

}  // namespace

void renderNote(std::vector<float>& out, size_t at, const Voice& v, float gate, float freq, float freqEnd,
                bool wrap) {
    if (out.empty()) return;
    const float sr = float(AudioClip::kSampleRate);
    const float total = gate + v.release;
    const size_t n = size_t(std::ceil(total * sr));
    double phase = 0;
    uint32_t noise = v.seed * 2654435761u + 1;
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t k = at + i;
        if (k >= out.size()) {
            if (!wrap) break;
            // The modulo also covers a tail longer than the whole buffer, which goes round more
            // than once: with 1000 samples, k = 2010 lands on 10.
            k %= out.size();
        }
        float t = float(i) / sr;
        float u = total > 0 ? t / total : 0;
        // The slide is geometric, so equal times cover equal musical intervals: from 200 to 800
        // Hz, the middle is 400. A ratio needs both ends above 0; otherwise the pitch stays at
        // `freq`.
        float f = freq > 0 && freqEnd > 0 ? freq * std::pow(freqEnd / freq, u) : freq;
        float s = 0;
        float ph = float(phase);
        switch (v.wave) {
            case Voice::Wave::Sine:
                s = std::sin(2 * kPi * ph);
                break;
            case Voice::Wave::Square:
                s = ph < 0.5f ? 1.0f : -1.0f;
                break;
            case Voice::Wave::Saw:
                s = 2 * ph - 1;
                break;
            case Voice::Wave::Triangle:
                s = 4 * std::abs(ph - 0.5f) - 1;
                break;
            case Voice::Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit state onto -1 to 1; noise ignores the phase, so its pitch has no
                // effect.
                s = float(noise) / 2147483648.0f - 1;
                break;
        }
        // Summing the phase step by step keeps the wave unbroken while the pitch changes. Dropping
        // whole cycles keeps it in the 0 to 1 range the shapes above expect.
        phase += f / sr;
        phase -= std::floor(phase);
        if (v.lowpass > 0) {
            float cut = v.lowpassEnd > 0 ? v.lowpass * std::pow(v.lowpassEnd / v.lowpass, u) : v.lowpass;
            // One-pole low-pass: `low` moves part of the way to each new sample, further for a
            // higher cutoff, and carries over to the next one.
            low += (1 - std::exp(-2 * kPi * cut / sr)) * (s - low);
            s = low;
        }
        out[k] += s * envelope(v, t, gate) * v.volume;
    }
}

void finishMix(std::vector<float>& out, float gain) {
    for (float& s : out) s = std::clamp(s * gain, -1.0f, 1.0f);
}

}  // namespace eng::synth
