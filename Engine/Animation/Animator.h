#pragma once
// The animation parameters of an object (bools, floats, ints and triggers, by name or by
// hash) and the procedural animations that read them. Game code writes parameters; the
// animation service runs the animations once per frame, after routines and tweens.
// A parameter exists from its first write; reading an unknown one gives false or 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Animation {

class ProceduralAnimation;

class Animator : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<Animator>& type);

    // FNV-1a: hash a name once and use the number on per-frame paths.
    // Room for the parameters an object's animations use, so a first write in play
    // allocates nothing.
    Animator() { _parameters.reserve(8); }

    static constexpr std::uint32_t StringToHash(const std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }

    // Scales the animations' time (0 freezes them).
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(std::uint32_t id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(std::uint32_t id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(std::uint32_t id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(std::uint32_t id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(std::uint32_t id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(std::uint32_t id) const;
    // A trigger stays set until an animation consumes it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::uint32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(std::uint32_t id);
    bool GetTrigger(std::uint32_t id) const { return GetBool(id); }
    // True once for a set trigger, which it clears.
    bool ConsumeTrigger(std::uint32_t id);

    // Runs the registered animations with the frame time; the service calls it.
    void Animate(float deltaTime);
    void AddAnimation(ProceduralAnimation& animation);
    void RemoveAnimation(const ProceduralAnimation& animation);

    // Room for every animation below, so that showing a hidden part binds without growing.
    void OnPrepare() override;
    void OnEnable() override;

private:
    friend class AnimationService;
    enum class Type : std::uint8_t { Bool, Float, Int, Trigger };
    struct Parameter {
        std::uint32_t id;
        Type type;
        float value;
    };
    void BindAnimationsBelow(const Core::Object& object);
    static std::size_t CountAnimationsBelow(const Core::Object& object);
    Parameter* Find(std::uint32_t id);
    const Parameter* Find(std::uint32_t id) const;
    void Set(std::uint32_t id, Type type, float value);

    std::vector<Parameter> _parameters;
    std::vector<Core::Ref<ProceduralAnimation>> _animations;
    bool _inService = false;
};

}  // namespace Engine::Animation
