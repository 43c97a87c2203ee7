#pragma once
// A widget that shows the level number.
namespace Hollowpine::Scripts::Interfaces {

class ILevelBar {
public:
    virtual ~ILevelBar() = default;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
};

}  // namespace Hollowpine::Scripts::Interfaces
