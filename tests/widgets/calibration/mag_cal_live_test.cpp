// The magnetometer calibration page against the emulated device over a
// pseudo-terminal: points collected from streamed and polled samples, a
// still device, verification with each calibration choice, the store's
// life with the device, and a fit written to the device. Also the sample
// handling on a cache that cannot feed it.
#include "device/config_bulk.h"
#include "tests/support/config_entry_access.h"
#include "device/device_fixture.h"
#include "protocol/data_sensor.h"
#include "widgets/calibration/mag_cal_page.h"

#include "mag_cal_device.h"
#include "mag_cal_peer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace tnv = norv::commands_tnv;
using nlohmann::json;
using Widget::MagCalDataStore;
using Reason = Application::DeviceManager::CallbackReason;
using Calibration = Device::ConfigTypeList<tnv::MagSoftIronMatrix, tnv::MagHardIronOffset>;

using magcal_test::floatsOf;
using magcal_test::magHex;

// One emulated device on the device manager, with the features detection
// would find and its calibration read from it.
struct LiveDevice
{
    // Brings the device up in order: emulator, device, features, then the calibration. False means
    // that one of the steps failed and the device is not ready for a test.
    bool open(const std::vector<norv::CompositeDescriptor>& extra = {tnv::PollData::DESCRIPTOR})
    {
        if (!emulator.start(devtest::Link::Pty, {"--demo"}))
            return false;
        // The manager takes over the device; the pointer kept here is borrowed from it.
        auto* manager = Application::getDeviceList();
        device = static_cast<Device::NorvDevice*>(manager->addDevice(
            std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(devtest::Link::Pty, emulator))));
        if (!device->start())
            return false;
        publish(extra);
        // The demo's own streams stop; samples come only from the test.
        emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x11}, {"hex", "8000"}});
        // Samples are ignored until the cache holds a calibration read from the device, so a
        // failed read has to fail open as well.
        return readCalibration();
    }
    void publish(const std::vector<norv::CompositeDescriptor>& extra)
    {
        devtest::runTask(*device, this, [extra](Device::NorvDevice& d) {
            // The assignment replaces the whole set, so a later publish drops the extras of an
            // earlier one. The polling test relies on this to offer one poll command at a time.
            d.features().supportedDescriptors = {norv::data_sensor::ScaledMag::DESCRIPTOR,
                                                 tnv::MagSoftIronMatrix::DESCRIPTOR, tnv::MagHardIronOffset::DESCRIPTOR};
            for (const auto& e : extra)
                d.features().supportedDescriptors.insert(e);
            d.publishFeatures();
            return norv::CompositeResult();
        });
    }
    bool readCalibration()
    {
        const auto result = devtest::runTask(*device, this, [](Device::NorvDevice& d) {
            norv::CompositeResult r;
            Device::readConfig(d.config(), Calibration{}, r);
            return r;
        });
        // One reply per type in Calibration; the size is tested first so that the two indexes are
        // valid.
        return result.size() == 2 && result[0].isAck() && result[1].isAck();
    }
    // `count` packets of the readings at `rate` Hz, the list repeated;
    // waits until the last went out unless told not to.
    bool stream(const std::vector<std::array<float, 3>>& readings, int count, double rate = 100, bool wait = true)
    {
        json script = json::array();
        // Each script step is one packet with one field, 0x06, whose payload is 24 hex digits. The
        // reading (1, 0, 0) gives 3f800000 and then sixteen zeros.
        for (const auto& r : readings)
            script.push_back(json::array({json::array({0x06, magHex(r[0], r[1], r[2])})}));
        // count is the number of packets, not of passes: two readings with a count of 20 go out
        // ten times each. The event tells that the last packet was sent, not that the device side
        // has handled it, so callers still wait for the points.
        return emulator.controlOk({{"cmd", "stream"}, {"id", "mag"}, {"set", 0x80}, {"script", script},
                                   {"rate_hz", rate}, {"count", count}}) &&
               (!wait || !emulator.waitForEvent("stream_done", 10000).is_null());
    }

    tltest::Emulator    emulator;
    Device::NorvDevice* device = nullptr;
};

class MagCalLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dev.open()) << dev.emulator.error();
        page = std::make_unique<Widget::MagCalSection>();
        // The page is made after the device has started, so the Connected callback is sent by
        // hand. It creates the store, which the call with false below merely looks up.
        Application::getDeviceList()->notify(dev.device, Reason::Connected);
        store = page->getStore(*dev.device, false);
        ASSERT_TRUE(store);
    }
    void TearDown() override
    {
        store.reset();
        page.reset();
    }
    void setMode(uint8_t mode)
    {
        // The device's thread reads the mode while it handles samples, so the change is made under
        // the store's lock.
        std::lock_guard<std::mutex> lock(store->mutex);
        store->mode = mode;
    }
    // The list must belong to this fixture's store, whose mutex is taken here. A caller that
    // already holds that mutex would deadlock.
    size_t count(const MagCalDataStore::PointList& list)
    {
        std::lock_guard<std::mutex> lock(store->mutex);
        return list.size();
    }
    bool waitForCount(const MagCalDataStore::PointList& list, size_t n)
    {
        // The lock is taken afresh for each try, which lets the device's thread add points in
        // between. More than n also ends the wait, so a test that needs an exact number checks it
        // afterwards.
        return devtest::waitFor([&] { return count(list) >= n; }, 5000);
    }
    // Gives a reference into the device's cache, not a copy. The entry must exist, which the
    // calibration read in open provides.
    Device::Config::ConfigDataState& entry(norv::CompositeDescriptor d)
    {
        Device::Config::ConfigDataState* state = nullptr;
        tltest::findEntry(dev.device->config(), d, 0, state);
        return *state;
    }

    // Members are destroyed in reverse order, so the application state, declared first, outlives
    // the device, the page and the store.
    devtest::AppState                     app;
    LiveDevice                            dev;
    std::unique_ptr<Widget::MagCalSection> page;
    std::shared_ptr<MagCalDataStore>      store;
};

TEST_F(MagCalLive, StreamedPointsAreStoredInOrderAndTheirFitIsWritten)
{
    const auto ref = magcal_test::reference();
    ASSERT_TRUE(ref.ok) << "python3-scipy did not answer";
    // Collecting starts before the stream, or the first readings would be lost and the comparison
    // by index would fail.
    setMode(MagCalDataStore::COLLECTING);
    ASSERT_TRUE(dev.stream(ref.noisy, magcal_test::COUNT));
    ASSERT_TRUE(waitForCount(store->points, magcal_test::COUNT)) << count(store->points);
    {
        std::lock_guard<std::mutex> lock(store->mutex);
        // All readings have to pass the uniqueness rule for the sizes to match; the assertion also
        // guards the indexing below.
        ASSERT_EQ(store->points.size(), size_t(magcal_test::COUNT));
        for (int i = 0; i < magcal_test::COUNT; ++i)
        {
            const Three::Vector3& p = store->points[i]->position;
            // Exact equality is possible because the hex carries the float bits and the device's
            // identity matrix and zero offset change nothing.
            ASSERT_EQ(p, Three::Vector3(ref.noisy[i][0], ref.noisy[i][1], ref.noisy[i][2])) << i;
            EXPECT_EQ(store->points[i]->name, Widget::MagCalSection::MAG_POINT);
        }
    }
    setMode(MagCalDataStore::IDLE);

    // The ellipsoid fit becomes the pending values, which a Write sends.
    ASSERT_TRUE(Widget::MagCalSection::fetchCalibration(*dev.device, *store));
    store->selector          = 2;
    store->useReferenceField = true;
    store->referenceField    = magcal_test::FIELD;
    // Runs the fit chosen by the selector, here the ellipsoid, carries the result into the
    // device's cache and places the sphere in the scene.
    page->updateCalibration(*dev.device, false);
    EXPECT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);
    // Wider than in the store's own test, because the error is taken at this fit's solution and
    // not at scipy's.
    EXPECT_NEAR(store->fitRmse, ref.rmseScipyNoisy, ref.rmseScipyNoisy * 0.05);
    EXPECT_TRUE(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed && entry(tnv::MagHardIronOffset::DESCRIPTOR).changed);
    EXPECT_TRUE(page->calSphere->visible);
    EXPECT_NEAR(page->calSphere->position.distanceTo(Three::Vector3(float(ref.scipyNoisy.b[0]),
                                                                    float(ref.scipyNoisy.b[1]),
                                                                    float(ref.scipyNoisy.b[2]))),
                0, 2e-4);

    // The Configure tab's Write.
    const auto written = devtest::runTask(*dev.device, this, [](Device::NorvDevice& d) {
        norv::CompositeResult r;
        Device::bulkWrite(d.config(), r);
        return r;
    });
    // The write may report other settings too; just the two calibration entries are counted, and
    // each acknowledgement adds one.
    int acknowledged = 0;
    for (const auto& e : written)
        if (e.descriptor == norv::DescriptorId(tnv::MagSoftIronMatrix::DESCRIPTOR, 0) ||
            e.descriptor == norv::DescriptorId(tnv::MagHardIronOffset::DESCRIPTOR, 0))
            acknowledged += e.isAck();
    EXPECT_EQ(acknowledged, 2);
    json m, b;
    // Read from the emulator and not from the cache, so the values must really have crossed the
    // link. Field 0x3B holds the matrix and 0x3A the offset.
    ASSERT_TRUE(dev.emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x3B}}, &m));
    ASSERT_TRUE(dev.emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x3A}}, &b));
    const auto mv = floatsOf(m["hex"].get<std::string>()), bv = floatsOf(b["hex"].get<std::string>());
    ASSERT_EQ(mv.size(), 9u);
    ASSERT_EQ(bv.size(), 3u);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(mv[i], ref.scipyNoisy.m[i], 2e-4) << "M[" << i << "]";
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(bv[i], ref.scipyNoisy.b[i], 2e-4) << "b[" << i << "]";
}

TEST_F(MagCalLive, AStillDeviceGivesOnePointAndIdleCollectsNothing)
{
    ASSERT_TRUE(dev.stream({{0.2f, -0.1f, 0.3f}}, 20));
    EXPECT_EQ(count(store->points), 0u);
    setMode(MagCalDataStore::COLLECTING);
    // Fifty equal readings share one direction, so the uniqueness rule lets the first in and
    // rejects the rest.
    ASSERT_TRUE(dev.stream({{0.2f, -0.1f, 0.3f}}, 50));
    ASSERT_TRUE(waitForCount(store->points, 1));
    // A turn of about 3.4 degrees adds the next.
    ASSERT_TRUE(dev.stream({{0.2f, -0.1f, 0.3f}, {0.2f, -0.1f, 0.34f}}, 20));
    // The result of the wait is not used: the exact count below decides, and it also catches a
    // third point.
    devtest::waitFor([&] { return count(store->points) >= 2; }, 2000);
    EXPECT_EQ(count(store->points), 2u);
    EXPECT_NEAR(store->meanRadius, 0, 0.02);
}

TEST_F(MagCalLive, VerificationAppliesTheChosenCalibration)
{
    // Pending values differ from the device copies (identity, zero).
    auto& soft = std::any_cast<tnv::MagSoftIronMatrix&>(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).value);
    // Both are references into the cache, so the assignments below change the pending values while
    // the device copies keep identity and zero.
    auto& hard = std::any_cast<tnv::MagHardIronOffset&>(entry(tnv::MagHardIronOffset::DESCRIPTOR).value);
    {
        // The device's thread reads the same cache when it handles a sample, hence the
        // configuration's own lock.
        std::lock_guard<std::mutex> lock(dev.device->config().mutex());
        for (int i = 0; i < 9; ++i)
            soft.offset[i] = magcal_test::TRUE_M[i];
        hard.offset = {{0.05f, -0.1f, 0.2f}};
    }
    const std::vector<std::array<float, 3>> readings = {{0.4f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.4f}};
    for (int selector : {0, 1, 2})
    {
        SCOPED_TRACE(selector);
        {
            // The old points, the selector and the mode change under one lock, so that no sample
            // is handled with half of the new state.
            std::lock_guard<std::mutex> lock(store->mutex);
            store->verifyPoints.clear();
            store->selector = selector;
            store->mode     = MagCalDataStore::VERIFYING;
        }
        ASSERT_TRUE(dev.stream(readings, 3));
        ASSERT_TRUE(waitForCount(store->verifyPoints, 3));
        std::lock_guard<std::mutex> lock(store->mutex);
        for (size_t i = 0; i < readings.size(); ++i)
        {
            const Three::Vector3 raw(readings[i][0], readings[i][1], readings[i][2]);
            // Choice 0 leaves the reading as it is, while 1 and 2 both apply the pending values.
            // For (0.4, 0, 0), raw - b is (0.35, 0.1, -0.2) and the result is (0.43, 0.115,
            // -0.215).
            const Three::Vector3 want = selector == 0 ? raw : MagCalDataStore::addCalibrationToPoint(raw, soft, hard);
            EXPECT_NEAR(store->verifyPoints[i]->position.distanceTo(want), 0, 1e-6) << i;
            EXPECT_EQ(store->verifyPoints[i]->name, Widget::MagCalSection::VERIFY_POINT);
        }
        // Verification fills its own list and must not add to the points that a fit uses.
        EXPECT_TRUE(store->points.empty());
    }
}

TEST_F(MagCalLive, WithoutStreamingEachCollectedPollBringsAPoint)
{
    struct Case
    {
        norv::CompositeDescriptor supported;
        int                       field;
        const char*               payload;
    };
    // PollData for set 0x80, field 0x06; else PollImuMessage with (0x06, 0).
    for (const Case c : {Case{tnv::PollData::DESCRIPTOR, 0x0D, "80000106"},
                         Case{tnv::PollImuMessage::DESCRIPTOR, 0x01, "0001060000"}})
    {
        SCOPED_TRACE(c.payload);
        dev.publish({c.supported});
        {
            std::lock_guard<std::mutex> lock(store->mutex);
            store->points.clear();
            store->mode = MagCalDataStore::IDLE;
        }
        json points = json::array();
        // Neighbours on this ring are about 16.7 degrees apart, so the uniqueness rule rejects
        // none of them. The ring closes near i = 21, beyond the ten polls allowed below.
        for (int i = 0; i < 40; ++i)
            points.push_back({0.4 * std::cos(i * 0.3), 0.4 * std::sin(i * 0.3), 0.1});
        ASSERT_TRUE(dev.emulator.controlOk({{"cmd", "mag_script"}, {"points", points}}));
        // The commands sent by open are dropped from the log, since the loop below expects each
        // entry to be a poll.
        ASSERT_TRUE(dev.emulator.controlOk({{"cmd", "clear_command_log"}}));

        // Stands in for the frame loop: the page sends its polls from beginMenuFrame, which runs
        // here about every 5 ms.
        auto frames = [&](int ms) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (std::chrono::steady_clock::now() < end)
            {
                page->beginMenuFrame(*dev.device);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        frames(300); // idle: no poll
        setMode(MagCalDataStore::COLLECTING);
        frames(1000);
        // No more frames, no more polls; the last answer still comes in.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        setMode(MagCalDataStore::IDLE);

        json log, state;
        ASSERT_TRUE(dev.emulator.controlOk({{"cmd", "command_log"}}, &log));
        ASSERT_TRUE(dev.emulator.controlOk({{"cmd", "mag_script_state"}}, &state));
        int polls = 0;
        for (const json& e : log["log"])
        {
            EXPECT_EQ(e[1], c.field);
            EXPECT_EQ(e[2], c.payload);
            ++polls;
        }
        // Over 0.1 s apart, and each answer became a point.
        EXPECT_GE(polls, 3);
        // Collecting frames run for 1000 ms and polls are more than 0.1 s apart, so no more than
        // ten fit in.
        EXPECT_LE(polls, 10);
        EXPECT_EQ(state["polls"], polls);
        // A poll sent during the idle frames would be counted in the log but give no point, so
        // equality also shows that none was sent.
        EXPECT_EQ(count(store->points), size_t(polls));
    }
}

TEST_F(MagCalLive, StoreLivesWithTheConnection)
{
    auto* manager = Application::getDeviceList();
    // Taken before the disconnect, so that a value can still be stored through it afterwards.
    const auto buffer = dev.device->dataBuffer();
    manager->disconnect(dev.device, false, false);
    EXPECT_FALSE(page->getStore(*dev.device, false));
    // Its callback is gone with it: a value stored now reaches nothing.
    norv::data_sensor::ScaledMag mag;
    mag.scaled_mag = {{0.3f, 0.1f, 0.2f}};
    // The test's own pointer keeps the old store alive. It is set to collect so that a callback
    // still attached would show up as a point.
    setMode(MagCalDataStore::COLLECTING);
    buffer->storeRecord(0x80, 0x06, mag, 1);
    EXPECT_EQ(count(store->points), 0u);

    // The device may still be stopping after the disconnect, and it is started again once it no
    // longer runs.
    ASSERT_TRUE(devtest::waitFor([&] { return !dev.device->isRunning(); }));
    ASSERT_TRUE(dev.device->start());
    manager->notify(dev.device, Reason::Connected);
    const auto fresh = page->getStore(*dev.device, false);
    ASSERT_TRUE(fresh);
    // The old store is still held here, so the new one cannot have been given the same address.
    EXPECT_NE(fresh, store);
    EXPECT_TRUE(fresh->points.empty() && fresh->mode == MagCalDataStore::IDLE && !fresh->useReferenceField);

    // A page made after the device connected gets its store on first use.
    Widget::MagCalSection later;
    // With false the call looks up and creates nothing; the next one, with the default argument,
    // creates the store that the third then finds.
    EXPECT_FALSE(later.getStore(*dev.device, false));
    EXPECT_TRUE(later.getStore(*dev.device));
    EXPECT_TRUE(later.getStore(*dev.device, false));
}

// Two devices add points from their threads while the frame thread polls,
// fits and walks the scene: the locks keep them apart (run it in the
// ThreadSanitizer build, scripts/tsan.sh, to see that nothing races).
TEST(MagCalTwoDevices, CollectWhileTheFrameThreadFits)
{
    const auto ref = magcal_test::reference();
    ASSERT_TRUE(ref.ok) << "python3-scipy did not answer";
    // Declared before the devices and the page so that it outlives them; open needs the device
    // manager.
    devtest::AppState app;
    LiveDevice        devices[2];
    for (LiveDevice& d : devices)
        ASSERT_TRUE(d.open()) << d.emulator.error();
    Widget::MagCalSection page;
    std::shared_ptr<MagCalDataStore> stores[2];
    for (int i = 0; i < 2; ++i)
    {
        Application::getDeviceList()->notify(devices[i].device, Reason::Connected);
        stores[i] = page.getStore(*devices[i].device, false);
        ASSERT_TRUE(stores[i]);
        // Device 0 gets choice 2, the ellipsoid, and device 1 gets choice 1, so the two run with
        // different settings side by side.
        stores[i]->selector = 2 - i;
        std::lock_guard<std::mutex> lock(stores[i]->mutex);
        stores[i]->mode = MagCalDataStore::COLLECTING;
    }
    // Neither call waits for its stream to end, so both devices send while the loop below polls
    // and fits.
    ASSERT_TRUE(devices[0].stream(ref.noisy, magcal_test::COUNT, 200, false));
    ASSERT_TRUE(devices[1].stream(ref.clean, magcal_test::COUNT, 200, false));
    auto collected = [&](int i) {
        std::lock_guard<std::mutex> lock(stores[i]->mutex);
        return stores[i]->points.size();
    };
    // A deadline turns a lost reading into a failed expectation below instead of an endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    size_t     seen = 0;
    while ((collected(0) < size_t(magcal_test::COUNT) || collected(1) < size_t(magcal_test::COUNT)) &&
           std::chrono::steady_clock::now() < end)
    {
        for (int i = 0; i < 2; ++i)
        {
            page.beginMenuFrame(*devices[i].device);
            page.updateCalibration(*devices[i].device, false);
        }
        // What a render does: walk the scene under its lock.
        std::lock_guard<std::mutex> scene(page.sceneLock());
        // Counted anew in each pass, so the check after the loop sees the last walk.
        seen = 0;
        for (const auto& child : page.scene3D.scene->children())
            seen += child->name == Widget::MagCalSection::MAG_POINT;
    }
    EXPECT_GT(seen, 0u);
    // Before a stream starts the page polls, and each answer is a point too.
    size_t walked = 0;
    for (int i = 0; i < 2; ++i)
    {
        std::lock_guard<std::mutex> lock(stores[i]->mutex);
        // Collecting ends under the same lock that covers the size, so the number added to walked
        // stays true afterwards.
        stores[i]->mode = MagCalDataStore::IDLE;
        EXPECT_GE(stores[i]->points.size(), size_t(magcal_test::COUNT)) << i;
        walked += stores[i]->points.size();
    }
    page.updateCalibration(*devices[0].device, false);
    EXPECT_EQ(stores[0]->fitStatus, MagCalDataStore::FIT_VALID);
    std::lock_guard<std::mutex> scene(page.sceneLock());
    // Each point object in the scene takes one off the total of both stores: 100 and 101 stored
    // points need 201 objects. Too few leave a rest, and too many wrap the unsigned count to a
    // huge value, so both fail.
    for (const auto& child : page.scene3D.scene->children())
        walked -= child->name == Widget::MagCalSection::MAG_POINT;
    EXPECT_EQ(walked, 0u);
}

// Sample handling on a device whose cache cannot feed it: nothing is
// collected and nothing breaks. No link is needed for that.
TEST(MagCalSamples, CachesThatCannotFeedTheCalibration)
{
    devtest::AppState app;
    Device::NorvDevice device(magcal_test::noLink());
    magcal_test::prepareOffline(device, false);
    Widget::MagCalSection page;
    const auto store = page.getStore(device);
    ASSERT_TRUE(store);
    store->mode = MagCalDataStore::COLLECTING;
    norv::data_sensor::ScaledMag mag;
    mag.scaled_mag = {{0.3f, 0.1f, 0.2f}};

    // No calibration entries at all.
    page.handleSample(device, *store, std::any(mag));
    EXPECT_FALSE(Widget::MagCalSection::fetchCalibration(device, *store));
    // Entries of another type: not copied, fits do nothing.
    device.config().setConfig(tnv::MagSoftIronMatrix::DESCRIPTOR_SET, tnv::MagSoftIronMatrix::FIELD_DESCRIPTOR, 0,
                              Device::Config::ConfigDataState(std::any(tnv::GyroBias{}), true));
    device.config().setConfig(tnv::MagHardIronOffset{});
    page.handleSample(device, *store, std::any(mag));
    EXPECT_FALSE(Widget::MagCalSection::fetchCalibration(device, *store)); // as good as absent
    // Each flag is set on its own: the offset is found although the matrix is not, and the fetch
    // as a whole still reports false.
    EXPECT_FALSE(store->haveSoftIron);
    EXPECT_TRUE(store->haveHardIron);
    EXPECT_FALSE(store->calculateSphericalFit());
    // Values not read from the device (no device copy): ignored too.
    device.config().setConfig(tnv::MagSoftIronMatrix::DESCRIPTOR_SET, tnv::MagSoftIronMatrix::FIELD_DESCRIPTOR, 0,
                              Device::Config::ConfigDataState(std::any(tnv::MagSoftIronMatrix{}), false));
    page.handleSample(device, *store, std::any(mag));
    // Covers all three samples above, one for each state of the cache.
    EXPECT_TRUE(store->points.empty());

    // With the device's calibration known, a zero-length reading is a point
    // like any other and rejects nothing after it.
    tnv::MagSoftIronMatrix identity;
    identity.offset = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    device.config().setConfig(identity);
    norv::data_sensor::ScaledMag zero;
    // The zero reading goes in first, so the next sample also shows that a stored point without
    // direction does not block others.
    page.handleSample(device, *store, std::any(zero));
    page.handleSample(device, *store, std::any(mag));
    page.handleSample(device, *store, std::any(tnv::GyroBias{})); // not a reading
    ASSERT_EQ(store->points.size(), 2u);
    EXPECT_EQ(store->points[0]->position, Three::Vector3());
}

} // namespace
