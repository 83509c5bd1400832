#pragma once
// The main menu: the title page (story, arcade, options, chat link), the level page (nine sections of
// ten levels, levels beyond the best one reached greyed and refused), the options page (sound, music,
// difficulty, control layout, privacy, exit) and the control-layout editor.
//
// Every button is bound by name in the menu scene. The menu's audio source plays the menu music and
// carries the game's sound-effects switch (priority 128 on, 127 off).
//
// One class, as the scene names it; its code is split by page: menu_manager.cpp (set-up, Escape,
// clicks), menu_title.cpp, menu_levels.cpp, menu_options.cpp and menu_layout.cpp (the layout editor
// and its handles).
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace eng {
class AudioClip;
class AudioSource;
class UIImage;
class UILabel;
class UIRect;
}  // namespace eng

namespace knockabout {

class GameInstance;
struct AudioSwitch;
class Notice;
struct ColorEnv;

class MenuManager : public eng::Component {
public:
    static void describe(eng::Describe<MenuManager>& d);

    static constexpr int levelsPerPage = 10;
    static constexpr int sectionCount = 9;

    eng::Ref<eng::GameObject> checkUpdateAndroid;
    eng::Ref<eng::GameObject> checkUpdateIOS;  ///< not used on the desktop
    int Page = 0;
    eng::Ref<eng::GameObject> Title, StoryButton, ArcadeButton;
    eng::Ref<eng::GameObject> LevelPannel;
    eng::Ref<eng::GameObject> OptionButton;
    eng::Ref<eng::GameObject> Home;
    /// 0 the music-on icon, 1 the music-off icon.
    std::vector<eng::Ref<eng::GameObject>> Music;
    /// 0 the sound-on icon, 1 the sound-off icon.
    std::vector<eng::Ref<eng::GameObject>> Son;
    eng::Ref<eng::GameObject> Control, GdprButon, Exit;
    eng::Ref<GameInstance> GI;
    eng::Ref<eng::GameObject> ButtonPannel;
    /// Layout editor handles: main button, ability button 1, ability button 2, movement stick.
    std::vector<eng::Ref<eng::UIRect>> ButtonsPos;
    /// One colour scheme per section.
    std::vector<eng::Asset<ColorEnv>> colorsEnviron;
    std::vector<eng::Ref<eng::UIImage>> ButtonsLevels;
    std::vector<eng::Ref<eng::UILabel>> LevelsNum;
    eng::Ref<eng::UIImage> Section;
    eng::Ref<eng::UILabel> SectionNum;
    eng::Ref<eng::UILabel> difficultyLevelTxt;
    int MaxLevel = 0;
    int Maxsection = 1;
    int section = 1;
    /// 0 the previous-section arrow, 1 the next-section arrow.
    std::vector<eng::Ref<eng::GameObject>> SectionFleche;
    /// Added (canvas units) when a left-anchored handle is dragged, so the finger holds the stick
    /// rather than the empty corner of its area.
    eng::Vec2 testNum;
    eng::Ref<eng::GameObject> NoAds;
    eng::Ref<eng::AudioSource> source;
    /// 0 the confirm click, 1 the light click.
    std::vector<eng::Asset<eng::AudioClip>> Buttons;
    std::vector<eng::Ref<eng::GameObject>> ArcadeMenu;
    eng::Ref<eng::GameObject> discord;
    /// Says what a tap did when nothing else on screen would (a locked level, a saved layout, a
    /// link that did not open).
    eng::Ref<Notice> notice;

    /// The players' chat group, opened in the browser (http or https only).
    std::string chatLink;
    /// The difficulty label's texts for level 0 and level 1.
    std::vector<std::string> difficultyTexts{"NORMAL", "HARD"};
    /// The scene a chosen level plays in.
    std::string adressableSceneGame = "scene/game";

    static constexpr float confirmVolume = 0.2f;
    static constexpr float lightVolume = 0.03f;
    static constexpr eng::Color greyed{0.4f, 0.4f, 0.4f, 0.4f};

    void start() override;
    /// Escape closes the open page.
    void update() override;

    void init();
    void showDiffLeve();
    void changeDifficultyLevel();
    void StoryMode();
    void ArcadeModes();
    void HomeButton();
    void ChangeSection(int step);
    /// Button 1 to 10 of the shown section.
    void ChoseLevel(int button);
    void Parameter();
    void SoundChange(int value);
    void MusicChange(int value);
    void ControlButton();
    void setButtonPos();
    void GetButtonPos();
    /// Moves a layout handle so that its centre is under the pointer (screen pixels).
    void DragButton(eng::UIRect& rect, eng::Vec2 pointer);
    void SaveButtons();
    void Default();
    void RemoveControlButton();
    void setDiscord();
    void ExitGame();
    void checks();

    /// The level index button `button` (1 to 10) of section `section` starts.
    static int levelIndex(int button, int section) { return button + section * levelsPerPage - levelsPerPage - 1; }
    /// The options page is open.
    bool optionsOpen() const;

private:
    /// Why the scene's lists cannot drive the menu; empty when they can.
    std::string badLists() const;
    void colourLevelPage();
    void showOptions(bool shown);
    void confirmClick();
    void lightClick();
    /// The options' sound and music switches click first, under the old setting, and store at once.
    AudioSwitch audioSwitch();
    bool loading_ = false;
};

/// A control-layout handle: dragging it moves it through its menu's DragButton.
class LayoutHandle : public eng::Component, public eng::PointerHandler {
public:
    static void describe(eng::Describe<LayoutHandle>& d);

    eng::Ref<MenuManager> menu;

    void onDrag(const eng::PointerEvent& e) override;
};

}  // namespace knockabout
