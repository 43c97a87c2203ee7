// Loading a scene file of 5,000 objects (1,000 roots with four children each, every object
// with a transform and a component of a dozen fields, every child referring to its root and
// its root's component, a tenth of the roots prefab instances with overrides): file read,
// parse, staging, field reads, reference binding and creation with every OnCreate. Budget: well
// under 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Json.h"
#include "Engine/Data/SceneDump.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Log.h"

namespace Bench {

// Writes a scene and a prefab as JSON into a temporary folder, then times loading that scene and
// dumping it back to text. Holder and Slot exist only for this: their Declare functions name the
// fields that WriteHolder puts in the file, so the keys on both sides must stay the same. Both
// benchmarks call MakeFixture and point Assets at its folder before they load anything.
enum class Kind { Battery, Water, Paint };
// Repeats the enum's names in the same order; the fixture refers to kinds by name, so a new kind
// belongs in both lists.
ENGINE_ENUM(Kind, Battery, Water, Paint)

struct Slot {
    Kind kind = Kind::Battery;
    int count = 0;
    static void Declare(Engine::Data::TypeDeclaration<Slot>& type) {
        type.Field("kind", &Slot::kind).Field("count", &Slot::count);
    }
};

// A component with eleven declared fields of different sorts: numbers, text, an enum, vectors,
// lists, a nested type and two references. One load thus goes through many kinds of field read.
class Holder : public Engine::Core::Component {
public:
    float speed = 0;
    int limit = 0;
    bool loop = false;
    std::string label;
    Kind kind = Kind::Battery;
    Engine::Math::Vector3 offset{0.0f};
    Engine::Math::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Slot> slots;
    std::vector<int> order;
    // The fixture gives anchor and owner the same object name. The declared type decides whether
    // the reference binds to that object's transform or to its Holder.
    Engine::Core::Ref<Engine::Core::Transform> anchor;
    Engine::Core::Ref<Holder> owner;
    // Does next to nothing, so the time measured for creation is the engine's and not the
    // component's.
    void OnCreate() override { ++_awakes; }
    static void Declare(Engine::Data::TypeDeclaration<Holder>& type) {
        // The strings are the keys looked for in the file. _awakes is declared as State instead,
        // and the fixture never writes it.
        type.Field("speed", &Holder::speed)
            .Field("limit", &Holder::limit)
            .Field("loop", &Holder::loop)
            .Field("label", &Holder::label)
            .Field("kind", &Holder::kind)
            .Field("offset", &Holder::offset)
            .Field("turn", &Holder::turn)
            .Field("slots", &Holder::slots)
            .Field("order", &Holder::order)
            .Field("anchor", &Holder::anchor)
            .Field("owner", &Holder::owner)
            .State("_awakes", &Holder::_awakes);
    }

private:
    int _awakes = 0;
};

}  // namespace Bench

// Stands outside the namespace and gives the full name, the same text the fixture uses as the
// component's type.
ENGINE_COMPONENT(Bench::Holder);

namespace {

using Engine::Data::JsonWriter;

// Varies the values with i so that objects differ: 6 gives speed 7.5, limit 11, loop true and
// Water, while 7 gives speed 1.5, limit 12, loop false and Paint.
void WriteHolder(JsonWriter& out, int i, const std::string& root) {
    out.BeginObject();
    out.Key("type");
    out.String("Bench::Holder");
    out.Key("fields");
    out.BeginObject();
    out.Key("speed");
    out.Float(1.5f + static_cast<float>(i % 7));
    out.Key("limit");
    out.Int(10 + i % 5);
    out.Key("loop");
    out.Bool(i % 2 == 0);
    out.Key("label");
    out.String("holder " + std::to_string(i));
    out.Key("kind");
    out.String(i % 3 == 0 ? "Water" : "Paint");
    out.Key("offset");
    out.Raw("[0.5, 1, -2]");
    out.Key("turn");
    // Three numbers for a quaternion field, so reading it includes a conversion.
    out.Raw("[0, 45, 0]");
    out.Key("slots");
    // One slot gives its kind as a number and the other as a name, so both spellings are read.
    out.Raw(R"([{"kind": 1, "count": 3}, {"kind": "Paint", "count": 2}])");
    out.Key("order");
    out.Raw("[1, 2, 3, 4]");
    // Roots pass an empty name and get no references; children pass their root's name.
    if (!root.empty()) {
        out.Key("anchor");
        out.String(root);
        out.Key("owner");
        out.String(root);
    }
    out.EndObject();
    out.EndObject();
}

// Leaves the object open after its components, so the caller can add children. The caller must
// then call EndObject, or the JSON is not balanced.
void WriteObject(JsonWriter& out, const std::string& name, int i, const std::string& root) {
    out.BeginObject();
    out.Key("name");
    out.String(name);
    out.Key("transform");
    out.Raw(R"({"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]})");
    out.Key("components");
    out.BeginArray();
    WriteHolder(out, i, root);
    out.EndArray();
}

// Writes the fixture folder once: a scene and the prefab its instances use.
std::filesystem::path MakeFixture() {
    const auto root = std::filesystem::temp_directory_path() / "brightyard-scene-bench";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    {
        JsonWriter prefab;
        WriteObject(prefab, "Crate", 0, "");
        prefab.Key("children");
        prefab.BeginArray();
        for (int c = 0; c < 4; ++c) {
            // The parts refer to the root by its name within the prefab, not by the name an
            // instance is given.
            WriteObject(prefab, "Part" + std::to_string(c), c, "Crate");
            prefab.Key("children");
            prefab.Raw("[]");
            prefab.EndObject();
        }
        prefab.EndArray();
        prefab.EndObject();
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before anything loads it.
        std::ofstream(root / "prefabs/Crate.json") << prefab.Text();
    }
    JsonWriter scene;
    scene.BeginObject();
    scene.Key("objects");
    scene.BeginArray();
    // 900 roots written out with four children and 100 instances of a five-object prefab give
    // 4,500 + 500 = 5,000 objects.
    for (int r = 0; r < 1000; ++r) {
        const std::string name = "Root" + std::to_string(r);
        if (r % 10 == 0) {
            scene.BeginObject();
            scene.Key("prefab");
            scene.String("prefabs/Crate.json");
            scene.Key("name");
            scene.String(name);
            scene.Key("overrides");
            // Changes one field of one part: Part1 has limit 11 in the prefab and 99 in each
            // instance.
            scene.Raw(R"([{"path": "Part1", "type": "Bench::Holder", "fields": {"limit": 99}}])");
            scene.EndObject();
            continue;
        }
        WriteObject(scene, name, r, "");
        scene.Key("children");
        scene.BeginArray();
        for (int c = 0; c < 4; ++c) {
            // Child names repeat under every root, but root names are unique, so a reference by
            // root name has one target. The index r * 4 + c gives each child its own values.
            WriteObject(scene, "Child" + std::to_string(c), r * 4 + c, name);
            scene.EndObject();
        }
        scene.EndArray();
        scene.EndObject();
    }
    scene.EndArray();
    scene.EndObject();
    std::ofstream(root / "scenes/Bench.json") << scene.Text();
    return root;
}

void BM_RequestSceneOf5000Objects(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    // The root is set before the first load, since the scene and its prefab are found below it.
    Engine::Data::Assets::SetRoot(MakeFixture());
    Engine::Data::Assets::Clear();
    Engine::Core::Runtime runtime;
    size_t objects = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<Engine::Core::Scene>("Bench");
        if (!Engine::Data::SceneFiles::Load("Bench", *scene)) {
            state.SkipWithError("the bench scene failed to load");
            break;
        }
        objects = scene->Objects().size();
        // Destroying 5,000 objects is kept out of the timing; otherwise the teardown would count
        // as part of the load.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    Engine::Data::Assets::Clear();
}

// The --dump-scene file of the same scene, written once on exit.
void BM_DumpSceneOf5000Objects(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    Engine::Data::Assets::SetRoot(MakeFixture());
    Engine::Data::Assets::Clear();
    Engine::Core::Runtime runtime;
    // Loaded once outside the loop, so only the conversion to text is timed.
    Engine::Core::Scene scene("Bench");
    if (!Engine::Data::SceneFiles::Load("Bench", scene)) state.SkipWithError("load failed");
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string dump = Engine::Data::SceneDump::ToJson(scene);
        bytes = dump.size();
        benchmark::DoNotOptimize(dump);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    Engine::Data::Assets::Clear();
}

}  // namespace

BENCHMARK(BM_RequestSceneOf5000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpSceneOf5000Objects)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
