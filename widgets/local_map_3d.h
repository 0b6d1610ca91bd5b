#pragma once
// Local 3D map: the device's track in a local north-east-down frame (metres).

#include <vector>

#include "widgets/threepp_view.h"

namespace Widget {

struct LocalMap3DState {
    LocalMap3DState();
    ThreeppState view;
    std::shared_ptr<Three::Line> track;
    std::shared_ptr<Three::Mesh> marker;  // the latest position

    void addPosition(const Three::Vector3& ned_m);
    void clear();
    size_t size() const { return points_.size(); }

private:
    std::vector<Three::Vector3> points_;
};

void LocalMap3D(LocalMap3DState& state);

}  // namespace Widget
