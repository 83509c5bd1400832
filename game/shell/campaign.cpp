/*
 * Plays a session by pressing the interface's own buttons, as a state machine that update()
 * advances a step per frame: Menu, then Play, Home and Listen. The component outlives scene loads.
 * In the level scene a changed GameManage marks a new load, for which onLoad resets the per-load
 * state, counts the try and adds a scripted player. Each load first runs the audio check and only
 * then watches for the end screen, a knock-out or the time limit. Failures go through stop(),
 * which still leads a run inside a level back to the menu, and report() gives the results.
 */
#include "game/shell/campaign.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/ad_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "game/combat/combat_control.h"
#include "game/core/ad_manager.h"
#include "game/core/game_instance.h"
#include "game/core/launch_options.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/gen_level.h"
#include "game/levels/level_scripts.h"
#include "game/shell/menu_manager.h"
#include "game/shell/scripted_player.h"
#include "game/view/music.h"

namespace knockabout {

namespace {

// Frames between a release and the next look at the interface: the click's work shows by then.
constexpr int kSettleFrames = 3;
// Frames on the end screen (or the knock-out screen) before the next button: anything still loose
// in the level would show in hurtAfterClear.
constexpr int kEndFrames = 100;
// Frames in the menu after Home before it listens for level music.
constexpr int kListenFrames = 50;
// Game seconds into a load before the pause page is opened: the controller has wired its sounds.
constexpr float kAudioCheckAt = 0.1f;
// Game seconds into the load that follows the last level before Home: its music plays by then.
constexpr float kHomeAt = 0.5f;
// Real seconds a paused level waits for its track (made on a worker) before the check gives up.
constexpr double kTrackWait = 30;
// Passes of menuStep that may press something before the run gives up. Reaching a level in section
// 3 from section 1 takes four: Story, Next twice, then the level button.
constexpr int kMaxMenuClicks = 40;

std::string notCleared(int level, int tries) {
    return "level " + std::to_string(level) + " not cleared in " + std::to_string(tries) + " tries";
}

// Goes on while the game is paused, which world time does not. The clock's starting point is
// arbitrary, so only differences between two readings mean anything.
double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The pause page's switches, pressed in this order: each leaves the effects so, and the music
// playing (1), stopped (0) or as it was (-1: the last level of the eighth section starts silent).
struct SwitchPress {
    const char* button;
    bool effectsOn;
    int musicPlays;
};
// A button carries the name of the state it ends: pressing SoundOn turns the effects off and
// SoundOff turns them on again. After all four presses both effects and music are on.
constexpr SwitchPress kSwitches[] = {{"Canvas/SoundOn", false, -1},
                                     {"Canvas/SoundOff", true, -1},
                                     {"Canvas/MusicOn", true, 0},
                                     {"Canvas/MusicOff", true, 1}};
constexpr int kSwitchCount = int(std::size(kSwitches));

}  // namespace

void Campaign::describe(eng::Describe<Campaign>& d) {
    d.field("from", &Campaign::from)
        .field("to", &Campaign::to)
        .field("tries", &Campaign::tries)
        .field("tryLimit", &Campaign::tryLimit);
}

// Withdraws the service, so that instance() does not go on naming a campaign that is gone.
Campaign::~Campaign() { world().clearService(this); }

void Campaign::awake() {
    world().setService(this);
    // The run crosses many scene loads, and its counts and level list must survive them.
    gameObject().dontDestroyOnLoad();
    // The command line's choices; -1 keeps the scene's value.
    const LaunchOptions& asked = world().state<LaunchOptions>();
    if (asked.campaignFrom >= 0) from = asked.campaignFrom;
    if (asked.campaignTo >= 0) to = asked.campaignTo;
    if (asked.campaignTries >= 0) tries = asked.campaignTries;
    // `from` is settled first because both the default and the lower bound of `to` depend on it.
    // From 12 with to -1 ends at 21, or at the last level if that is lower; from 3 with to 1 plays
    // level 3 alone.
    from = std::clamp(from, 0, defaults::lastLevel);
    if (to < 0) to = std::min(from + 9, defaults::lastLevel);
    to = std::clamp(to, from, defaults::lastLevel);
    tries = std::max(tries, 1);
    // The menu opens only the levels reached: the run starts as a player who has come this far.
    auto& store = settings::store();
    // Only ever raises the stored level. MenuManager::init reads this key into MaxLevel, and
    // ChoseLevel refuses an index above it, so without this the run could not open its first
    // level.
    if (store.getInt(keys::level, defaults::level) < from) store.setInt(keys::level, from);
}

void Campaign::update() {
    if (finished) return;
    // A press made in one update is released in the next, and nothing else is done in that frame.
    // The following kSettleFrames updates only count down, so each step sees the interface after
    // its last press took effect.
    if (finger_.down()) {
        finger_.release(world());
        waitFrames_ = kSettleFrames;
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // Comes before either scene's step, so that an open ad card is closed before the buttons of
    // the menu or level are tried.
    if (closeAd()) return;
    const std::string& scene = world().sceneName();
    if (scene == "scene/menu") {
        if (phase_ == Phase::Listen) {
            // Counts menu frames only, since this branch is not reached while the level scene is
            // still up after the press on Home.
            if (++listenFrames_ < kListenFrames) return;
            const MenuManager* menu = world().findObjectOfType<MenuManager>();
            menuSilent = true;
            // The menu's own source may play, as it carries the menu's music. One other playing
            // source is enough to make menuSilent false, and each is logged.
            for (eng::AudioSource* a : world().findObjectsOfType<eng::AudioSource>(true))
                if (a->isPlaying() && !(menu && a == menu->source.get())) {
                    eng::log::info("campaign: ", a->gameObject().path(), " still plays over the menu");
                    menuSilent = false;
                }
            finished = true;
        } else if (phase_ == Phase::Menu) {
            menuStep();
        } else {
            finished = true;  // back in the menu some other way: nothing more to press
        }
    } else if (scene == "scene/game") {
        levelStep();
    }
}

// Makes at most one press per call and reads the live interface again on the next, so it carries
// on from whatever page is showing.
void Campaign::menuStep() {
    MenuManager* menu = world().findObjectOfType<MenuManager>();
    // Only frames in which a menu exists are counted, and the first press can come on the fifth.
    if (!menu || ++menuFrames_ < 5) return;
    if (++menuClicks_ > kMaxMenuClicks) return stop("the menu did not open level " + std::to_string(from));
    // Level indices start at 0, sections and buttons at 1. With ten levels to a page, from 12 is
    // section 2, button 3.
    const int section = from / MenuManager::levelsPerPage + 1;
    const int button = from % MenuManager::levelsPerPage + 1;
    if (!shown("Canvas/LevelPannel")) {
        if (!click("Canvas/StoryButton")) stop("the Story button is not shown");
        return;
    }
    // An arrow moves one section per press; the menu's own section number is compared again after
    // each.
    if (menu->section != section) {
        if (!click(menu->section < section ? "Canvas/LevelPannel/Next" : "Canvas/LevelPannel/Previous"))
            stop("the section arrows are not shown");
        return;
    }
    if (!click("Canvas/LevelPannel/Level" + std::to_string(button))) stop("the level button is not shown");
    waitFrames_ = 10;
}

// Runs once per load, when levelStep meets a GameManage other than the one it remembers. The
// resets come before the phase test because goHome also measures its wait from loadedAt_.
void Campaign::onLoad(GameManage& gm) {
    gm_ = &gm;
    loadedAt_ = world().time.time;
    audioStage_ = 0;
    audioWaitSince_ = -1;
    clearedSeen_ = -1;
    endFrames_ = knockedFrames_ = 0;
    side_.clear();
    if (phase_ != Phase::Menu && phase_ != Phase::Play) return;  // the load after the last: only Home
    phase_ = Phase::Play;
    const GameInstance* gi = GameInstance::instance(world());
    const int index = gi ? gi->Level : GameInstance::levelData(world());
    // A reload of the same uncleared level adds a try to its entry; another level, or one already
    // cleared, starts a new entry. Level 4 lost twice and then cleared is one entry with 3 tries.
    if (levels.empty() || levels.back().level != index || levels.back().cleared) levels.push_back({.level = index});
    ++levels.back().tries;
    eng::GameObject* o = world().createObject("ScriptedPlayer");
    auto* bot = o->addComponent<ScriptedPlayer>();
    // The controller and manager are those of this load, so each load gets a player of its own.
    bot->controller = world().findObjectOfType<combatControl>();
    bot->manager = &gm;
}

void Campaign::levelStep() {
    GameManage* gm = GameManage::instance(world());
    if (!gm) return;
    if (gm != gm_.get()) onLoad(*gm);
    if (phase_ == Phase::Home) return goHome();
    if (phase_ != Phase::Play || levels.empty()) return;
    Level& l = levels.back();
    // Until the audio check is through, nothing below runs: no damage is tracked and no end screen
    // or time limit is looked at.
    if (!audioStep()) return;
    trackHurt();
    const float now = world().time.time - loadedAt_;
    // Notes when the manager first reports the clear, which can be before the end screen appears.
    // If it was not seen earlier, the time of the end screen is used.
    if (gm->cleared && clearedSeen_ < 0) clearedSeen_ = now;
    if (shown("Canvas/LevelCleared")) {
        if (!l.cleared) {
            l.cleared = true;
            l.clearedAt = clearedSeen_ >= 0 ? clearedSeen_ : now;
            // Taken once, when the end screen first shows. From the next frame trackHurt compares
            // against these values, so damage taken before the clear does not count.
            for (const auto& pd : gm->ally)
                if (pd && pd->Char) side_.push_back({pd->Char, pd->Char->MaxHp});
            const Enlight* light = world().findObjectOfType<Enlight>(true);
            if (l.level == defaults::lastLevel && light && light->stopGame) reachedEnding = true;
        }
        if (++endFrames_ < kEndFrames) return;
        // Next is not pressed here for the last asked level: goHome takes over and presses it on
        // its way to a screen with a pause button.
        if (l.level == to) {
            phase_ = Phase::Home;
            return;
        }
        if (!click("Canvas/LevelCleared/Next")) stop("the Next level button is not shown");
        return;
    }
    if (shown("Canvas/ContinuePanel")) {
        if (++knockedFrames_ < kEndFrames) return;
        // onLoad has already counted the current try, so with tries at 5 the fifth knock-out ends
        // the run and the first four press Continue.
        if (l.tries >= tries) return stop(notCleared(l.level, tries));
        if (!click("Canvas/ContinuePanel/Continue")) stop("the Continue button is not shown");
        return;
    }
    // A level already cleared is left alone however late it is, since its end screen is still to
    // come.
    if (now > tryLimit && !gm->cleared) restart();
}

// Runs in stages, one press each: 0 opens the pause page, 1 waits for the track and opens the
// options, 2 to 5 press the four switches, 6 closes the options, 7 resumes, and -1 means done. A
// failed press marks the level and moves on, because the later stages are what close the page and
// resume the game.
bool Campaign::audioStep() {
    if (audioStage_ < 0) return true;
    Level& l = levels.back();
    if (audioStage_ == 0) {
        if (world().time.time - loadedAt_ < kAudioCheckAt) return false;
        // With no pause button to press there is nothing to undo, so the check ends at once and
        // the level is played with audioWired false.
        if (!click("Canvas/PauseButton")) {
            l.audioWired = false;
            audioStage_ = -1;
            return true;
        }
        audioStage_ = 1;
        return false;
    }
    if (audioStage_ == 1) {
        // Paused, the game waits for its track without losing game time.
        const GenLevel* setup = world().findObjectOfType<GenLevel>();
        const InGameSoundManag* music = InGameSoundManag::instanceMusic(world());
        const eng::AudioSource* live = music ? music->source() : nullptr;
        if (!live || !live->clip.ptr || (setup && setup->musicPending())) {
            // -1 means the wait has not begun; the first pass without a track starts it. The short
            // sleep below keeps waiting frames from spinning while the worker makes the track.
            if (audioWaitSince_ < 0) audioWaitSince_ = realSeconds();
            if (realSeconds() - audioWaitSince_ < kTrackWait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            }
            eng::log::info("campaign: level ", l.level, " has no music track to switch");
            l.audioWired = false;
        }
        if (!click("Canvas/Options")) l.audioWired = false;
        audioStage_ = 2;
        return false;
    }
    // Stage 2 + k presses switch k; the stage after it checks what that press did.
    const int k = audioStage_ - 2;
    // Checks the previous press before the next one changes the state again. Stage 3 gives k = 1:
    // it checks switch 0, then presses switch 1; stage 6 checks switch 3 and presses no switch.
    if (k > 0 && k <= kSwitchCount) checkSwitch(kSwitches[k - 1].effectsOn, kSwitches[k - 1].musicPlays);
    if (k < kSwitchCount) {
        if (!click(kSwitches[k].button)) l.audioWired = false;
        ++audioStage_;
        return false;
    }
    if (k == kSwitchCount) {
        click("Canvas/Options");  // the page closes
        ++audioStage_;
        return false;
    }
    if (!click("Canvas/PauseMenu/Resume")) l.audioWired = false;
    audioStage_ = -1;
    return false;
}

// Passes only when the level's music source exists, the controller uses that same source, its
// priority matches the effects setting, and it plays or is stopped as expected. A musicPlays of -1
// leaves the last test out.
void Campaign::checkSwitch(bool effectsOn, int musicPlays) {
    const InGameSoundManag* music = InGameSoundManag::instanceMusic(world());
    const eng::AudioSource* live = music ? music->source() : nullptr;
    const combatControl* cc = world().findObjectOfType<combatControl>();
    const bool ok = live && cc && cc->source.get() == live &&
                    live->priority == (effectsOn ? eng::AudioSource::kEffectsOn : eng::AudioSource::kEffectsOff) &&
                    (musicPlays < 0 || live->isPlaying() == (musicPlays == 1));
    if (!ok)
        eng::log::info("campaign: level ", levels.back().level, ": the switches do not reach the music object (priority ",
                       live ? live->priority : -1, ", playing ", live && live->isPlaying(), ", controller's source ",
                       cc && cc->source.get() == live ? "the music's" : "another", ")");
    // Once false, it stays false for this level entry, whatever later switches or tries show.
    levels.back().audioWired = levels.back().audioWired && ok;
}

// Adds up losses only: life going 100, 80, 90, 85 counts 20 + 5 = 25, as the gain just moves the
// mark. A fighter that no longer exists keeps its last value and adds nothing.
void Campaign::trackHurt() {
    for (Snapshot& s : side_) {
        const float hp = s.life ? s.life->MaxHp : s.hp;
        if (hp < s.hp) levels.back().hurtAfterClear += s.hp - hp;
        s.hp = hp;
    }
}

// Reaches Home over several calls, one press each. From the end screen that is Next, a new load,
// the pause button once kHomeAt has passed, then Home. onLoad leaves the Home phase as it is, so
// the new level is not played.
void Campaign::goHome() {
    if (world().time.time - loadedAt_ < kHomeAt) return;
    if (shown("Canvas/PauseMenu/Home")) {
        click("Canvas/PauseMenu/Home");
        phase_ = Phase::Listen;
        return;
    }
    // The end screen and the knock-out screen have no pause button: Home is pressed in the next load.
    for (const char* b : {"Canvas/PauseButton", "Canvas/LevelCleared/Next", "Canvas/ContinuePanel/Continue"})
        if (click(b)) return;
}

// Usually takes two calls: Restart is not shown yet, so the first opens the pause page, and the
// next presses Restart. The time limit stays exceeded in between, which brings levelStep back
// here.
void Campaign::restart() {
    if (levels.back().tries >= tries) return stop(notCleared(levels.back().level, tries));
    if (!click("Canvas/PauseMenu/Restart") && !click("Canvas/PauseButton")) stop("the pause page is not shown");
}

// Keeps the first reason given. Inside a level the run still goes Home and listens to the menu
// before it finishes; elsewhere it finishes at once.
void Campaign::stop(std::string why) {
    eng::log::info("campaign: ", why);
    if (stoppedBecause.empty()) stoppedBecause = std::move(why);
    if (world().sceneName() == "scene/game")
        phase_ = Phase::Home;
    else
        finished = true;
}

// False both for a missing object and for one hidden by itself or by a parent.
bool Campaign::shown(const std::string& path) const {
    const eng::GameObject* o = world().find(path);
    return o && o->activeInHierarchy();
}

bool Campaign::click(const std::string& path) { return click(world().find(path)); }

bool Campaign::click(eng::GameObject* button) { return finger_.press(world(), button); }

// True only when the close control took the press; otherwise update() goes on with the scene's
// step.
bool Campaign::closeAd() {
    const AdManager* ads = AdManager::Instance(world());
    eng::GameObject* card = ads && ads->provider() ? ads->provider()->card() : nullptr;
    if (!card || !card->activeInHierarchy()) return false;
    return click(card->find("Close"));
}

void Campaign::report(eng::Json& out) const {
    eng::Json list = eng::Json::array();
    // Counts entries of the list, so a level cleared twice would count twice.
    int cleared = 0;
    for (const Level& l : levels) {
        cleared += l.cleared;
        list.push_back({{"level", l.level},
                        {"cleared", l.cleared},
                        {"tries", l.tries},
                        {"clearedAt", l.clearedAt},
                        {"hurtAfterClear", l.hurtAfterClear},
                        {"audioWired", l.audioWired}});
    }
    out["levels"] = list;
    out["levelsCleared"] = cleared;
    out["reachedEnding"] = reachedEnding;
    out["menuSilent"] = menuSilent;
    out["campaign"] = {{"from", from}, {"to", to}, {"tries", tries}, {"finished", finished}, {"stoppedBecause", stoppedBecause}};
}

}  // namespace knockabout
