#pragma once
// Small components the scenes may carry; none takes part in the rules of combat.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Rigidbody2D;
class ShapeRenderer;
class TextMesh;
}  // namespace eng

namespace knockabout {

/// From its first enabling, every 3 s, puts a copy of `character` under `character`. The copies come
/// from the character as it was at that first enabling, so their number grows by one each time (not
/// doubling with the copies' own copies), and stops at maxCopies.
class multiply : public eng::Component {
public:
    static void describe(eng::Describe<multiply>& d);
    eng::Ref<eng::GameObject> character;
    static constexpr float interval = 3;
    static constexpr int maxCopies = 16;

    void onEnable() override;
    void onDestroy() override;
    void Multiplay();
    int copies() const { return copies_; }

private:
    eng::Ref<eng::GameObject> original_;
    int copies_ = 0;
    /// Set in the world while the pattern is made: a multiplier inside it must not start one of its own.
    struct Copying {
        bool on = false;
    };
};

/// A quad of ±width by ±height drawn by the object's mesh renderer, following the two sizes every
/// frame. `mdw` is the triangle list; one that does not index the four corners in threes is refused
/// (logged once) for the quad's own two triangles.
class meshTest : public eng::Component {
public:
    static void describe(eng::Describe<meshTest>& d);
    std::vector<int> mdw;
    float width = 1, height = 1;

    void onEnable() override;
    void update() override;
    /// mdw when it is a usable triangle list of the four corners, else the quad's own two triangles.
    std::vector<int> triangles() const;

private:
    void build();
    bool started_ = false, warned_ = false;
    float builtW_ = 0, builtH_ = 0;
};

/// Catches the first player-side body entering its trigger and holds it at its own position.
class Hit_Test : public eng::Component {
public:
    static void describe(eng::Describe<Hit_Test>& d);
    bool contact = false;
    eng::Ref<eng::Rigidbody2D> contactBody;

    void onTriggerEnter(eng::Collider2D& other) override;
    void update() override;
};

/// Writes the average frame rate since the start (frames over real seconds) into the text on its object.
class frameps : public eng::Component {
public:
    static void describe(eng::Describe<frameps>& d);
    float avgFrameRate = 0;
    eng::Ref<eng::TextMesh> TextFps;

    void onEnable() override;
    void update() override;

private:
    bool started_ = false;
};

/// A list of sprites kept together (nothing reads it).
class SpList : public eng::Component {
public:
    static void describe(eng::Describe<SpList>& d);
    std::vector<eng::Ref<eng::ShapeRenderer>> sp;
};

/// Markers with no behaviour.
class NewBehaviourScript : public eng::Component {
public:
    static void describe(eng::Describe<NewBehaviourScript>&) {}
};
class particles_e : public eng::Component {
public:
    static void describe(eng::Describe<particles_e>&) {}
};
class whip : public eng::Component {
public:
    static void describe(eng::Describe<whip>&) {}
};

}  // namespace knockabout
