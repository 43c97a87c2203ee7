/*
 * Builds a named mesh on first request and keeps it for the program's life; an unknown name is not
 * stored, so it is tried again.
 */
#include "Engine/Rendering/Primitives.h"

#include <map>

namespace Engine::Rendering {

std::shared_ptr<const Mesh> Primitives::Shared(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    auto mesh = std::make_shared<Mesh>();
    if (!Mesh::Primitive(name, *mesh)) return nullptr;
    cache.emplace(name, mesh);
    return mesh;
}

}  // namespace Engine::Rendering
