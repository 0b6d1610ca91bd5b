/*
 * Stores vertex data as named attributes plus an optional index, derives counts, bounds and
 * normals from them, and builds sphere, box and cylinder meshes. Counts, bounds and normals start
 * from the "position" attribute, and triangle() hides whether a mesh is indexed, so one loop in
 * computeVertexNormals() serves both kinds. Derived data does not follow later edits: after
 * positions change, bounds and normals keep their old values until recomputed. The three builders
 * end with computeBoundingSphere(), which fills the box as well.
 */
#include "widgets/three/geometry.h"

#include <algorithm>
#include <atomic>

namespace Three {

// Atomic, so geometries constructed on different threads still draw distinct ids.
static std::atomic<unsigned> g_next_geometry_id{1};

BufferGeometry::BufferGeometry() : id_(g_next_geometry_id++) {}

BufferAttribute* BufferGeometry::getAttribute(const std::string& name)
{
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

const BufferAttribute* BufferGeometry::getAttribute(const std::string& name) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

void BufferGeometry::setFromPoints(const std::vector<Vector3>& points)
{
    BufferAttribute& a = attributes["position"];
    a.item_size = 3;
    a.array.clear();
    for (const Vector3& p : points) a.array.insert(a.array.end(), {p.x, p.y, p.z});
    // The version bump is what tells the renderer to upload the new points.
    a.version++;
}

size_t BufferGeometry::vertexCount() const
{
    const BufferAttribute* p = getAttribute("position");
    return p ? p->count() : 0;
}

// Integer division drops an incomplete last triangle: 8 unindexed vertices give 2 triangles.
size_t BufferGeometry::triangleCount() const { return (index.empty() ? vertexCount() : index.size()) / 3; }

bool BufferGeometry::triangle(size_t k, uint32_t* a, uint32_t* b, uint32_t* c) const
{
    if (k >= triangleCount()) return false;
    if (index.empty()) {
        *a = (uint32_t)(3 * k), *b = (uint32_t)(3 * k + 1), *c = (uint32_t)(3 * k + 2);
    } else {
        *a = index[3 * k], *b = index[3 * k + 1], *c = index[3 * k + 2];
    }
    // The outputs are already written here, so they may hold an out-of-range index when the result
    // is false; use them only after true.
    const size_t n = vertexCount();
    return *a < n && *b < n && *c < n;
}

void BufferGeometry::computeBoundingBox()
{
    // Starts from a fresh box, otherwise a mesh that shrank would keep its former extent.
    bounding_box = Box3();
    if (const BufferAttribute* p = getAttribute("position"))
        for (size_t i = 0; i < p->count(); ++i) bounding_box.expandByPoint(p->getXYZ(i));
}

void BufferGeometry::computeBoundingSphere()
{
    // The sphere is centred on the box, so it encloses every vertex but need not be the smallest
    // such sphere. A 2 x 2 x 2 cube gets radius sqrt(3), about 1.73.
    computeBoundingBox();
    bounding_sphere = Sphere();
    if (bounding_box.isEmpty()) return;
    bounding_sphere.center = bounding_box.center();
    float r2 = 0;
    const BufferAttribute* p = getAttribute("position");
    for (size_t i = 0; i < p->count(); ++i)
        r2 = std::max(r2, (p->getXYZ(i) - bounding_sphere.center).lengthSq());
    bounding_sphere.radius = std::sqrt(r2);
}

void BufferGeometry::computeVertexNormals()
{
    const BufferAttribute* p = getAttribute("position");
    if (!p) return;
    BufferAttribute n;
    n.item_size = 3;
    n.array.assign(p->array.size(), 0.0f);
    uint32_t a, b, c;
    for (size_t k = 0; triangle(k, &a, &b, &c); ++k) {
        const Vector3 va = p->getXYZ(a), vb = p->getXYZ(b), vc = p->getXYZ(c);
        // Left unnormalised on purpose: the cross product's length is twice the triangle's area,
        // so larger faces weigh more in the sum at a shared vertex.
        const Vector3 f = (vb - va).cross(vc - va);
        for (uint32_t v : {a, b, c}) n.setXYZ(v, n.getXYZ(v) + f);
    }
    for (size_t i = 0; i < n.count(); ++i) n.setXYZ(i, n.getXYZ(i).normalized());
    // Continues the replaced attribute's count, e.g. 4 becomes 5; restarting at 0 could hide the
    // change from the renderer.
    n.version = attributes.count("normal") ? attributes["normal"].version + 1 : 0;
    attributes["normal"] = std::move(n);
}

std::shared_ptr<BufferGeometry> SphereGeometry(float radius, int ws, int hs, float phi_start, float phi_length,
                                               float theta_start, float theta_length)
{
    auto g = std::make_shared<BufferGeometry>();
    ws = std::max(3, ws);
    hs = std::max(2, hs);
    BufferAttribute& pos = g->attributes["position"];
    BufferAttribute& nor = g->attributes["normal"];
    for (int iy = 0; iy <= hs; ++iy) {
        const float v = (float)iy / hs;
        // Runs to ws inclusive, so a full sphere repeats its first column at the seam: 32 x 16
        // segments need 33 x 17 = 561 vertices.
        for (int ix = 0; ix <= ws; ++ix) {
            const float u = (float)ix / ws;
            const Vector3 n(-std::cos(phi_start + u * phi_length) * std::sin(theta_start + v * theta_length),
                            std::cos(theta_start + v * theta_length),
                            std::sin(phi_start + u * phi_length) * std::sin(theta_start + v * theta_length));
            pos.array.insert(pos.array.end(), {n.x * radius, n.y * radius, n.z * radius});
            nor.array.insert(nor.array.end(), {n.x, n.y, n.z});
        }
    }
    for (int iy = 0; iy < hs; ++iy)
        for (int ix = 0; ix < ws; ++ix) {
            const uint32_t a = iy * (ws + 1) + ix + 1, b = iy * (ws + 1) + ix, c = (iy + 1) * (ws + 1) + ix,
                           d = (iy + 1) * (ws + 1) + ix + 1;
            // Where a row collapses into a pole, one triangle of each quad has no area and is left
            // out. The default full sphere keeps 2 * 32 * 16 - 64 = 960 triangles.
            if (iy != 0 || theta_start > 0) g->index.insert(g->index.end(), {a, b, d});
            if (iy != hs - 1 || theta_start + theta_length < 3.14159265f) g->index.insert(g->index.end(), {b, c, d});
        }
    g->computeBoundingSphere();
    return g;
}

std::shared_ptr<BufferGeometry> BoxGeometry(float w, float h, float d)
{
    auto g = std::make_shared<BufferGeometry>();
    BufferAttribute& pos = g->attributes["position"];
    BufferAttribute& nor = g->attributes["normal"];
    const Vector3 half(w / 2, h / 2, d / 2);
    // Each face: normal axis, and two in-plane axes.
    const int faces[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        const float s = (f % 2) ? -1.0f : 1.0f;
        const int nx = faces[f][0], ux = faces[f][1], vx = faces[f][2];
        const uint32_t base = (uint32_t)pos.count();
        for (int k = 0; k < 4; ++k) {
            float p[3], n[3] = {0, 0, 0};
            const float hs[3] = {half.x, half.y, half.z};
            p[nx] = s * hs[nx];
            p[ux] = ((k & 1) ? 1 : -1) * hs[ux];
            // The extra factor s mirrors one in-plane axis on negative faces, so the shared index
            // pattern below winds counter-clockwise seen from outside on all six.
            p[vx] = ((k & 2) ? 1 : -1) * hs[vx] * s;
            n[nx] = s;
            pos.array.insert(pos.array.end(), {p[0], p[1], p[2]});
            nor.array.insert(nor.array.end(), {n[0], n[1], n[2]});
        }
        g->index.insert(g->index.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    g->computeBoundingSphere();
    return g;
}

std::shared_ptr<BufferGeometry> CylinderGeometry(float rt, float rb, float height, int segs)
{
    auto g = std::make_shared<BufferGeometry>();
    segs = std::max(3, segs);
    BufferAttribute& pos = g->attributes["position"];
    for (int i = 0; i < segs; ++i) {
        const float a0 = 6.28318530718f * i / segs, a1 = 6.28318530718f * (i + 1) / segs;
        const Vector3 b0(rb * std::sin(a0), 0, rb * std::cos(a0)), b1(rb * std::sin(a1), 0, rb * std::cos(a1));
        const Vector3 t0(rt * std::sin(a0), height, rt * std::cos(a0)), t1(rt * std::sin(a1), height, rt * std::cos(a1));
        // Two side triangles, then one for the bottom cap and one for the top, all wound outward.
        // No vertices are shared, so computeVertexNormals() yields flat facets with sharp rims.
        for (const Vector3& v : {b0, b1, t1, b0, t1, t0, Vector3(0, 0, 0), b1, b0, Vector3(0, height, 0), t0, t1})
            pos.array.insert(pos.array.end(), {v.x, v.y, v.z});
    }
    g->computeVertexNormals();
    g->computeBoundingSphere();
    return g;
}

}  // namespace Three
