#pragma once
// Text in the world (the combo counter): one line at the object's position, centred on it vertically.
#include <string>

#include "engine/render/drawable.h"

namespace eng {

class TextMesh : public Drawable {
public:
    static void describe(Describe<TextMesh>& d);

    std::string text;
    float size = 1;  ///< font size in world units (times the object's vertical scale)
    TextAlign alignment = TextAlign::Center;

    void setText(std::string s) { text = std::move(s); }
    void draw(DrawContext& ctx) override;
};

}  // namespace eng
