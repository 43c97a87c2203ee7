#pragma once
// A component on a pooled object that wants to hear each time its object is handed out.
namespace Hollowpine::Scripts::Interfaces {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    // Called once per spawn, after the object is active and placed.
    virtual void OnSpawn() = 0;
};

}  // namespace Hollowpine::Scripts::Interfaces
