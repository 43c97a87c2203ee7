// The progress file at its fullest (two cars' pictures and the wall's, 163,840 pixels, with
// every stack, requirement and leaf): the game's save (to text, then the atomic write) and load
// (read, then to the record), beside nlohmann::ordered_json building and dumping the same
// record, parsing it back, and a raw write and read of the same bytes, the disk's own floor. Then a
// frame of the yard with every job running in which a pause saves, beside one in which nothing
// is saved. The run ends, on stderr, with the ratios the game promises (at least 20 times
// nlohmann's speed) and the raw write and read beside the save and the load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Manager/ProgressStore.h"
#include "Brightyard/Models/SaveData.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/RecordJson.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/PlatformInfo.h"
#include "app/Options.h"
#include "app/Session.h"
#include "bench/AllocationCounter.h"

namespace {

using Brightyard::Definitions::ItemType;
using Brightyard::Manager::GameManager;
using Brightyard::Manager::ProgressStore;
using Brightyard::Models::ItemRequirement;
using Brightyard::Models::SaveData;
using Engine::Math::Rgba8;
using Json = nlohmann::ordered_json;

// Builds one full save record and times it through the game's own store and through an nlohmann
// tree, so both sides work on the same data. Benchmarks that reach the disk hold a ProgressFolder,
// which points the data folder at a temporary directory until they return; the two frame
// benchmarks run a whole session inside MobileYard instead. Set-up stays ahead of the timed loops.
// main hands the library a RatioReporter, which passes results on to the usual reporter, keeps
// times by benchmark name and compares them in Finalize, so the names looked up there must match
// the registered functions.
std::filesystem::path Folder(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// Fills the picture from a byte that steps by 31 and wraps at 256. As 31 is odd, the byte takes
// all 256 values before it repeats, so the digits in the text vary in length. With seed 1, pixel 9
// gives 280, which wraps to 24, and the pixel becomes 24, 231, 128, 255.
std::vector<Rgba8> Picture(const int width, const int height, const int seed) {
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto value = static_cast<std::uint8_t>(i * 31 + static_cast<size_t>(seed));
        pixels[i] = {value, static_cast<std::uint8_t>(255 - value), 128, 255};
    }
    return pixels;
}

// The last value is half the count rounded down, so a requirement of 5 is stored with 2 and one of
// 3 with 1: begun but not finished.
std::shared_ptr<ItemRequirement> Requirement(const ItemType type, const int count) {
    return std::make_shared<ItemRequirement>(ItemRequirement{type, count, count / 2});
}

// What a quit half-way through the level with all three jobs writes.
SaveData FullRecord() {
    // Starts from the debug preset and then fills the optional parts. ToNlohmann dereferences
    // several of them unchecked, so whatever it reads that way has to be set here.
    SaveData data = SaveData::DebugPreset();
    data.startingStackArea = std::vector<ItemType>(3, ItemType::Battery);
    data.inventory = std::vector<ItemType>{ItemType::Water, ItemType::Water, ItemType::Paint};
    // Each of the three build lists holds exactly one requirement. ToNlohmann copies only element
    // 0, so a second one added here would be in the game's text but not in nlohmann's.
    data.batteryBuildRequirements = {{Requirement(ItemType::Battery, 3)}};
    data.waterBuildRequirements = {{Requirement(ItemType::Battery, 5)}};
    data.paintBuildRequirements = {{Requirement(ItemType::Water, 5)}};
    data.leavesPosition.emplace();
    // Sixty leaves in a line, from 0, 0.02, 0 to 14.75, 0.02, -29.5.
    for (int i = 0; i < 60; ++i)
        data.leavesPosition->push_back({i * 0.25f, 0.02f, -i * 0.5f});
    data.leafBlowerRequirement = Requirement(ItemType::Battery, 5);
    // Two pictures of 65,536 pixels each. With the wall's 32,768 they make up nearly all of the
    // text, so the timings mostly measure how fast pixels are converted.
    data.washingCarsSaveDatas = std::vector<Brightyard::Models::WashingCarSaveData>{
        {Picture(256, 256, 1), 0.4f}, {Picture(256, 256, 2), 0.0f}};
    data.washingCarsRequirement = Requirement(ItemType::Water, 4);
    // BM_Load checks for this size, 256 by 128, after each load; change both together.
    data.paintingWallColors = Picture(256, 128, 3);
    data.paintingWallProgress = 0.3f;
    data.paintingWallRequirement = Requirement(ItemType::Paint, 3);
    return data;
}

// A list that is not set comes out as an empty array, the same as one that is set but has no
// items.
Json Items(const SaveData::Items& items) {
    Json list = Json::array();
    if (items) {
        for (const ItemType type : *items)
            list.push_back(static_cast<int>(type));
    }
    return list;
}

// The overload for writing: it takes the shared pointer that the other Requirement makes and
// dereferences it unchecked, so the pointer must be set. The braces become a JSON object because
// every inner pair starts with a string.
Json Requirement(const std::shared_ptr<ItemRequirement>& requirement) {
    return {{"type", static_cast<int>(requirement->type)},
            {"count", requirement->count},
            {"completed", requirement->completed}};
}

// Makes one small object with four keys for every pixel, so the full record needs 163,840 of them.
// This is where most of the tree's cost lies.
Json Pixels(const std::vector<Rgba8>& pixels) {
    Json list = Json::array();
    for (const Rgba8& pixel : pixels)
        list.push_back({{"r", pixel.r}, {"g", pixel.g}, {"b", pixel.b}, {"a", pixel.a}});
    return list;
}

// The same record, key for key, through nlohmann.
Json ToNlohmann(const SaveData& data) {
    // An ordered_json keeps keys in the order they are first assigned, so the order of these
    // statements is the order of the keys in the dump.
    Json json;
    json["level"] = data.level;
    json["bicycleSupportCount"] = data.bicycleSupportCount;
    json["startingStackArea"] = Items(data.startingStackArea);
    json["inventory"] = Items(data.inventory);
    json["isBatteryProducerBuilt"] = data.isBatteryProducerBuilt;
    // Json::array keeps the single requirement inside a list; the game's record holds a list here
    // too.
    json["batteryBuildRequirements"] =
        Json::array({Requirement((*data.batteryBuildRequirements)[0])});
    json["batteryProducerOutput"] = Items(data.batteryProducerOutput);
    json["isWaterProducerBuilt"] = data.isWaterProducerBuilt;
    json["waterBuildRequirements"] = Json::array({Requirement((*data.waterBuildRequirements)[0])});
    json["waterProducerInput"] = Items(data.waterProducerInput);
    json["waterProducerOutput"] = Items(data.waterProducerOutput);
    json["isPaintProducerBuilt"] = data.isPaintProducerBuilt;
    json["paintBuildRequirements"] = Json::array({Requirement((*data.paintBuildRequirements)[0])});
    json["paintProducerInput"] = Items(data.paintProducerInput);
    json["paintProducerOutput"] = Items(data.paintProducerOutput);
    // This reference points into json's own storage, which for ordered_json is a vector of pairs.
    // Adding another key can move that storage, so the leaves must all be pushed before the next
    // key is assigned.
    Json& leaves = json["leavesPosition"] = Json::array();
    for (const auto& leaf : *data.leavesPosition)
        leaves.push_back({{"x", leaf.x}, {"y", leaf.y}, {"z", leaf.z}});
    json["leafBlowerRequirement"] = Requirement(data.leafBlowerRequirement);
    json["leafBlowerRound"] = data.leafBlowerRound;
    json["leafBlowerCompleted"] = data.leafBlowerCompleted;
    // The same rule as for the leaves: fill the list through this reference before json gets its
    // next key.
    Json& cars = json["washingCarsSaveDatas"] = Json::array();
    for (const auto& car : *data.washingCarsSaveDatas)
        cars.push_back({{"textureColors", Pixels(car.textureColors)}, {"progress", car.progress}});
    json["washingCarsRequirement"] = Requirement(data.washingCarsRequirement);
    json["washingCarsRound"] = data.washingCarsRound;
    json["washingCarsCompleted"] = data.washingCarsCompleted;
    json["paintingWallColors"] = Pixels(*data.paintingWallColors);
    json["paintingWallProgress"] = data.paintingWallProgress;
    json["paintingWallRequirement"] = Requirement(data.paintingWallRequirement);
    json["paintingWallRound"] = data.paintingWallRound;
    json["paintingWallCompleted"] = data.paintingWallCompleted;
    return json;
}

// Turns the numbers back into item types with a plain cast and no range check. An empty array
// gives a list that is set but empty, so the difference from an unset list does not survive the
// round trip.
SaveData::Items ItemsOf(const Json& json) {
    std::vector<ItemType> items;
    for (const Json& item : json)
        items.push_back(static_cast<ItemType>(item.get<int>()));
    return items;
}

// Reserves the full size first, so the vector is allocated once instead of growing through 65,536
// pushes. The at calls throw if a colour key is absent.
std::vector<Rgba8> PixelsOf(const Json& json) {
    std::vector<Rgba8> pixels;
    pixels.reserve(json.size());
    for (const Json& p : json)
        pixels.push_back({p.at("r").get<std::uint8_t>(), p.at("g").get<std::uint8_t>(),
                          p.at("b").get<std::uint8_t>(), p.at("a").get<std::uint8_t>()});
    return pixels;
}

// The bulk of the record back out of nlohmann's tree: its lists and pictures.
SaveData FromNlohmann(const Json& json) {
    // Requirements, flags and rounds are not read back and keep the defaults of SaveData. The
    // reference therefore does less work than a full conversion, which makes the ratio harder for
    // the game to reach, not easier.
    SaveData data;
    data.bicycleSupportCount = json.at("bicycleSupportCount").get<int>();
    for (const char* key :
         {"startingStackArea", "inventory", "batteryProducerOutput", "waterProducerInput",
          "waterProducerOutput", "paintProducerInput", "paintProducerOutput"})
        data.inventory = ItemsOf(json.at(key));
    data.leavesPosition.emplace();
    for (const Json& leaf : json.at("leavesPosition"))
        data.leavesPosition->push_back(
            {leaf.at("x").get<float>(), leaf.at("y").get<float>(), leaf.at("z").get<float>()});
    data.washingCarsSaveDatas.emplace();
    for (const Json& car : json.at("washingCarsSaveDatas"))
        data.washingCarsSaveDatas->push_back(
            {PixelsOf(car.at("textureColors")), car.at("progress").get<float>()});
    data.paintingWallColors = PixelsOf(json.at("paintingWallColors"));
    data.paintingWallProgress = json.at("paintingWallProgress").get<float>();
    return data;
}

// Scope guard for the benchmarks that use the disk. Declare it before the first Save, Load or File
// call, so that the override is already in place when the path is worked out.
class ProgressFolder {
public:
    ProgressFolder() {
        Engine::Platform::Log::SetConsole(false);
        std::filesystem::create_directories(_folder);
        Engine::Platform::DataFolder::SetOverride(_folder);
    }
    // Withdraws the override before deleting the folder, so the data folder does not go on
    // pointing at a directory that is gone. Console logging is left off.
    ~ProgressFolder() {
        Engine::Platform::DataFolder::SetOverride({});
        std::filesystem::remove_all(_folder);
    }

private:
    // Initialised before the constructor's body runs, which already uses it.
    std::filesystem::path _folder = Folder("brightyard-progress-bench");
};

// Divides the allocations since before by the iterations: 500 over 10 iterations show as 50. Call
// it after the timed loop, when the iteration count is final, and take before after the set-up, or
// building the record is counted too.
void CountAllocations(benchmark::State& state, const long before) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(Bench::allocations.load() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_Save(benchmark::State& state) {
    ProgressFolder folder;
    const SaveData data = FullRecord();
    const long before = Bench::allocations.load();
    for (auto _ : state) {
        // SkipWithError ends the run and marks it as failed, and RatioReporter then leaves its
        // time out of the comparisons.
        if (!GameManager::Save(data)) state.SkipWithError("save");
    }
    CountAllocations(state, before);
    // Read while folder is still alive; its destructor deletes the file when the function returns.
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(ProgressStore::Player().File()));
}

// The game's side of the save ratio. It stops at the text in memory, so it needs no ProgressFolder
// and disk speed does not enter the ratio.
void BM_SaveToText(benchmark::State& state) {
    const SaveData data = FullRecord();
    for (auto _ : state) {
        std::string text = ProgressStore::Text(&data);
        benchmark::DoNotOptimize(text);
    }
}

// The reference for BM_SaveToText. The tree is built and destroyed within each iteration, because
// going from record to text through nlohmann needs both steps.
void BM_NlohmannDump(benchmark::State& state) {
    const SaveData data = FullRecord();
    for (auto _ : state) {
        std::string text = ToNlohmann(data).dump(2);
        benchmark::DoNotOptimize(text);
    }
}

// The same bytes written once, with no flush: what any save pays for the disk.
void BM_RawWrite(benchmark::State& state) {
    ProgressFolder folder;
    const SaveData data = FullRecord();
    // The text is made once, outside the loop, so that only opening, writing and closing are
    // timed.
    const std::string text = ProgressStore::Text(&data);
    const std::filesystem::path file = ProgressStore::Player().File();
    for (auto _ : state) {
        // O_TRUNC empties the file each time, so every iteration writes the whole length again.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // A write that stores fewer bytes than asked counts as a failure, since its time would
        // stand for a smaller file.
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            state.SkipWithError("write");
        ::close(fd);
    }
}

void BM_Load(benchmark::State& state) {
    ProgressFolder folder;
    // Writes the file to be loaded before the allocation count is taken, so the save does not show
    // up in the load's figure.
    GameManager::Save(FullRecord());
    const long before = Bench::allocations.load();
    for (auto _ : state) {
        std::optional<SaveData> data = GameManager::Load();
        // Checks the wall's 32,768 pixels as well as the result itself, so a load that comes back
        // with a shortened picture fails instead of looking fast.
        if (!data || data->paintingWallColors->size() != 256 * 128) state.SkipWithError("load");
        benchmark::DoNotOptimize(data);
    }
    CountAllocations(state, before);
}

// The same bytes read whole into memory: what any load pays for the disk.
void BM_RawRead(benchmark::State& state) {
    ProgressFolder folder;
    GameManager::Save(FullRecord());
    const std::filesystem::path file = ProgressStore::Player().File();
    // Sized once for the whole file, so the loop reuses one buffer and allocates none for the
    // bytes.
    std::string text(std::filesystem::file_size(file), '\0');
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            state.SkipWithError("read");
        ::close(fd);
        benchmark::DoNotOptimize(text.data());
    }
}

// The load less the read: text in memory to the record.
void BM_LoadFromText(benchmark::State& state) {
    const SaveData full = FullRecord();
    const std::string text = ProgressStore::Text(&full);
    for (auto _ : state) {
        // A new record each time, so no iteration gains from vectors that an earlier one has
        // already grown.
        SaveData data;
        std::string error;
        if (!Engine::Data::RecordJson::Read(text, data, error)) state.SkipWithError("read");
        benchmark::DoNotOptimize(data);
    }
}

// The reference for BM_Load. It parses the game's own text, already in memory, while BM_Load also
// reads the file, so the load ratio counts the disk against the game only.
void BM_NlohmannParse(benchmark::State& state) {
    const SaveData data = FullRecord();
    const std::string text = ProgressStore::Text(&data);
    for (auto _ : state) {
        SaveData data = FromNlohmann(Json::parse(text));
        benchmark::DoNotOptimize(data);
    }
}

// The yard at level 8 in debug mode (every machine built and stocked, all three jobs laid out)
// on a mobile platform, 4 s in: a frame whose pause writes the whole record, and a frame.
class MobileYard {
public:
    MobileYard() {
        Engine::Platform::Log::SetConsole(false);
        // Clears what an interrupted run may have left, so the session does not start from old
        // progress.
        std::filesystem::remove_all(_folder);
        Brightyard::App::Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = _folder.string();
        options.debugLevel = 8;
        options.mobile = true;
        _session = std::make_unique<Brightyard::App::Session>(options);
        _session->Start();
        // 240 frames of 1/60 s make the 4 seconds, and they run before any timing starts.
        for (int i = 0; i < 4 * 60; ++i)
            Frame();
    }
    // Finishes and destroys the session before its data folder is removed, so nothing in it can
    // outlive the files it uses.
    ~MobileYard() {
        _session->Finish();
        _session.reset();
        std::filesystem::remove_all(_folder);
    }
    // Input is moved on before the runtime steps, so each step sees the input of its own frame.
    void Frame() {
        Engine::Input::Input::BeginFrame();
        _session->Runtime().Frame(1.0f / 60.0f);
    }
    // Pausing first puts both the pause and the frame that follows it inside the timed call.
    void PausedFrame() {
        _session->Runtime().Pause(true);
        Frame();
    }

private:
    // Not the folder ProgressFolder uses, so clearing one never deletes the other's files.
    std::filesystem::path _folder = Folder("brightyard-progress-bench-yard");
    std::unique_ptr<Brightyard::App::Session> _session;
};

// Building the yard and its warm-up happen outside the loop. Subtract BM_FrameReference from this
// result to see what the save adds to a frame.
void BM_FrameThatSaves(benchmark::State& state) {
    MobileYard yard;
    for (auto _ : state)
        yard.PausedFrame();
}

void BM_FrameReference(benchmark::State& state) {
    MobileYard yard;
    for (auto _ : state)
        yard.Frame();
}

// The display reporter that the flags ask for (console, JSON or CSV), with each benchmark's
// time per iteration kept for the closing ratios, which go to stderr so that a JSON or CSV
// report on stdout stays parseable.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // Keeps only a reference, so the wrapped reporter must live until Finalize has run.
    explicit RatioReporter(benchmark::BenchmarkReporter& shown) : _shown(shown) {}

    // Passes on this reporter's streams before anything is printed, so the wrapped one writes
    // where the library expects.
    bool ReportContext(const Context& context) override {
        _shown.SetOutputStream(&GetOutputStream());
        _shown.SetErrorStream(&GetErrorStream());
        return _shown.ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Leaves out aggregates such as mean and deviation, and failed runs. With repetitions,
            // each one overwrites the last, so the final repetition is the one compared.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        _shown.ReportRuns(runs);
    }
    // The wrapped reporter finishes first, so its report is complete before the comparisons
    // appear.
    void Finalize() override {
        _shown.Finalize();
        Ratio("save (record to text)", "BM_NlohmannDump", "BM_SaveToText", 20.0);
        Ratio("load (file to record)", "BM_NlohmannParse", "BM_Load", 20.0);
        Beside("whole save, atomic and flushed", "BM_Save", "a raw write of its bytes",
               "BM_RawWrite");
        Beside("whole load, file to record", "BM_Load", "a raw read of its bytes", "BM_RawRead");
    }

private:
    // Divides the reference's time by ours: 200 ms against 8 ms is 25.0 and prints ok, 120 ms
    // against 8 ms is 15.0 and prints TOO SLOW. The verdict is only text; the exit code does not
    // change.
    void Ratio(const char* what, const std::string& reference, const std::string& ours,
               const double promised) {
        // A filter may have left one side out. Without this check, operator[] would insert a zero
        // time and the ratio would mean nothing.
        if (!_times.count(reference) || !_times.count(ours)) return;
        const double ratio = _times[reference] / _times[ours];
        std::fprintf(stderr, "%s: %.1f times as fast as nlohmann (promised: at least %.0f) %s\n",
                     what, ratio, promised, ratio >= promised ? "ok" : "TOO SLOW");
    }
    void Beside(const char* what, const std::string& ours, const char* floor,
                const std::string& raw) {
        if (!_times.count(ours) || !_times.count(raw)) return;
        // The times are in the unit each benchmark was registered with, so the ms printed here
        // relies on kMillisecond below.
        std::fprintf(stderr, "%s: %.2f ms; %s: %.2f ms\n", what, _times[ours], floor, _times[raw]);
    }

    benchmark::BenchmarkReporter& _shown;
    // Time per iteration, keyed by the full benchmark name. Adding an argument or fixed iterations
    // to a registration extends that name, and the lookups in Finalize would then skip it.
    std::map<std::string, double> _times;
};

}  // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);
// Both frame benchmarks run a fixed 20 iterations, so they cover the same third of a second of the
// yard however long a frame takes.
BENCHMARK(BM_FrameThatSaves)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameReference)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    // Removes the library's own flags from argv, so whatever is left for the next check is a
    // mistake and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Owned by the library; it honours --benchmark_format and the other output flags.
    RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
