/*
 * Checks how types describe their members, and how FieldView reads and writes those members on a
 * live object as JSON. Each type lists its members in a static Declare; Pump takes over Machine's
 * list through Base and adds a field of its own. ENGINE_COMPONENT enters Pump in the registry that
 * Components::Find searches by full name. The last test covers a plain record and a list type,
 * which need no component.
 */
#include "Engine/Data/FieldView.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "TestComponents.h"

namespace Engine::Data {
namespace {

// A base with its own declaration, taken whole by the derived type.
class Machine : public Core::Component {
public:
    float rate = 1;
    void Stop() { _running = false; }
    static void Declare(TypeDeclaration<Machine>& type) {
        // Being a member, Declare can name the private _running. Registering it through State
        // makes IsState true for it, unlike for rate.
        type.Field("rate", &Machine::rate)
            .State("_running", &Machine::_running)
            .Method("Stop", &Machine::Stop);
    }
    bool Running() const { return _running; }

private:
    bool _running = true;
};

class Pump : public Machine {
public:
    static constexpr int HookOrder = 7;
    // The order matters: Slow is 0 and Fast is 1, the number ToJson writes for the field.
    enum class Flow { Slow, Fast };
    ENGINE_MEMBER_ENUM(Flow, Slow, Fast)
    Flow flow = Flow::Slow;
    static void Declare(TypeDeclaration<Pump>& type) {
        // Taking the base first puts its fields ahead of flow, the order both tests below expect.
        type.Base<Machine>().Field("flow", &Pump::flow);
    }
};

}  // namespace
}  // namespace Engine::Data

// Stands outside the namespaces, which are closed above and opened again below, and names the type
// in full; that name is also the key for Find.
ENGINE_COMPONENT(Engine::Data::Pump);

namespace Engine::Data {
namespace {

TEST(FieldViewTest, RegistryKnowsNameOrderAndInheritedDeclaration) {
    const ComponentType* type = Components::Find("Engine::Data::Pump");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->HookOrder(), 7);
    std::vector<std::string> names;
    for (const FieldDeclaration& field : type->Record().Fields())
        names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"rate", "_running", "flow"}));
    EXPECT_NE(type->Record().FindMethod("Stop"), nullptr);
    EXPECT_EQ(Components::Find("Engine::Data::Nope"), nullptr);

    Core::Runtime runtime;
    Core::Object& object = runtime.ActiveScene().CreateObject("pump");
    auto& pump = object.AttachComponent<Pump>();
    // The same address, not just an equal description: the type found from an instance is the
    // registered one.
    EXPECT_EQ(Components::TypeOf(pump), type);
}

TEST(FieldViewTest, WalksEveryFieldWithKindStateAndValue) {
    Core::Runtime runtime;
    Core::Object& object = runtime.ActiveScene().CreateObject("pump");
    auto& pump = object.AttachComponent<Pump>();
    pump.rate = 2.5f;
    pump.flow = Pump::Flow::Fast;
    const std::vector<FieldView> fields = FieldView::Of(pump);
    // Stops the test on a wrong count, since the fields are indexed below.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].Name(), "rate");
    EXPECT_EQ(fields[0].Kind(), FieldKind::Float);
    EXPECT_FALSE(fields[0].IsState());
    EXPECT_EQ(fields[0].ToJson(), "2.5");
    EXPECT_TRUE(fields[1].IsState());
    EXPECT_EQ(fields[1].ToJson(), "true");
    EXPECT_EQ(fields[2].Kind(), FieldKind::Enum);
    ASSERT_NE(fields[2].Type().enumeration, nullptr);
    EXPECT_EQ(*fields[2].Type().enumeration().NameOf(1), "Fast");
    EXPECT_EQ(fields[2].ToJson(), "1");

    std::string error;
    // An enum is written as its number but can be set by its name.
    EXPECT_TRUE(fields[2].SetFromJson("\"Slow\"", error)) << error;
    EXPECT_EQ(pump.flow, Pump::Flow::Slow);
    EXPECT_FALSE(fields[0].SetFromJson("\"fast\"", error));
    EXPECT_NE(error.find("field \"rate\": wrong type"), std::string::npos) << error;
    // The refused text left the value as it was.
    EXPECT_EQ(pump.rate, 2.5f);
}

TEST(FieldViewTest, RecordsAndListsShowTheirElements) {
    DataTest::Requirement requirement{DataTest::Mode::Run, 3};
    const std::vector<FieldView> fields = FieldView::Of(requirement);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Type().name, "Mode");
    EXPECT_EQ(fields[1].ToJson(), "3");

    // Describes the list from its type alone, without an object; element and record lead step by
    // step to the parts inside.
    const FieldType& list = FieldTypeOf<std::vector<DataTest::Requirement>>();
    EXPECT_EQ(list.kind, FieldKind::List);
    EXPECT_EQ(list.element().kind, FieldKind::Record);
    EXPECT_EQ(list.element().record().Fields().size(), 2u);
}

}  // namespace
}  // namespace Engine::Data
