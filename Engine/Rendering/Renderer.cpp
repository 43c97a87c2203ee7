#include "Engine/Rendering/Renderer.h"

namespace Engine::Rendering {

Material& Renderer::GetMaterial(const size_t index) {
    if (_slots.size() <= index) _slots.resize(index + 1);
    Slot& slot = _slots[index];
    if (!slot.instance) {
        slot.instance = slot.material ? slot.material->Clone() : std::make_shared<Material>();
        slot.material = slot.instance;
    }
    return *slot.instance;
}

const std::shared_ptr<const Material>& Renderer::SharedMaterial(const size_t index) const {
    static const std::shared_ptr<const Material> none;
    return index < _slots.size() ? _slots[index].material : none;
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material, const size_t index) {
    if (_slots.size() <= index) _slots.resize(index + 1);
    _slots[index] = {std::move(material), nullptr};
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    _slots.clear();
    for (auto& material : materials)
        _slots.push_back({std::move(material), nullptr});
}

bool Renderer::HasInstance(const size_t index) const {
    return index < _slots.size() && _slots[index].instance != nullptr;
}

}  // namespace Engine::Rendering
