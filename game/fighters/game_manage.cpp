/*
 * Runs a level from its frozen start to the reload that begins the next one. awake holds the
 * player by the head until LevelFullyLoaded lets go, and update waits for the enemy list to stay
 * empty before it schedules the end screen. NextLevelBtn then stores progress, weapons, life and
 * energy in GameInstance, and the reloaded scene's manager reads the level back from there in
 * start. PlayState carries the editor switch and the mark of a last enemy's death.
 */
#include "game/fighters/game_manage.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/core/ad_manager.h"
#include "game/core/game_instance.h"
#include "game/core/launch_options.h"
#include "game/core/play_state.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/view/fade.h"
#include "game/view/music.h"

namespace knockabout {

void GameManage::describe(eng::Describe<GameManage>& d) {
    d.field("edit", &GameManage::edit)
        .field("level", &GameManage::level)
        .field("nextLevelBtn", &GameManage::nextLevelBtn)
        .field("playerUI", &GameManage::playerUI)
        .field("cc", &GameManage::cc)
        .field("noEnemyTime", &GameManage::noEnemyTime)
        .field("GAME_READY", &GameManage::GAME_READY)
        .field("COUNT_ENEMY_READY", &GameManage::COUNT_ENEMY_READY)
        .field("endScreenByScript", &GameManage::endScreenByScript)
        .field("player", &GameManage::player)
        .field("blackScreen", &GameManage::blackScreen)
        .method("LevelFullyLoaded", &GameManage::LevelFullyLoaded)
        .method("NextLevelBtn", &GameManage::NextLevelBtn)
        .method("EndUI", &GameManage::EndUI)
        .method("NextLevel", &GameManage::NextLevel)
        .method("showAd", &GameManage::showAd)
        .method("removebla", &GameManage::removebla);
}

GameManage::~GameManage() { world().clearService(this); }

void GameManage::awake() {
    invoke("removebla", 3);
    // The player hangs still while the level is built around it.
    if (player && player->tete) player->tete->setConstraints(eng::FreezeAll);
    world().setService(this);
    // A stun's slow motion may have been cut short by the end of the last level: its shorter step goes too.
    world().time.setTimeScale(1);
    // The launch option can turn editing on but not off: a scene whose data sets edit keeps it.
    if (world().state<LaunchOptions>().editor) edit = true;
    world().state<PlayState>().editor = edit;
}

void GameManage::start() {
    GameInstance* gi = GameInstance::instance(world());
    // GameInstance counts levels from 0 and this class from 1, so a stored 4 is level 5. Without a
    // GameInstance the level is 1.
    level = (gi ? gi->Level : 0) + 1;
}

void GameManage::onDestroy() { world().clearService(this); }

void GameManage::update() {
    const bool editor = world().state<PlayState>().editor = edit;
    // A fighter destroyed outside its death sequence must not keep the level open.
    std::erase_if(ally, [](const eng::Ref<PlayerDirection>& r) { return !r; });
    std::erase_if(ennemy, [](const eng::Ref<PlayerDirection>& r) { return !r; });
    // The first ally is hidden while editing and shown in play. The comparison is true just when
    // its state is the wrong one, so setActive runs on a change and not in every frame.
    if (!ally.empty()) {
        eng::GameObject& first = ally.front()->gameObject();
        if (first.activeSelf() == editor) first.setActive(!editor);
    }
    if (editor) return;
    if (!ennemy.empty()) {
        noEnemyTime = 0;
        return;
    }
    // Until all enemies are placed the count is held at 1, so an empty list during the build
    // cannot end the level. Once placing is done it goes 2, 3 and so on, and passes 30 on the
    // thirtieth empty frame.
    noEnemyTime = COUNT_ENEMY_READY ? noEnemyTime + 1 : 1;
    if (COUNT_ENEMY_READY && noEnemyTime > clearFrames) {
        // Reading the flag also resets it, so it cannot carry over into the next level. Here it
        // affects the log line alone.
        bool byLastDeath = std::exchange(world().state<PlayState>().endLevel, false);
        cleared = true;
        setEnabled(false);
        if (!endScreenByScript) invoke("EndUI", 0.1f);
        eng::log::info("level ", level, " cleared", byLastDeath ? " (last enemy died)" : " (no enemy left)");
    }
}

void GameManage::report(eng::Json& out) const {
    out["GameManage"] = {{"level", level},
                         {"ally", ally.size()},
                         {"ennemy", ennemy.size()},
                         {"noEnemyTime", noEnemyTime},
                         {"COUNT_ENEMY_READY", COUNT_ENEMY_READY},
                         {"cleared", cleared}};
}

// Undoes the FreezeAll set in awake; until this runs the player hangs by the head.
void GameManage::LevelFullyLoaded() {
    if (player && player->tete) player->tete->setConstraints(eng::FreezeNone);
    if (blackScreen) blackScreen->activate();
}

void GameManage::removebla() {
    if (blackScreen) blackScreen->gameObject().setActive(false);
}

void GameManage::EndUI() {
    // Set here as well as in update, because a level script can bring up the end without the enemy
    // count running out.
    cleared = true;
    if (cc) cc->endLevelControls();
    if (nextLevelBtn) nextLevelBtn->setActive(true);
    for (auto& o : playerUI)
        if (o) o->setActive(false);
}

void GameManage::NextLevelBtn() {
    world().time.setTimeScale(1);
    if (nextLevelBtn) nextLevelBtn->setActive(false);
    eng::log::info("next level after level ", level);
    invoke("showAd", 0.4f);
    invoke("NextLevel", 0.5f);

    GameInstance* gi = GameInstance::instance(world());
    if (!gi) return;
    // The one-based number of this level is the zero-based index of the next: level 5 stores 5,
    // which start reads as 6. Level 90 stores 0 and play returns to level 1.
    gi->Level = level >= levelCount ? 0 : level;
    if (cc) cc->keepWeapons(*gi);
    // Char is filled in by PlayerDirection::start, so the component is looked up directly while it
    // is still null. MaxHp is the current life, not the upper bound.
    UnitLife* life = !player ? nullptr : player->Char ? player->Char.get() : player->getComponent<UnitLife>();
    if (life && life->MaxHp <= 0) {
        // A player who died as the level ended carries the death's values, not a life of 0 or less.
        gi->vie = defaults::life;
        gi->energy = defaults::energy;
    } else {
        if (life) gi->vie = life->MaxHp;
        if (cc) gi->energy = cc->energy();
    }
    gi->saveJeux();
}

void GameManage::showAd() { AdManager::showWhenLoaded(world()); }

void GameManage::NextLevel() {
    if (InGameSoundManag* music = InGameSoundManag::instanceMusic(world())) music->FollowCam = false;
    auto& w = world();
    // Every level uses the same scene; what differs comes from the Level saved before this delayed
    // call.
    w.loadSceneAsync(w.sceneName());
    w.time.setTimeScale(1);
}

}  // namespace knockabout
