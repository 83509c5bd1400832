/*
 * Resolves content addresses to parsed JSON, reading a file only when its address is first asked
 * for. The constructor fills the catalog, json() looks in the cache before the catalog, and add()
 * writes straight to the cache, so an added asset takes the place of a catalogued file. Failed
 * loads are noted once by their text and still thrown to the caller.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace eng {

Assets::Assets(std::string rootDir) : root_(std::move(rootDir)) {
    std::string file = root_ + "/catalog.json";
    std::ifstream in(file);
    if (!in) return;  // an empty catalog: tests add assets in memory
    Json j = parseJson(in, file);
    if (!j.is_object()) throw LoadError(file + ": expected {\"address\": \"file\"}");
    for (auto& [k, v] : j.items()) {
        if (!v.is_string()) throw LoadError(file + ": " + k + ": expected a file name");
        // Addresses name files inside the asset folder only.
        std::string name = v.get<std::string>();
        // Any ".." is refused, even inside a name such as "a..b.json".
        if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos)
            throw LoadError(file + ": " + k + ": expected a file name inside the asset folder");
        catalog_[k] = v.get<std::string>();
    }
}

// The environment variable wins and is returned unchecked.
std::string Assets::defaultDir() {
    if (const char* d = std::getenv("KNOCKABOUT_ASSETS")) return d;
    // Next to the executable first (an installed copy), else the source tree's.
    std::error_code ec;
    // The error code keeps a system without this link from throwing; the built-in folder is used
    // instead.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto near = exe.parent_path() / "assets";
        if (std::filesystem::exists(near / "catalog.json")) return near.string();
    }
    return KNOCKABOUT_ASSET_DIR;
}

// True means listed or added, not that the file can be read.
bool Assets::has(std::string_view a) const { return catalog_.find(a) != catalog_.end() || cache_.find(a) != cache_.end(); }

// An asset added in memory has no file, so its address stands in for one.
std::string Assets::fileOf(std::string_view a) const {
    if (auto it = catalog_.find(a); it != catalog_.end()) return it->second;
    return std::string(a);
}

std::vector<std::string> Assets::addresses() const {
    std::vector<std::string> out;
    for (auto& [k, v] : catalog_) out.push_back(k);
    // Catalogued addresses are in the list already; cached copies would repeat them.
    for (auto& [k, v] : cache_)
        if (!catalog_.count(k)) out.push_back(k);
    return out;
}

// The reference stays valid as the cache grows, since map nodes don't move, but add() on the same
// address changes what it shows. Failures aren't cached, so a later call tries the file again.
const Json& Assets::json(std::string_view a) {
    if (auto it = cache_.find(a); it != cache_.end()) return it->second;
    auto it = catalog_.find(a);
    try {
        if (it == catalog_.end()) {
            // Say where it looked: a wrong KNOCKABOUT_ASSETS otherwise reads like a missing scene.
            std::string catalog = root_ + "/catalog.json";
            throw LoadError("no asset at address '" + std::string(a) + "' (" +
                            (std::filesystem::exists(catalog) ? "not listed in " + catalog : "no catalog.json in " + root_) + ")");
        }
        std::string path = root_ + "/" + it->second;
        std::ifstream in(path);
        if (!in) throw LoadError(it->second + ": cannot read the file (address '" + std::string(a) + "')");
        return cache_.emplace(std::string(a), parseJson(in, it->second)).first->second;
    } catch (const LoadError& e) {
        noteFailure(e.what());
        throw;
    }
}

void Assets::noteFailure(const std::string& what) {
    // Logged here and only here: the same failure met again by another caller is not repeated.
    if (std::find(failures_.begin(), failures_.end(), what) != failures_.end()) return;
    failures_.push_back(what);
    log::error(what);
}

void Assets::add(const std::string& address, Json j) {
    cache_[address] = std::move(j);
    // Typed objects built from the old JSON are dropped for every type, so the next load() reads
    // the new content. Pointers load() gave out earlier for this address must not be used
    // afterwards. The key sorts by type first, hence the walk over the whole map.
    for (auto it = typed_.begin(); it != typed_.end();) it = it->first.second == address ? typed_.erase(it) : std::next(it);
}

}  // namespace eng
