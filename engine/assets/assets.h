#pragma once
// Content addresses ("scene/boot", "template/fighter/player", "punch/sword") listed in catalog.json,
// mapped to JSON files under the asset folder. Parsed files and typed data assets are cached.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/fields.h"

namespace eng {

class Assets {
public:
    explicit Assets(std::string rootDir);
    /// The built-in asset folder, or $KNOCKABOUT_ASSETS when set.
    static std::string defaultDir();
    const std::string& rootDir() const { return root_; }

    bool has(std::string_view address) const;
    /// The file behind an address (for error messages).
    std::string fileOf(std::string_view address) const;
    std::vector<std::string> addresses() const;
    /// The parsed JSON of an address; throws LoadError naming the address or the file.
    const Json& json(std::string_view address);
    /// Adds an in-memory asset (tests, generated content).
    void add(const std::string& address, Json j);
    /// Every load that failed so far, even where the game went on without the part (a headless run
    /// reports them in its exit code).
    const std::vector<std::string>& failures() const { return failures_; }
    /// Records a failure and logs it, once: a failure already noted is neither kept nor logged again.
    void noteFailure(const std::string& what);

    /// A typed data asset: T declares its fields with describe(); loaded once and shared.
    template <class T>
    const T* load(const std::string& address) {
        auto key = std::make_pair(std::type_index(typeid(T)), address);
        if (auto it = typed_.find(key); it != typed_.end()) return static_cast<const T*>(it->second.get());
        const Json& j = json(address);
        auto obj = std::make_shared<T>();
        std::vector<Fixup> fixups;
        LoadContext ctx{fileOf(address), "", "", this, [](const std::string&) { return nullptr; }, &fixups};
        try {
            if constexpr (requires(T& t, const Json& js, LoadContext& c) { T::loadAsset(t, js, c); }) {
                T::loadAsset(*obj, j, ctx);
            } else {
                if (!j.is_object()) ctx.fail("expected an object");
                typeDescOf<T>().load(obj.get(), j, ctx);
                if constexpr (requires(T& t, LoadContext& c) { t.validate(c); }) obj->validate(ctx);
            }
        } catch (const LoadError& e) {
            noteFailure(e.what());
            throw;
        } catch (const Json::exception& e) {
            noteFailure(ctx.file + ": " + jsonErrorText(e));
            throw LoadError(ctx.file + ": " + jsonErrorText(e));
        }
        typed_[key] = obj;
        return obj.get();
    }

private:
    std::string root_;
    std::map<std::string, std::string, std::less<>> catalog_;
    std::map<std::string, Json, std::less<>> cache_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typed_;
    std::vector<std::string> failures_;
};

/// A field that names a data asset by address; loaded when the field is.
template <class T>
struct Asset {
    const T* ptr = nullptr;
    std::string address;
    const T* operator->() const { return ptr; }
    const T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
};

template <class T>
struct FieldIO<Asset<T>> {
    static void load(Asset<T>& v, const Json& j, LoadContext& c) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) c.fail("expected an asset address");
        v.address = j.get<std::string>();
        if (!c.assets->has(v.address)) c.fail("no asset at address '" + v.address + "'");
        try {
            v.ptr = c.assets->load<T>(v.address);
        } catch (const LoadError& e) {
            c.fail(std::string("asset '") + v.address + "': " + e.what());
        }
    }
    static Json save(const Asset<T>& v, SaveContext&) { return v.ptr ? Json(v.address) : Json(nullptr); }
};

/// A field that names a template (an object tree) by address, to be instantiated later.
struct TemplateRef {
    std::string address;
    explicit operator bool() const { return !address.empty(); }
};

template <>
struct FieldIO<TemplateRef> {
    static void load(TemplateRef& v, const Json& j, LoadContext& c) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) c.fail("expected a template address");
        v.address = j.get<std::string>();
        if (!c.assets->has(v.address)) c.fail("no template at address '" + v.address + "'");
        // Resolved now rather than when first used, so that a bad reference fails the load that
        // holds it: a template that makes itself would do so without end.
        if (c.assets->fileOf(v.address) == c.file) c.fail("names the template it sits in ('" + v.address + "')");
        c.assets->json(v.address);  // a broken file is its own named error, logged once
    }
    static Json save(const TemplateRef& v, SaveContext&) { return v.address.empty() ? Json(nullptr) : Json(v.address); }
};

}  // namespace eng
