#pragma once
// A tile with an item icon and a count. It follows a requirement shared with its owner (shown
// at each Refresh without reassignment), or shows a text and icon handed to it. "Scale" on
// its animator plays the pulse. A followed requirement that is met shows tickObject in place
// of its count.
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Object;
}
namespace Engine::UI {
class Text;
}
namespace Engine::Rendering {
class SpriteRenderer;
struct Sprite;
}  // namespace Engine::Rendering
namespace Engine::Animation {
class Animator;
}
namespace Brightyard::Models {
struct ItemRequirement;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::UI {

class UIItem : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<UIItem>& type);

    static constexpr const char* ScaleTrigger = "Scale";

    Engine::Core::Ref<Engine::UI::Text> textObject;
    Engine::Core::Ref<Engine::Rendering::SpriteRenderer> spriteRenderer;
    Engine::Core::Ref<Engine::Core::Object> tickObject;  // may be absent

    const std::shared_ptr<Models::ItemRequirement>& ItemRequirement() const {
        return _itemRequirement;
    }
    // Keeps the reference and captures its count as the total; does not refresh.
    void SetItemRequirement(std::shared_ptr<Models::ItemRequirement> requirement);
    bool ShowLimit() const { return _showLimit; }
    void SetShowLimit(bool showLimit) { _showLimit = showLimit; }

    // Shows the followed requirement; nothing happens while none is assigned.
    void Refresh(bool triggerScale);
    void RefreshManual(std::string_view text, std::shared_ptr<const Engine::Rendering::Sprite> icon,
                       bool triggerScale);
    void TriggerScale();

    void OnCreate() override;
    void OnStart() override;

    // The text last written, for tests and the dump.
    const std::string& ShownText() const { return _shownText; }
    // Whether the followed requirement has all its items landed.
    bool IsMet() const;
    // The requirement's whole count, captured when it was assigned.
    int Total() const { return _total; }

private:
    void WriteText(std::string text);
    void ShowTick(bool met) const;

    std::shared_ptr<Models::ItemRequirement> _itemRequirement;
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
    int _total = 0;
    bool _showLimit = false;
    std::string _shownText;
};

}  // namespace Brightyard::Gameplay::UI
