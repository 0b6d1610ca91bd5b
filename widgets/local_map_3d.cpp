#include "widgets/local_map_3d.h"

namespace Widget {

using namespace Three;

// Older points are dropped past this many so a long session stays bounded.
static constexpr size_t MAX_TRACK_POINTS = 100000;

LocalMap3DState::LocalMap3DState()
{
    create3DScene(view);
    auto mat = std::make_shared<LineBasicMaterial>();
    mat->color = Color::fromHex(0x2E8DD1);
    track = std::make_shared<Line>(std::make_shared<BufferGeometry>(), mat);
    view.scene->add(track);
    std::shared_ptr<Text2D> label;
    createAxis(marker, label, "", 0.5f, 0.05f, false, true);
    marker->visible = false;
    view.scene->add(marker);
}

void LocalMap3DState::addPosition(const Vector3& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    points_.push_back(p);
    if (points_.size() > MAX_TRACK_POINTS) points_.erase(points_.begin(), points_.begin() + points_.size() / 10);
    track->geometry->setFromPoints(points_);
    track->geometry->computeBoundingSphere();
    marker->position = p;
    marker->visible = true;
}

void LocalMap3DState::clear()
{
    points_.clear();
    track->geometry->setFromPoints(points_);
    marker->visible = false;
}

void LocalMap3D(LocalMap3DState& state)
{
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    ThreePP(state.view, {}, (int)avail.x, (int)avail.y);
}

}  // namespace Widget
