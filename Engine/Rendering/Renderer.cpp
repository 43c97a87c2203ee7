/*
 * Keeps two parallel slot lists, one with what each slot draws and one with the private copies. A
 * copy counts only while its slot still points at it, so assigning or loading another material
 * retires it without further bookkeeping.
 */
#include "Engine/Rendering/Renderer.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Rendering {

// Never shrinks. Slots filled by loading reach _materials alone, so the copies are brought up to
// that length too; GetMaterial(2) on an empty renderer makes three slots, the first two empty.
void Renderer::Grow(const size_t count) {
    if (_materials.size() < count) _materials.resize(count);
    if (_instances.size() < _materials.size()) _instances.resize(_materials.size());
}

Material& Renderer::GetMaterial(const size_t index) {
    Grow(index + 1);
    auto& instance = _instances[index];
    // A slot loaded or assigned since the copy was made shows that material, not the copy.
    if (!instance || _materials[index] != instance) {
        instance = _materials[index] ? _materials[index]->Clone() : std::make_shared<Material>();
        _materials[index] = instance;
    }
    return *instance;
}

const std::shared_ptr<const Material>& Renderer::SharedMaterial(const size_t index) const {
    // Static because a reference is returned, which must outlive the call.
    static const std::shared_ptr<const Material> none;
    return index < _materials.size() ? _materials[index] : none;
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material, const size_t index) {
    Grow(index + 1);
    _materials[index] = std::move(material);
    _instances[index] = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    _materials = std::move(materials);
    _instances.assign(_materials.size(), nullptr);
}

bool Renderer::HasInstance(const size_t index) const {
    return index < _instances.size() && _instances[index] && _materials[index] == _instances[index];
}

void Renderer::Declare(Data::TypeDeclaration<Renderer>& type) {
    type.Field("materials", &Renderer::_materials).Field("castsShadow", &Renderer::castsShadow);
}

}  // namespace Engine::Rendering
