/*
 * Checks that the first music object outlives a scene change with its track still playing, and
 * that it moves to the camera once told to follow. SetUp swaps in a null audio device whose
 * recorded plays and stops the first test counts. Both tests then load a scene holding a Music
 * object and a Camera at (7, -2).
 */
#include "game/view/music.h"

#include "engine/audio/source.h"
#include "tests/game/view/view_fixture.h"

namespace view_test {
namespace {

using eng::Json;
using knockabout::InGameSoundManag;

class ViewMusic : public ViewWorld {
protected:
    void SetUp() override {
        ViewWorld::SetUp();
        auto dev = std::make_unique<eng::NullAudioDevice>();
        // The raw pointer is taken before the move, since dev can't be relied on once it has been
        // handed over.
        device = dev.get();
        eng::audio::setDevice(std::move(dev));
    }
    void load(const char* address) {
        loadScene(address, Json::array({{{"template", "template/view/music"}, {"name", "Music"}},
                                        {{"name", "Camera"}, {"position", {7, -2}}}}));
    }
    eng::NullAudioDevice* device = nullptr;
};

TEST_F(ViewMusic, TheFirstMusicObjectSurvivesSceneChangesAndItsTrackPlaysOn) {
    load("scene/level-a");
    InGameSoundManag* music = InGameSoundManag::instanceMusic(*world);
    ASSERT_NE(music, nullptr);
    eng::AudioSource* src = music->source();
    src->setClip(world->assets().load<eng::AudioClip>("music/1"), "music/1");
    src->play();
    // An arbitrary mark on this object, read back after the second load to show that its state was
    // kept.
    music->lastSelectMusic = 1;
    music->FollowCam = true;
    frames(2);
    // Fixes the baseline: one start so far, so a count still at 1 after level-b means no restart.
    ASSERT_EQ(device->plays.size(), 1u);

    load("scene/level-b");
    frames(2);
    EXPECT_EQ(InGameSoundManag::instanceMusic(*world), music);
    EXPECT_EQ(world->findObjectsOfType<InGameSoundManag>().size(), 1u) << "the new scene's copy is gone";
    EXPECT_EQ(world->findObjectOfType<eng::AudioSource>(), src) << "it stays the scene's first source";
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(music->lastSelectMusic, 1);
    EXPECT_EQ(device->plays.size(), 1u) << "the track was not started again";
    EXPECT_TRUE(device->stops.empty());
}

TEST_F(ViewMusic, ItFollowsTheCameraWhileAsked) {
    load("scene/level-a");
    InGameSoundManag* music = InGameSoundManag::instanceMusic(*world);
    music->camera = world->find("Camera");
    world->runSteps(2);
    // Having a camera set is not enough: the object stays at the origin until CamFollow is called.
    EXPECT_EQ(music->transform().position(), (eng::Vec2{0, 0}));
    music->CamFollow();
    world->runSteps(1);
    EXPECT_EQ(music->transform().position(), (eng::Vec2{7, -2}));
}

}  // namespace
}  // namespace view_test
