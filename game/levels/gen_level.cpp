#include "game/levels/gen_level.h"

#include <stdlib.h>  // unsetenv

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "game/core/game_instance.h"
#include "game/core/launch_options.h"
#include "game/levels/level_music.h"
#include "game/view/music.h"

namespace knockabout {

int& GenLevel::levelOverride(eng::World& w) { return w.state<LaunchOptions>().level; }

void GenLevel::describe(eng::Describe<GenLevel>& d) {
    d.field("levels", &GenLevel::levels)
        .field("LabEnv", &GenLevel::LabEnv)
        .field("choiceLevel", &GenLevel::choiceLevel)
        .field("section", &GenLevel::section)
        .field("InstantLevel", &GenLevel::InstantLevel)
        .field("GI", &GenLevel::GI)
        .field("music", &GenLevel::music)
        .method("init", &GenLevel::init);
}

void MusicLoadClosure::operator()(eng::LoadHandle& h) const {
    if (GenLevel* g = owner.get()) g->OnMusicLoaded(h, index);
}

int GenLevel::sectionOf(int levelIndex) const {
    return levelIndex / std::max(1, GameInstance::bossModulo(world())) + 1;
}

int GenLevel::musicIndexOf(int s) {
    static constexpr std::array<int, 9> bySection{1, 2, 3, 1, 2, 3, 3, 3, 2};
    return s >= 1 && s <= 9 ? bySection[size_t(s - 1)] : 0;
}

namespace {

// The level the app or the environment asks for, or -1. Either is taken once, so that the level
// after it follows on from it.
int requestedLevel(eng::World& world) {
    if (int asked = GenLevel::levelOverride(world); asked >= 0) {
        GenLevel::levelOverride(world) = -1;
        return asked;
    }
    const char* env = std::getenv("KNOCKABOUT_LEVEL");
    if (!env || !*env) return -1;
    std::string text = env;
    ::unsetenv("KNOCKABOUT_LEVEL");
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end || v < 0 || v > 100000) {
        eng::log::error("KNOCKABOUT_LEVEL='", text, "' is not a level index; playing the stored level");
        return -1;
    }
    return int(v);
}

}  // namespace

void GenLevel::start() {
    GameInstance* gi = GameInstance::instance(world());
    int level = gi ? gi->Level : 0;
    if (!gi) eng::log::warn("GenLevel: no GameInstance in the scene; playing level index 0");
    bool asked = false;
    if (int l = requestedLevel(world()); l >= 0) {
        level = l;
        asked = true;
    }
    // Everything downstream indexes lists by the level, so an index from a bad save or a typo is
    // brought into range here, once.
    if (level < 0 || level >= levelCount) {
        int fixed = std::clamp(level, 0, levelCount - 1);
        eng::log::error("GenLevel: level index ", level, " is outside 0-", levelCount - 1, "; playing ",
                        fixed);
        level = fixed;
    }
    choiceLevel = level;
    GameInstance::levelData(world()) = level;
    // The persistent state plays on from an asked-for level (the level number and the next level).
    if (asked && gi) gi->Level = level;
    section = sectionOf(level);
    eng::log::info("level index ", level, " (section ", section, ")");
    if (InstantLevel) {
        for (size_t i = 0; i < 2 && i < LabEnv.size(); ++i)
            if (LabEnv[i]) LabEnv[i]->setActive(true);
        CreateLevelType(0);
        if (GameInstance::levelData(world()) == 80) CreateLevelType(1);
    }
    invoke("init", 0.03f);
}

void GenLevel::CreateLevelType(int environment) {
    if (environment < 0 || size_t(environment) >= levels.size() || !levels[size_t(environment)]) {
        eng::log::error("GenLevel: no environment template ", environment);
        return;
    }
    auto h = world().loadAssetAsync(levels[size_t(environment)].address);
    eng::Ref<GenLevel> self(this);
    h->onDone = [self](eng::LoadHandle& done) {
        if (GenLevel* g = self.get()) g->OnEnvironmentLoaded(done);
    };
}

void GenLevel::OnEnvironmentLoaded(eng::LoadHandle& h) {
    if (!h.ok()) {
        eng::log::info("GenLevel: environment ", h.address, " failed to load");
        return;
    }
    try {
        world().instantiate(h.address, {0, 0});
    } catch (const std::exception& e) {
        world().assets().noteFailure(e.what());
    }
}

void GenLevel::init() {
    GI = GameInstance::instance(world());
    source = InGameSoundManag::shared(world());
    if (section >= 1 && section <= 9) LoadMusic(musicIndexOf(section));
}

void GenLevel::LoadMusic(int index) {
    if (index == levelMusic::lastSelectMusic(world())) return;
    if (index < 0 || size_t(index) >= music.size() || music[size_t(index)].empty()) {
        eng::log::error("GenLevel: no music track ", index);
        return;
    }
    ++musicLoads_;
    world().loadAssetAsync(music[size_t(index)])->onDone = MusicLoadClosure{this, index};
}

void GenLevel::OnMusicLoaded(eng::LoadHandle& h, int index) {
    if (!h.ok()) {
        eng::log::info("GenLevel: music ", h.address, " failed to load");
        return;
    }
    // A loop takes longer to synthesise than a frame lasts: a worker makes it, and the track
    // switches on the first frame it is there (at once when it was made at boot).
    if (eng::synth::prefetchMusic(world().assets().json(h.address), world().assets().fileOf(h.address))) {
        SwitchMusic(h.address, index);
        return;
    }
    ++musicPending_;
    startRoutine([](GenLevel* self, std::string address, int track) -> eng::Routine {
        auto made = eng::until([&eng = self->world(), address] {
            return eng::synth::prefetchMusic(eng.assets().json(address), eng.assets().fileOf(address));
        });
        co_await made;
        --self->musicPending_;
        self->SwitchMusic(address, track);
    }(this, h.address, index));
}

void GenLevel::SwitchMusic(const std::string& address, int index) {
    const eng::AudioClip* clip = nullptr;
    try {
        clip = world().assets().load<eng::AudioClip>(address);
    } catch (const eng::LoadError& e) {
        world().assets().noteFailure(e.what());
        return;
    }
    // The engine keeps loaded clips for the world's life, so the previous track needs no release here.
    levelMusic::switchTrack(world(), source.get(), *clip, address, index, GI && GI->Music == 1);
}

}  // namespace knockabout
