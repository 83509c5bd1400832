#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

struct Linker : Component {
    Ref<Rigidbody2D> body;
    Ref<GameObject> other;
    float speed = 1;
    std::vector<int> list;
    static void describe(Describe<Linker>& d) {
        d.field("body", &Linker::body).field("other", &Linker::other).field("speed", &Linker::speed).field("list", &Linker::list);
    }
};

struct Lister : Component {
    std::vector<Ref<GameObject>> items;
    static void describe(Describe<Lister>& d) { d.field("items", &Lister::items); }
};

struct Numbers {
    int steps = 0;
    float force = 0;
    static void describe(Describe<Numbers>& d) { d.field("steps", &Numbers::steps).field("force", &Numbers::force); }
};

struct Carrier : Component {
    Asset<Numbers> data;
    TemplateRef spawn;
    static void describe(Describe<Carrier>& d) { d.field("data", &Carrier::data).field("spawn", &Carrier::spawn); }
};

class Loader : public testing_support::TestWorld {
protected:
    void SetUp() override {
        ComponentRegistry::get().add<Linker>("Linker");
        ComponentRegistry::get().add<Carrier>("Carrier");
        ComponentRegistry::get().add<Lister>("Lister");
        TestWorld::SetUp();
        world->assets().add("template/pair", Json::parse(R"({
            "name": "Pair",
            "components": [{"type": "Linker", "body": "Arm", "other": "Arm/Hand", "speed": 2, "list": [1, 2]}],
            "children": [{"name": "Arm", "components": [{"type": "Rigidbody2D", "mass": 2}, {"type": "BoxCollider2D"}],
                          "children": [{"name": "Hand"}]}]})"));
        world->assets().add("data/n", Json::parse(R"({"steps": 4, "force": 1.5})"));
    }
};

TEST_F(Loader, InstancesAndCopiesReferToThemselves) {
    GameObject* a = world->instantiate("template/pair", {1, 0});
    GameObject* b = world->instantiate("template/pair", {5, 0});
    auto* la = a->getComponent<Linker>();
    auto* lb = b->getComponent<Linker>();
    EXPECT_EQ(la->body.get(), a->find("Arm")->getComponent<Rigidbody2D>());
    EXPECT_EQ(lb->other.get(), b->find("Arm/Hand"));
    EXPECT_FLOAT_EQ(la->body->mass(), 2);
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

TEST_F(Loader, CopiesKeepReferencesThatPointOutside) {
    GameObject* outside = world->createObject("outside");
    GameObject* a = world->instantiate("template/pair", {0, 0});
    a->getComponent<Linker>()->other = outside;
    GameObject* c = world->instantiate(*a, {0, 0});
    EXPECT_EQ(c->getComponent<Linker>()->other.get(), outside);
}

TEST_F(Loader, NestedTemplatesTakeOverrides) {
    world->assets().add("template/outer", Json::parse(R"({"name": "Outer", "children": [
        {"template": "template/pair", "name": "Inner", "position": [2, 0], "set": {"Linker.speed": 9, "Arm/Rigidbody2D.mass": 3}}]})"));
    GameObject* o = world->instantiate("template/outer", {0, 0});
    GameObject* inner = o->find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(inner->getComponent<Linker>()->speed, 9);
    EXPECT_FLOAT_EQ(inner->find("Arm")->getComponent<Rigidbody2D>()->mass(), 3);
    EXPECT_EQ(inner->getComponent<Linker>()->body.get(), inner->find("Arm")->getComponent<Rigidbody2D>());
}

TEST_F(Loader, AnOverrideReplacesAReferenceListWhole) {
    world->assets().add("template/list", Json::parse(R"({"name": "L", "components": [{"type": "Lister", "items": ["A"]}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})"));
    // References in an override are paths in the file that writes it.
    for (const char* items : {R"(["In/C", "In/B", "In/A", "In/B", "In/C"])", R"([])"}) {
        SCOPED_TRACE(items);
        world->assets().add("template/outer-list", Json::parse(std::string(R"({"name": "O", "children": [{"template": "template/list", "name": "In", "set": {"Lister.items": )") + items + "}}]}"));
        GameObject* o = world->instantiate("template/outer-list", {0, 0});
        auto& got = o->find("In")->getComponent<Lister>()->items;
        size_t n = Json::parse(items).size();
        ASSERT_EQ(got.size(), n);
        if (n) {
            EXPECT_EQ(got[0].get(), o->find("In/C"));
            EXPECT_EQ(got[4].get(), o->find("In/C"));
        }
    }
}

TEST_F(Loader, DataAssetsAndTemplateFields) {
    world->assets().add("template/carrier", Json::parse(R"({"name": "C", "components": [{"type": "Carrier", "data": "data/n", "spawn": "template/pair"}]})"));
    auto* c = world->instantiate("template/carrier", {0, 0})->getComponent<Carrier>();
    ASSERT_TRUE(c->data);
    EXPECT_EQ(c->data->steps, 4);
    EXPECT_EQ(c->data.ptr, world->assets().load<Numbers>("data/n"));  // loaded once, shared
    EXPECT_NE(world->instantiate(c->spawn, {0, 0})->getComponent<Linker>(), nullptr);
}

TEST_F(Loader, BadDataNamesFileObjectAndField) {
    struct Case {
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"name": "R", "children": [{"name": "Arm", "components": [{"type": "Linker", "speed": "fast"}]}]})", "bad.json: R/Arm: Linker.speed: expected a number"},
        {R"({"name": "R", "components": [{"type": "Linker", "sped": 1}]})", "bad.json: R: Linker.sped: unknown field"},
        {R"({"name": "R", "components": [{"type": "Linker", "body": "Nowhere"}]})", "bad.json: R: Linker.body: no object at reference 'Nowhere'"},
        {R"({"name": "R", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
        {R"({"name": "R", "components": [{"type": "Carrier", "data": "data/missing"}]})", "Carrier.data: no asset at address 'data/missing'"},
        {R"({"name": "R", "components": [{"type": "Linker", "list": [1, 2.5]}]})", "Linker.list[1]: expected an integer"},
        {R"({"name": "R", "layer": 40})", "bad.json: R: layer: expected a layer number"},
    };
    for (const Case& c : cases) {
        size_t before = world->objectCount();
        try {
            world->build(Json::parse(c.json), "bad.json");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
        EXPECT_EQ(world->objectCount(), before) << "a failed load leaves nothing behind";
    }
}

TEST_F(Loader, SceneLoadReplacesAllButPersistentObjects) {
    world->assets().add("scene/a", Json::parse(R"({"objects": [{"name": "keep"}, {"name": "drop"}]})"));
    world->assets().add("scene/b", Json::parse(R"({"objects": [{"name": "fresh", "components": [{"type": "Linker", "other": "keep2"}]}, {"name": "keep2"}]})"));
    world->loadScene("scene/a");
    world->find("keep")->dontDestroyOnLoad();
    auto h = world->loadSceneAsync("scene/b");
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

}  // namespace
