#pragma once
// Assets by path, loaded once and shared: data assets (JSON files of declared records such as
// GameData) load by their declaration; any other type (textures, meshes, materials, prefabs)
// loads through a loader registered for it, so this layer knows no asset formats of its own.
// Paths are relative to the asset root: SetRoot's folder when set, else the BRIGHTYARD_ASSETS
// environment variable, else the source assets folder the build names. A path from data never
// leaves the root (no absolute paths, no "..", no link out), and only regular files of at most
// Files::kReadLimit bytes are read.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "Engine/Data/FieldType.h"

namespace Engine::Data {

template <class T>
class TypeDeclaration;
template <class T>
const RecordDeclaration& RecordOf();

class Assets {
public:
    template <class T>
    using Loader =
        std::function<std::shared_ptr<const T>(const std::string& path, std::string& error)>;

    static std::filesystem::path Root();
    // Tests point this at fixture folders; an empty path goes back to the default.
    static void SetRoot(std::filesystem::path root);
    // Root() / path, unchecked: for the paths the code itself names.
    static std::filesystem::path Resolve(std::string_view path) { return Root() / path; }
    // The file a path from data names; false with the reason in `error` when the path is empty,
    // absolute, or leads out of the root.
    static bool Locate(std::string_view path, std::filesystem::path& file, std::string& error);
    // The whole asset file; false with "path: reason (file)" in `error`.
    static bool ReadFile(std::string_view path, std::string& contents, std::string& error);

    // A loader for every asset of type T (the renderer registers textures, meshes, materials).
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        SetLoader(typeid(T),
                  [loader = std::move(loader)](const std::string& path, std::string& error) {
                      return std::shared_ptr<const void>(loader(path, error));
                  });
    }

    // The asset at `path`, loaded on first use; null with the reason in `error` when it fails.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path, std::string& error) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, error, &Fallback<T>));
    }
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        std::string error;
        return Load<T>(path, error);
    }

    // The path an asset was loaded from; empty for assets made in code.
    static std::string PathOf(const void* asset);
    // Forgets every loaded asset (tests, a changed root); holders keep theirs alive.
    static void Clear();

    // Reads a data asset file into a declared record.
    static bool ReadRecordFile(const std::string& path, const RecordDeclaration& declaration,
                               void* record, std::string& error);

private:
    using ErasedLoader =
        std::function<std::shared_ptr<const void>(const std::string& path, std::string& error)>;
    using FallbackLoader = std::shared_ptr<const void> (*)(const std::string&, std::string&);

    static void SetLoader(std::type_index type, ErasedLoader loader);
    static std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path,
                                                  std::string& error, FallbackLoader fallback);

    template <class T>
    static std::shared_ptr<const void> Fallback(const std::string& path, std::string& error) {
        if constexpr (requires(TypeDeclaration<T> & type) { T::Declare(type); }) {
            auto record = std::make_shared<T>();
            if (!ReadRecordFile(path, RecordOf<T>(), record.get(), error)) return nullptr;
            return record;
        } else {
            error = "no loader is registered for assets of type " + DemangledName(typeid(T).name());
            return nullptr;
        }
    }
};

}  // namespace Engine::Data

#include "Engine/Data/TypeDeclaration.h"
