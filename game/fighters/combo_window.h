#pragma once
// The player's combo count as the fighters see it: a blow on an enemy opens a hit window, a blow on
// the player cancels the count. The counter (comboSystem, above the fighters) registers itself as
// its world's ComboWindow service; UnitLife reports to it.
namespace knockabout {

class ComboWindow {
public:
    /// An enemy took `damage` (> 0): opens a window unless one is open.
    virtual void enemyHurt(float damage) = 0;
    /// The player was hurt: the count ends.
    virtual void playerHurt() = 0;

protected:
    ~ComboWindow() = default;
};

}  // namespace knockabout
