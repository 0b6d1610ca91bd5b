#pragma once
// Geometry and materials of the 3D layer. Building them makes no GL call:
// the renderer uploads a geometry when it first draws it, and again after
// an attribute's version changed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "widgets/three/math.h"

namespace Three {

struct BufferAttribute {
    std::vector<float> array;
    int item_size = 3;
    unsigned version = 0;  // bump after changing array so the renderer re-uploads
    size_t count() const { return item_size > 0 ? array.size() / item_size : 0; }
    Vector3 getXYZ(size_t i) const { return {array[i * 3], array[i * 3 + 1], array[i * 3 + 2]}; }
    void setXYZ(size_t i, const Vector3& v)
    {
        array[i * 3] = v.x;
        array[i * 3 + 1] = v.y;
        array[i * 3 + 2] = v.z;
    }
};

class BufferGeometry {
public:
    std::map<std::string, BufferAttribute> attributes;  // "position", "normal"
    std::vector<uint32_t> index;                        // empty: non-indexed
    Box3 bounding_box;
    Sphere bounding_sphere;

    BufferAttribute* getAttribute(const std::string& name);
    const BufferAttribute* getAttribute(const std::string& name) const;
    void setFromPoints(const std::vector<Vector3>& points);
    void computeBoundingBox();
    void computeBoundingSphere();
    void computeVertexNormals();  // smooth normals from the triangles
    size_t vertexCount() const;
    // Triangle k's vertex indices; false past the end or for a bad index.
    bool triangle(size_t k, uint32_t* a, uint32_t* b, uint32_t* c) const;
    size_t triangleCount() const;
    unsigned id() const { return id_; }

    BufferGeometry();

private:
    unsigned id_;
};

std::shared_ptr<BufferGeometry> SphereGeometry(float radius, int width_segments = 32, int height_segments = 16,
                                               float phi_start = 0, float phi_length = 6.28318530718f,
                                               float theta_start = 0, float theta_length = 3.14159265359f);
std::shared_ptr<BufferGeometry> BoxGeometry(float w, float h, float d);
// Along +y from 0 to height; radius_top 0 makes a cone.
std::shared_ptr<BufferGeometry> CylinderGeometry(float radius_top, float radius_bottom, float height,
                                                 int radial_segments = 16);

struct Color {
    float r = 1, g = 1, b = 1;
    Color() = default;
    Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    static Color fromHex(unsigned hex)
    {
        return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f};
    }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Material {
    enum class Kind { Basic, Standard, LineBasic };
    explicit Material(Kind k) : kind(k) {}
    virtual ~Material() = default;
    Kind kind;
    Color color;
    float opacity = 1;
    bool transparent = false;
    bool wireframe = false;
    // A closed surface (outward faces counter-clockwise): only its front
    // faces are drawn; when translucent they carry the opacity that its two
    // layers (front over back) would give. Half the triangles of drawing
    // both faces, which matters with thousands of small balls.
    bool closed = false;
    // Drawn as a camera-facing quad shaded as the ball bounding the geometry
    // (its outline, lighting and depth), with the opacity of a closed
    // surface; the geometry still serves picking. Two triangles a ball
    // instead of dozens, which thousands of points need.
    bool ball = false;
};

struct MeshBasicMaterial : Material {
    MeshBasicMaterial() : Material(Kind::Basic) {}
};

struct MeshStandardMaterial : Material {
    MeshStandardMaterial() : Material(Kind::Standard) {}
    float roughness = 1;
    float metalness = 0;
};

struct LineBasicMaterial : Material {
    LineBasicMaterial() : Material(Kind::LineBasic) {}
    float linewidth = 1;
};

}  // namespace Three
