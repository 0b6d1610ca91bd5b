/*
 * Picks meshes with a ray and places the camera so that given objects fit the view. Picking
 * carries the ray into each mesh's local space, tests the bounding sphere and then the triangles,
 * and reports hits in world space so they can be sorted together. Framing gathers world bounds
 * over whole subtrees and derives the distance from the field of view. Both read cached world
 * matrices, which must be current beforehand.
 */
#include "widgets/three/raycaster.h"

#include <algorithm>

namespace Three {

void Raycaster::setFromCamera(float ndc_x, float ndc_y, const PerspectiveCamera& camera)
{
    // The inverse carries view coordinates back to the world. The points on the near and far
    // planes give the direction, while the origin is the eye itself, so distances count from the
    // camera and not from the near plane.
    const Matrix4 inv = (camera.projection() * camera.view()).inverted();
    const Vector3 near = Vector3(ndc_x, ndc_y, -1).applyMatrix4(inv);
    const Vector3 far = Vector3(ndc_x, ndc_y, 1).applyMatrix4(inv);
    ray.origin = camera.worldPosition();
    ray.direction = (far - near).normalized();
}

void Raycaster::intersectObject(Object3D& object, bool recursive, std::vector<Intersection>& out) const
{
    // A hidden object hides its descendants from picking as well.
    if (!object.visible) return;
    if (object.type == Object3D::Type::Mesh) {
        Mesh& mesh = static_cast<Mesh&>(object);
        const BufferGeometry* g = mesh.geometry.get();
        const BufferAttribute* pos = g ? g->getAttribute("position") : nullptr;
        if (pos) {
            const Matrix4& world = object.matrixWorld();
            // Moving one ray into local space is cheaper than moving the vertices out. Its
            // direction is not normalised, so a value of t names the same point in both spaces.
            const Ray local = ray.transformed(world.inverted());
            // Bounding sphere first: most objects are missed cheaply.
            Sphere s = g->bounding_sphere;
            // A negative radius means no sphere is stored. The geometry is const here, so the
            // sphere is computed on a copy, again on every call.
            if (s.radius < 0) {
                BufferGeometry copy;
                copy.attributes["position"] = *pos;
                copy.computeBoundingSphere();
                s = copy.bounding_sphere;
            }
            // The second test keeps meshes whose sphere contains the ray's origin.
            if (local.intersectSphere(s) || (local.origin - s.center).length() <= s.radius) {
                std::optional<float> best;
                uint32_t a, b, c;
                for (size_t k = 0; k < g->triangleCount(); ++k) {
                    if (!g->triangle(k, &a, &b, &c)) continue;  // bad index: skip, never read past the array
                    const auto t = local.intersectTriangle(pos->getXYZ(a), pos->getXYZ(b), pos->getXYZ(c));
                    if (t && (!best || *t < *best)) best = t;
                }
                if (best) {
                    const Vector3 hit = local.at(*best).applyMatrix4(world);
                    // Measured in world space, since t is scaled by each object's own transform. A
                    // mesh gives at most one hit, its nearest.
                    out.push_back({(hit - ray.origin).length(), hit, &object});
                }
            }
        }
    }
    if (recursive)
        for (auto& c : object.children()) intersectObject(*c, true, out);
}

std::vector<Intersection> Raycaster::intersectObjects(const std::vector<std::shared_ptr<Object3D>>& objects,
                                                      bool recursive) const
{
    std::vector<Intersection> out;
    for (const auto& o : objects)
        if (o) intersectObject(*o, recursive, out);
    std::sort(out.begin(), out.end(), [](const Intersection& a, const Intersection& b) { return a.distance < b.distance; });
    return out;
}

// Visibility is not looked at, so hidden objects count towards the bounds. Groups, lights and
// labels add nothing themselves, but their children are still visited.
static void boundsInto(Object3D& o, Box3& box)
{
    const BufferGeometry* g = nullptr;
    if (o.type == Object3D::Type::Mesh) g = static_cast<Mesh&>(o).geometry.get();
    if (o.type == Object3D::Type::Line || o.type == Object3D::Type::LineSegments) g = static_cast<Line&>(o).geometry.get();
    if (g) {
        Box3 local;
        if (const BufferAttribute* p = g->getAttribute("position"))
            for (size_t i = 0; i < p->count(); ++i) local.expandByPoint(p->getXYZ(i));
        box.unite(local.transformed(o.matrixWorld()));
    }
    for (auto& c : o.children()) boundsInto(*c, box);
}

Box3 worldBounds(Object3D& object)
{
    Box3 b;
    boundsInto(object, b);
    return b;
}

bool frameObjects(PerspectiveCamera& camera, const std::vector<std::shared_ptr<Object3D>>& objects,
                  Vector3* target_out)
{
    Box3 box;
    for (const auto& o : objects)
        if (o) box.unite(worldBounds(*o));
    if (box.isEmpty()) return false;
    const Vector3 centre = box.center();
    // Half the box diagonal. A single point has a box that is not empty but has no size; the floor
    // keeps the distance above zero for it.
    const float radius = std::max(box.size().length() * 0.5f, 1e-3f);
    const float vfov = camera.fov * 3.14159265f / 180.0f;
    // The half angles are linked through their tangents: 90 degrees vertically at aspect 2 gives
    // about 127 horizontally. The narrower of the two decides the distance.
    const float hfov = 2 * std::atan(std::tan(vfov / 2) * std::max(camera.aspect, 1e-3f));
    // Sine, because the view's edge touches the sphere as a tangent: radius 1 at 60 degrees needs
    // distance 2, where a tangent would give 1.73 and cut the sphere off.
    const float dist = radius / std::sin(std::min(vfov, hfov) / 2);
    Vector3 dir = camera.position - centre;
    // A camera standing on the centre has no direction to keep, so a diagonal one is used.
    if (dir.lengthSq() < 1e-12f) dir = Vector3(1, 1, 1);
    camera.position = centre + dir.normalized() * dist;
    camera.lookAt(centre);
    // The near plane follows the distance both ways while the far plane only ever grows: distance
    // 2 gives near 0.002 and leaves a far of 1000 alone.
    camera.near = std::max(dist / 1000, 1e-4f);
    camera.far = std::max(dist * 100, camera.far);
    camera.updateMatrixWorld();
    if (target_out) *target_out = centre;
    return true;
}

}  // namespace Three
