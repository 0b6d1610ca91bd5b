#pragma once
// Scene graph of the 3D layer: objects with a transform (position, Euler
// rotation, scale), visibility, names and children. Building and changing
// objects makes no GL call, so device threads may build them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/three/geometry.h"
#include "widgets/three/math.h"

namespace Three {

class Object3D : public std::enable_shared_from_this<Object3D> {
public:
    enum class Type { Group, Mesh, Line, LineSegments, Text, PointLight, Camera, Scene };
    explicit Object3D(Type t = Type::Group) : type(t) {}
    virtual ~Object3D() = default;

    const Type type;
    std::string name;
    Vector3 position;
    Euler rotation;
    Vector3 scale{1, 1, 1};
    bool visible = true;

    void add(const std::shared_ptr<Object3D>& child);  // moves it from any earlier parent
    void remove(const std::shared_ptr<Object3D>& child);
    const std::vector<std::shared_ptr<Object3D>>& children() const { return children_; }
    std::vector<std::shared_ptr<Object3D>>& children() { return children_; }
    Object3D* parent() const { return parent_; }

    Quaternion quaternion() const { return rotation.toQuaternion(); }
    Matrix4 localMatrix() const { return Matrix4::compose(position, quaternion(), scale); }
    // Multiplies m onto the local matrix and keeps the result as position,
    // rotation (in the current order) and scale.
    void applyMatrix4(const Matrix4& m);
    void updateMatrixWorld();  // this object and every descendant
    const Matrix4& matrixWorld() const { return world_; }
    Vector3 worldPosition() const { return Vector3(world_.at(0, 3), world_.at(1, 3), world_.at(2, 3)); }
    bool visibleInWorld() const;  // itself and all parents visible

    std::shared_ptr<Object3D> getObjectByName(const std::string& name);

protected:
    std::vector<std::shared_ptr<Object3D>> children_;
    Object3D* parent_ = nullptr;
    Matrix4 world_;
};

class Mesh : public Object3D {
public:
    Mesh(std::shared_ptr<BufferGeometry> g, std::shared_ptr<Material> m)
        : Object3D(Type::Mesh), geometry(std::move(g)), material(std::move(m))
    {}
    std::shared_ptr<BufferGeometry> geometry;
    std::shared_ptr<Material> material;
};

class Line : public Object3D {
public:
    Line(std::shared_ptr<BufferGeometry> g, std::shared_ptr<Material> m, bool segments = false)
        : Object3D(segments ? Type::LineSegments : Type::Line), geometry(std::move(g)), material(std::move(m))
    {}
    std::shared_ptr<BufferGeometry> geometry;
    std::shared_ptr<Material> material;
};

// A text label at the object's world position, drawn on top of the 3D view.
class Text2D : public Object3D {
public:
    explicit Text2D(std::string t = {}) : Object3D(Type::Text), text(std::move(t)) {}
    std::string text;
    float color[4] = {1, 1, 1, 1};
    void setColor(float r, float g, float b, float a)
    {
        color[0] = r, color[1] = g, color[2] = b, color[3] = a;
    }
};

class PointLight : public Object3D {
public:
    explicit PointLight(Color c = Color(), float i = 1) : Object3D(Type::PointLight), color(c), intensity(i) {}
    Color color;
    float intensity;
};

class PerspectiveCamera : public Object3D {
public:
    PerspectiveCamera(float fov_ = 50, float aspect_ = 1, float near_ = 0.01f, float far_ = 1000)
        : Object3D(Type::Camera), fov(fov_), aspect(aspect_), near(near_), far(far_)
    {}
    float fov, aspect, near, far;
    Vector3 up{0, 1, 0};
    void lookAt(const Vector3& target);  // sets the rotation so the camera looks at target
    Matrix4 projection() const { return Matrix4::perspective(fov, aspect, near, far); }
    Matrix4 view() const { return matrixWorld().inverted(); }
    // Screen position of a world point in normalised device coordinates (-1..1); z > 1 is behind.
    Vector3 project(const Vector3& world) const { return world.applyMatrix4(projection() * view()); }
};

class Scene : public Object3D {
public:
    Scene() : Object3D(Type::Scene) {}
    Color background{0.16f, 0.16f, 0.18f};
};

// Helpers built from the pieces above.
// Grid of size x size in the X-Z plane, divisions lines each way.
std::shared_ptr<Line> GridHelper(float size, int divisions, Color center_color, Color grid_color);
// Arrow along dir from the origin: a shaft and a cone head, as a group of meshes.
std::shared_ptr<Object3D> ArrowHelper(const Vector3& dir, float length, Color color, float opacity = 1.0f);

}  // namespace Three
