/*
 * Builds rooms from random templates when their component is first enabled: a building of storeys
 * with enemy zones, a tilted corridor, or one whole room picked from a list. Each builder takes
 * its own random stream from the world's seed, the level and its position, then walks a spawn
 * point along, placing pieces as children and moving the point on by the size of what it placed.
 * The order of the draws is part of the result, so an added or moved draw changes every later
 * piece of that room. Templates go through the placing helpers, so a failed one leaves a gap and
 * is logged. The last component fades a sprite out on a timer.
 */
#include "game/levels/rooms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/assets/assets.h"
#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/shapes.h"
#include "game/core/game_instance.h"
#include "game/levels/map_generator.h"
#include "game/levels/placing.h"
#include "game/levels/terrain_shape.h"

namespace knockabout {

namespace {

// The level's terrain outline in world coordinates (empty without a terrain).
std::vector<eng::Vec2> terrainOutline(eng::World& w) {
    std::vector<eng::Vec2> out;
    MapGenerator* m = w.findObjectOfType<MapGenerator>();
    if (!m || !m->map) return out;
    const TerrainShape& t = *m->map;
    out.reserve(t.spline.size());
    // The spline is stored in the terrain's own space, while callers compare it with world
    // positions.
    for (eng::Vec2 p : t.spline) out.push_back(t.transform().transformPoint(p));
    return out;
}

// The top of the rock in p's column: of the rock p is in, else of the nearest rock below p.
std::optional<float> groundUnder(const std::vector<eng::Vec2>& outline, eng::Vec2 p) {
    // Being inside decides which way to search: from inside the rock the surface is the nearest
    // crossing above p, from open air the nearest one below.
    const bool inside = eng::pointInPolygon(p, outline);
    std::optional<float> best;
    for (size_t i = 0; i < outline.size(); ++i) {
        const eng::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Counting one end with <= and treating both alike makes a corner shared by two edges
        // count once when the outline passes through the column there. It also means a.x and b.x
        // differ below, so the division has a non-zero divisor.
        if ((a.x <= p.x) == (b.x <= p.x)) continue;  // no crossing of this column (vertical edges too)
        // Height of the edge at p.x: for an edge from (0, 2) to (4, 4) and p.x = 1 it is 2 + 1 · 2
        // / 4 = 2.5.
        const float y = a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x);
        if (inside ? y >= p.y && (!best || y < *best) : y <= p.y && (!best || y > *best)) best = y;
    }
    // Stays empty when the column meets no edge on the side searched, for instance when p lies
    // beside the terrain.
    return best;
}

// Rooms draw from a stream of their own, seeded by the world's seed, the level and where the room
// stands: a level with a room makes every other draw (brains, effects) as it would without one.
eng::Random roomStream(eng::World& w, eng::Vec2 at) {
    uint32_t x, y;
    // The raw bits of the coordinates are used, so even a tiny difference in position gives
    // another seed, and the same position, level and world seed rebuild the same room.
    std::memcpy(&x, &at.x, 4);
    std::memcpy(&y, &at.y, 4);
    return eng::Random(w.seed() * 0x9E3779B97F4A7C15ull ^ (uint64_t(x) << 32 | y) ^
                       (uint64_t(uint32_t(GameInstance::levelData(w))) << 17));
}

// A copy of a template as a child of `parent` at a local position and rotation.
eng::GameObject* childAt(eng::World& w, const eng::TemplateRef& t, eng::GameObject& parent, eng::Vec2 local,
                         float rot, const char* what) {
    eng::GameObject* o = placeTemplate(w, t, parent.transform.transformPoint(local),
                                       parent.transform.rotation() + rot, &parent, what);
    if (o) {
        // The instance is created from a world pose; writing the local values again leaves it
        // exactly at the numbers asked for, without rounding from the conversion.
        o->transform.setLocalPosition(local);
        o->transform.setLocalRotation(rot);
    }
    return o;
}

}  // namespace

void DefaultChambre::describe(eng::Describe<DefaultChambre>& d) {
    d.field("posSpawn", &DefaultChambre::posSpawn)
        .field("numEtage", &DefaultChambre::numEtage)
        .field("LenghtEtage", &DefaultChambre::LenghtEtage)
        .field("EtageBas", &DefaultChambre::EtageBas)
        .field("EtageHaut", &DefaultChambre::EtageHaut)
        .field("Bordure", &DefaultChambre::Bordure)
        .field("delta", &DefaultChambre::delta)
        .field("MAX_HEIGHT", &DefaultChambre::MAX_HEIGHT)
        .field("MAX_LENGHT", &DefaultChambre::MAX_LENGHT)
        .field("Exit", &DefaultChambre::Exit)
        .field("RemoveExit", &DefaultChambre::RemoveExit)
        .field("enemyZone1", &DefaultChambre::enemyZone1)
        .field("enemyZone2", &DefaultChambre::enemyZone2)
        .field("enemyZone3", &DefaultChambre::enemyZone3)
        .field("numNumberPC", &DefaultChambre::numNumberPC)
        .field("EnnmyInstant", &DefaultChambre::EnnmyInstant)
        .field("MAX_ENEMIES", &DefaultChambre::MAX_ENEMIES)
        .field("Etape", &DefaultChambre::Etape);
}

int DefaultChambre::stageFor(int levelIndex, int bossModulo, int sceneValue) {
    // With a modulo of 10, levels 0 to 9 give section 1, 10 to 19 section 2 and 20 to 29 section
    // 3; from level 30 on the value set in the scene is kept. A modulo of zero or less counts as
    // 10, which also avoids a division by zero.
    const int section = levelIndex / (bossModulo > 0 ? bossModulo : 10) + 1;
    if (section <= 1) return 1;
    if (section <= 3) return section;
    return sceneValue;
}

int DefaultChambre::nextFloorCount(eng::Random& r, int n) {
    // The upper bound of an integer range is exclusive, so the minimum is 2 in 26 of 30 cases and
    // 1 otherwise.
    const int c = r.range(0, 30) < 26 ? 2 : 1;
    const int m = std::min(n - 1, 10);
    // From n = 5 the next segment gets 4 or 5 storeys. From n = 2 it gets 2, or, when c came out
    // as 1, either 1 or 2.
    return r.range(std::max(c, m), n + 1);
}

int DefaultChambre::nextShift(eng::Random& r, int n, int k) {
    // The bounds run downwards: n = 5 and k = 4 give −3 and −7. The code therefore depends on
    // range accepting a second bound below the first, as it also does for the first shift in
    // onEnable.
    return r.range(std::max(std::min(2 - n, 0), -10), (2 - n) - k);
}

void DefaultChambre::onEnable() {
    // A later disable and enable must not build a second set of pieces on top of the first.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    rng_ = roomStream(world(), transform().position());
    // A reference and not a copy: CreateSegment and placeZone go on drawing from the same stream
    // where this method stops.
    eng::Random& r = rng_;
    EtapeCalc();
    EnnmyInstant = r.range(0, numNumberPC);
    numEtage = r.range(2, MAX_HEIGHT);
    LenghtEtage = r.range(4, MAX_LENGHT);
    const int d = r.range(0, -numEtage);
    delta = d;
    posSpawn.y += float(d) * floorPitch;
    segments_.clear();
    // Only carries the starting shift over: CreateSegment reads its base and then clears the list
    // before recording real segments.
    segments_.push_back({0, d});
    CreateSegment();
}

void DefaultChambre::EtapeCalc() {
    Etape = stageFor(GameInstance::levelData(world()), GameInstance::bossModulo(world()), Etape);
}

eng::GameObject* DefaultChambre::piece(const eng::TemplateRef& t, Vec3 at) {
    eng::GameObject* o = childAt(world(), t, gameObject(), at.xy(), 0, "DefaultChambre");
    if (o) ++pieces_;
    return o;
}

// Places one enemy zone of the current stage near the spawn point, and draws how many storeys must
// pass before the next one. A stage other than 1 to 3, or one without a list, places nothing and
// draws nothing.
void DefaultChambre::placeZone() {
    const poweUpCont* list = Etape == 1   ? enemyZone1.ptr
                             : Etape == 2 ? enemyZone2.ptr
                             : Etape == 3 ? enemyZone3.ptr
                                          : nullptr;
    if (!list) return;
    const eng::TemplateRef* t = pickTemplate(rng_, list->PowerUp, "DefaultChambre");
    // Gives 2 or 3. It is drawn before the check on t, so an empty list still sets a new interval.
    numNumberPC = rng_.range(2, 4);
    eng::log::info("DefaultChambre: an enemy zone of stage ", Etape);
    if (!t) return;
    // A zone is a child of the building at the storey's point, but keeps the fighters' size (the
    // building is scaled down to it, its fighters are not). The building is scenery: a storey under
    // the ground would put its fighters in the rock, and one high up would leave them out of reach,
    // so such a zone stands on the ground storey at that x.
    eng::Vec2 local = posSpawn.xy();
    const eng::Vec2 at = transform().transformPoint(local);
    // The pitch is a local length; the scale turns it into world units, since the ground height it
    // is compared with is a world value.
    const float storey = floorPitch * std::abs(transform().lossyScale().y);
    const std::vector<eng::Vec2> outline = terrainOutline(world());
    if (const std::optional<float> ground = outline.empty() ? std::nullopt : groundUnder(outline, at)) {
        const bool inRock = eng::pointInPolygon(at, outline);
        if (inRock || at.y - *ground > storey) {
            // Half a storey above the surface: with storeys of 4 and ground at 10, a zone at
            // height 15 is 5 above it, more than one storey, and is put at 12.
            const eng::Vec2 there{at.x, *ground + storey / 2};
            eng::log::info("DefaultChambre: the zone of the storey at (", at.x, ", ", at.y, ") would stand ",
                           inRock ? "in the rock" : "out of reach above the ground", "; it stands at (",
                           there.x, ", ", there.y, ")");
            local = transform().inverseTransformPoint(there);
            ++zonesMoved_;
        }
    }
    eng::GameObject* z = childAt(world(), *t, gameObject(), local, 0, "DefaultChambre");
    if (!z) return;
    const eng::Vec2 s = transform().lossyScale();
    // Cancels the building's scale: at 0.5 the zone gets a local scale of 2 and stands at size 1.
    // A scale near zero has no usable inverse and is left alone.
    if (std::abs(s.x) > 1e-5f && std::abs(s.y) > 1e-5f) z->transform.setLocalScale({1 / s.x, 1 / s.y});
    zones_.push_back(z);
}

// Builds the segments from left to right. Each one gets a border below, its storeys from the
// bottom up and a border above; then the spawn point moves one segment on and to the bottom storey
// of the next.
void DefaultChambre::CreateSegment() {
    int base = segments_.empty() ? 0 : segments_.back().base;
    segments_.clear();
    for (int i = 0; i < LenghtEtage; ++i) {
        segments_.push_back({numEtage, base});
        if (eng::GameObject* b = piece(Bordure, {posSpawn.x, posSpawn.y - borderBelow, posSpawn.z})) {
            const eng::Vec2 s = b->transform.localScale();
            b->transform.setLocalScale({s.x, s.y * borderStretch});
        }
        for (int j = 0; j < numEtage; ++j) {
            // A segment of a single storey gets its borders but no storey piece; it still counts
            // towards the next enemy zone.
            if (numEtage >= 2) {
                const std::vector<eng::TemplateRef>& list = j == 0 ? EtageBas : EtageHaut;
                if (const eng::TemplateRef* t = pickTemplate(rng_, list, "DefaultChambre"))
                    piece(*t, posSpawn);
            }
            ++EnnmyInstant;
            // Both limits apply to the number of storeys since the last zone, a count that carries
            // on from one segment to the next. With numNumberPC at 3 the third storey counted gets
            // the zone.
            if (EnnmyInstant >= numNumberPC && EnnmyInstant < MAX_ENEMIES) {
                EnnmyInstant = 0;
                placeZone();
            }
            posSpawn.y += floorPitch;
        }
        if (eng::GameObject* b = piece(Bordure, {posSpawn.x, posSpawn.y + borderAbove, posSpawn.z})) {
            const eng::Vec2 s = b->transform.localScale();
            b->transform.setLocalScale({s.x, s.y * borderStretch});
        }
        posSpawn.x += segmentPitch;
        // The loop ends one pitch above the top storey, so this brings the point back to the top
        // storey itself, from which both the exit and the next segment are measured.
        posSpawn.y -= floorPitch;
        if (i == LenghtEtage - 1) {
            // Local to the builder, as every other position here.
            const eng::Vec2 exitAt{posSpawn.x - segmentPitch, posSpawn.y - float(numEtage - 1) * floorPitch};
            if (Exit.empty() || !Exit[0])
                eng::log::warn("DefaultChambre: no Exit object to move to the last segment");
            else
                Exit[0]->transform.setPosition(transform().transformPoint(exitAt));
        }
        const int n = numEtage;
        numEtage = nextFloorCount(rng_, n);
        const int e = nextShift(rng_, n, numEtage);
        delta = e;
        posSpawn.y += float(e) * floorPitch;
        // Keeps base in step with posSpawn.y, counted in storeys: from base 0 with 4 storeys and a
        // shift of −3, the next segment starts at 0 + 3 − 3 = 0.
        base += n - 1 + e;
    }
    for (auto& o : RemoveExit)
        if (o) o->transform.setParent(&gameObject(), true);
}

void RoomType2::describe(eng::Describe<RoomType2>& d) {
    d.field("Segment", &RoomType2::Segment)
        .field("Hauteur", &RoomType2::Hauteur)
        .field("rotation", &RoomType2::rotation)
        .field("posSpawn", &RoomType2::posSpawn)
        .field("Bordure", &RoomType2::Bordure)
        .field("Arrondi", &RoomType2::Arrondi)
        .field("Point", &RoomType2::Point)
        .field("Point2", &RoomType2::Point2)
        .field("Point3", &RoomType2::Point3)
        .field("Point4", &RoomType2::Point4)
        .field("bar", &RoomType2::bar)
        .field("vars", &RoomType2::vars)
        .field("vars2", &RoomType2::vars2);
}

void RoomType2::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    rng_ = roomStream(world(), transform().position());
    // Whole numbers: a first tilt of −30 to 29 degrees and a Hauteur of 20 to 39.
    rotation = float(rng_.range(-30, 30));
    Hauteur = float(rng_.range(20, 40));
    CreateSegment();
}

eng::GameObject* RoomType2::child(const eng::TemplateRef& t, eng::Vec2 local, float rot) {
    return childAt(world(), t, gameObject(), local, rot, "RoomType2");
}

void RoomType2::CreateSegment() {
    // Point and Point2 are scene objects used as rulers for the tilt and the end of each stretch;
    // they are checked before anything is placed.
    if (!Point || !Point2) {
        eng::log::warn("RoomType2: ", gameObject().name, " has no measuring points; no corridor built");
        return;
    }
    eng::Random& r = rng_;
    for (int i = 0; i < Segment; ++i) {
        tilts_.push_back(rotation);
        Point->transform.setLocalPosition(posSpawn.xy());
        Point->transform.setLocalRotation(rotation);
        const float tilt = Point->transform.localRotation();
        eng::GameObject* bottom = child(Bordure, posSpawn.xy(), tilt);
        // The next stretch starts where this one ends, which depends on the scale of the bottom
        // piece, so without it the corridor stops here. A missing top piece only leaves its place
        // empty.
        if (!bottom) return;
        const eng::Vec2 scale{r.range(10.0f, 20.0f), bottom->transform.localScale().y};
        bottom->transform.setLocalScale(scale);
        // Moves along a piece's own axis are in the corridor's units: the room is scaled as a whole.
        float offset = 0;
        if (vars != 0)
            offset = scale.x / vars;
        else
            eng::log::warn("RoomType2: vars is 0; the bar stays centred on its joint");
        // Moves the piece from its joint along its own tilted axis: a length of 12 with vars at 4
        // shifts it by 3.
        bottom->transform.setLocalPosition(bottom->transform.localPosition() +
                                           eng::rotate({offset, 0}, tilt));
        bar = bottom;
        eng::GameObject* top = child(Bordure, bottom->transform.localPosition(), tilt);
        if (top) {
            top->transform.setLocalScale(scale);
            top->transform.setLocalPosition(top->transform.localPosition() + eng::Vec2{0, Hauteur});
        }
        Point2->transform.setLocalRotation(tilt);
        // The far end of the stretch, scale.x · vars2 along the tilt from its start. It is read
        // back below as the next spawn point, so vars and vars2 have to suit the same piece for
        // the joints to meet.
        Point2->transform.setLocalPosition(posSpawn.xy() + eng::rotate({scale.x * vars2, 0}, tilt));
        child(Arrondi, posSpawn.xy(), 0);
        const eng::Vec2 next = Point2->transform.localPosition();
        posSpawn.x = next.x;
        posSpawn.y = next.y;
        child(Arrondi, posSpawn.xy(), 0);
        // The second lift by Hauteur, so a value of 25 puts the top piece 50 above the bottom one.
        if (top) top->transform.setLocalPosition(top->transform.localPosition() + eng::Vec2{0, Hauteur});
        // The next stretch bends by up to 45 degrees from this one; the clamp keeps repeated bends
        // in one direction within maxTilt.
        rotation = std::clamp(r.range(rotation - 45, rotation + 45), -maxTilt, maxTilt);
    }
}

void randomRoom::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // A local stream is enough, as the choice of the room is the only draw.
    eng::Random r = roomStream(world(), transform().position());
    const eng::TemplateRef* t = pickTemplate(r, room, "randomRoom");
    if (!t) return;
    // The room keeps the rotation its template was authored with.
    float rot = 0;
    if (world().assets().has(t->address)) {
        const eng::Json& j = world().assets().json(t->address);
        if (auto it = j.find("rotation"); it != j.end() && it->is_number()) {
            // Read here, not by the loader: held to the loader's bound on angles all the same.
            const double a = it->get<double>();
            // The value is clamped first because converting a double too large for float is
            // undefined. An angle out of bounds is noted as a failure and the room is still
            // placed, with rotation 0.
            if (eng::limit::angle.allows(float(std::clamp(a, -1e9, 1e9)))) rot = float(a);
            else
                world().assets().noteFailure(eng::cat(world().assets().fileOf(t->address), ": rotation: expected ",
                                                      eng::limit::angle.what, ", got ", a));
        }
    }
    // Placed without a parent, so the room does not take on this object's scale or follow it.
    placed_ = placeTemplate(world(), *t, transform().position(), rot, nullptr, "randomRoom");
}

void plusDeBlocFin::describe(eng::Describe<plusDeBlocFin>& d) {
    d.field("sp", &plusDeBlocFin::sp).field("end", &plusDeBlocFin::end).method("Fade", &plusDeBlocFin::Fade);
}

void plusDeBlocFin::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // The timer is started before the component switches itself off, and Fade is then driven by
    // the timer alone. The guard above keeps a later enable from starting a second one.
    invokeRepeating("Fade", period, period);
    setEnabled(false);
}

void plusDeBlocFin::Fade() {
    // Until end is set the ticks pass without effect, so the fade starts at the first tick after
    // that.
    if (!end || !sp) return;
    sp->color.a -= 0.07f;
    // From an alpha of 1, twelve ticks leave 0.16 and the thirteenth 0.09, which ends the fade and
    // switches the object off.
    if (sp->color.a <= 0.1f) {
        cancelInvoke("Fade");
        gameObject().setActive(false);
    }
}

}  // namespace knockabout
