// The record serialiser on a progress-file-sized record: 100,000 8-bit pixels (a painted wall
// and a row of dirty cars) plus lists of kinds and positions, written pretty-printed and read
// back. Beside it, the same work with nlohmann-json as the plain reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Data/RecordJson.h"

namespace {

// Brace initialisation fills the channels in the order r, g, b, a, so reordering them would change
// the pictures built below.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Progress {
    int level = 0;
    std::vector<int> inventory;
    std::vector<Engine::Math::Vector3> leaves;
    std::vector<Pixel> wall;
    float wallProgress = 0;
    // These names become the keys of the text. BM_ReadNlohmann parses text written from this
    // declaration, so a renamed key has to change in FromNlohmann as well, or its at() will throw.
    static void Declare(Engine::Data::TypeDeclaration<Progress>& type) {
        type.Field("level", &Progress::level)
            .Field("inventory", &Progress::inventory)
            .Field("leaves", &Progress::leaves)
            .Field("wall", &Progress::wall)
            .Field("wallProgress", &Progress::wallProgress);
    }
};

// Builds the same record on each call, so the writers and readers of both libraries work on equal
// data.
Progress MakeProgress() {
    Progress progress;
    progress.level = 4;
    for (int i = 0; i < 10; ++i)
        progress.inventory.push_back(i % 3);
    for (int i = 0; i < 500; ++i)
        progress.leaves.push_back({i * 0.25f, 0.0f, -i * 0.5f});
    progress.wall.resize(100000);
    for (size_t i = 0; i < progress.wall.size(); ++i) {
        // Wraps at 256: pixel 9 gives 279, stored as 23, with green 232. The changing values keep
        // the numbers from all having the same length.
        const auto value = static_cast<std::uint8_t>(i * 31);
        progress.wall[i] = {value, static_cast<std::uint8_t>(255 - value), 128, 255};
    }
    progress.wallProgress = 0.37f;
    return progress;
}

nlohmann::ordered_json ToNlohmann(const Progress& progress) {
    nlohmann::ordered_json json;
    json["level"] = progress.level;
    json["inventory"] = progress.inventory;
    // The reference is only good until another key is added, since that may move an ordered
    // object's entries; the leaves are therefore completed before the wall is begun.
    auto& leaves = json["leaves"] = nlohmann::ordered_json::array();
    for (const auto& leaf : progress.leaves)
        leaves.push_back({{"x", leaf.x}, {"y", leaf.y}, {"z", leaf.z}});
    auto& wall = json["wall"] = nlohmann::ordered_json::array();
    for (const Pixel& pixel : progress.wall)
        wall.push_back({{"r", pixel.r}, {"g", pixel.g}, {"b", pixel.b}, {"a", pixel.a}});
    json["wallProgress"] = progress.wallProgress;
    return json;
}

// Reads by key, so the sorted json type serves as well as the ordered one. The lists are cleared
// first, so a record that is reused does not keep old entries.
void FromNlohmann(const nlohmann::json& json, Progress& progress) {
    progress.level = json.at("level").get<int>();
    progress.inventory = json.at("inventory").get<std::vector<int>>();
    progress.leaves.clear();
    for (const auto& leaf : json.at("leaves"))
        progress.leaves.push_back(
            {leaf.at("x").get<float>(), leaf.at("y").get<float>(), leaf.at("z").get<float>()});
    progress.wall.clear();
    for (const auto& pixel : json.at("wall"))
        progress.wall.push_back(
            {pixel.at("r").get<std::uint8_t>(), pixel.at("g").get<std::uint8_t>(),
             pixel.at("b").get<std::uint8_t>(), pixel.at("a").get<std::uint8_t>()});
    progress.wallProgress = json.at("wallProgress").get<float>();
}

void BM_WriteRecordJson(benchmark::State& state) {
    const Progress progress = MakeProgress();
    // Keeps the size from the last pass; each pass writes the same record, so any of them would
    // do.
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Engine::Data::RecordJson::Write(progress);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WriteNlohmann(benchmark::State& state) {
    const Progress progress = MakeProgress();
    for (auto _ : state) {
        // The tree is built anew on each pass because it is part of the cost of getting from a
        // record to text.
        std::string text = ToNlohmann(progress).dump(4);
        benchmark::DoNotOptimize(text);
    }
}

void BM_ReadRecordJson(benchmark::State& state) {
    const std::string text = Engine::Data::RecordJson::Write(MakeProgress());
    for (auto _ : state) {
        // A fresh record for each pass, so no pass profits from memory the previous one had
        // already grown.
        Progress progress;
        std::string error;
        if (!Engine::Data::RecordJson::Read(text, progress, error)) state.SkipWithError("read");
        benchmark::DoNotOptimize(progress);
    }
}

void BM_ReadNlohmann(benchmark::State& state) {
    // Both readers get text from the same writer, so they parse identical bytes and differ only in
    // the parsing and conversion.
    const std::string text = Engine::Data::RecordJson::Write(MakeProgress());
    for (auto _ : state) {
        Progress progress;
        FromNlohmann(nlohmann::json::parse(text), progress);
        benchmark::DoNotOptimize(progress);
    }
}

}  // namespace

// One shared unit lets the write and read times be compared directly.
BENCHMARK(BM_WriteRecordJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNlohmann)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
