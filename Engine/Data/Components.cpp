#include "Engine/Data/Components.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Platform/Log.h"

namespace Engine::Data {

namespace {

// Each type is allocated on its own, so the pointers in both maps stay valid when the vector
// grows.
struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, const ComponentType*> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string_view LastSegment(const std::string_view name) {
    const std::size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

char Lower(const char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Levenshtein distance, case folded, in one row of the table.
std::size_t EditDistance(const std::string_view a, const std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitute = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

const RecordDeclaration& Components::EmptyRecord() {
    static const RecordDeclaration empty("(no fields)");
    return empty;
}

std::string Components::FullName(std::string_view written, const std::type_info& type) {
    // Spaces and a leading "::" are dropped so that different spellings of a type give one key.
    std::string name;
    for (const char c : written) {
        if (c != ' ') name.push_back(c);
    }
    if (name.starts_with("::")) name.erase(0, 2);
    if (name.find("::") == std::string::npos) {
        const std::string full = DemangledName(type.name());
        // "StackArea" becomes "Brightyard::Gameplay::Areas::StackArea" here; a type in the global
        // namespace has no such ending and keeps its written name.
        if (full.ends_with("::" + name)) return full;
    }
    return name;
}

void Components::Add(ComponentType type) {
    Registry& registry = TheRegistry();
    // The first registration of a name stays in force.
    if (registry.byName.count(type.Name())) {
        Platform::Log::Error("Component type \"{}\" is registered twice", type.Name());
        return;
    }
    registry.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    const ComponentType* added = registry.types.back().get();
    registry.byName.emplace(added->Name(), added);
    registry.byType.emplace(added->Type(), added);
}

const ComponentType* Components::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byName.find(std::string(name));
    return it == registry.byName.end() ? nullptr : it->second;
}

std::string Components::ClosestName(const std::string_view name) {
    const ComponentType* best = nullptr;
    std::pair<std::size_t, std::size_t> bestDistance{};
    for (const auto& type : TheRegistry().types) {
        const std::pair<std::size_t, std::size_t> distance{
            EditDistance(LastSegment(name), LastSegment(type->Name())),
            EditDistance(name, type->Name())};
        if (!best || distance < bestDistance ||
            (distance == bestDistance && type->Name() < best->Name())) {
            best = type.get();
            bestDistance = distance;
        }
    }
    return best ? best->Name() : std::string();
}

const ComponentType* Components::TypeOf(const Core::Component& component) {
    const Registry& registry = TheRegistry();
    // The match is exact: an unregistered class derived from a registered one is not found.
    const auto it = registry.byType.find(typeid(component));
    return it == registry.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Components::All() {
    std::vector<const ComponentType*> all;
    for (const auto& type : TheRegistry().types)
        all.push_back(type.get());
    // Registration follows static initialisation, whose order can differ between builds; sorting
    // by name makes the list stable.
    std::sort(all.begin(), all.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->Name() < b->Name(); });
    return all;
}

namespace Detail {

bool FindMethod(ReadContext& context, int object, std::string_view component,
                std::string_view method, Core::Component*& target, void*& self,
                const MethodDeclaration*& declaration) {
    // The first match in staged order wins. An empty component name accepts any type, and a
    // component of the right type without the method does not stop the search.
    for (const StagedComponent& staged : context.references->ComponentsOf(object)) {
        if (!component.empty() && staged.type->Name() != component) continue;
        if (const MethodDeclaration* found = staged.type->Record().FindMethod(method)) {
            target = staged.component;
            // The component is first converted to its registered type, since that address can
            // differ from the base's, and then to the one the method expects.
            self = found->self(staged.type->Self(*staged.component));
            declaration = found;
            return true;
        }
    }
    std::string what = "the target object has no component";
    if (!component.empty()) what += " of type " + std::string(component);
    return context.Fail(what + " declaring a method \"" + std::string(method) + "\"");
}

std::string ComponentTypeName(const Core::Component& component) {
    const ComponentType* type = Components::TypeOf(component);
    // Unregistered components still get a readable name for messages.
    return type ? type->Name() : DemangledName(typeid(component).name());
}

}  // namespace Detail

}  // namespace Engine::Data
