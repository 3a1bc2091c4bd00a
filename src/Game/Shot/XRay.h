#pragma once
// The x-ray view of a hit organ: the rig on an animal and the reference on each organ collider.
// Declared with the fields the animal models set; the view is built on them later.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Kestrine {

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
    /// The transform whose position the shader receives.
    Engine::ObjectHandle objectTrack;
    /// The radius the shader receives.
    float distance = 0.0f;
    std::vector<xRayObjectsClass> xRayObjects;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("objectTrack", self.objectTrack);
        visit("distance", self.distance);
        visit("xRayObjects", self.xRayObjects);
    }
};

} // namespace Kestrine
