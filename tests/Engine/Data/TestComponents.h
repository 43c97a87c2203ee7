/*
 * Supplies types that between them use many kinds of field: numbers, text, enums, maths types,
 * lists, references, shared assets, events and prefabs. Each record and component names its own
 * members in a static Declare, whose body is in the source file. The OnCreate hooks append to one
 * shared journal, so a test can read back which ran and in what order, while the counts in Builder
 * and Mover show that calls and frames reached them.
 */
#pragma once
// Components and records the data tests load from their fixture files.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rgba8.h"

namespace DataTest {

using Engine::Core::Ref;
using Engine::Data::TypeDeclaration;

// Where the fixture scenes, prefabs and data live.
inline std::filesystem::path FixtureRoot() {
    // The build has to define the macro as a path string, because it is passed straight to the
    // path constructor.
    return std::filesystem::path(BRIGHTYARD_TESTS_DIR) / "Engine/Data/fixtures";
}

// Lifecycle lines written by the test components.
std::vector<std::string>& Journal();

enum class Mode { Idle = 0, Run = 1, Jump = 2 };
// The enumerators are listed a second time here, so one added to Mode has to be added to this list
// as well.
ENGINE_ENUM(Mode, Idle, Run, Jump)

struct Requirement {
    Mode mode = Mode::Idle;
    int count = 0;
    static void Declare(TypeDeclaration<Requirement>& type);
};

struct Settings {
    float gravity = 0;
    std::string title;
    static void Declare(TypeDeclaration<Settings>& type);
};

// Stands outside the Component classes. Builder implements it and Crane inherits that, which lets
// Mover hold a reference typed by the interface instead of by a component class.
class IBuildable {
public:
    virtual ~IBuildable() = default;
    virtual int Cost() const = 0;
};

class Counter : public Engine::Core::Component {
public:
    // Differs from Mover's 10, while Builder declares none; the journal lines show the order in
    // which their OnCreate hooks ran.
    static constexpr int HookOrder = -10;
    int count = 0;
    void Add() { ++count; }
    void AddMany(int many) { count += many; }
    void OnCreate() override { Journal().push_back("awake counter"); }
    static void Declare(TypeDeclaration<Counter>& type);
};

class Builder : public Engine::Core::Component, public IBuildable {
public:
    int cost = 0;
    int Cost() const override { return cost; }
    void Ping() { ++_pings; }
    int Pings() const { return _pings; }
    // Writing cost into the line shows whether the fields were filled before the hook: with a cost
    // of 40 already read, the line is "awake builder 40".
    void OnCreate() override { Journal().push_back("awake builder " + std::to_string(cost)); }
    static void Declare(TypeDeclaration<Builder>& type);

private:
    int _pings = 0;
};

// Takes its base's declaration whole, methods included.
class Crane : public Builder {
public:
    float reach = 0;
    static void Declare(TypeDeclaration<Crane>& type);
};

// Cannot work without what it hangs on and its settings: both are required.
class Hook : public Engine::Core::Component {
public:
    Ref<Engine::Core::Transform> holder;
    // Several holders may share one Settings, and the const keeps each of them from changing it
    // through this pointer.
    std::shared_ptr<const Settings> settings;
    float length = 1;
    static void Declare(TypeDeclaration<Hook>& type);
};

class Mover : public Engine::Core::Component {
public:
    static constexpr int HookOrder = 10;
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Idle;
    Engine::Math::Vector3 offset{0.0f};
    Engine::Math::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Math::Color tint{1, 1, 1, 1};
    Engine::Math::Rgba8 pixel;
    std::vector<Requirement> requirements;
    std::array<int, 3> slots{};
    Ref<Engine::Core::Object> target;
    Ref<Engine::Core::Transform> anchor;
    Ref<Builder> builder;
    Ref<IBuildable> buildable;
    Ref<Counter> counter;
    // Can be empty in two ways: no Ref at all, or a Ref that points at nothing.
    std::optional<Ref<Engine::Core::Object>> maybe;
    std::vector<Ref<Engine::Core::Transform>> path;
    Engine::Data::Event<> onDone;
    std::shared_ptr<const Settings> settings;
    Engine::Data::PrefabRef spawn;

    void OnCreate() override;
    void OnFrame() override { ++_ticks; }
    int Ticks() const { return _ticks; }
    // Also false when OnCreate has not run yet, so a false result alone does not prove that a
    // reference was missing.
    bool OnCreateSawReferences() const { return _awakeSawReferences; }
    const Engine::Math::Vector3& OnCreatePosition() const { return _awakePosition; }
    static void Declare(TypeDeclaration<Mover>& type);

private:
    int _ticks = 0;
    bool _awakeSawReferences = false;
    Engine::Math::Vector3 _awakePosition{0.0f};
};

}  // namespace DataTest
