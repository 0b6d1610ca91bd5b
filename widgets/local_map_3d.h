#pragma once
// Local 3D map: the device's track in a local north-east-down frame (metres).
//
// Positions may come from any thread (a device thread's data callback): they
// wait in a queue that the frame thread appends to the track's geometry once
// per frame. On the thread that built the state they are appended at once.
// Appending extends the vertex array and the bounds; nothing is rebuilt per
// point.

#include <mutex>
#include <thread>
#include <vector>

#include "widgets/threepp_view.h"

namespace Widget {

struct LocalMap3DState {
    LocalMap3DState();
    ThreeppState view;
    std::shared_ptr<Three::Line> track;
    std::shared_ptr<Three::Mesh> marker;  // the latest position

    // Any thread. Non-finite positions are ignored.
    void addPosition(const Three::Vector3& ned_m);
    // Any thread: empties the track (at the next frame when called elsewhere).
    void clear();
    // Points in the track, queued ones included.
    size_t size() const;
    // Frame thread: appends the queued positions to the geometry (LocalMap3D calls it).
    void sync();

private:
    void applyLocked();  // on the owning thread, under lock_

    mutable std::mutex lock_;
    const std::thread::id owner_ = std::this_thread::get_id();
    std::vector<Three::Vector3> pending_;
    bool clear_pending_ = false;
    size_t points_ = 0;  // in the geometry
};

void LocalMap3D(LocalMap3DState& state);

}  // namespace Widget
