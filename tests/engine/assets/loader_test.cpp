/*
 * Checks how JSON templates, scenes and data assets become live objects, and how bad input is
 * refused. The component types declared first exist for these tests, and their describe() tables
 * give the loader its field names. The Loader fixture registers them and adds two small assets;
 * its tests mostly add further JSON to the world's assets, build it and inspect the result.
 * Refusals are checked by the text of the LoadError, which has to lead a reader to the faulty
 * place. LoaderFiles works apart from the fixture, with files in a temporary directory and a World
 * of its own.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

// Covers several kinds of field in one component: a reference to a component, a reference to an
// object, a plain number and a list. In JSON the two references are written as object paths, which
// the loader has to resolve within the right instance.
struct Linker : Component {
    Ref<Rigidbody2D> body;
    Ref<GameObject> other;
    float speed = 1;
    std::vector<int> list;
    static void describe(Describe<Linker>& d) {
        d.field("body", &Linker::body).field("other", &Linker::other).field("speed", &Linker::speed).field("list", &Linker::list);
    }
};

// Holds a list of references, so that an override can be seen to replace the whole list instead of
// merging with what the template gave.
struct Lister : Component {
    std::vector<Ref<GameObject>> items;
    static void describe(Describe<Lister>& d) { d.field("items", &Lister::items); }
};

// Plain data without a Component base. It is loaded as an asset of its own, and describe() tells
// the loader which fields it has.
struct Numbers {
    int steps = 0;
    float force = 0;
    static void describe(Describe<Numbers>& d) { d.field("steps", &Numbers::steps).field("force", &Numbers::force); }
};

// Refers to other assets by address: `data` to a Numbers object, `spawn` to a template that can be
// instantiated later. Both addresses are checked while the holder itself loads, so a bad one fails
// there and not at first use.
struct Carrier : Component {
    Asset<Numbers> data;
    TemplateRef spawn;
    static void describe(Describe<Carrier>& d) { d.field("data", &Carrier::data).field("spawn", &Carrier::spawn); }
};

// Component is its second base: the field and method tables must reach the object itself.
struct Padding {
    virtual ~Padding() = default;
    // Known values placed ahead of the Component part. A field written at an offset from the wrong
    // base could land here and change them, which is why the test reads them back.
    double pad[4] = {1, 2, 3, 4};
};
struct SecondBase : Padding, Component {
    float speed = 1;
    std::vector<int> list;
    int hits = 0;
    // Counts its calls, so that a call made by name can be seen to have reached this object.
    void Hit() { ++hits; }
    static void describe(Describe<SecondBase>& d) {
        d.field("speed", &SecondBase::speed).field("list", &SecondBase::list).method("Hit", &SecondBase::Hit);
    }
};

// A derived type that gives a base field's name to a list of its own.
struct Retyped : Linker {
    std::vector<float> speeds;
    // The base's fields are described first and the second "speed" then takes the name over.
    // JSON's "speed" therefore fills the `speeds` list, while Linker::speed keeps its default of
    // 1.
    static void describe(Describe<Retyped>& d) { d.base<Linker>().field("speed", &Retyped::speeds); }
};

// Swaps the scene from its update, as a menu button would.
struct Switcher : Component {
    // Static, because the count is read after the scene that held the components has been
    // replaced. Both statics keep their values from one world to the next, so a test has to reset
    // them before it loads a Switcher.
    static inline int updatesAfterSwitch = 0;
    static inline bool switched = false;
    std::string to;
    static void describe(Describe<Switcher>& d) { d.field("to", &Switcher::to); }
    void update() override {
        // Tested ahead of the switch below, so the update that does the switching is not counted:
        // `switched` is still false when it gets here.
        if (switched) ++updatesAfterSwitch;
        // A Switcher with no `to` only counts. The flag lets just one load be requested, however
        // many updates follow.
        if (!to.empty() && !switched) {
            switched = true;
            world().loadScene(to);
        }
    }
};

// Gives each test the registered component types and two assets: template/pair, whose root refers
// to its own child and grandchild, and data/n, a Numbers with steps 4 and force 1.5.
class Loader : public testing_support::TestWorld {
protected:
    /// Building `json` as "bad.json" fails with an error that holds `expect`, and leaves nothing behind.
    void expectRefused(const std::string& json, const std::string& expect) {
        // Taken first, so the check holds whatever the world already contains. A tree left half
        // built by the failure would raise the number.
        size_t before = world->objectCount();
        try {
            world->build(Json::parse(json), "bad.json");
            // A non-fatal failure, so the object count below is still compared when build()
            // wrongly succeeds.
            ADD_FAILURE() << "no error for " << expect;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(expect), std::string::npos) << e.what();
            // The JSON library puts this text in its own exception messages. Finding it would mean
            // that a raw library error had come through in place of the loader's wording.
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
        }
        EXPECT_EQ(world->objectCount(), before) << "a failed load leaves nothing behind";
    }
    void SetUp() override {
        // The registry is shared by all tests in the process and this runs before each of them, so
        // add() has to accept a name that is already registered.
        ComponentRegistry::get().add<Linker>("Linker");
        ComponentRegistry::get().add<Carrier>("Carrier");
        ComponentRegistry::get().add<Lister>("Lister");
        ComponentRegistry::get().add<SecondBase>("SecondBase");
        ComponentRegistry::get().add<Switcher>("Switcher");
        ComponentRegistry::get().add<Retyped>("Retyped");
        TestWorld::SetUp();
        world->assets().add("template/pair", Json::parse(R"({
            "name": "Pair",
            "components": [{"type": "Linker", "body": "Arm", "other": "Arm/Hand", "speed": 2, "list": [1, 2]}],
            "children": [{"name": "Arm", "components": [{"type": "Rigidbody2D", "mass": 2}, {"type": "BoxCollider2D"}],
                          "children": [{"name": "Hand"}]}]})"));
        world->assets().add("data/n", Json::parse(R"({"steps": 4, "force": 1.5})"));
    }
};

// Paths in a template start at its root, so two instances must each hold their own Arm and Hand.
// Copying a live object has to move its references over in the same way, or the copy would go on
// pointing into the original.
TEST_F(Loader, InstancesAndCopiesReferToThemselves) {
    GameObject* a = world->instantiate("template/pair", {1, 0});
    GameObject* b = world->instantiate("template/pair", {5, 0});
    auto* la = a->getComponent<Linker>();
    auto* lb = b->getComponent<Linker>();
    EXPECT_EQ(la->body.get(), a->find("Arm")->getComponent<Rigidbody2D>());
    EXPECT_EQ(lb->other.get(), b->find("Arm/Hand"));
    EXPECT_FLOAT_EQ(la->body->mass(), 2);
    // Arm has no position of its own in the template, so it sits where its root was placed: x is 5
    // here, and 9 for the copy made below.
    EXPECT_FLOAT_EQ(b->find("Arm")->transform.position().x, 5);

    la->speed = 7;  // a live change is copied too
    GameObject* c = world->instantiate(*a, {9, 0});
    auto* lc = c->getComponent<Linker>();
    EXPECT_EQ(lc->body.get(), c->find("Arm")->getComponent<Rigidbody2D>());
    EXPECT_EQ(lc->other.get(), c->find("Arm/Hand"));
    EXPECT_FLOAT_EQ(lc->speed, 7);
    EXPECT_EQ(lc->list, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(c->find("Arm")->transform.position().x, 9);
}

// The counterpart of the test above: a target outside the copied tree has no twin in the copy, so
// the reference must keep it. `other` first points at the instance's own Hand and is redirected
// before copying.
TEST_F(Loader, CopiesKeepReferencesThatPointOutside) {
    GameObject* outside = world->createObject("outside");
    GameObject* a = world->instantiate("template/pair", {0, 0});
    a->getComponent<Linker>()->other = outside;
    GameObject* c = world->instantiate(*a, {0, 0});
    EXPECT_EQ(c->getComponent<Linker>()->other.get(), outside);
}

// An override key is a component and a field, with an optional path from the nested root in front.
// "Linker.speed" changes the root's 2 to 9, and "Arm/Rigidbody2D.mass" changes the child's 2 to 3.
TEST_F(Loader, NestedTemplatesTakeOverrides) {
    world->assets().add("template/outer", Json::parse(R"({"name": "Outer", "children": [
        {"template": "template/pair", "name": "Inner", "position": [2, 0], "set": {"Linker.speed": 9, "Arm/Rigidbody2D.mass": 3}}]})"));
    GameObject* o = world->instantiate("template/outer", {0, 0});
    GameObject* inner = o->find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(inner->getComponent<Linker>()->speed, 9);
    EXPECT_FLOAT_EQ(inner->find("Arm")->getComponent<Rigidbody2D>()->mass(), 3);
    // The instance is renamed to Inner, yet the template's own path "Arm" still resolves, because
    // it starts at the nested root and does not contain that root's name.
    EXPECT_EQ(inner->getComponent<Linker>()->body.get(), inner->find("Arm")->getComponent<Rigidbody2D>());
}

// `add` maps a path inside the instance to a list of components for the object found there. A and
// B come from one template, so finding nothing on B/Arm shows that the addition stayed with its
// instance and did not change the template they share.
TEST_F(Loader, AnInstanceTakesComponentsOnItsOwnObjectsOnly) {
    world->assets().add("template/outer-add", Json::parse(R"({"name": "O", "children": [
        {"template": "template/pair", "name": "A", "add": {"Arm": [{"type": "Linker", "speed": 4, "body": "A/Arm"}]}},
        {"template": "template/pair", "name": "B"}]})"));
    GameObject* o = world->instantiate("template/outer-add", {0, 0});
    auto* added = o->find("A/Arm")->getComponent<Linker>();
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->speed, 4);
    EXPECT_EQ(added->body.get(), o->find("A/Arm")->getComponent<Rigidbody2D>()) << "its references are the writing file's";
    EXPECT_EQ(o->find("B/Arm")->getComponent<Linker>(), nullptr);
}

// The template's list has a single entry. Five references test growth, order and duplicates; the
// empty list tests that the template's entry does not survive.
TEST_F(Loader, AnOverrideReplacesAReferenceListWhole) {
    world->assets().add("template/list", Json::parse(R"({"name": "L", "components": [{"type": "Lister", "items": ["A"]}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})"));
    // References in an override are paths in the file that writes it.
    for (const char* items : {R"(["In/C", "In/B", "In/A", "In/B", "In/C"])", R"([])"}) {
        SCOPED_TRACE(items);
        // Both passes use the same address, so the second add() has to replace the JSON of the
        // first for the empty list to be seen.
        world->assets().add("template/outer-list", Json::parse(std::string(R"({"name": "O", "children": [{"template": "template/list", "name": "In", "set": {"Lister.items": )") + items + "}}]}"));
        GameObject* o = world->instantiate("template/outer-list", {0, 0});
        auto& got = o->find("In")->getComponent<Lister>()->items;
        // The expected length is taken from the same text: 5 on the first pass, 0 on the second.
        // The assertion stops the test on a mismatch, which keeps got[4] below within range.
        size_t n = Json::parse(items).size();
        ASSERT_EQ(got.size(), n);
        if (n) {
            EXPECT_EQ(got[0].get(), o->find("In/C"));
            EXPECT_EQ(got[4].get(), o->find("In/C"));
        }
    }
}

// An Asset field and a TemplateRef are both written as plain addresses. Comparing pointers, not
// contents, is what shows that the field and a direct load() share one Numbers object.
TEST_F(Loader, DataAssetsAndTemplateFields) {
    world->assets().add("template/carrier", Json::parse(R"({"name": "C", "components": [{"type": "Carrier", "data": "data/n", "spawn": "template/pair"}]})"));
    auto* c = world->instantiate("template/carrier", {0, 0})->getComponent<Carrier>();
    ASSERT_TRUE(c->data);
    EXPECT_EQ(c->data->steps, 4);
    EXPECT_EQ(c->data.ptr, world->assets().load<Numbers>("data/n"));  // loaded once, shared
    EXPECT_NE(world->instantiate(c->spawn, {0, 0})->getComponent<Linker>(), nullptr);
}

// Each row holds the JSON of one object and a part of the message it must produce. A text such as
// "bad.json: R/Arm: Linker.speed:" fixes file, object path and field together; rows with a shorter
// text check only the piece given.
TEST_F(Loader, BadDataNamesFileObjectAndField) {
    struct Case {
        const char* json;
        const char* expect;
    };
    // Some rows differ only in which check refuses them. Layer 40 is an integer but not a layer,
    // while 4294967296 is 2^32 and would wrap to 0 in 32 bits, so the integer range must be
    // checked first. Velocity 1e39 is beyond a float and fails as not finite; mass 3e38 fits in a
    // float and meets the general limit of 100000; mass 1e-45 passes that limit and fails the
    // narrower one for masses. A template instance written without a name appears as "Object" in
    // the path.
    const Case cases[] = {
        {R"({"name": "R", "children": [{"name": "Arm", "components": [{"type": "Linker", "speed": "fast"}]}]})", "bad.json: R/Arm: Linker.speed: expected a number"},
        {R"({"name": "R", "components": [{"type": "Linker", "sped": 1}]})", "bad.json: R: Linker.sped: unknown field"},
        {R"({"name": "R", "components": [{"type": "Linker", "body": "Nowhere"}]})", "bad.json: R: Linker.body: no object at reference 'Nowhere'"},
        {R"({"name": "R", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
        {R"({"name": "R", "components": [{"type": "Carrier", "data": "data/missing"}]})", "Carrier.data: no asset at address 'data/missing'"},
        {R"({"name": "R", "components": [{"type": "Linker", "list": [1, 2.5]}]})", "Linker.list[1]: expected an integer"},
        {R"({"name": "R", "layer": 40})", "bad.json: R: layer: expected a layer number"},
        {R"({"name": "R", "layer": 4294967296})", "bad.json: R: layer: expected an integer within the 32-bit range"},
        {R"({"name": "R", "children": [{"template": "template/pair", "set": {"GameObject.layer": 40}}]})", "bad.json: R/Object: set.GameObject.layer: expected a layer number"},
        {R"({"name": "R", "children": [{"template": "template/pair", "set": {"Arm/Rigidbody2D.linearDrag": -1}}]})", "bad.json: R/Object: set.Arm/Rigidbody2D.linearDrag: expected a drag of 0 to 1000, got -1"},
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "linearDrag": -1}]})", "bad.json: R: Rigidbody2D.linearDrag: expected a drag of 0 to 1000"},
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "mass": 0}]})", "bad.json: R: Rigidbody2D.mass: expected a mass of 0.001 to 10000"},
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "bodyType": 7}]})", "bad.json: R: Rigidbody2D.bodyType: expected 0 (dynamic)"},
        {R"({"name": "R", "components": [{"type": "BoxCollider2D", "friction": -0.5}]})", "bad.json: R: BoxCollider2D.friction: expected a number >= 0"},
        {R"({"name": "R", "components": [{"type": "CircleCollider2D", "density": -1}]})", "bad.json: R: CircleCollider2D.density: expected a number >= 0"},
        {R"({"name": "R", "components": [{"type": "BoxCollider2D", "bounciness": -1}]})", "bad.json: R: BoxCollider2D.bounciness: expected a number >= 0"},
        {R"({"name": "R", "components": [{"type": "BoxCollider2D", "size": [1, 5000]}]})", "bad.json: R: BoxCollider2D.size: expected a size"},
        {R"({"name": "R", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 5000]]}]})", "bad.json: R: PolygonCollider2D.points[2]: expected a coordinate"},
        {R"({"name": "R", "components": [{"type": "HingeJoint2D", "anchor": [5000, 0]}]})", "bad.json: R: HingeJoint2D.anchor: expected an offset within +-100 units of its body"},
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "velocity": [1e39, 0]}]})", "bad.json: R: Rigidbody2D.velocity: expected a finite number"},
        {R"({"name": "R", "children": [{"name": "Far", "position": [5000, 0]}]})", "bad.json: R/Far: position: expected a coordinate within +-1000 units, got 5000"},
        {R"({"name": "R", "children": [{"template": "template/pair", "add": {"Nope": []}}]})", "bad.json: R/Object: add.Nope: no object 'Nope' in the template"},
        {R"({"name": "R", "children": [{"template": "template/pair", "add": {"Arm": [{"type": "Nope"}]}}]})", "unknown component type 'Nope'"},
        {R"({"name": "R", "children": [{"name": "Plain", "add": {}}]})", "bad.json: R/Plain: add: 'add' only applies to a template instance"},
        {R"({"name": 5})", "bad.json: Object: name: expected a text"},
        {R"({"name": "R", "children": [{"name": ["x"]}]})", "bad.json: R/Object: name: expected a text"},
        {R"({"name": "R", "template": 3})", "bad.json: template: expected a template address"},
        {R"({"name": "R", "components": [{"type": "Linker", "body": {"live": 4096, "gen": 0}}]})", "bad.json: R: Linker.body: expected a reference path or null"},
        {R"({"name": "R", "components": [{"type": "Linker", "list": [1e300]}]})", "Linker.list[0]: expected an integer within the 32-bit range"},
        // Values inside the float range that Box2D or the vector maths cannot live with.
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "mass": 1e-45}]})", "bad.json: R: Rigidbody2D.mass: expected a mass of 0.001 to 10000"},
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "mass": 3e38}]})", "bad.json: R: Rigidbody2D.mass: expected a number within +-100000"},
        {R"({"name": "R", "components": [{"type": "Rigidbody2D", "angularDrag": 3e38}]})", "bad.json: R: Rigidbody2D.angularDrag: expected a number within +-100000"},
        {R"({"name": "R", "components": [{"type": "CircleCollider2D", "offset": [0, -300]}]})", "bad.json: R: CircleCollider2D.offset: expected an offset within +-100 units of its body, got -300"},
        {R"({"name": "R", "components": [{"type": "PointEffector2D", "forceMagnitude": 3e38}]})", "bad.json: R: PointEffector2D.forceMagnitude: expected a number within +-100000"},
        {R"({"name": "R", "children": [{"name": "Big", "scale": [1000, 1]}]})", "bad.json: R/Big: scale: expected a scale within +-100"},
        {R"({"name": "R", "children": [{"name": "Spun", "rotation": 1e30}]})", "bad.json: R/Spun: rotation: expected a number within +-100000"},
        {R"({"name": "R", "children": [{"name": "Spun", "rotation": 4000}]})", "bad.json: R/Spun: rotation: expected an angle within +-3600 degrees"},
    };
    // All rows run in one world. Since each refusal must leave the object count as it was, a row
    // does not depend on those before it.
    for (const Case& c : cases) expectRefused(c.json, c.expect);
}

// Counts past the caps are refused by name before anything is built: 20,000 components once took
// minutes to load and then overflowed Box2D's pair buffer.
TEST_F(Loader, CountsPastTheirCapsAreNamedErrors) {
    // Joins n copies of `item` into a JSON array, with a comma before each but the first:
    // repeat("1", 3) gives [1, 1, 1].
    auto repeat = [](const std::string& item, size_t n) {
        std::string s = "[";
        for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + item;
        return s + "]";
    };
    const std::string component = R"({"type": "Linker"})", child = R"({"name": "C"})";
    // The first three rows are each one past a cap: 257, 1025 and 4097. The last keeps its lists
    // within their caps, but 21 children with 1000 children each make 21 + 21 * 1000 = 21021
    // objects below the root, so only the limit on the whole load can refuse it.
    struct Case {
        std::string json, expect;
    } cases[] = {
        {R"({"name": "R", "components": )" + repeat(component, 257) + "}", "bad.json: R: components: 257 components; at most 256"},
        {R"({"name": "R", "children": )" + repeat(child, 1025) + "}", "bad.json: R: children: 1025 children; at most 1024"},
        {R"({"name": "R", "components": [{"type": "Linker", "list": )" + repeat("1", 4097) + "}]}",
         "bad.json: R: Linker.list: a list of 4097 entries; at most 4096"},
        // Within each cap, but more objects in all than one load may build.
        {R"({"name": "R", "children": )" + repeat(R"({"name": "C", "children": )" + repeat(child, 1000) + "}", 21) + "}",
         "objects in one load"},
    };
    for (const Case& c : cases) expectRefused(c.json, c.expect);
    // At the caps, the same lists load.
    EXPECT_NO_THROW(world->build(Json::parse(R"({"name": "R", "components": )" + repeat(component, 256) + "}"), "ok.json"));
}

// Files on disk go through the parser's nesting cap; a reference nested ten thousand deep once
// overflowed the stack while it was copied for its fix-up.
TEST(LoaderFiles, DeepNestingAndBadSyntaxAreNamedErrors) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "knockabout-assets-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it is given the string's own buffer, and `dir` holds
    // the real directory name afterwards.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; };
    std::string deep = R"({"name": "R", "components": [{"type": "Linker", "body": )";
    // Each pass opens one more object as the value of "a". The same number of closing braces
    // follows, so the text is valid JSON and depth is the only thing wrong with it.
    for (int i = 0; i < 10000; ++i) deep += R"({"a": )";
    deep += "1" + std::string(10000, '}') + "}]}";
    std::string ok = R"({"name": "R", "components": [{"type": "Linker", "body": )";
    // Sixty arrays inside the root object, its components list and the component make 63 levels,
    // just under the cap of 64.
    for (int i = 0; i < 60; ++i) ok += "[";
    ok += std::string(60, ']') + "}]}";
    write("deep.json", deep);
    write("ok-depth.json", ok);
    // Ends after a comma, so it fails in the JSON parser, before the loader looks at any field.
    write("broken.json", R"({"name": "R",)");
    // Template references are resolved with the file that holds them, not when first used.
    write("refers.json", R"({"name": "R", "components": [{"type": "Carrier", "spawn": "t/broken"}]})");
    write("selfish.json", R"({"name": "S", "components": [{"type": "Carrier", "spawn": "t/selfish"}]})");
    // The catalog maps addresses to file names. The messages expected below begin with the file
    // name, not the address, since that is what someone would have to open.
    write("catalog.json", R"({"t/deep": "deep.json", "t/ok": "ok-depth.json", "t/broken": "broken.json",
                             "t/refers": "refers.json", "t/selfish": "selfish.json"})");
    // A plain TEST has no fixture to do this, so the component types its files name are registered
    // here, before anything is instantiated.
    knockabout::registerGameComponents();
    ComponentRegistry::get().add<Linker>("Linker");
    ComponentRegistry::get().add<Carrier>("Carrier");
    World world(1, dir);
    // Gives the text of the LoadError, or an empty string if the load went through; an empty
    // string fails each of the comparisons below.
    auto errorOf = [&](const char* address) -> std::string {
        try {
            world.instantiate(address, {0, 0});
        } catch (const LoadError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(errorOf("t/deep"), "deep.json: nested deeper than 64 levels");
    // refers.json is well formed, so the message names broken.json, the file its `spawn` leads to.
    EXPECT_TRUE(errorOf("t/refers").starts_with("broken.json: not valid JSON: ")) << errorOf("t/refers");
    // Since a template reference is resolved along with its holder, one that names its own holder
    // would lead back to itself without end. It gets an error of its own instead.
    EXPECT_EQ(errorOf("t/selfish"), "selfish.json: S: Carrier.spawn: names the template it sits in ('t/selfish')");
    // Within the cap the file parses, and the loader names the field that is wrong.
    EXPECT_EQ(errorOf("t/ok"), "ok-depth.json: R: Linker.body: expected a reference path or null");
    std::string broken = errorOf("t/broken");
    EXPECT_TRUE(broken.starts_with("broken.json: not valid JSON: ")) << broken;
    EXPECT_EQ(broken.find("json.exception"), std::string::npos) << broken;
    fs::remove_all(dir);
}

TEST_F(Loader, SceneLoadReplacesAllButPersistentObjects) {
    world->assets().add("scene/a", Json::parse(R"({"objects": [{"name": "keep"}, {"name": "drop"}]})"));
    // "fresh" refers to keep2, which stands later in the list, so the reference can be resolved
    // only after both objects have been made.
    world->assets().add("scene/b", Json::parse(R"({"objects": [{"name": "fresh", "components": [{"type": "Linker", "other": "keep2"}]}, {"name": "keep2"}]})"));
    world->loadScene("scene/a");
    // Both objects come from the same scene, so this mark is the only reason for "keep" to outlive
    // "drop".
    world->find("keep")->dontDestroyOnLoad();
    auto h = world->loadSceneAsync("scene/b");
    // The load has only been requested at this point; the frame run below completes it and puts
    // the new scene in place.
    EXPECT_FALSE(h->done);
    world->frame(0.02f);
    EXPECT_TRUE(h->ok());
    EXPECT_EQ(world->sceneName(), "scene/b");
    EXPECT_NE(world->find("keep"), nullptr);
    EXPECT_EQ(world->find("drop"), nullptr);
    EXPECT_EQ(world->find("fresh")->getComponent<Linker>()->other.get(), world->find("keep2"));
    EXPECT_THROW(world->loadScene("scene/none"), LoadError);
    EXPECT_EQ(world->sceneName(), "scene/b");  // a bad address tears nothing down
}

// Referee's path "Arena/Floor" is written in scene/plus but leads into a tree that scene/base
// supplies. The objects of both scenes must therefore exist before references are resolved.
TEST_F(Loader, ASceneBuildsOnItsBaseAndAddsItsOwnObjects) {
    world->assets().add("scene/base", Json::parse(R"({"objects": [{"name": "Arena", "components": [{"type": "Linker", "other": "Arena/Floor"}],
        "children": [{"name": "Floor"}]}, {"name": "Crowd"}]})"));
    world->assets().add("scene/plus", Json::parse(R"({"base": "scene/base", "objects": [{"name": "Referee",
        "components": [{"type": "Linker", "other": "Arena/Floor"}]}]})"));
    world->loadScene("scene/plus");
    EXPECT_EQ(world->sceneName(), "scene/plus");
    ASSERT_NE(world->find("Crowd"), nullptr) << "the base's objects come along";
    EXPECT_EQ(world->find("Referee")->getComponent<Linker>()->other.get(), world->find("Arena")->find("Floor"))
        << "the added object refers into the base";
    EXPECT_EQ(world->find("Arena")->getComponent<Linker>()->other.get(), world->find("Arena")->find("Floor"));
}

// scene/a stays loaded throughout, so `keep` and the scene name show after each refusal that the
// old scene is still there. scene/self would follow its own base without end and is stopped by a
// limit on nesting; scene/noobjects shows that having a base does not excuse a scene from giving
// its own objects list.
TEST_F(Loader, ABadBaseIsALoadErrorThatTearsNothingDown) {
    world->assets().add("scene/a", Json::parse(R"({"objects": [{"name": "keep"}]})"));
    world->assets().add("scene/self", Json::parse(R"({"base": "scene/self", "objects": []})"));
    world->assets().add("scene/missing", Json::parse(R"({"base": "scene/none", "objects": []})"));
    world->assets().add("scene/number", Json::parse(R"({"base": 3, "objects": []})"));
    world->assets().add("scene/noobjects", Json::parse(R"({"base": "scene/a"})"));
    world->loadScene("scene/a");
    const std::pair<const char*, const char*> cases[] = {
        {"scene/self", "scene/self: base: scenes nest too deep"},
        {"scene/missing", "scene/missing: base: no scene at address 'scene/none'"},
        {"scene/number", "scene/number: base: expected a scene address"},
        {"scene/noobjects", "scene/noobjects: expected {\"objects\""},
    };
    for (auto [address, expect] : cases) {
        try {
            world->loadScene(address);
            ADD_FAILURE() << "no error for " << address;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(expect), std::string::npos) << e.what();
        }
        EXPECT_NE(world->find("keep"), nullptr) << address;
        EXPECT_EQ(world->sceneName(), "scene/a");
    }
}

TEST_F(Loader, FieldsAndMethodsReachAComponentWhoseBaseIsNotFirst) {
    world->assets().add("template/second", Json::parse(R"({"name": "S", "components": [{"type": "SecondBase", "speed": 3, "list": [4, 5]}]})"));
    GameObject* g = world->instantiate("template/second", {0, 0});
    auto* c = g->getComponent<SecondBase>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->speed, 3);
    EXPECT_EQ(c->list, (std::vector<int>{4, 5}));
    EXPECT_EQ(c->pad[0], 1);
    EXPECT_EQ(c->pad[3], 4);
    c->call("Hit");
    // invoke() takes a delay, here 0, and the step that follows lets it fire. With the direct
    // call() above, that makes 2 hits.
    c->invoke("Hit", 0);
    world->runSteps(1);
    EXPECT_EQ(c->hits, 2);
    // A copy has to carry the described fields across too, so the same layout is tried once more
    // by that route.
    auto* copy = world->instantiate(*g, {1, 0})->getComponent<SecondBase>();
    EXPECT_FLOAT_EQ(copy->speed, 3);
    EXPECT_EQ(copy->list, (std::vector<int>{4, 5}));
}

// In C++ `c->speed` is still Linker's member; only the name used in data has moved to `speeds`.
// The copy on the last line has to carry the new list and not the hidden number.
TEST_F(Loader, ADerivedTypeTakesOverABaseFieldsName) {
    world->assets().add("template/retyped", Json::parse(R"({"name": "R", "components": [{"type": "Retyped", "speed": [2, 3]}]})"));
    GameObject* g = world->instantiate("template/retyped", {0, 0});
    auto* c = g->getComponent<Retyped>();
    EXPECT_EQ(c->speeds, (std::vector<float>{2, 3}));
    EXPECT_FLOAT_EQ(c->speed, 1) << "the base's member is no longer data";
    EXPECT_EQ(world->instantiate(*g, {1, 0})->getComponent<Retyped>()->speeds, (std::vector<float>{2, 3}));
}

TEST_F(Loader, ASceneLoadedDuringAFrameReplacesTheSceneAtTheFrameEnd) {
    // Objects after the switcher still run their update in that frame: nothing was freed under them.
    world->assets().add("scene/from", Json::parse(R"({"objects": [{"name": "sw", "components": [{"type": "Switcher", "to": "scene/to"}]},
        {"name": "later", "components": [{"type": "Switcher"}]}, {"name": "last", "components": [{"type": "Switcher"}]}]})"));
    world->assets().add("scene/to", Json::parse(R"({"objects": [{"name": "fresh"}]})"));
    Switcher::switched = false;
    Switcher::updatesAfterSwitch = 0;
    // Called outside a frame, loadScene() takes effect at once, so the three Switchers are in
    // place before frame() starts.
    world->loadScene("scene/from");
    world->frame(0.02f);
    // "later" and "last" each add one after "sw" has asked for the new scene. A smaller count
    // would mean that the old scene was torn down in the middle of the frame.
    EXPECT_EQ(Switcher::updatesAfterSwitch, 2);
    EXPECT_EQ(world->sceneName(), "scene/to");
    EXPECT_NE(world->find("fresh"), nullptr);
    EXPECT_EQ(world->find("later"), nullptr);
}

}  // namespace
