/*
 * Runs an ImGui window over the game and routes input between the two. Events come in through
 * TakeEvent, which tries the inspector's own keys first, then feeds ImGui and reports whether the
 * event was used up. Draw records the frame time, starts ImGui when it is first needed, and builds
 * and renders one ImGui frame. The keys, the buttons and the window's close box all act on the
 * same _open flag and _hold, so they cannot disagree.
 */
#include "app/Inspector/InspectorOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::App::Inspector {

namespace {

// The window's context is OpenGL 3.3 core.
constexpr const char* kShaderVersion = "#version 330 core";
// The graph's scale reaches at least two display frames at 60 Hz.
constexpr float kGraphFloorMilliseconds = 33.4f;

// Events that match neither this test nor IsKeyboard, such as touches, go on to the game even
// while the inspector is open.
bool IsMouse(const Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEWHEEL;
}
bool IsKeyboard(const Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

}  // namespace

InspectorOverlay::~InspectorOverlay() {
    // Without the window's context its graphics objects went with it.
    if (_started && SDL_GL_GetCurrentContext()) Close();
}

void InspectorOverlay::SetOpen(const bool open) {
    _open = open;
    // Closed, it must not leave the game standing still unseen.
    if (!open) _hold.SetHeld(false);
}

bool InspectorOverlay::TakeKey(const SDL_Keycode key) {
    if (key == kOpenKey) {
        SetOpen(!_open);
        return true;
    }
    // The hold and step keys work only while the inspector is open; otherwise they are left to the
    // game.
    if (!_open) return false;
    if (key == kHoldKey) {
        _hold.SetHeld(!_hold.Held());
        return true;
    }
    if (key == kStepKey) {
        _hold.RequestStep();
        return true;
    }
    return false;
}

bool InspectorOverlay::TakeEvent(const SDL_Event& event) {
    // Tested before ImGui sees the event, so the keys work even while a text field has the
    // keyboard. Repeats are skipped, or a key kept down would flip the state over and over.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && TakeKey(event.key.keysym.sym))
        return true;
    if (!_open || !_started) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // A button's release always reaches the game too, so that no finger stays down.
    return (IsMouse(event.type) && io.WantCaptureMouse) ||
           (IsKeyboard(event.type) && io.WantCaptureKeyboard);
}

bool InspectorOverlay::Start() {
    if (_started) return true;
    // A failed start is remembered, so Draw does not retry and log the error again in each frame.
    if (_failed) return false;
    SDL_Window* const window = SDL_GL_GetCurrentWindow();
    void* const context = SDL_GL_GetCurrentContext();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout is not saved beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!window || !context || !ImGui_ImplSDL2_InitForOpenGL(window, context) ||
        !ImGui_ImplOpenGL3_Init(kShaderVersion)) {
        Engine::Platform::Log::Error("The inspector cannot start on this window");
        // This pointer is set once the SDL backend has started, so it tells whether that half
        // needs undoing. It must happen before the ImGui context is destroyed, since the backend's
        // data hangs on it.
        if (io.BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        _failed = true;
        return false;
    }
    _started = true;
    return true;
}

void InspectorOverlay::Close() {
    if (!_started) return;
    // Both backends keep their state in the ImGui context, so they shut down before it is
    // destroyed, the renderer first.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _started = false;
}

void InspectorOverlay::Controls() {
    if (ImGui::Button(_hold.Held() ? "Play" : "Hold")) _hold.SetHeld(!_hold.Held());
    ImGui::SameLine();
    if (ImGui::Button("Step")) _hold.RequestStep();
    ImGui::SameLine();
    ImGui::Text("frame %d, %.2f s", Engine::Core::Time::FrameCount(),
                Engine::Core::Time::TimeSinceStart());
    if (_hold.Held()) {
        ImGui::SameLine();
        ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "held, %ld stepped", _hold.StepsTaken());
    }
    char overlay[96];
    std::snprintf(overlay, sizeof overlay, "%.2f ms, mean %.2f, worst %.2f", _graph.Last(),
                  _graph.Mean(), _graph.Worst());
    // Count and offset let ImGui unroll the ring, with the newest frame at the right. The scale
    // grows only for slow frames: a worst of 20 ms still plots up to 33.4, a worst of 50 ms up to
    // 50.
    ImGui::PlotLines("##frames", _graph.Milliseconds(), _graph.Count(), _graph.Offset(), overlay,
                     0.0f, std::max(_graph.Worst(), kGraphFloorMilliseconds),
                     ImVec2(ImGui::GetContentRegionAvail().x, 64.0f));
}

void InspectorOverlay::Window() {
    const ImGuiIO& io = ImGui::GetIO();
    // Applied at the window's first appearance only, so moving or resizing it lasts while ImGui
    // runs. On a 540 x 960 display it opens 524 wide and about 595 high.
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 16.0f, io.DisplaySize.y * 0.62f),
                             ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    bool open = true;
    // ImGui wants End and EndChild called whatever Begin and BeginChild return, so they stand
    // outside the ifs; only the contents are skipped when collapsed or clipped.
    if (ImGui::Begin("Inspector (F1)", &open)) {
        Controls();
        Engine::Core::Scene& scene = Engine::Core::Runtime::Instance().ActiveScene();
        ImGui::Text("Scene %s, %zu objects", scene.Name().c_str(), scene.Objects().size());
        const float treeHeight = ImGui::GetContentRegionAvail().y * 0.4f;
        // Drawn before the object panel, so a click in the tree shows its object in the same
        // frame.
        if (ImGui::BeginChild("tree", ImVec2(0.0f, treeHeight), true)) _tree.Draw(scene);
        ImGui::EndChild();
        if (ImGui::BeginChild("object", ImVec2(0.0f, 0.0f), true)) {
            if (Engine::Core::Object* selected = _tree.Selected()) {
                _panel.Draw(*selected);
            } else {
                ImGui::TextDisabled("Select an object in the tree above.");
            }
        }
        ImGui::EndChild();
    }
    ImGui::End();
    // The close box only clears the local flag; going through SetOpen also lets go of a held game.
    if (!open) SetOpen(false);
}

void InspectorOverlay::Draw(const double realSeconds) {
    // Recorded even while closed, so the graph already has a history when the inspector opens.
    _graph.Add(realSeconds);
    // The order matters: Start() comes last, so ImGui is not set up until the inspector is open
    // and there is a runtime to show.
    if (!_open || !Engine::Core::Runtime::Exists() || !Start()) return;
    if (!_firstSelection.empty()) {
        const Engine::Core::Scene& scene = Engine::Core::Runtime::Instance().ActiveScene();
        if (!_tree.SelectPath(scene, _firstSelection))
            Engine::Platform::Log::Warning("Inspector: no object \"{}\" in scene \"{}\"",
                                           _firstSelection, scene.Name());
        // Cleared whether or not the object was found, so the search and its warning happen once
        // and later selections are not overridden.
        _firstSelection.clear();
    }
    // The backends go first because ImGui::NewFrame reads the display size, time and input they
    // supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    Window();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Brightyard::App::Inspector
