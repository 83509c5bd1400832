#pragma once
// Rooms that build themselves from templates the first time they are enabled: a building of storeys
// between tall borders (`DefaultChambre`), a winding corridor of tilted bars (`RoomType2`), a placer
// copying one room of a list (`randomRoom`) and a block that fades away (`plusDeBlocFin`).
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/abilities/power_up.h"
#include "game/levels/level_structure.h"

namespace eng {
class ShapeRenderer;
}

namespace knockabout {

/// A row of segments, each a stack of storeys with a border block below and above it, the next
/// segment's height and base drawn from the last one's. Positions are in the builder's own units
/// (the shipped room template scales the whole building to the fighters' size). Rooms draw from a
/// stream of their own (the world's seed, the level and where they stand).
class DefaultChambre : public eng::Component {
public:
    static void describe(eng::Describe<DefaultChambre>& d);

    Vec3 posSpawn;
    int numEtage = 5;
    int LenghtEtage = 7;
    std::vector<eng::TemplateRef> EtageBas;
    std::vector<eng::TemplateRef> EtageHaut;
    eng::TemplateRef Bordure;
    int delta = 0;
    int MAX_HEIGHT = 0;
    int MAX_LENGHT = 0;
    std::vector<eng::Ref<eng::GameObject>> Exit;
    std::vector<eng::Ref<eng::GameObject>> RemoveExit;
    eng::Asset<poweUpCont> enemyZone1, enemyZone2, enemyZone3;
    int numNumberPC = 4;
    int EnnmyInstant = 0;
    int MAX_ENEMIES = 0;
    int Etape = 0;

    /// Height of one storey and width of one segment, in the builder's units.
    static constexpr float floorPitch = 12.27f;
    static constexpr float segmentPitch = 27.102f;
    /// Where the border blocks sit from the cursor, and how much taller than the template they are.
    static constexpr float borderBelow = 61.35f;
    static constexpr float borderAbove = 49.08f;
    static constexpr float borderStretch = 9;

    /// The stage of a level index: sections 1, 2, 3 give 1, 2, 3; later sections keep `sceneValue`.
    static int stageFor(int levelIndex, int bossModulo, int sceneValue);
    /// The storey count of the segment after one of `n` storeys.
    static int nextFloorCount(eng::Random& r, int n);
    /// The vertical shift, in storeys, drawn after a segment of `n` storeys followed by one of `k`.
    static int nextShift(eng::Random& r, int n, int k);

    /// What the build made, for the level's checks: the storey count and base (in storeys from the
    /// builder's origin) of each segment, the pieces and the zones placed, and how many zones stand
    /// on the ground storey because their own storey was in the rock or high above the ground.
    struct Segment {
        int floors = 0;
        int base = 0;
    };
    const std::vector<Segment>& segments() const { return segments_; }
    int piecesPlaced() const { return pieces_; }
    const std::vector<eng::Ref<eng::GameObject>>& zones() const { return zones_; }
    int zonesMoved() const { return zonesMoved_; }

    void onEnable() override;
    void EtapeCalc();
    void CreateSegment();

private:
    eng::GameObject* piece(const eng::TemplateRef& t, Vec3 at);
    void placeZone();
    bool enabledOnce_ = false;
    eng::Random rng_;
    std::vector<Segment> segments_;
    int pieces_ = 0;
    std::vector<eng::Ref<eng::GameObject>> zones_;
    int zonesMoved_ = 0;
};

/// A corridor of `Segment` pieces, each a bottom and a top bar turned to a tilt that wanders by up to
/// 45 degrees a piece, never past 70, with a rounded joint at both ends.
class RoomType2 : public eng::Component {
public:
    static void describe(eng::Describe<RoomType2>& d);

    int Segment = 0;
    float Hauteur = 0;
    float rotation = 0;
    Vec3 posSpawn;
    eng::TemplateRef Bordure;
    eng::TemplateRef Arrondi;
    eng::Ref<eng::GameObject> Point, Point2, Point3, Point4;
    eng::Ref<eng::GameObject> bar;
    float vars = 2;
    float vars2 = 1;

    static constexpr float maxTilt = 70;

    /// The tilt of every piece made, in order.
    const std::vector<float>& tilts() const { return tilts_; }

    void onEnable() override;
    void CreateSegment();

private:
    eng::GameObject* child(const eng::TemplateRef& t, eng::Vec2 local, float rot);
    bool enabledOnce_ = false;
    eng::Random rng_;
    std::vector<float> tilts_;
};

/// Copies one room of its list where it stands (no parent, the room's own rotation).
class randomRoom : public eng::Component {
public:
    static void describe(eng::Describe<randomRoom>& d) { d.field("room", &randomRoom::room); }
    std::vector<eng::TemplateRef> room;
    eng::Ref<eng::GameObject> placed() const { return placed_; }
    void onEnable() override;

private:
    bool enabledOnce_ = false;
    eng::Ref<eng::GameObject> placed_;
};

/// A block that, when `end` is set, fades by 0.07 alpha every 2 s (`Fade`) and switches its object
/// off once it is faint.
class plusDeBlocFin : public eng::Component {
public:
    static void describe(eng::Describe<plusDeBlocFin>& d);
    eng::Ref<eng::ShapeRenderer> sp;
    bool end = false;

    static constexpr float period = 2;
    void onEnable() override;
    void Fade();

private:
    bool enabledOnce_ = false;
};

}  // namespace knockabout
