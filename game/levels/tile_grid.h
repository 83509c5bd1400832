#pragma once
// A grid of square tiles in the object's space: cell (x, y) covers [x, x + 1) × [y, y + 1) times
// cellSize. The renderer's colour tints every tile (the level colours the whole grid at once).
#include <map>
#include <utility>

#include "engine/render/drawable.h"

namespace knockabout {

/// One kind of tile: its colour and the share of the cell it fills (centred).
struct Tile {
    static void describe(eng::Describe<Tile>& d) {
        d.field("color", &Tile::color).field("fill", &Tile::fill);
    }
    eng::Color color;
    float fill = 1;
};

/// An integer cell (x, y, z); z is kept for the grid's layers and is 0 here.
struct CellPos {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const CellPos&) const = default;
};

class TileGrid : public eng::Drawable {
public:
    static void describe(eng::Describe<TileGrid>& d);

    eng::Vec2 cellSize{1, 1};

    /// Puts a copy of the tile in the cell; null clears it.
    void SetTile(CellPos cell, const Tile* tile);
    const Tile* GetTile(CellPos cell) const;
    size_t tileCount() const { return tiles_.size(); }
    const std::map<std::pair<int, int>, Tile>& tiles() const { return tiles_; }

    void draw(eng::DrawContext& ctx) override;

private:
    std::map<std::pair<int, int>, Tile> tiles_;
};

}  // namespace knockabout
