// The inspector's field edits on a live component, without a window: a value typed into a
// field reaches the component through the field's own reader, state and references are shown
// and never written, and a bad value (out of range, of the wrong shape, breaking a rule of the
// type) is refused with the field left exactly as it was.
#include "app/Inspector/FieldEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Enum.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rgba8.h"

namespace Brightyard::App::Inspector {
namespace {

using Engine::Data::TypeDeclaration;
using Widget = FieldEditor::Widget;

// A record nested in the component, with one editable field and one state field. The tests reach
// them by position, length first and joints second, so the order in Declare matters.
struct Hose {
    float length = 2.0f;
    int joints = 1;
    static void Declare(TypeDeclaration<Hose>& type) {
        // Range limits the field declared just before it, so 0 to 50 holds for length and not for
        // joints.
        type.Field("length", &Hose::length).Range(0, 50).State("joints", &Hose::joints);
    }
};

// One field of every kind the inspector edits, and some it only shows.
class Sprinkler : public Engine::Core::Component {
public:
    enum class Spray { Mist, Jet, Fan };
    ENGINE_MEMBER_ENUM(Spray, Mist, Jet, Fan)

    float rate = 1.0f;
    int nozzles = 2;
    bool running = true;
    std::string label = "front";
    Engine::Math::Vector3 offset{0.0f};
    Engine::Math::IntVector2 cell{0, 0};
    Engine::Math::Color tint = Engine::Math::Colors::White;
    Engine::Math::Rgba8 mark{1, 2, 3, 4};
    Engine::Math::Quaternion aim{1.0f, 0.0f, 0.0f, 0.0f};
    Spray spray = Spray::Mist;
    std::vector<float> steps{1.0f, 2.0f};
    // The same type declared two ways: hose as a field, whose length can be edited, and spare as
    // state, which locks its length too.
    Hose hose;
    Hose spare;
    Engine::Core::Ref<Engine::Core::Object> target;
    int _pressure = 7;

    // Range binds to the field before it; on steps it applies to each element, so [0.5, 4, 9]
    // passes and [3, 11] does not. rate has no range of its own, as its limit depends on nozzles
    // and needs a Check.
    static void Declare(TypeDeclaration<Sprinkler>& type) {
        type.Field("rate", &Sprinkler::rate)
            .Field("nozzles", &Sprinkler::nozzles)
            .Range(1, 8)
            .Field("running", &Sprinkler::running)
            .Field("label", &Sprinkler::label)
            .Field("offset", &Sprinkler::offset)
            .Field("cell", &Sprinkler::cell)
            .Field("tint", &Sprinkler::tint)
            .Field("mark", &Sprinkler::mark)
            .Field("aim", &Sprinkler::aim)
            .Field("spray", &Sprinkler::spray)
            .Field("steps", &Sprinkler::steps)
            .Range(0, 10)
            .Field("hose", &Sprinkler::hose)
            .State("spare", &Sprinkler::spare)
            .Field("target", &Sprinkler::target)
            .State("_pressure", &Sprinkler::_pressure)
            .Check("rate", [](const Sprinkler& self, std::string& why) {
                // With the default two nozzles the limit is 10 * 2 = 20, so 3.5 passes and 30 is
                // refused; five nozzles would allow 50. The text put in why comes back in the
                // editor's error.
                if (self.rate <= 10.0f * static_cast<float>(self.nozzles)) return true;
                why = "each nozzle sprays at most 10 a second";
                return false;
            });
    }
};

}  // namespace
}  // namespace Brightyard::App::Inspector

// Stands at global scope, so the namespaces are closed above and reopened below. The qualified
// name still finds Sprinkler, because members of an unnamed namespace are visible in the enclosing
// one.
ENGINE_COMPONENT(Brightyard::App::Inspector::Sprinkler);

namespace Brightyard::App::Inspector {
namespace {

class FieldEditorTest : public ::testing::Test {
protected:
    // Asks for the list of editors anew on each call and returns one by value, so the caller may
    // keep it after the list is gone.
    FieldEditor Editor(const std::string& name) const {
        for (const FieldEditor& editor : FieldEditor::Of(*sprinkler)) {
            if (editor.Field().Name() == name) return editor;
        }
        // ADD_FAILURE marks the test failed but lets it run on, and the function must still return
        // an editor, so the first field's stands in for the unknown one.
        ADD_FAILURE() << "no field " << name;
        return FieldEditor::Of(*sprinkler).front();
    }
    FieldEditor HoseLength() const { return Editor("hose").Members().front(); }
    // Every field's value, as the dump writes it.
    std::vector<std::string> Values() const {
        // Shown-only fields are included, so comparing two snapshots also catches an edit that
        // landed in the wrong field.
        std::vector<std::string> values;
        for (const FieldEditor& editor : FieldEditor::Of(*sprinkler))
            values.push_back(editor.Json());
        return values;
    }
    // Packs the numbers from the front and counts them, since an edit is refused when the count is
    // not what the field takes. Static, so the lambdas in the case tables can call it without
    // capturing this. The list must fit in values; the longest passed here has four numbers.
    static FieldEditor::Numbers Numbers(std::initializer_list<double> values) {
        FieldEditor::Numbers numbers;
        for (const double value : values)
            numbers.values[static_cast<size_t>(numbers.count++)] = value;
        return numbers;
    }

    // Declared before sprinkler because members are initialised in this order and the component is
    // made in the runtime's scene. The pointer is borrowed: the fixture never deletes it. gtest
    // builds a new fixture for each test, so each starts from the default values.
    Engine::Core::Runtime runtime;
    Sprinkler* sprinkler =
        &runtime.ActiveScene().CreateObject("sprinkler").AttachComponent<Sprinkler>();
};

TEST_F(FieldEditorTest, EachFieldGetsTheWidgetOfItsDeclaredKind) {
    const std::vector<std::pair<std::string, Widget>> cases = {
        {"rate", Widget::Number},    {"nozzles", Widget::Integer}, {"running", Widget::Toggle},
        {"label", Widget::Text},     {"offset", Widget::Vector},   {"cell", Widget::IntVector},
        {"tint", Widget::Colour},    {"mark", Widget::ByteColour}, {"aim", Widget::Rotation},
        {"spray", Widget::Choice},   {"steps", Widget::Json},      {"hose", Widget::Record},
        {"spare", Widget::ReadOnly}, {"target", Widget::ReadOnly}, {"_pressure", Widget::ReadOnly},
    };
    // The count catches a field declared without a row here; the lookup by name below catches a
    // row without a field.
    ASSERT_EQ(FieldEditor::Of(*sprinkler).size(), cases.size());
    for (const auto& [name, widget] : cases)
        EXPECT_EQ(Editor(name).Kind(), widget) << name;
    // A record's own state field stays shown only, and so does every field of a state record.
    const std::vector<FieldEditor> hose = Editor("hose").Members();
    ASSERT_EQ(hose.size(), 2u);
    EXPECT_EQ(hose[0].Kind(), Widget::Number);
    EXPECT_EQ(hose[1].Kind(), Widget::ReadOnly);
    for (const FieldEditor& member : Editor("spare").Members())
        EXPECT_EQ(member.Kind(), Widget::ReadOnly) << member.Field().Name();
}

TEST_F(FieldEditorTest, WidgetsReadTheLiveValue) {
    // Set straight on the component, past the editors. 4.25 and 1.5 are exact in both float and
    // double, so EXPECT_EQ can compare them.
    sprinkler->rate = 4.25f;
    sprinkler->offset = {1.5f, -2.0f, 3.0f};
    sprinkler->mark = {10, 20, 30, 40};
    sprinkler->spray = Sprinkler::Spray::Fan;
    sprinkler->label = "back \"yard\"";
    sprinkler->running = false;
    EXPECT_EQ(Editor("rate").ReadNumbers().values[0], 4.25);
    const FieldEditor::Numbers offset = Editor("offset").ReadNumbers();
    ASSERT_EQ(offset.count, 3);
    EXPECT_EQ(offset.values[0], 1.5);
    EXPECT_EQ(offset.values[1], -2.0);
    const FieldEditor::Numbers mark = Editor("mark").ReadNumbers();
    ASSERT_EQ(mark.count, 4);
    EXPECT_EQ(mark.values[3], 40.0);
    // The choice is an index in the order of declaration: Mist 0, Jet 1, Fan 2.
    EXPECT_EQ(Editor("spray").Choice(), 2);
    EXPECT_EQ(Editor("spray").Choices()[2].name, "Fan");
    EXPECT_EQ(Editor("label").Text(), "back \"yard\"");
    EXPECT_FALSE(Editor("running").Toggle());
}

TEST_F(FieldEditorTest, ATypedValueChangesTheComponent) {
    // type makes the edit through an editor; changed looks at the component itself, so an editor
    // that only remembered the value would fail.
    struct Case {
        std::string field;
        std::function<bool(const FieldEditor&, std::string&)> type;
        std::function<bool()> changed;
    };
    // The rows run in order on one component and their edits add up: rate becomes 3.5 under a
    // limit of 20 before nozzles goes from 2 to 5.
    const std::vector<Case> cases = {
        {"rate", [](auto& e, auto& err) { return e.SetNumbers(Numbers({3.5}), err); },
         [&] { return sprinkler->rate == 3.5f; }},
        {"nozzles", [](auto& e, auto& err) { return e.SetNumbers(Numbers({5}), err); },
         [&] { return sprinkler->nozzles == 5; }},
        {"running", [](auto& e, auto& err) { return e.SetToggle(false, err); },
         [&] { return !sprinkler->running; }},
        {"label", [](auto& e, auto& err) { return e.SetText("side \"gate\"\n", err); },
         [&] { return sprinkler->label == "side \"gate\"\n"; }},
        {"offset",
         [](auto& e, auto& err) {
             return e.SetNumbers(Numbers({1, -2, 0.25}), err);
         },
         [&] { return sprinkler->offset == Engine::Math::Vector3(1.0f, -2.0f, 0.25f); }},
        {"cell",
         [](auto& e, auto& err) {
             return e.SetNumbers(Numbers({3, -4}), err);
         },
         [&] { return sprinkler->cell == Engine::Math::IntVector2(3, -4); }},
        {"tint",
         [](auto& e, auto& err) {
             // The last part, 1.5, lies above 1 and must arrive unclamped.
             return e.SetNumbers(Numbers({0.5, 0.25, 1, 1.5}), err);
         },
         [&] { return sprinkler->tint == Engine::Math::Color(0.5f, 0.25f, 1.0f, 1.5f); }},
        {"mark",
         [](auto& e, auto& err) {
             return e.SetNumbers(Numbers({255, 0, 128, 9}), err);
         },
         [&] {
             return sprinkler->mark.r == 255 && sprinkler->mark.b == 128 && sprinkler->mark.a == 9;
         }},
        {"aim",
         [](auto& e, auto& err) {
             // A rotation is typed as three angles in degrees, not as the four parts of the
             // quaternion; the middle one turns about Y.
             return e.SetNumbers(Numbers({0, 90, 0}), err);
         },
         [&] {
             // A quarter turn about +Y takes +Z to +X.
             const Engine::Math::Vector3 forward = sprinkler->aim * Engine::Math::Vector3(0, 0, 1);
             return std::abs(forward.x - 1.0f) < 1e-5f && std::abs(forward.z) < 1e-5f;
         }},
        {"spray", [](auto& e, auto& err) { return e.SetChoice(1, err); },
         [&] { return sprinkler->spray == Sprinkler::Spray::Jet; }},
        {"steps", [](auto& e, auto& err) { return e.SetJson("[0.5, 4, 9]", err); },
         [&] {
             return sprinkler->steps == std::vector<float>{0.5f, 4.0f, 9.0f};
         }},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_TRUE(test.type(Editor(test.field), error)) << test.field << ": " << error;
        EXPECT_TRUE(test.changed()) << test.field;
    }
    std::string error;
    // A member's editor must write into the record inside sprinkler, not into a copy; 12.5 lies
    // within length's 0 to 50.
    EXPECT_TRUE(HoseLength().SetNumbers(Numbers({12.5}), error)) << error;
    EXPECT_EQ(sprinkler->hose.length, 12.5f);
}

TEST_F(FieldEditorTest, StateAndReferencesAreShownAndNeverWritten) {
    const std::vector<std::string> before = Values();
    std::string error;
    EXPECT_FALSE(Editor("_pressure").SetNumbers(Numbers({9}), error));
    EXPECT_NE(error.find("state"), std::string::npos) << error;
    EXPECT_FALSE(Editor("_pressure").SetJson("9", error));
    // length is an editable field of Hose, but here the record holding it is state, and that wins.
    EXPECT_FALSE(Editor("spare").Members().front().SetNumbers(Numbers({3}), error));
    EXPECT_FALSE(Editor("hose").Members()[1].SetJson("5", error));
    EXPECT_FALSE(Editor("target").SetJson("\"sprinkler\"", error));
    EXPECT_NE(error.find("shown, not edited"), std::string::npos) << error;
    // A record is edited member by member: even a length within its range is refused when sent as
    // JSON for the whole.
    EXPECT_FALSE(Editor("hose").SetJson("{\"length\": 3}", error));
    EXPECT_EQ(sprinkler->_pressure, 7);
    EXPECT_EQ(sprinkler->spare.length, 2.0f);
    EXPECT_EQ(sprinkler->hose.joints, 1);
    EXPECT_EQ(Values(), before);
}

TEST_F(FieldEditorTest, ABadValueIsRefusedAndTheFieldStaysAsItWas) {
    struct Case {
        std::string field;
        std::function<bool(const FieldEditor&, std::string&)> type;
        std::string reason;  // a piece of the message
    };
    // NaN fails the <= in the rate rule, so that rule alone would refuse it with the nozzle
    // message. The row below expects "finite" instead, so NaN has to be caught before the rule is
    // asked.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"nozzles", [](auto& e, auto& err) { return e.SetNumbers(Numbers({9}), err); },
         "out of range"},
        {"nozzles", [](auto& e, auto& err) { return e.SetNumbers(Numbers({2.5}), err); },
         "whole numbers"},
        {"rate", [nan](auto& e, auto& err) { return e.SetNumbers(Numbers({nan}), err); }, "finite"},
        {"rate", [](auto& e, auto& err) { return e.SetJson("\"fast\"", err); }, "wrong type"},
        {"rate", [](auto& e, auto& err) { return e.SetJson("3,", err); }, "line 1"},
        // 30 a second from two nozzles breaks the type's own rule.
        {"rate", [](auto& e, auto& err) { return e.SetNumbers(Numbers({30}), err); },
         "at most 10 a second"},
        {"offset",
         [](auto& e, auto& err) {
             return e.SetNumbers(Numbers({1, 2}), err);
         },
         "takes 3 numbers"},
        {"mark",
         [](auto& e, auto& err) {
             // 300 is past the largest byte, 255, and must be refused rather than cut to fit.
             return e.SetNumbers(Numbers({300, 0, 0, 0}), err);
         },
         "0 to 255"},
        {"spray", [](auto& e, auto& err) { return e.SetChoice(3, err); }, "no choice 3"},
        {"spray", [](auto& e, auto& err) { return e.SetJson("\"Sideways\"", err); }, "Spray"},
        {"label", [](auto& e, auto& err) { return e.SetToggle(true, err); }, "not a bool"},
        {"running", [](auto& e, auto& err) { return e.SetText("yes", err); }, "not a string"},
        // The list reader stops at the bad element after taking the first two.
        {"steps", [](auto& e, auto& err) { return e.SetJson("[3, 4, \"x\"]", err); }, "steps[2]"},
        {"steps", [](auto& e, auto& err) { return e.SetJson("[3, 11]", err); }, "out of range"},
        {"hose",
         [](auto& e, auto& err) { return e.Members().front().SetNumbers(Numbers({60}), err); },
         "out of range"},
    };
    const std::vector<std::string> before = Values();
    for (const Case& test : cases) {
        std::string error;
        EXPECT_FALSE(test.type(Editor(test.field), error)) << test.field;
        EXPECT_NE(error.find(test.reason), std::string::npos)
            << test.field << ": \"" << error << "\" lacks \"" << test.reason << "\"";
        // Compared inside the loop so that the message names the row at fault, and over all
        // fields, not just the edited one.
        EXPECT_EQ(Values(), before) << test.field << " changed by a refused edit";
    }
    // Both refused lists began with good elements, so a reader filling the field in place could
    // have left 3 and 4, or 3 alone, behind.
    EXPECT_EQ(sprinkler->steps, (std::vector<float>{1.0f, 2.0f}));
}

}  // namespace
}  // namespace Brightyard::App::Inspector
