#pragma once
// A runtime with a tween manager whose default ease is linear, so that values part-way are
// plain shares of the way; frames are 1/8 s unless told otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"

namespace Engine::Tween {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { Tweens::SetDefaultEase(Ease::Linear); }
    void Frames(const int count, const float seconds = 0.125f) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(seconds);
    }
    Core::Transform& Make(const std::string& name) {
        return runtime.ActiveScene().CreateObject(name).GetTransform();
    }

    Core::Runtime runtime;
    TweenManager& manager = runtime.AddService(std::make_unique<TweenManager>());
    std::vector<std::string> journal;  // labels in the order their callbacks ran
};

}  // namespace Engine::Tween
