/*
 * Tests sound from recipe to device. JSON recipes are synthesised into the samples of an
 * AudioClip, AudioSource components play the clips, and a NullAudioDevice records plays, stops and
 * volumes so that they can be checked without hearing anything. The device is set globally through
 * audio::setDevice, so the fixture clears it after each test. The synthesis tests measure the
 * samples themselves, by peak and by sign changes. The last two tests have music made on a worker
 * thread and poll until it is ready.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <cstdlib>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/ui/register.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

// The largest absolute sample, or 0 for an empty list. It serves both to show that a clip is not
// silent and that it stays within 1.
float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// Counts sign changes between neighbours in [from, to). A sine crosses zero twice a cycle, so the
// result is about twice its frequency times the seconds covered. Zero counts as positive, so a
// wave that only touches it from above adds nothing.
int signChanges(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

class Audio : public testing_support::TestWorld {
protected:
    void SetUp() override {
        registerUiAudioComponents();
        TestWorld::SetUp();
    }
    // The device is not part of the world, so one left set would still be there for the next
    // test's sources to play into.
    void TearDown() override { audio::setDevice(nullptr); }
    // Each recipe gets a new address, sound/t0, sound/t1 and so on, because load() shares what it
    // has already loaded under an address.
    const AudioClip& clip(const char* recipe) {
        std::string address = "sound/t" + std::to_string(n_++);
        world->assets().add(address, Json::parse(recipe));
        return *world->assets().load<AudioClip>(address);
    }
    // setDevice() takes ownership, so the raw pointer is kept before the move. The reference is
    // good until another device is set or TearDown clears it.
    NullAudioDevice& nullDevice() {
        auto d = std::make_unique<NullAudioDevice>();
        NullAudioDevice* raw = d.get();
        audio::setDevice(std::move(d));
        return *raw;
    }
    int n_ = 0;
};

TEST_F(Audio, RecipesSynthesiseToTheirLengthAndSound) {
    struct Case {
        const char* name;
        const char* recipe;
        float seconds;
    };
    // The tone lasts 0.2 + 0.1 = 0.3 s with its release. The noise starts at 0.5 s and ends at 0.6
    // s, after the square. At 120 beats a minute and 2 steps a beat a step is 0.25 s, so four
    // steps make 1 s; the bar line takes no step, and the two-step drum plays twice.
    const Case cases[] = {
        {"a tone and its release", R"({"layers": [{"wave": "sine", "duration": 0.2, "release": 0.1}]})",
         0.3f},
        {"a late noise burst sets the end",
         R"({"layers": [{"wave": "square", "duration": 0.05, "release": 0}, {"wave": "noise", "start": 0.5, "duration": 0.1, "release": 0, "lowpass": 2000}]})",
         0.6f},
        {"a loop of 4 steps at 2 steps a beat, 120 beats a minute, the drum repeated",
         R"({"tempo": 120, "stepsPerBeat": 2, "tracks": [{"wave": "triangle", "notes": "C4 - | E4 ."}, {"wave": "noise", "notes": "x ."}]})",
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& a = clip(c.recipe);
        // Lengths are whole samples, so one sample of rounding is allowed, with a little more for
        // float error.
        EXPECT_NEAR(a.length(), c.seconds, 1.0f / AudioClip::kSampleRate + 1e-6f);
        EXPECT_GT(peak(a.samples()), 0.2f);
        EXPECT_LE(peak(a.samples()), 1.0f);
    }
}

TEST_F(Audio, TonesHaveTheirPitchAndSweep) {
    const AudioClip& a = clip(
        R"({"layers": [{"wave": "sine", "freq": 441, "duration": 1, "attack": 0, "decay": 0, "sustain": 1, "release": 0}]})");
    // 441 cycles in one second give 882 crossings, with 2 to spare at the ends. The recipe has no
    // attack, decay or release, so the tone fills the clip.
    EXPECT_NEAR(signChanges(a.samples(), 0, a.samples().size()), 882, 2);
    const AudioClip& s = clip(
        R"({"layers": [{"wave": "sine", "freq": 2000, "freqEnd": 200, "duration": 1, "sustain": 1, "release": 0}]})");
    size_t n = s.samples().size(), tenth = n / 10;
    // The pitch falls from 2000 to 200 Hz. A factor of 3 between the first and last tenth is well
    // below that ratio of 10, so the check does not depend on the exact curve of the sweep.
    EXPECT_GT(signChanges(s.samples(), 0, tenth), 3 * signChanges(s.samples(), n - tenth, n));
}

TEST_F(Audio, ALoopJoinsItsLastNoteToItsStart) {
    // The last note's release runs past the loop's end and is heard at its start, as the loop repeats.
    const AudioClip& a = clip(
        R"({"tempo": 60, "stepsPerBeat": 1, "tracks": [{"wave": "sine", "release": 0.5, "notes": ". C4"}]})");
    // One step a beat at 60 beats a minute makes two steps 2 s long. The release must not lengthen
    // the clip, or the loop would lose its beat.
    ASSERT_EQ(a.samples().size(), size_t(2 * AudioClip::kSampleRate));
    // The first step is a rest, so sound in this first quarter of a second can only be the release
    // of C4 carried round from the end.
    std::vector<float> head(a.samples().begin(), a.samples().begin() + AudioClip::kSampleRate / 4);
    EXPECT_GT(peak(head), 0.1f);
}

TEST_F(Audio, ABadRecipeNamesTheFileAndField) {
    // Messages count layers and tracks from 0 but steps from 1: in "C4 H4" the bad note is step 2
    // of tracks[0]. A track of 2 steps is refused beside one of 3, because it cannot be repeated a
    // whole number of times to fill the loop.
    std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"layers": []})", "sound/bad: layers: expected a list of at least one layer"},
        {R"({"layers": [{"wave": "sawtooth"}]})",
         "sound/bad: layers[0].wave: expected sine, square, saw, triangle or noise"},
        {R"({"layers": [{"duration": 0.1}, {"duration": -1}]})",
         "sound/bad: layers[1].duration: expected a number from"},
        {R"({"layers": [{"frq": 440}]})", "sound/bad: layers[0].frq: unknown field"},
        {R"({"layers": [{"duration": 15}, {"start": 10, "duration": 15}]})",
         "sound/bad: layers[1].duration: the sound would last"},
        {R"({"tracks": [{"notes": "C4 H4"}]})", "sound/bad: tracks[0].notes: step 2: 'H4' is not a note"},
        {R"({"tracks": [{"notes": "- C4"}]})", "sound/bad: tracks[0].notes: step 1: '-' holds a note"},
        {R"({"tracks": [{"notes": "C4 - -"}, {"notes": "x x"}]})",
         "sound/bad: tracks[1].notes: 2 steps do not divide the loop of 3"},
        {R"({"tracks": [{"notes": "C4"}], "tempo": 0})", "sound/bad: tempo: expected a number from 20"},
        {R"({"beep": 1})", "sound/bad: expected a sound recipe"},
    };
    // Layers and tracks are each rendered into the samples: thousands once took minutes to load.
    auto many = [](const char* key, const char* part) {
        // Makes 65 equal entries, one past the limit of 64. Each is valid by itself, so only their
        // number can be refused.
        std::string s = std::string("{\"") + key + "\": [";
        for (int i = 0; i < 65; ++i) s += std::string(i ? ", " : "") + part;
        return s + "]}";
    };
    cases.emplace_back(many("layers", R"({"duration": 0.01})"), "sound/bad: layers: 65 entries; at most 64");
    cases.emplace_back(many("tracks", R"({"notes": "C4"})"), "sound/bad: tracks: 65 entries; at most 64");
    for (auto& [recipe, message] : cases) {
        // The same address gets a new recipe on each pass, so an earlier recipe or failure must
        // not be remembered for it.
        world->assets().add("sound/bad", Json::parse(recipe));
        try {
            world->assets().load<AudioClip>("sound/bad");
            ADD_FAILURE() << "no error for " << recipe;
        } catch (const LoadError& e) {
            // rfind() with position 0 can match only at the very start, which makes this a
            // starts-with test.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

// The message is built from the outside in: the scene's file, object and field, then the asset's
// address, then the recipe's own error. Either file can be found from it.
TEST_F(Audio, AClipFieldNamesTheSceneFieldAndTheRecipeField) {
    world->assets().add("sound/bad", Json::parse(R"({"layers": [{"wave": "hum"}]})"));
    try {
        world->build(
            Json::parse(
                R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sound/bad"}]})"),
            "scene.json");
        ADD_FAILURE();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "scene.json: Speaker: AudioSource.clip: asset 'sound/bad': sound/bad: layers[0].wave"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(Audio, TheEffectsSwitchSilencesEffectsOnlyAtPriority127) {
    NullAudioDevice& dev = nullDevice();
    const AudioClip& hit = clip(R"({"layers": [{"wave": "noise", "duration": 0.05}]})");
    auto* src =
        world
            ->build(
                Json::parse(
                    R"({"name": "Shared", "components": [{"type": "AudioSource", "priority": 127, "volume": 0.5}]})"),
                "scene.json")
            ->getComponent<AudioSource>();
    EXPECT_FALSE(src->effectsOn());
    // The source's priority acts as the effects switch, so at 127 none of these calls reaches the
    // device.
    for (int i = 0; i < 5; ++i) src->playEffect(hit, 1);
    EXPECT_TRUE(dev.plays.empty());
    src->playOneShot(hit, 0.4f);  // a sound that ignores the switch
    ASSERT_EQ(dev.plays.size(), 1u);
    // The source's volume times that of the play: 0.5 * 0.4 = 0.2. The effect played below gets
    // 0.5 * 1 = 0.5.
    EXPECT_FLOAT_EQ(dev.plays[0].volume, 0.2f);
    src->priority = AudioSource::kEffectsOn;
    src->playEffect(hit, 1);
    ASSERT_EQ(dev.plays.size(), 2u);
    EXPECT_FLOAT_EQ(dev.plays[1].volume, 0.5f);
    EXPECT_EQ(dev.plays[1].clip, hit.id());
}

TEST_F(Audio, MainClipPlaysForItsLengthInRealTimeOrLoopsUntilStopped) {
    NullAudioDevice& dev = nullDevice();
    const AudioClip& tune = clip(R"({"layers": [{"duration": 0.3, "release": 0}]})");
    auto* src = world->createObject("Music")->addComponent<AudioSource>();
    src->setClip(&tune);
    src->play();
    EXPECT_TRUE(src->isPlaying());
    world->time.timeScale = 0;  // a pause does not hold the sound
    // The 0.3 s clip must still be playing after 0.2 s and be over after 0.4 s. timeScale is 0
    // throughout, so the source cannot measure this in scaled time.
    world->runSeconds(0.2f);
    EXPECT_TRUE(src->isPlaying());
    world->runSeconds(0.2f);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->play();
    ASSERT_EQ(dev.plays.size(), 2u);
    EXPECT_TRUE(dev.plays[1].loop);
    // One second is more than three lengths of the clip, so only the loop can keep it playing.
    world->runSeconds(1);
    EXPECT_TRUE(src->isPlaying());
    src->setVolume(0.25f);
    EXPECT_FLOAT_EQ(dev.volumeOf(dev.plays[1].voice), 0.25f);
    src->setMute(true);
    EXPECT_FLOAT_EQ(dev.volumeOf(dev.plays[1].voice), 0);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(dev.stops.back(), dev.plays[1].voice);
}

TEST_F(Audio, ADestroyedOrDeactivatedSourceStopsItsSounds) {
    NullAudioDevice& dev = nullDevice();
    const AudioClip& tune = clip(R"({"layers": [{"duration": 2}]})");
    GameObject* go = world->createObject("Music");
    auto* src = go->addComponent<AudioSource>();
    src->setClip(&tune);
    src->play();
    src->playOneShot(tune);
    go->setActive(false);
    // The main clip and the one-shot both belong to the source, so both voices stop, in the order
    // they were started.
    EXPECT_EQ(dev.stops, (std::vector<VoiceId>{dev.plays[0].voice, dev.plays[1].voice}));
    go->setActive(true);
    src->loop = true;
    src->play();
    world.reset();  // a world torn down without callbacks
    EXPECT_EQ(dev.stops.back(), dev.plays[2].voice);
}

TEST_F(Audio, WithoutADeviceSourcesKeepTheirStateSilently) {
    const AudioClip& tune = clip(R"({"layers": [{"duration": 0.5}]})");
    auto* src = world->createObject("Music")->addComponent<AudioSource>();
    src->setClip(&tune);
    src->play();
    src->playOneShot(tune);
    // With no device to ask, the answer has to come from the source's own record of what it
    // started.
    EXPECT_TRUE(src->isPlaying());
    src->playOneShot("sound/none");  // logged, not thrown
}

TEST_F(Audio, TheMixerOpensOnTheDummyDriverOrTheGameGoesOnSilent) {
    // SDL's dummy driver accepts sound and discards it, so a machine without a sound card can run
    // this. The variable must be set before the mixer opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioDevice> mixer = audio::openMixerDevice();
    if (!mixer) GTEST_SKIP() << "no audio device opens here: silent, as the game would be";
    const AudioClip& hit = clip(R"({"layers": [{"wave": "noise", "duration": 0.05}]})");
    VoiceId v = mixer->play(hit, 0.5f, false);
    EXPECT_NE(v, 0u);
    mixer->setVolume(v, 0.1f);
    mixer->stop(v);
    mixer->stop(v);  // a second stop of an ended voice is ignored
    audio::setDevice(std::move(mixer));
    auto* src = world->createObject("Music")->addComponent<AudioSource>();
    src->setClip(&hit);
    src->loop = true;
    src->play();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(Audio, EverySoundAndTrackOfTheGameSynthesises) {
    auto game = testing_support::gameWorld();
    int count = 0;
    for (const std::string& a : game->assets().addresses()) {
        if (a.rfind("sound/", 0) != 0 && a.rfind("music/", 0) != 0) continue;
        SCOPED_TRACE(a);
        const AudioClip* c = game->assets().load<AudioClip>(a);
        EXPECT_GT(peak(c->samples()), 0.1f);
        EXPECT_LT(c->length(), a.rfind("music/", 0) == 0 ? 60.0f : 3.0f);
        ++count;
    }
    // Without this, a run in which no address matched would pass with nothing checked.
    EXPECT_GE(count, 4);
}

}  // namespace

TEST_F(Audio, MusicMadeOnAWorkerIsTheSameAsMusicMadeInPlaceAndIsMadeOnce) {
    // A recipe no other test uses, so the process-wide cache has not seen it. It is nearly two minutes
    // of three voices, so that the worker cannot be done before the first call returns.
    std::string notes;
    // 44 copies of 8 notes are 352 steps, or 176 beats at 2 steps a beat; at 97 beats a minute
    // that is about 109 s.
    for (int i = 0; i < 44; ++i) notes += i ? " | C3 E3 G3 C4 | D3 F3 A3 D4" : "C3 E3 G3 C4 | D3 F3 A3 D4";
    Json recipe = {{"tempo", 97}, {"stepsPerBeat", 2},
                   {"tracks", {{{"wave", "saw"}, {"notes", notes}}, {{"wave", "square"}, {"notes", notes}}, {{"wave", "sine"}, {"notes", notes}}}}};
    EXPECT_FALSE(synth::prefetchMusic(recipe, "music/fresh")) << "made on a worker, not in the caller";
    bool ready = false;
    // Calling again asks whether the music is ready. The cap of 10000 tries, 1 ms apart, makes a
    // worker that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 10000 && !(ready = synth::prefetchMusic(recipe, "music/fresh")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ready);
    LoadContext c;
    c.file = "music/fresh";
    // music() makes the piece afresh here, so equality also requires that synthesis gives the same
    // samples on each run.
    EXPECT_EQ(*synth::cachedMusic(recipe, c), synth::music(recipe, c));
}

TEST_F(Audio, ABadRecipeMadeOnAWorkerFailsWhenLoadedNamingTheLoadersFile) {
    Json bad = Json::parse(R"({"tempo": 91, "tracks": [{"notes": "C4 H4"}]})");
    // The failure must not escape from this call. It is made under the name music/early, yet the
    // error at load() has to name music/bad, the asset then being loaded from the same recipe.
    for (int i = 0; i < 10000 && !synth::prefetchMusic(bad, "music/early"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world->assets().add("music/bad", bad);
    try {
        world->assets().load<AudioClip>("music/bad");
        ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("music/bad: tracks[0].notes: step 2: 'H4' is not a note", 0), 0u) << e.what();
    }
}
