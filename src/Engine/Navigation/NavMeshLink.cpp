/*
 * Keeps at most one off-mesh connection per component, known by a weak pointer to its mesh and the
 * id that mesh returned. Enabling, rebinding and manual updates all pass through UpdateLink, which
 * removes the old connection before it tries to add another, while disabling and destruction only
 * remove. An id of 0 stands for nothing built.
 */
#include "Engine/Navigation/NavMeshLink.h"

#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavMesh.h"

namespace Engine {

NavMeshLink::NavMeshLink() = default;
NavMeshLink::~NavMeshLink() { Remove(); }

void NavMeshLink::UpdateLink() {
    Remove();
    if (!IsActiveAndEnabled()) {
        return;
    }
    const auto mesh = NavMesh::Active();
    if (!mesh) {
        return;
    }
    const Transform& transform = *GetTransform();
    OffMeshLinkSpec spec;
    spec.start = transform.TransformPoint(startPoint);
    spec.end = transform.TransformPoint(endPoint);
    spec.width = width;
    spec.bidirectional = bidirectional;
    spec.owner = Handle<Component>(this);
    id_ = mesh->AddOffMeshLink(spec);
    if (id_ != 0) {
        mesh_ = mesh;
    }
}

bool NavMeshLink::IsBuilt() const {
    const auto mesh = mesh_.lock();
    return id_ != 0 && mesh && mesh == NavMesh::Active();
}

void NavMeshLink::RebindAll() {
    for (NavMeshLink* link : Object::FindObjectsOfType<NavMeshLink>()) {
        if (link->IsActiveAndEnabled()) {
            link->UpdateLink();
        }
    }
}

void NavMeshLink::OnEnable() { UpdateLink(); }

void NavMeshLink::OnDisable() { Remove(); }

void NavMeshLink::Remove() {
    // The mesh may be destroyed before its links: the lock then fails and only the fields are
    // reset.
    if (const auto mesh = mesh_.lock(); mesh && id_ != 0) {
        mesh->RemoveOffMeshLink(id_);
    }
    mesh_.reset();
    id_ = 0;
}

} // namespace Engine
