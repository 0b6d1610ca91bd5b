/*
 * Keeps a growing track line, and a marker on its newest point, in a 3D scene. Positions wait in a
 * queue under a mutex until applyLocked moves them into the line's vertex array, its bounding
 * sphere and the marker. That happens at once when the caller is the thread that built the state,
 * and otherwise at the next sync, which LocalMap3D runs before it draws. sync changes the geometry
 * itself, so it belongs on the owning thread.
 */
#include "widgets/local_map_3d.h"

#include <algorithm>
#include <cmath>

namespace Widget {

using namespace Three;

// Older points are dropped past this many so a long session stays bounded;
// a tenth goes at once, so trimming is rare.
static constexpr size_t MAX_TRACK_POINTS = 100000;

LocalMap3DState::LocalMap3DState()
{
    create3DScene(view);
    auto mat = std::make_shared<LineBasicMaterial>();
    mat->color = Color::fromHex(0x2E8DD1);
    track = std::make_shared<Line>(std::make_shared<BufferGeometry>(), mat);
    track->geometry->setFromPoints({});
    view.scene->add(track);
    std::shared_ptr<Text2D> label;
    createAxis(marker, label, "", 0.5f, 0.05f, false, true);
    marker->visible = false;
    view.scene->add(marker);
}

// Grows the sphere just enough to hold p.
static void expandSphere(Sphere& s, const Vector3& p)
{
    // A negative radius means nothing is enclosed yet: the first point becomes a sphere of radius
    // 0.
    if (s.radius < 0) {
        s.center = p;
        s.radius = 0;
        return;
    }
    const float dx = p.x - s.center.x, dy = p.y - s.center.y, dz = p.z - s.center.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d <= s.radius) return;
    // The new sphere touches p and the old sphere's far side: radius 1 and distance 3 give radius
    // 2, with the centre moved 1 towards p.
    const float r = (s.radius + d) / 2;
    const float k = (r - s.radius) / d;
    s.center = {s.center.x + dx * k, s.center.y + dy * k, s.center.z + dz * k};
    s.radius = r;
}

void LocalMap3DState::applyLocked()
{
    BufferGeometry& g = *track->geometry;
    BufferAttribute& a = g.attributes["position"];
    a.item_size = 3;
    if (clear_pending_) {
        // Done before the queue is read: clear() emptied the queue, so what it holds now belongs
        // to the new track.
        clear_pending_ = false;
        a.array.clear();
        a.version++;
        g.bounding_sphere = Sphere();
        points_ = 0;
        marker->visible = false;
    }
    if (pending_.empty()) return;
    a.array.reserve(a.array.size() + pending_.size() * 3);
    for (const Vector3& p : pending_) {
        a.array.insert(a.array.end(), {p.x, p.y, p.z});
        expandSphere(g.bounding_sphere, p);
    }
    points_ += pending_.size();
    marker->position = pending_.back();
    marker->visible = true;
    pending_.clear();
    if (points_ > MAX_TRACK_POINTS) {
        // At 100,001 points this drops 10,001 and leaves 90,000, at three floats each.
        const size_t drop = points_ - MAX_TRACK_POINTS + MAX_TRACK_POINTS / 10;
        a.array.erase(a.array.begin(), a.array.begin() + (std::ptrdiff_t)(drop * 3));
        points_ -= drop;
        // expandSphere cannot shrink, so the bounds are taken afresh from the points left.
        g.computeBoundingSphere();
    }
    a.version++;  // one upload per frame, whatever the number of points
}

void LocalMap3DState::addPosition(const Vector3& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    std::lock_guard<std::mutex> g(lock_);
    pending_.push_back(p);
    if (std::this_thread::get_id() == owner_) applyLocked();
}

void LocalMap3DState::clear()
{
    std::lock_guard<std::mutex> g(lock_);
    pending_.clear();
    clear_pending_ = true;
    if (std::this_thread::get_id() == owner_) applyLocked();
}

size_t LocalMap3DState::size() const
{
    std::lock_guard<std::mutex> g(lock_);
    return (clear_pending_ ? 0 : points_) + pending_.size();
}

void LocalMap3DState::sync()
{
    std::lock_guard<std::mutex> g(lock_);
    applyLocked();
}

void LocalMap3D(LocalMap3DState& state)
{
    state.sync();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    ThreePP(state.view, {}, (int)avail.x, (int)avail.y);
}

}  // namespace Widget
