#pragma once
// A widget that shows a progress value, 0..1.
namespace Hollowpine::Scripts::Interfaces {

class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual float Progress() const = 0;
    virtual void SetProgress(float progress) = 0;
};

}  // namespace Hollowpine::Scripts::Interfaces
