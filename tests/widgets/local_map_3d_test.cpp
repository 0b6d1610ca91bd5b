// The local map takes positions from a device thread while the frame thread
// appends them to the track once per frame.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "widgets/local_map_3d.h"

TEST(LocalMap3D, PositionsFromADeviceThreadAreAppendedPerFrame)
{
    Widget::LocalMap3DState map;
    const unsigned start_version = map.track->geometry->getAttribute("position")->version;
    constexpr int N = 120000;  // past the track's bound of 100000 points
    std::atomic<bool> done{false};
    std::thread device([&] {
        for (int i = 0; i < N; ++i) map.addPosition({float(i), float(i % 100), -1});
        map.addPosition({NAN, 0, 0});  // ignored
        done = true;
    });
    int frames = 0;
    while (!done) {
        map.sync();  // what each frame does before drawing
        ++frames;
        std::this_thread::yield();
    }
    device.join();
    map.sync();

    const Three::BufferAttribute* positions = map.track->geometry->getAttribute("position");
    const size_t count = map.track->geometry->vertexCount();
    EXPECT_EQ(map.size(), count);
    EXPECT_LE(count, 100000u);
    EXPECT_GE(count, 90000u);
    EXPECT_EQ(positions->getXYZ(count - 1).x, float(N - 1)) << "the newest point is last";
    EXPECT_EQ(positions->getXYZ(0).x, float(N - count)) << "the oldest points were dropped, in order";
    EXPECT_TRUE(map.marker->visible);
    EXPECT_EQ(map.marker->position.x, float(N - 1));
    EXPECT_LE(positions->version - start_version, unsigned(frames + 1)) << "at most one upload per frame";
    const Three::Sphere& bounds = map.track->geometry->bounding_sphere;
    EXPECT_GE(bounds.radius, (count - 1) / 2.0f * 0.99f);

    // A clear from another thread empties the track at the next frame.
    std::thread([&] { map.clear(); }).join();
    EXPECT_EQ(map.size(), 0u);
    map.sync();
    EXPECT_EQ(map.track->geometry->vertexCount(), 0u);
    EXPECT_FALSE(map.marker->visible);
}
