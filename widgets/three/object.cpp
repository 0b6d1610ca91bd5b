/*
 * Keeps the scene tree consistent and derives transforms from it. Parents own their children
 * through shared pointers while a child points back with a plain pointer, so add and remove change
 * both sides together. World matrices are cached and go stale when a transform or parent changes,
 * until updateMatrixWorld runs again.
 */
#include "widgets/three/object.h"

#include <algorithm>

namespace Three {

void Object3D::add(const std::shared_ptr<Object3D>& child)
{
    if (!child || child.get() == this) return;
    // Adding a child to the parent it already has moves it to the end of the list instead of
    // listing it twice.
    if (child->parent_) {
        auto& sib = child->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    child->parent_ = this;
    children_.push_back(child);
}

void Object3D::remove(const std::shared_ptr<Object3D>& child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
}

void Object3D::applyMatrix4(const Matrix4& m)
{
    // With m on the left it acts after the local transform, in the parent's space. Shear in the
    // product is lost, since position, rotation and scale cannot hold it.
    const Matrix4 result = m * localMatrix();
    Quaternion q;
    result.decompose(&position, &q, &scale);
    rotation = Euler::fromQuaternion(q, rotation.order);
}

void Object3D::updateMatrixWorld()
{
    // Reads the parent's cached matrix without refreshing it, so start at the root or below
    // ancestors that are current. This object goes first because its children multiply onto
    // world_.
    world_ = parent_ ? parent_->world_ * localMatrix() : localMatrix();
    for (auto& c : children_) c->updateMatrixWorld();
}

bool Object3D::visibleInWorld() const
{
    for (const Object3D* o = this; o; o = o->parent_)
        if (!o->visible) return false;
    return true;
}

std::shared_ptr<Object3D> Object3D::getObjectByName(const std::string& n)
{
    // Depth first, the object itself before its children, so the first match in tree order wins.
    // shared_from_this needs the object to be held by a shared_ptr.
    if (name == n) return shared_from_this();
    for (auto& c : children_)
        if (auto found = c->getObjectByName(n)) return found;
    return nullptr;
}

void PerspectiveCamera::lookAt(const Vector3& target)
{
    // The target is in the same space as position. The world matrix stays as it was until the next
    // update.
    const Matrix4 m = Matrix4::lookAt(position, target, up);
    rotation = Euler::fromQuaternion(Quaternion::fromRotationMatrix(m.upper3x3()), rotation.order);
}

std::shared_ptr<Line> GridHelper(float size, int divisions, Color center_color, Color grid_color)
{
    (void)center_color;
    auto g = std::make_shared<BufferGeometry>();
    std::vector<Vector3> pts;
    divisions = std::max(1, divisions);
    const float half = size / 2, step = size / divisions;
    for (int i = 0; i <= divisions; ++i) {
        // Each pass adds two segments, one along each axis. Size 10 with 5 divisions gives a step
        // of 2 and 6 lines each way, 24 points in all.
        const float k = -half + i * step;
        pts.insert(pts.end(), {Vector3(-half, 0, k), Vector3(half, 0, k), Vector3(k, 0, -half), Vector3(k, 0, half)});
    }
    g->setFromPoints(pts);
    g->computeBoundingSphere();
    auto m = std::make_shared<LineBasicMaterial>();
    m->color = grid_color;
    return std::make_shared<Line>(g, m, true);
}

std::shared_ptr<Object3D> ArrowHelper(const Vector3& dir, float length, Color color, float opacity)
{
    auto group = std::make_shared<Object3D>();
    auto mat = std::make_shared<MeshBasicMaterial>();
    mat->color = color;
    mat->opacity = opacity;
    mat->transparent = opacity < 1;
    // Both terms meet at length 0.4: shorter arrows get a quarter of their length as head, longer
    // ones a little over a fifth, such as 0.22 at length 1.
    const float head = std::min(0.25f * length, 0.2f * length + 0.02f);
    auto shaft = std::make_shared<Mesh>(CylinderGeometry(length * 0.02f, length * 0.02f, length - head, 8), mat);
    auto cone = std::make_shared<Mesh>(CylinderGeometry(0, length * 0.06f, head, 12), mat);
    cone->position = Vector3(0, length - head, 0);
    group->add(shaft);
    group->add(cone);
    // Geometry points along +y; turn it onto dir.
    const Quaternion q = Quaternion::fromUnitVectors(Vector3(0, 1, 0), dir.normalized());
    group->rotation = Euler::fromQuaternion(q, EulerOrder::XYZ);
    return group;
}

}  // namespace Three
