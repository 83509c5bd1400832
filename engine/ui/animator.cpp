/*
 * Plays keyframed clips on an object, writing curve values into its transform, interface rectangle
 * or colour. setTrigger picks a clip, sorts its keys and applies time 0; update then advances the
 * clock and applies again until the latest key is reached. playing_ is an index into clips, or -1
 * when idle, so the list must not be shortened or reordered during play.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace eng {
namespace {

// Load and save both search this table, so a property left out of it would be refused on load and
// saved as null.
constexpr std::pair<AnimProperty, std::string_view> kPropertyNames[] = {
    {AnimProperty::X, "x"},           {AnimProperty::Y, "y"},         {AnimProperty::ScaleX, "scaleX"},
    {AnimProperty::ScaleY, "scaleY"}, {AnimProperty::Scale, "scale"}, {AnimProperty::Alpha, "alpha"},
    {AnimProperty::Red, "r"},         {AnimProperty::Green, "g"},     {AnimProperty::Blue, "b"},
};

}  // namespace

void FieldIO<AnimProperty>::load(AnimProperty& v, const Json& j, LoadContext& c) {
    if (j.is_string())
        for (auto& [p, name] : kPropertyNames)
            if (name == j.get<std::string>()) {
                v = p;
                return;
            }
    c.fail("expected a property: x, y, scaleX, scaleY, scale, alpha, r, g or b");
}

Json FieldIO<AnimProperty>::save(const AnimProperty& v, SaveContext&) {
    for (auto& [p, name] : kPropertyNames)
        if (p == v) return std::string(name);
    return nullptr;
}

// Scans every key, so it needs no sorting: a track ending at 0.5 and a colour key at 0.8 give 0.8.
// A clip without keys lasts 0.
float AnimClip::duration() const {
    float d = 0;
    for (auto& t : tracks)
        for (auto& k : t.curve.keys) d = std::max(d, k.time);
    for (auto& k : color.keys) d = std::max(d, k.time);
    return d;
}

void UIAnimator::setTrigger(const std::string& trigger) {
    // If several clips share a trigger, the first in the list plays.
    auto it =
        std::find_if(clips.begin(), clips.end(), [&](const AnimClip& c) { return c.trigger == trigger; });
    if (it == clips.end()) {
        log::error(gameObject().path(), ": UIAnimator has no clip for trigger '", trigger, "'");
        return;
    }
    // Data and code may list keys in any order.
    for (auto& t : it->tracks) t.curve.sort();
    it->color.sort();
    playing_ = int(it - clips.begin());
    time_ = 0;
    apply(*it, 0);
    // A clip with no key after time 0 is already at its final values, so it ends here without
    // waiting for an update.
    if (it->duration() <= 0) playing_ = -1;
}

void UIAnimator::update() {
    if (playing_ < 0) return;
    const AnimClip& clip = clips[size_t(playing_)];
    time_ += unscaledTime ? world().time.unscaledDeltaTime : world().time.deltaTime;
    float end = clip.duration();
    // The time is capped at the end, so a long frame still lands on the last keys: 0.48 + 0.1 in a
    // clip of 0.5 applies 0.5, then stops.
    apply(clip, std::min(time_, end));
    if (time_ >= end) playing_ = -1;
}

void UIAnimator::apply(const AnimClip& clip, float t) {
    UIRect* rect = getComponent<UIRect>();
    Color* color = nullptr;
    // A UIGraphic is preferred over a Drawable. With neither, color stays null and colour changes
    // are skipped.
    if (auto* g = getComponent<UIGraphic>())
        color = &g->color;
    else if (auto* d = getComponent<Drawable>())
        color = &d->color;
    if (color && !clip.color.keys.empty()) *color = clip.color.evaluate(t);
    Transform& tr = transform();
    // Tracks run in list order, so the later of two on the same property wins.
    for (const AnimTrack& track : clip.tracks) {
        float v = track.curve.evaluate(t);
        switch (track.property) {
            case AnimProperty::X:
            case AnimProperty::Y: {
                bool x = track.property == AnimProperty::X;
                if (rect)
                    (x ? rect->anchoredPosition.x : rect->anchoredPosition.y) = v;
                else {
                    Vec2 p = tr.localPosition();
                    (x ? p.x : p.y) = v;
                    tr.setLocalPosition(p);
                }
                break;
            }
            case AnimProperty::ScaleX:
            case AnimProperty::ScaleY:
            case AnimProperty::Scale: {
                Vec2 s = tr.localScale();
                // Scale passes both tests and sets both axes; the single-axis properties leave the
                // other one as it was.
                if (track.property != AnimProperty::ScaleY) s.x = v;
                if (track.property != AnimProperty::ScaleX) s.y = v;
                tr.setLocalScale(s);
                break;
            }
            case AnimProperty::Alpha:
                if (color) color->a = v;
                break;
            case AnimProperty::Red:
                if (color) color->r = v;
                break;
            case AnimProperty::Green:
                if (color) color->g = v;
                break;
            case AnimProperty::Blue:
                if (color) color->b = v;
                break;
        }
    }
}

}  // namespace eng
