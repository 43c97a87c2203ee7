// A frame of the windowed game with 300 coloured boxes in 5 materials at 540 x 960: frame
// time (scene step, draw, finish and swap, no vsync) and the state changes of one frame.
// Needs a display: run it under `xvfb-run -a -s "-screen 0 1024x1024x24"` with
// LIBGL_ALWAYS_SOFTWARE=1 to measure Mesa's software renderer. "allocs/frame" counts every heap
// allocation of the frame, the GL driver's own included (Mesa's software renderer takes about
// one per draw call); the renderer's lists are kept between frames and add none.
#include <benchmark/benchmark.h>

#include <chrono>

#include <epoxy/gl.h>

#include "AllocationCounter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderService.h"
#include "Engine/Rendering/Window.h"

namespace {

using namespace Engine::Rendering;
using Engine::Math::Color;
using Engine::Math::Vector3;

void BuildYard(Engine::Core::Scene& scene) {
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0.0f, 18.0f, -16.0f});
    camera.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    camera.AttachComponent<Camera>();
    scene.CreateObject("Light").GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    scene.Find("Light")->AttachComponent<Light>();
    const Color colours[5] = {
        {0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1},
        {0.9f, 0.8f, 0.2f, 1}, {0.7f, 0.3f, 0.8f, 1},
    };
    std::shared_ptr<Material> materials[5];
    for (int m = 0; m < 5; ++m) {
        materials[m] = std::make_shared<Material>();
        materials[m]->color = colours[m];
    }
    const auto box = Primitives::Shared("Box");
    for (int i = 0; i < 300; ++i) {
        auto& object = scene.CreateObject("Box");
        object.GetTransform().SetPosition({static_cast<float>(i % 20) * 1.2f - 11.4f, 0.5f,
                                           static_cast<float>(i / 20) * 1.2f - 6.0f});
        object.GetTransform().SetEulerAngles({0.0f, static_cast<float>(i * 7 % 90), 0.0f});
        object.AttachComponent<MeshSource>().mesh = box;
        object.AttachComponent<MeshRenderer>().SetSharedMaterial(materials[i % 5]);
    }
}

void BM_ThreeHundredBoxes(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    Window window;
    std::string error;
    if (!window.Open("Render benchmark", 540, 960, false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine::Input::Input::SetScreenSize(540, 960);
        Engine::Core::Runtime runtime;
        auto& renderer = runtime.AddService(std::make_unique<RenderService>());
        if (!renderer.Initialise(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto size = window.DrawableSize();
        renderer.SetViewport(size.x, size.y);
        BuildYard(runtime.ActiveScene());
        for (int i = 0; i < 30; ++i) {  // warm up: uploads, buffers
            runtime.Frame(1.0f / 60.0f);
            window.SwapBuffers();
        }
        const long before = Bench::allocations.load();
        long frames = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            runtime.Frame(1.0f / 60.0f);
            glFinish();
            window.SwapBuffers();
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(spent.count());
            ++frames;
        }
        const RenderStats& stats = renderer.LastFrameStats();
        state.counters["draws"] = stats.drawCalls;
        state.counters["programBinds"] = stats.programBinds;
        state.counters["textureBinds"] = stats.textureBinds;
        state.counters["materialChanges"] = stats.materialChanges;
        state.counters["allocs/frame"] =
            static_cast<double>(Bench::allocations.load() - before) / static_cast<double>(frames);
        renderer.Shutdown();
    }
    window.Close();
}

BENCHMARK(BM_ThreeHundredBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
