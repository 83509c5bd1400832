// Effects: {"volume": 0.8, "layers": [{"wave": "noise", "start": 0, "duration": 0.1, "freq": 440,
// "freqEnd": 110, "attack": 0.002, "decay": 0.05, "sustain": 0.3, "release": 0.1, "lowpass": 3000,
// "lowpassEnd": 400, "volume": 1, "seed": 1}, ...]}. A layer sounds for `duration` seconds from
// `start`, then fades over `release`; the clip ends with its last layer.
#include "engine/audio/clip.h"

#include <atomic>
#include <cmath>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/audio/voice.h"

namespace eng {

const std::vector<float>& AudioClip::samples() const {
    // Gives a clip without samples something to refer to, so callers get an empty list and a
    // length of 0.
    static const std::vector<float> none;
    return samples_ ? *samples_ : none;
}

void AudioClip::setSamples(std::vector<float> s) {
    setSamples(std::make_shared<const std::vector<float>>(std::move(s)));
}

void AudioClip::setSamples(std::shared_ptr<const std::vector<float>> s) {
    static std::atomic<uint64_t> next{1};
    samples_ = std::move(s);
    // A new id on each call, even for samples shared with another clip, so a device that caches by
    // id does not play stale sound. Ids start at 1; 0 means no samples were set.
    id_ = next++;
}

void AudioClip::loadAsset(AudioClip& clip, const Json& j, LoadContext& c) {
    // Effects are synthesised anew on each load, while music goes through the process-wide cache.
    // "layers" wins if both keys are present.
    if (j.is_object() && j.contains("layers"))
        clip.setSamples(synth::sound(j, c));
    else if (j.is_object() && j.contains("tracks"))
        clip.setSamples(synth::cachedMusic(j, c));
    else
        c.fail("expected a sound recipe {\"layers\": [...]} or a music recipe {\"tracks\": [...]}");
}

namespace synth {

std::vector<float> sound(const Json& j, LoadContext& c) {
    constexpr float kMaxSeconds = 20;
    RecipeReader top(j, c, "");
    float gain = top.number("volume", 1, 0, 4);
    const Json* layers = &top.parts("layers", "layer");
    top.finish();

    struct Layer {
        Voice voice;
        float start, duration, freq, freqEnd;
    };
    // All layers are read before any is rendered, because the buffer's size depends on the latest
    // end.
    std::vector<Layer> list;
    float end = 0;
    for (size_t i = 0; i < layers->size(); ++i) {
        RecipeReader r((*layers)[i], c, "layers[" + std::to_string(i) + "]");
        Layer l;
        l.voice = readVoice(r);
        l.start = r.number("start", 0, 0, kMaxSeconds);
        l.duration = r.number("duration", 0.1f, 0.001f, kMaxSeconds);
        // Noise may have a frequency of 0, its default; a tone needs at least 1.
        bool tone = l.voice.wave != Voice::Wave::Noise;
        l.freq = r.number("freq", tone ? 440.0f : 0.0f, tone ? 1.0f : 0.0f, 20000);
        l.freqEnd = r.number("freqEnd", l.freq, tone ? 1.0f : 0.0f, 20000);
        r.finish();
        // With the default start 0 and duration 0.1, a release of 0.1 ends at 0.2 s, which makes
        // 8820 samples. Checking inside the loop lets the error name the layer that went over.
        end = std::max(end, l.start + l.duration + l.voice.release);
        if (end > kMaxSeconds)
            r.fail("duration", cat("the sound would last ", end, " s; at most ", kMaxSeconds, " s"));
        list.push_back(l);
    }
    std::vector<float> out(size_t(std::ceil(end * float(AudioClip::kSampleRate))), 0.0f);
    for (const Layer& l : list)
        renderNote(out, size_t(std::lround(l.start * float(AudioClip::kSampleRate))), l.voice, l.duration,
                   l.freq, l.freqEnd, false);
    finishMix(out, gain);
    return out;
}


namespace {

using Shared = std::shared_ptr<const std::vector<float>>;
using Samples = std::shared_future<Shared>;

// Holds futures, so finished loops and those still on a worker share one map. The mutex guards the
// map only, not the synthesis.
struct MusicCache {
    std::mutex mutex;
    std::unordered_map<std::string, Samples> byRecipe;
};

MusicCache& musicCache() {
    static MusicCache cache;  // pure function results: shared by every world of the process
    return cache;
}

Shared synthesise(const Json& recipe, LoadContext& c) {
    return std::make_shared<const std::vector<float>>(music(recipe, c));
}

}  // namespace

Shared cachedMusic(const Json& recipe, LoadContext& c) {
    std::string key = recipe.dump();
    MusicCache& cache = musicCache();
    // Copied out under the lock and waited on without it, so a slow loop does not block other
    // users of the cache. It stays invalid when the recipe is not cached.
    Samples found;
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.byRecipe.find(key); it != cache.byRecipe.end()) found = it->second;
    }
    if (!found.valid()) {
        // Runs without the lock, so two threads may make the same loop at once; emplace then keeps
        // the first, and each returns its own equal samples.
        Shared s = synthesise(recipe, c);  // a bad recipe throws: not cached
        std::lock_guard lock(cache.mutex);
        std::promise<Shared> p;
        p.set_value(s);
        cache.byRecipe.emplace(std::move(key), p.get_future().share());
        return s;
    }
    try {
        return found.get();
    } catch (const LoadError&) {
        {
            std::lock_guard lock(cache.mutex);
            // Drops the stored error, so that a later prefetch starts afresh.
            cache.byRecipe.erase(key);
        }
        // The error again, naming this caller's file and field.
        return synthesise(recipe, c);
    }
}

bool prefetchMusic(const Json& recipe, const std::string& file) {
    if (!recipe.is_object() || !recipe.contains("tracks")) return true;  // effects are quick: made when loaded
    std::string key = recipe.dump();
    MusicCache& cache = musicCache();
    // Held from the search to the insertion, so two calls cannot both start a worker for one
    // recipe.
    std::lock_guard lock(cache.mutex);
    auto it = cache.byRecipe.find(key);
    if (it == cache.byRecipe.end()) {
        // A thread of its own, detached: its result lives in the cache, and the recipe is copied.
        std::packaged_task<Shared()> task([recipe, file] {
            LoadContext c;
            c.file = file;
            return synthesise(recipe, c);
        });
        // The future has to be taken before the task is moved into its thread.
        it = cache.byRecipe.emplace(std::move(key), task.get_future().share()).first;
        std::thread(std::move(task)).detach();
    }
    // Polls without waiting. A worker that failed also counts as ready; cachedMusic then meets the
    // error.
    return it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace synth
}  // namespace eng
