// Builds object trees from JSON templates and scenes, and copies live objects.
#include <optional>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace eng {
using Resolver = std::function<GameObject*(const std::string&)>;

namespace {
// The name an object is known by in error paths; a "name" of the wrong type is reported when the
// object's own keys are read.
std::string displayName(const Json& j) {
    // Parents call this for a child's path before node() has checked that the child is an object,
    // so a stray number in "children" is reported under a path ending in "/?".
    if (!j.is_object()) return "?";
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string("Object");
}

// A layer however it is written: a number 0-31 or a layer's name.
int loadLayer(const Json& v, const Physics& physics, LoadContext& ctx) {
    int l = -1;
    if (v.is_string()) l = physics.layerByName(v.get<std::string>());
    else if (v.is_number()) FieldIO<int>::load(l, v, ctx);
    // A value that is neither text nor number, such as true, leaves l at -1 and is refused here,
    // together with numbers out of range.
    if (l < 0 || l >= limits::kLayerCount) ctx.fail("expected a layer number 0-31 or a layer name");
    return l;
}
}  // namespace

// The state of one load. node() and templateInstance() call each other to make the objects, while
// references go into fixups, which the caller runs once the whole tree exists. The objects stay
// unborn throughout; bringing them to life is the caller's job.
struct Builder {
    World& world;
    Assets& assets;
    std::vector<Fixup> fixups;
    // Templates open inside one another, not the depth of the object tree. A throw skips the
    // decrement, but the Builder is dropped with the failed load.
    int depth = 0;
    size_t built = 0;  // objects made so far, templates' included
    bool liveRefs = false;  // a copy of live objects

    GameObject* templateInstance(const std::string& address, GameObject* parent, const std::string& fromFile,
                                 const std::string& objPath) {
        // Sixteen nested templates pass and the seventeenth throws, so a template that includes
        // itself ends in an error rather than a stack overflow.
        if (++depth > 16) throw LoadError(fromFile + ": " + objPath + ": templates nest too deep (a template includes itself?)");
        if (!assets.has(address)) throw LoadError(fromFile + ": " + objPath + ": no template at address '" + address + "'");
        const Json& j = assets.json(address);
        // The null resolver makes the template's references start from its own root, whatever file
        // includes it. The empty path likewise restarts error paths at that root's name.
        GameObject* root = node(j, assets.fileOf(address), parent, nullptr, "");
        --depth;
        return root;
    }

    // `resolve` is the reference resolver of the file this node sits in; null for a file's root,
    // which then resolves relative to itself.
    GameObject* node(const Json& j, const std::string& file, GameObject* parent, Resolver resolve, const std::string& path) {
        LoadContext ctx{file, path, "", &assets, resolve, &fixups, liveRefs};
        if (!j.is_object()) ctx.fail("expected an object");
        GameObject* go = nullptr;
        // With "template" the whole template is built first, and this node's other keys are then
        // applied to the same object. So "name" or "position" here replaces the template's value,
        // while "children" adds to the template's children.
        if (j.contains("template")) {
            if (!j["template"].is_string()) ctx.fail("template: expected a template address");
            go = templateInstance(j["template"].get<std::string>(), parent, file, path);
        } else {
            go = world.createObjectUnborn(displayName(j), parent);
        }
        if (++built > limits::kMaxObjectsPerLoad)
            ctx.fail(cat("more than ", limits::kMaxObjectsPerLoad, " objects in one load"));
        if (!resolve) {
            GameObject* root = go;
            // Captures the pointer by value because the resolver can be called after this call has
            // returned, when the fixups run.
            resolve = [root](const std::string& p) { return root->find(p); };
            ctx.resolve = resolve;
        }
        // Taken before the "name" key is applied. For a plain node that makes no difference, since
        // the object was created with displayName(j); a renamed template instance at the root of a
        // file is still reported under the template's name.
        std::string here = path.empty() ? go->name : path;
        ctx.objectPath = here;
        // Keys take effect in the order items() yields them, not in the order of the branches
        // below, so a new key must not count on another one having been applied already.
        for (auto& [k, v] : j.items()) {
            ctx.field = k;
            if (k == "name") {
                if (!v.is_string()) ctx.fail("expected a text");
                go->name = v.get<std::string>();
            } else if (k == "tag") {
                if (!v.is_string()) ctx.fail("expected a text");
                go->tag = v.get<std::string>();
            } else if (k == "layer") {
                go->setLayer(loadLayer(v, world.physics(), ctx));
            } else if (k == "active") {
                bool a = true;
                FieldIO<bool>::load(a, v, ctx);
                go->setActive(a);
            } else if (k == "position") {
                Vec2 p;
                FieldIO<Vec2>::load(p, v, ctx);
                // Values are read into a local and checked first, so an out-of-range number does
                // not reach the transform. The other transform keys work the same way.
                checkLimit(p, limit::coordinate, ctx);
                go->transform.setLocalPosition(p);
            } else if (k == "depth") {
                float z = 0;
                FieldIO<float>::load(z, v, ctx);
                checkLimit(z, limit::coordinate, ctx);
                go->transform.setLocalDepth(z);
            } else if (k == "rotation") {
                float r = 0;
                FieldIO<float>::load(r, v, ctx);
                checkLimit(r, limit::angle, ctx);
                go->transform.setLocalRotation(r);
            } else if (k == "scale") {
                Vec2 s;
                FieldIO<Vec2>::load(s, v, ctx);
                checkLimit(s, limit::scale, ctx);
                go->transform.setLocalScale(s);
            } else if (k == "components") {
                if (!v.is_array()) ctx.fail("expected a list of components");
                // The cap is on this list alone; components the object already has from its
                // template are not counted. The cap on children works the same way.
                if (v.size() > limits::kMaxComponents) ctx.fail(cat(v.size(), " components; at most ", limits::kMaxComponents));
                for (size_t i = 0; i < v.size(); ++i) component(*go, v[i], ctx, i);
            } else if (k == "children") {
                if (!v.is_array()) ctx.fail("expected a list of objects");
                if (v.size() > limits::kMaxChildren) ctx.fail(cat(v.size(), " children; at most ", limits::kMaxChildren));
                // The same resolver goes down to every child, so all nodes of one file resolve
                // references from the same place. Under "Hero", a child named "Arm" gets the path
                // "Hero/Arm" and a nameless one "Hero/Object".
                for (auto& c : v) node(c, file, go, resolve, here + "/" + displayName(c));
            } else if (k == "set") {
                if (!j.contains("template")) ctx.fail("'set' only applies to a template instance");
                // ctx belongs to the file that holds the instance, so a reference written in "set"
                // or "add" is resolved by that file's resolver and not by the template's.
                overrides(*go, v, ctx);
            } else if (k == "add") {
                if (!j.contains("template")) ctx.fail("'add' only applies to a template instance");
                addComponents(*go, v, ctx);
            } else if (k == "template" || k == "comment") {
            } else {
                // A mistyped key stops the load instead of being ignored. "template" was used
                // above and "comment" is free text, so both are let through without action.
                ctx.fail("unknown key");
            }
        }
        return go;
    }

    void component(GameObject& go, const Json& j, LoadContext& ctx, size_t index) {
        ctx.field = "components[" + std::to_string(index) + "]";
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) ctx.fail("expected {\"type\": \"Name\", ...}");
        std::string type = j["type"].get<std::string>();
        const ComponentType* t = ComponentRegistry::get().byName(type);
        if (!t) ctx.fail("unknown component type '" + type + "'");
        // The component joins its object before its fields are read. If a field is bad, the
        // half-filled component goes away with the unborn tree.
        Component* c = go.adoptComponent(t->make(), t);
        if (j.contains("enabled")) {
            bool e = true;
            ctx.field = type + ".enabled";
            FieldIO<bool>::load(e, j["enabled"], ctx);
            c->setEnabled(e);
        }
        ctx.field.clear();
        // "type" and "enabled" are handed over as keys already dealt with here, since they are not
        // fields of the component itself.
        t->desc->load(c, j, ctx, {"type", "enabled"});
    }

    // "add": {"Head": [{"type": "head_to", "head_data": "Moves"}]}: components a scene puts on the
    // objects of one template instance only.
    void addComponents(GameObject& root, const Json& v, LoadContext& ctx) {
        if (!v.is_object()) ctx.fail("expected {\"path\": [components]}");
        for (auto& [path, list] : v.items()) {
            ctx.field = "add." + path;
            GameObject* target = root.find(path);
            if (!target) ctx.fail("no object '" + path + "' in the template");
            if (!list.is_array()) ctx.fail("expected a list of components");
            for (size_t i = 0; i < list.size(); ++i) component(*target, list[i], ctx, i);
        }
    }

    // "set": {"Chest/Equilibre.revSpeedRatio": 3000, "PlayerDirection.joueur": true}
    void overrides(GameObject& root, const Json& v, LoadContext& ctx) {
        if (!v.is_object()) ctx.fail("expected {\"path/Component.field\": value}");
        for (auto& [k, val] : v.items()) {
            ctx.field = "set." + k;
            // The last dot and then the last slash split the key, so object names may contain
            // dots. "Chest/Equilibre.revSpeedRatio" gives object "Chest", type "Equilibre" and
            // field "revSpeedRatio"; without a slash the object path is empty and stands for the
            // instance's root.
            size_t dot = k.rfind('.');
            if (dot == std::string::npos) ctx.fail("expected path/Component.field");
            std::string left = k.substr(0, dot), field = k.substr(dot + 1);
            size_t slash = left.rfind('/');
            std::string objPath = slash == std::string::npos ? "" : left.substr(0, slash);
            std::string type = slash == std::string::npos ? left : left.substr(slash + 1);
            GameObject* target = root.find(objPath);
            if (!target) ctx.fail("no object '" + objPath + "' in the template");
            // "GameObject" in the type's place means the object itself, as in
            // "Arm/GameObject.layer". It is tested before the components are searched.
            if (type == "GameObject") {
                if (field == "active") {
                    bool a = true;
                    FieldIO<bool>::load(a, val, ctx);
                    target->setActive(a);
                } else if (field == "layer") {
                    target->setLayer(loadLayer(val, world.physics(), ctx));
                } else if (field == "tag") {
                    FieldIO<std::string>::load(target->tag, val, ctx);
                } else {
                    ctx.fail("GameObject overrides are active, layer and tag");
                }
                continue;
            }
            // The search does not stop at the first match: when an object has two components of
            // the type, the last one takes the value.
            Component* comp = nullptr;
            for (auto& c : target->components())
                if (c->type() && c->type()->name == type) comp = c.get();
            if (!comp) ctx.fail("object '" + target->path() + "' has no " + type);
            // "enabled" belongs to every component and is not looked up among the type's described
            // fields, so it is handled apart, as in component().
            if (field == "enabled") {
                bool e = true;
                FieldIO<bool>::load(e, val, ctx);
                comp->setEnabled(e);
                continue;
            }
            const FieldDesc* f = comp->type()->desc->findField(field);
            if (!f) ctx.fail("unknown field");
            f->load(comp, val, ctx);
        }
    }
};

namespace {
// Writes the same keys that Builder::node() reads, so a key added to one has to be added to the
// other for copies to keep it. No "template" key is written: parts that came from a template are
// spelled out in full. Tag and depth are left out at their defaults, and children already marked
// destroyed are skipped.
Json saveTree(const GameObject& g, SaveContext& sc) {
    Json j = Json::object();
    j["name"] = g.name;
    if (!g.tag.empty()) j["tag"] = g.tag;
    j["layer"] = g.layer();
    j["active"] = g.activeSelf();
    j["position"] = Json::array({g.transform.localPosition().x, g.transform.localPosition().y});
    j["rotation"] = g.transform.localRotation();
    if (g.transform.localDepth() != 0) j["depth"] = g.transform.localDepth();
    j["scale"] = Json::array({g.transform.localScale().x, g.transform.localScale().y});
    Json comps = Json::array();
    for (auto& c : g.components()) {
        if (!c->type()) continue;  // unregistered helpers are not copied
        Json cj = c->type()->desc->save(c.get(), sc);
        cj["type"] = c->type()->name;
        cj["enabled"] = c->enabled();
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json kids = Json::array();
    for (GameObject* ch : g.children())
        if (!ch->destroyed()) kids.push_back(saveTree(*ch, sc));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace

// The world owns the object from here on; the raw pointer stays valid when objects_ grows, because
// only the unique_ptrs move. The object is not live until bringToLife is called on its tree.
GameObject* World::createObjectUnborn(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->transform.setParent(parent, false);
    return raw;
}

// A non-empty address selects a template and tree is then ignored. A null pos or rot keeps the
// placement written in the data.
GameObject* World::buildTree(const Json& tree, const std::string& file, GameObject* parent, const Vec2* pos, const float* rot,
                             const std::string& address, bool liveRefs) {
    Builder b{*this, *assets_};
    b.liveRefs = liveRefs;
    GameObject* root = nullptr;
    buildGuarded(file, [&] {
        root = address.empty() ? b.node(tree, file, parent, nullptr, "") : b.templateInstance(address, parent, file, "");
        // pos is in world space, so under a parent it is converted to local space. With an
        // unrotated, unscaled parent at (10, 0), a pos of (12, 0) becomes the local position (2,
        // 0).
        if (pos) root->transform.setLocalPosition(parent ? parent->transform.inverseTransformPoint(*pos) : *pos);
        if (rot) root->transform.setRotation(*rot);
        // References are settled only now, so they may name objects that come later in the data.
        // This runs inside the guard, so a reference that fails discards the tree as well.
        for (size_t i = 0; i < b.fixups.size(); ++i)
            if (b.fixups[i].run) b.fixups[i].run();
    });
    // Under a parent that is itself unborn, the new tree stays unborn too.
    if (!parent || parent->live_) bringToLife({root});
    return root;
}

GameObject* World::build(const Json& tree, const std::string& file, GameObject* parent) {
    return buildTree(tree, file, parent, nullptr, nullptr, "");
}

GameObject* World::instantiate(const std::string& address, Vec2 pos, float rot, GameObject* parent) {
    return buildTree(Json(), address, parent, &pos, &rot, address);
}

GameObject* World::instantiate(const TemplateRef& t, Vec2 pos, float rot, GameObject* parent) {
    // Must be caught here: buildTree takes an empty address to mean "build the tree argument",
    // which would be a null Json.
    if (t.address.empty()) throw LoadError("instantiate: empty template reference");
    return instantiate(t.address, pos, rot, parent);
}

// Copies by saving to JSON and building from it, so a component's state carries over only as far
// as its type's description saves it.
GameObject* World::instantiate(const GameObject& original, Vec2 pos, float rot, GameObject* parent) {
    SaveContext sc{&original};
    Json tree = saveTree(original, sc);
    return buildTree(tree, "copy of " + original.path(), parent, &pos, &rot, "", true);
}

// Json errors are turned into LoadError, so callers have one type to catch for bad data. Both
// kinds are noted with the assets; other exceptions pass through unchanged and unnoted, but still
// after the clean-up.
void World::buildGuarded(const std::string& file, const std::function<void()>& build) {
    try {
        build();
    } catch (const Json::exception& e) {
        discardUnborn();  // nothing of a tree that failed to load comes to life
        assets_->noteFailure(file + ": " + jsonErrorText(e));
        throw LoadError(file + ": " + jsonErrorText(e));
    } catch (const LoadError& e) {
        discardUnborn();
        assets_->noteFailure(e.what());
        throw;
    } catch (...) {
        discardUnborn();
        throw;
    }
}

void World::discardUnborn() {
    std::vector<GameObject*> unborn;
    // Picks only the tops of unborn trees: for a failed Root > A > B under a live parent, just
    // Root. The list is made first because destroying objects may change objects_. All unborn
    // objects in the world are covered, not just those of one load.
    for (auto& o : objects_)
        if (!o->live_ && (!o->parent() || o->parent()->live_)) unborn.push_back(o.get());
    for (GameObject* g : unborn) destroyNow(g);
    flushDestroyed();
}

namespace {
struct SceneLayer {
    // Points into the document held by Assets, which therefore has to stay loaded until the scene
    // is built.
    const Json* objects;
    std::string file;
};

// A scene may start from another one: {"base": "scene/game", "objects": [...]} builds the base's
// objects first, then its own, so a scenario is the shipped scene plus what it adds.
void sceneLayers(Assets& assets, const std::string& address, std::vector<SceneLayer>& out, int depth) {
    const Json& scene = assets.json(address);
    std::string file = assets.fileOf(address);
    if (!scene.is_object()) throw LoadError(file + ": expected {\"objects\": [...]}");
    if (auto b = scene.find("base"); b != scene.end()) {
        if (!b->is_string()) throw LoadError(file + ": base: expected a scene address");
        std::string base = b->get<std::string>();
        // The requested scene has depth 0, so up to eight bases may be chained below it; a ninth
        // fails.
        if (depth >= 8) throw LoadError(file + ": base: scenes nest too deep (a scene based on itself?)");
        if (!assets.has(base)) throw LoadError(file + ": base: no scene at address '" + base + "'");
        sceneLayers(assets, base, out, depth + 1);
    }
    // Required even when there is a base; a scene that adds nothing writes an empty list.
    auto o = scene.find("objects");
    if (o == scene.end() || !o->is_array()) throw LoadError(file + ": expected {\"objects\": [...]}");
    out.push_back({&*o, file});
}
}  // namespace

// Checks the chain of bases and their "objects" lists without creating anything. Errors inside the
// objects themselves show up only in buildScene.
void World::checkScene(const std::string& address) const {
    std::vector<SceneLayer> layers;
    sceneLayers(*assets_, address, layers, 0);
}

void World::buildScene(const std::string& address) {
    std::vector<SceneLayer> layers;
    sceneLayers(*assets_, address, layers, 0);
    const std::string file = assets_->fileOf(address);
    Builder b{*this, *assets_};
    std::vector<GameObject*> roots;
    // The first part of a path names a root object and the rest is searched below it: "Hero/Arm"
    // looks for "Arm" under "Hero". Roots of all layers are searched, base first, and the first
    // root with the name decides. A root is listed only once it is fully built, which is why
    // references wait for the fixups.
    Resolver sceneResolve = [&roots](const std::string& p) -> GameObject* {
        size_t slash = p.find('/');
        std::string head = p.substr(0, slash);
        for (GameObject* r : roots)
            if (r->name == head) return slash == std::string::npos ? r : r->find(p.substr(slash + 1));
        return nullptr;
    };
    buildGuarded(file, [&] {
        for (const SceneLayer& layer : layers)
            for (auto& o : *layer.objects) roots.push_back(b.node(o, layer.file, nullptr, sceneResolve, displayName(o)));
        for (size_t i = 0; i < b.fixups.size(); ++i)
            if (b.fixups[i].run) b.fixups[i].run();
    });
    bringToLife(roots);  // the whole scene wakes before anything is enabled
}

}  // namespace eng
