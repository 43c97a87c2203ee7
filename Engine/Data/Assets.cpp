/*
 * Serves assets from a process-wide cache, loading each on its first request. LoadErased looks in
 * the cache, then calls the loader registered for the type or else the caller's fallback, and
 * remembers the result with its path. Files named by data go through Locate, which maps a relative
 * path to a real location under the root before ReadFile opens it. Failures come back as null or
 * false with a reason and are not cached, so a later request tries again.
 */
#include "Engine/Data/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "Engine/Data/RecordJson.h"
#include "Engine/Platform/Files.h"

namespace Engine::Data {

namespace {

// Keys pair type and path, so one path can be loaded as two types. The raw addresses in paths stay
// valid because loaded holds a reference to each asset; the two must be cleared together.
struct Cache {
    std::filesystem::path root;
    std::unordered_map<std::type_index,
                       std::function<std::shared_ptr<const void>(const std::string&, std::string&)>>
        loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> loaded;
    std::set<std::pair<std::type_index, std::string>> loading;
    std::unordered_map<const void*, std::string> paths;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::filesystem::path Assets::Root() {
    const Cache& cache = TheCache();
    if (!cache.root.empty()) return cache.root;
    // A variable that is set but empty counts as unset.
    if (const char* variable = std::getenv("BRIGHTYARD_ASSETS"); variable && *variable)
        return variable;
#ifdef BRIGHTYARD_ASSETS_DIR
    return BRIGHTYARD_ASSETS_DIR;
#else
    return "assets";
#endif
}

void Assets::SetRoot(std::filesystem::path root) {
    TheCache().root = std::move(root);
}

std::string Assets::PathOf(const void* asset) {
    const Cache& cache = TheCache();
    const auto it = cache.paths.find(asset);
    return it == cache.paths.end() ? std::string() : it->second;
}

void Assets::Clear() {
    Cache& cache = TheCache();
    // Registered loaders and the root are kept, so assets can be loaded again straight away.
    cache.loaded.clear();
    cache.paths.clear();
}

void Assets::SetLoader(std::type_index type, ErasedLoader loader) {
    TheCache().loaders[type] = std::move(loader);
}

std::shared_ptr<const void> Assets::LoadErased(std::type_index type, const std::string& path,
                                               std::string& error, FallbackLoader fallback) {
    Cache& cache = TheCache();
    const auto key = std::make_pair(type, path);
    if (const auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;
    // Loaders may load further assets. If A needs B and B needs A, the second request for A finds
    // its key here and fails instead of recursing without end.
    if (cache.loading.count(key)) {
        error = path + ": the asset refers back to itself";
        return nullptr;
    }
    cache.loading.insert(key);
    std::shared_ptr<const void> asset;
    if (const auto loader = cache.loaders.find(type); loader != cache.loaders.end()) {
        asset = loader->second(path, error);
    } else {
        asset = fallback(path, error);
    }
    // Removed on failure too, or the next attempt would be reported as a self-reference.
    cache.loading.erase(key);
    if (!asset) {
        if (error.empty()) error = path + ": the asset could not be loaded";
        return nullptr;
    }
    cache.loaded.emplace(key, asset);
    cache.paths.emplace(asset.get(), path);
    return asset;
}

bool Assets::Locate(const std::string_view path, std::filesystem::path& file, std::string& error) {
    const std::filesystem::path relative(path);
    if (path.empty()) {
        error = "an asset path cannot be empty";
        return false;
    }
    if (relative.is_absolute()) {
        error = "an asset path is relative to the assets folder, not absolute";
        return false;
    }
    // Normalising folds inner steps: "a/../b" becomes "b" and passes, while "a/../../b" becomes
    // "../b" and is refused. Any ".." left over stands at the front, so checking the first element
    // is enough.
    const std::filesystem::path normal = relative.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        error = "the path leads out of the assets folder";
        return false;
    }
    // Links are followed, so the file itself must lie inside the root as well.
    std::error_code failure;
    // The weak form accepts a path whose last parts do not exist, so a missing file is reported by
    // the read rather than here.
    const std::filesystem::path root = std::filesystem::weakly_canonical(Root(), failure);
    const std::filesystem::path target =
        failure ? std::filesystem::path()
                : std::filesystem::weakly_canonical(root / normal, failure);
    // Compares whole path elements, and the target is inside only if all of the root's match. With
    // root "/x/assets", "/x/assets2/f" fails, though a plain text prefix test would accept it.
    const auto [inRoot, inTarget] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (failure || inRoot != root.end()) {
        error = "the path leads out of the assets folder";
        return false;
    }
    file = target;
    return true;
}

bool Assets::ReadFile(const std::string_view path, std::string& contents, std::string& error) {
    std::filesystem::path file;
    std::string why;
    if (!Locate(path, file, why)) {
        error = std::string(path) + ": " + why;
        return false;
    }
    if (!Platform::Files::Read(file, contents, why)) {
        error = std::string(path) + ": " + why + " (" + file.string() + ")";
        return false;
    }
    return true;
}

bool Assets::ReadRecordFile(const std::string& path, const RecordDeclaration& declaration,
                            void* record, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    return RecordJson::Read(declaration, record, text, error, path);
}

}  // namespace Engine::Data
