#pragma once
// Picking: a ray from the camera through a point of the view, intersected
// with meshes (their triangles, in world space), nearest first.

#include <memory>
#include <vector>

#include "widgets/three/object.h"

namespace Three {

struct Intersection {
    float distance;
    Vector3 point;
    Object3D* object;
};

class Raycaster {
public:
    Ray ray;
    // ndc: view coordinates, x and y from -1 to 1 (y up).
    void setFromCamera(float ndc_x, float ndc_y, const PerspectiveCamera& camera);
    // Meshes among objects (and their descendants when recursive), nearest
    // first. Matrices must be current (updateMatrixWorld). Hidden objects are skipped.
    std::vector<Intersection> intersectObjects(const std::vector<std::shared_ptr<Object3D>>& objects,
                                               bool recursive = false) const;
    void intersectObject(Object3D& object, bool recursive, std::vector<Intersection>& out) const;
};

// Camera placement that frames the union of the objects' world bounds:
// looks from the camera's current direction at the centre, from a distance
// at which the bounding sphere fits the vertical and horizontal field of view.
// Returns false (camera unchanged) when the objects have no extent.
bool frameObjects(PerspectiveCamera& camera, const std::vector<std::shared_ptr<Object3D>>& objects,
                  Vector3* target_out = nullptr);
Box3 worldBounds(Object3D& object);  // object and descendants, matrices current

}  // namespace Three
