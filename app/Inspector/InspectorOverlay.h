#pragma once
// The live inspector, drawn over the game in its window with Dear ImGui: F1 opens and closes
// it. It shows the scene tree, every declared field of the selected object's components, live,
// with the configuration fields editable; it holds the game still and lets single frames
// through (F2 holds or lets go, F3 steps); and it plots the last frames' times.
// Closed, it costs a key test per event and one store per frame: ImGui starts at the first
// opening, and closing lets go of the game.
#include <SDL.h>

#include <string>
#include <utility>

#include "app/FrameOverlay.h"
#include "app/Inspector/FrameGraph.h"
#include "app/Inspector/FrameHold.h"
#include "app/Inspector/ObjectPanel.h"
#include "app/Inspector/SceneTree.h"

namespace Brightyard::App::Inspector {

class InspectorOverlay final : public FrameOverlay {
public:
    static constexpr SDL_Keycode kOpenKey = SDLK_F1;
    static constexpr SDL_Keycode kHoldKey = SDLK_F2;
    static constexpr SDL_Keycode kStepKey = SDLK_F3;

    // `select`: the path of the object selected at the first opening, as the scene dump
    // names it ("Yard/Leaf[2]"); empty for none.
    explicit InspectorOverlay(const bool openAtStart = false, std::string select = {})
        : _open(openAtStart), _firstSelection(std::move(select)) {}
    ~InspectorOverlay() override;
    InspectorOverlay(const InspectorOverlay&) = delete;
    InspectorOverlay& operator=(const InspectorOverlay&) = delete;

    bool TakeEvent(const SDL_Event& event) override;
    NextFrame Next() override { return _hold.Next(); }
    void Draw(double realSeconds) override;
    void Close() override;

    bool IsOpen() const { return _open; }
    void SetOpen(bool open);
    FrameHold& Hold() { return _hold; }
    const FrameGraph& Graph() const { return _graph; }
    SceneTree& Tree() { return _tree; }

private:
    // Sets up ImGui on the window whose context is current; false (logged) when it cannot.
    bool Start();
    bool TakeKey(SDL_Keycode key);
    void Window();
    void Controls();

    bool _open;
    std::string _firstSelection;
    bool _started = false;
    bool _failed = false;
    FrameHold _hold;
    FrameGraph _graph;
    SceneTree _tree;
    ObjectPanel _panel;
};

}  // namespace Brightyard::App::Inspector
