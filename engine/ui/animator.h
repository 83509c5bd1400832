#pragma once
// Short keyframed changes played by trigger name (a door opening, a panel sliding in). A clip's
// tracks set one property each from an AnimationCurve over the clip's time, in absolute values; the
// clip lasts until its latest key and leaves every property at its last key's value.
//
// Properties: "x", "y" (the UIRect's anchoredPosition, or the local position of an object without
// one), "scaleX", "scaleY", "scale" (local scale), "alpha", "r", "g", "b" (the colour of the
// object's interface graphic, or else of its drawable). A clip's "color" gradient sets the whole
// colour first; channel tracks then override their channel.
//
// {"type": "UIAnimator", "clips": [{"trigger": "Open", "tracks": [
//     {"property": "y", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 3}]}}]}]}
#include <string>
#include <vector>

#include "engine/core/curves.h"
#include "engine/core/object.h"

namespace eng {

enum class AnimProperty { X, Y, ScaleX, ScaleY, Scale, Alpha, Red, Green, Blue };

template <>
struct FieldIO<AnimProperty> {
    static void load(AnimProperty& v, const Json& j, LoadContext& c);
    static Json save(const AnimProperty& v, SaveContext&);
};

struct AnimTrack {
    AnimProperty property = AnimProperty::X;
    AnimationCurve curve;
    static void describe(Describe<AnimTrack>& d) {
        d.field("property", &AnimTrack::property).field("curve", &AnimTrack::curve);
    }
};

struct AnimClip {
    std::string trigger;
    std::vector<AnimTrack> tracks;
    Gradient color;  ///< no keys: the colour is left alone
    static void describe(Describe<AnimClip>& d) {
        d.field("trigger", &AnimClip::trigger)
            .field("tracks", &AnimClip::tracks)
            .field("color", &AnimClip::color);
    }
    /// The time of its latest key.
    float duration() const;
};

class UIAnimator : public Component {
public:
    static void describe(Describe<UIAnimator>& d) {
        d.field("clips", &UIAnimator::clips).field("unscaledTime", &UIAnimator::unscaledTime);
    }

    std::vector<AnimClip> clips;
    bool unscaledTime = false;  ///< true: plays on while the game is paused (time scale 0)

    /// Plays the clip of that trigger from its start (its first keys apply at once); an unknown
    /// trigger is logged and changes nothing.
    void setTrigger(const std::string& trigger);
    bool isPlaying() const { return playing_ >= 0; }
    /// The trigger of the clip playing; empty when none is.
    std::string playingTrigger() const {
        return playing_ >= 0 ? clips[size_t(playing_)].trigger : std::string();
    }

    void update() override;
    void onDisable() override { playing_ = -1; }

private:
    void apply(const AnimClip& clip, float t);
    int playing_ = -1;
    float time_ = 0;
};

}  // namespace eng
