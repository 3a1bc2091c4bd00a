#pragma once
// The x-ray view of a hit organ: the rig on an animal and the reference on each organ collider.
// The rig puts its x-ray material on its renderer when created and feeds the material's shader the
// radius ("_Distance") and the tracked point ("_Position") every frame; the bullet camera aims it at
// the organ it hits and grows the radius, the animal tweens it back to 0. Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

namespace Kestrine {

class Bullet;

/// On an organ collider: the organ's sphere and the point the x-ray moves onto it.
class xRayObject : public Engine::Component {
public:
    float radius = 0.0f;
    Engine::ObjectHandle xRayPoints;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("radius", self.radius);
        visit("xRayPoints", self.xRayPoints);
    }
};

/// One organ of the rig with its full x-ray radius.
struct xRayObjectsClass {
    Engine::Handle<Kestrine::xRayObject> xRayObject;
    float maxDistance = 0.0f;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("xRayObject", self.xRayObject);
        visit("maxDistance", self.maxDistance);
    }
};

class xRay : public Engine::Component {
public:
    static constexpr std::string_view DistanceProperty = "_Distance";
    static constexpr std::string_view PositionProperty = "_Position";

    /// The transform whose position the shader receives.
    Engine::ObjectHandle objectTrack;
    /// The organ the x-ray is on now.
    Engine::Handle<Kestrine::xRayObject> refObject;
    /// The renderer's own material instance, the one the shader values go to.
    std::shared_ptr<Engine::Material> _materialRef;
    /// The renderer the x-ray material goes on; the one on this object when unset.
    Engine::Handle<Engine::Renderer> _renderer;
    /// The scene's x-ray material.
    std::shared_ptr<Engine::Material> xRayMaterial;
    /// The radius the shader receives.
    float distance = 0.0f;
    std::vector<xRayObjectsClass> xRayObjects;
    /// The entry of xRayObjects for the current organ (an index, -1 for none: the list may grow).
    int xRayRef = -1;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("objectTrack", self.objectTrack);
        visit("_renderer", self._renderer);
        visit("distance", self.distance);
        visit("xRayObjects", self.xRayObjects);
    }

    void XRayInstance(Bullet& bullet, xRayObject* referance);
    /// Aims the current organ's point at the bullet's camera and tracks it.
    void SetDirection(Bullet& bullet);
    /// The full radius of the current organ; 0 without one.
    float MaxDistance() const;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Kestrine
