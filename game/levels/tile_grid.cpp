/*
 * Tiles are stored sparsely by (x, y) and drawn as two triangles each; z takes no part in the key,
 * so cells differing only in z share one tile.
 */
#include "game/levels/tile_grid.h"

#include "engine/render/shapes.h"

namespace knockabout {

void TileGrid::describe(eng::Describe<TileGrid>& d) {
    describeDrawable(d);
    d.field("cellSize", &TileGrid::cellSize);
}

void TileGrid::SetTile(CellPos cell, const Tile* tile) {
    if (tile)
        tiles_[{cell.x, cell.y}] = *tile;
    else
        tiles_.erase({cell.x, cell.y});
}

const Tile* TileGrid::GetTile(CellPos cell) const {
    auto it = tiles_.find({cell.x, cell.y});
    // The pointer leads into the map: it lasts until that cell is cleared, and a later SetTile on
    // the cell changes what it shows.
    return it == tiles_.end() ? nullptr : &it->second;
}

void TileGrid::draw(eng::DrawContext& ctx) {
    eng::LocalToWorld toWorld(transform());
    for (const auto& [cell, tile] : tiles_) {
        eng::Color c = eng::tint(tile.color, color);
        // Half the unfilled share goes on each side: fill 0.5 gives inset 0.25, so column 2 at
        // width 1 spans 2.25 to 2.75.
        float inset = (1 - eng::clamp01(tile.fill)) * 0.5f;
        float x0 = (float(cell.first) + inset) * cellSize.x,
              x1 = (float(cell.first) + 1 - inset) * cellSize.x;
        float y0 = (float(cell.second) + inset) * cellSize.y,
              y1 = (float(cell.second) + 1 - inset) * cellSize.y;
        eng::Vec2 a = toWorld({x0, y0}), b = toWorld({x1, y0}), e = toWorld({x1, y1}), f = toWorld({x0, y1});
        for (eng::Vec2 p : {a, b, e, a, e, f}) ctx.vertex(p, c);
    }
}

}  // namespace knockabout
