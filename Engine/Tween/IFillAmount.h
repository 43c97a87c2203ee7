#pragma once
// Anything with a fill amount in [0, 1] (a filled UI image): what a fill-amount tween drives.
namespace Engine::Tween {

class IFillAmount {
public:
    virtual float FillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;

protected:
    ~IFillAmount() = default;
};

}  // namespace Engine::Tween
