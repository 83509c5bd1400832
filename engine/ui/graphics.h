#pragma once
// What the interface shows: filled images (bars through their fill amount) and text labels. Both sit
// on an object with a UIRect under a Canvas, which draws them in its order.
#include <string>

#include "engine/ui/canvas.h"

namespace eng {

/// Handed to UIGraphic::drawUi by its canvas.
struct UiDraw {
    DrawContext& ctx;
    float canvasScale;  ///< screen pixels per canvas unit
    /// Screen pixels (origin bottom-left of the game area) to output pixels (origin top-left).
    Vec2 toOutput(Vec2 screen) const {
        return {float(ctx.area.x) + screen.x, float(ctx.area.y + ctx.area.h) - screen.y};
    }
    /// A filled screen rectangle in one colour.
    void box(const UiBox& r, Color c);
};

/// Base of the interface's images and labels.
class UIGraphic : public Component {
public:
    Color color;
    /// Within its canvas, higher draws later (on top); equal orders follow the tree.
    int sortingOrder = 0;
    /// Takes pointer events (and so hides what lies beneath from them).
    bool raycastTarget = true;

    /// The rect on the same object; null when it has none (then it neither draws nor takes pointers).
    UIRect* rect() const { return getComponent<UIRect>(); }
    /// The screen point lies on this graphic.
    virtual bool hit(Vec2 screen) const;
    virtual void drawUi(UiDraw& d) = 0;

    template <class C>
    static void describeGraphic(Describe<C>& d) {
        d.field("color", &UIGraphic::color)
            .field("sortingOrder", &UIGraphic::sortingOrder)
            .field("raycastTarget", &UIGraphic::raycastTarget);
    }
};

class UIImage : public UIGraphic {
public:
    enum class Fill { None, Horizontal, Vertical };
    static void describe(Describe<UIImage>& d);

    /// Horizontal fills from the left, vertical from the bottom; None shows the whole rect.
    Fill fillMethod = Fill::None;
    float fillAmount = 1;  ///< 0 to 1

    void drawUi(UiDraw& d) override;
};

class UILabel : public UIGraphic {
public:
    static void describe(Describe<UILabel>& d);
    UILabel() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;  ///< canvas units
    TextAlign alignment = TextAlign::Left;

    /// Drawn inside its rect, centred vertically, at the alignment's side horizontally.
    void drawUi(UiDraw& d) override;
};

/// Fill methods in data: "none", "horizontal", "vertical".
template <>
struct FieldIO<UIImage::Fill> {
    static void load(UIImage::Fill& v, const Json& j, LoadContext& c);
    static Json save(const UIImage::Fill& v, SaveContext&);
};

}  // namespace eng
