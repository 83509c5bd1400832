#pragma once
// The interface: a Canvas at the root of a tree of UIRects laid out in canvas units, drawn on top of
// the world in screen pixels. Screen pixels are those of touches: the game area, origin bottom-left.
//
// Layout (each UIRect inside its parent's rect, or the canvas's when it has none):
//   anchor box = parent rect between anchorMin and anchorMax (fractions of the parent's size);
//   size       = anchor box size + sizeDelta;
//   pivot      = the point of the anchor box at `pivot`, moved by anchoredPosition;
//   the rect   = size around the pivot, `pivot` giving where the pivot sits in it ((0, 0) bottom-left).
// The object's localScale scales the rect and its children around the pivot; rotation is ignored.
#include <array>
#include <optional>
#include <vector>

#include "engine/render/drawable.h"

namespace eng {

class UIGraphic;

/// An axis-aligned rectangle: its bottom-left corner and size.
struct UiBox {
    Vec2 min, size;
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// Local units to screen pixels: screen = origin + scale * local (per axis).
struct UiFrame {
    Vec2 origin, scale{1, 1};
    Vec2 toScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    /// Empty when a scale is zero (nothing on screen maps back).
    std::optional<Vec2> toLocal(Vec2 screen) const;
};

/// The root of an interface tree. Its rect covers the whole game area in canvas units: the reference
/// resolution scaled to the screen, by width, by height, or between them (matchWidthOrHeight 0 to 1,
/// blended in log space so that 0.5 keeps the area right on both axes on average).
class Canvas : public Drawable {
public:
    static void describe(Describe<Canvas>& d);

    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1;  ///< 0: scale by width, 1: by height

    /// Screen pixels per canvas unit for the current game area.
    float scaleFactor() const;
    /// The canvas rect in canvas units (origin at the bottom-left of the screen).
    UiBox rect() const;
    Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

    /// The canvas's enabled graphics on active objects, in drawing order (back to front): by their
    /// sortingOrder, then depth-first through the tree. Pointer routing hits them front to back.
    std::vector<UIGraphic*> graphics() const;

    void draw(DrawContext& ctx) override;
    bool screenSpace() const override { return true; }
    void start() override;
};

class UIRect : public Component {
public:
    static void describe(Describe<UIRect>& d);

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// The rect in its own local units, relative to its pivot (min = -pivot * size).
    UiBox rect() const;
    float width() const { return rect().size.x; }
    float height() const { return rect().size.y; }
    /// Local units of this rect to screen pixels.
    UiFrame frame() const;
    /// The rect in screen pixels.
    UiBox screenRect() const;
    /// Screen corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> screenCorners() const;
    /// The pivot in screen pixels.
    Vec2 screenPosition() const { return frame().origin; }
    /// Moves the rect (through anchoredPosition) so that its pivot lands on a screen point.
    void setScreenPosition(Vec2 screen);
    /// The canvas this rect is laid out in; null when none is above it (it is then laid out in the
    /// whole screen at one pixel per unit).
    Canvas* canvas() const;
    /// The rect this one is laid out in: the nearest UIRect above it; null under the canvas itself.
    UIRect* parentRect() const;

private:
    struct Layout {
        UiBox rect;     // local, relative to the pivot
        UiFrame frame;  // local to screen
    };
    Layout layout() const;
    Layout parentLayout() const;
};

/// A screen point as a local point of the rect (relative to its pivot, in its units), as the sticks
/// read a finger; empty when the rect is scaled to nothing.
std::optional<Vec2> screenToRect(const UIRect& rect, Vec2 screen);

}  // namespace eng
