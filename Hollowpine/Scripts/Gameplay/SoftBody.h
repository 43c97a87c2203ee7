#pragma once
// Makes a mesh wobble like jelly as its object moves. Each vertex has a world point mass on a
// damped spring to where the vertex sits on the rigid object; the drawn copy of the mesh blends
// each vertex from its rest place towards its point mass by its height in the drawn bounds:
// fully at the top, not at all at the bottom, so the object sways above a firm base. The source
// mesh is never changed. A flat object (bounds of no height) keeps its rest shape.
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/Gameplay/SoftBodyVertex.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Rendering {
class Mesh;
class MeshRenderer;
}  // namespace Engine::Rendering

namespace Hollowpine::Scripts::Gameplay {

class SoftBody : public Engine::Core::Component {
public:
    float intensity = 1.0f;
    float mass = 1.0f;
    float stiffness = 1.0f;
    float damping = 0.75f;
    std::vector<SoftBodyVertex> softBodyVertices;

    void OnStart() override;
    void OnPhysicsStep() override;
    // One physics step of every vertex and one update of the drawn mesh.
    void Step();

    // The copy the object draws; null until started (or when the object has no mesh).
    const Engine::Rendering::Mesh* DeformedMesh() const { return _cloneMesh.get(); }

    static void Declare(Engine::Data::TypeDeclaration<SoftBody>& type);

private:
    std::shared_ptr<const Engine::Rendering::Mesh> _oriMesh;
    std::shared_ptr<Engine::Rendering::Mesh> _cloneMesh;
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> _renderer;
    std::vector<Engine::Math::Vector3> _vertexArray;
};

}  // namespace Hollowpine::Scripts::Gameplay
