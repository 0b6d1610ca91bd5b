/*
 * Checks the stores that keep a device's data for plotting: which stores and buffers are built,
 * how data reaches them, how they are sized and how they are taken down. The device features must
 * be filled in before initialization, since the buffers are chosen from them at that point. After
 * that, DataBuffer::storeData reaches the rolling buffers through callbacks the stores have
 * registered, so the tests can store plain ints and need no packets. Resizing combines the base
 * rates in the features with the message formats cached in Config. Deleting takes the same
 * DataBuffer, because that is where the callbacks have to be removed.
 */
#include "device/data_store.h"

#include "device/data_routing.h"
#include "protocol/commands_tnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Device;
using norv::CompositeDescriptor;
using norv::DescriptorId;

namespace {

// Every field of the routing table for the given sets, as a device lists them.
void supportAll(norv::DeviceFeatures& features, std::initializer_list<uint8_t> sets)
{
    for(uint8_t set : sets)
    {
        DataRouteSet kind;
        // A fatal assertion leaves only this helper, which is also why it returns void. The
        // calling test goes on with whatever was inserted so far.
        ASSERT_TRUE(dataRouteSetOf(set, kind));
        // Shared rows are added for each set, so set 0x80 alone gives 23 + 9 = 32 descriptors.
        for(const DataRoute& route : DATA_ROUTES)
            if(route.set == kind || route.set == DataRouteSet::Shared)
                features.supportedDescriptors.insert({set, route.field});
    }
}

std::any value(int v) { return std::any(v); }

// Returns -1 when there is no entry i, so tests should store only values from 0 up. Two casts are
// needed because the buffer's any holds an Entry, whose first member is again an any.
int entryValue(const Utility::RollingBuffer& buffer, size_t i)
{
    auto entry = buffer.getEntry(i);
    return entry ? std::any_cast<int>(std::any_cast<const DataStore::Entry&>(*entry).first) : -1;
}

// Builds a message format record of the given type. The rates must fit into its descriptors array,
// because the running count is used directly as the write position.
template<class Format>
Format format(std::initializer_list<norv::DescriptorRate> rates)
{
    Format f{};
    for(const auto& rate : rates)
        f.descriptors[f.num_descriptors++] = rate;
    return f;
}

} // namespace

TEST(DataStore, NoDescriptorsNoStores)
{
    DataBuffer           buffer;
    norv::DeviceFeatures features;
    DataStores           stores;
    // Features without descriptors are a valid input: the result is no stores at all, not empty
    // ones.
    stores.initializeDataStores(buffer, features);
    for(uint8_t set : {0x80, 0x81, 0x82, 0x91, 0xA0, 0xE0})
        EXPECT_EQ(stores.getDataStore(set), nullptr);
    Config config;
    stores.resizeDataStores(features, config, 30); // nothing to do, nothing breaks
}

TEST(DataStore, StoresPerSupportedSet)
{
    struct Case
    {
        const char*                    name;
        std::initializer_list<uint8_t> supported;
        std::vector<uint8_t>           stores;
    };
    // Set 0x81 gets a store when it is the only GNSS set, but not beside 0x91 to 0x95. Set 0x93
    // gets none even when the device supports it. The expected sets must be listed in ascending
    // order, as the scan below finds them.
    const Case cases[] = {
        {"IMU", {0x80}, {0x80}},
        {"single GNSS", {0x80, 0x81, 0x82}, {0x80, 0x81, 0x82}},
        {"receivers 1 to 5", {0x91, 0x92, 0x93, 0x94, 0x95, 0x81}, {0x91, 0x92, 0x94, 0x95}},
        {"receiver 2 missing", {0x91, 0x94}, {0x91, 0x94}},
        {"system and diagnostics", {0xA0, 0xE0}, {0xA0, 0xE0}},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataBuffer           buffer;
        norv::DeviceFeatures features;
        supportAll(features, c.supported);
        DataStores stores;
        stores.initializeDataStores(buffer, features);
        std::vector<uint8_t> present;
        // Scans the whole range instead of just the expected sets, so a store that should not
        // exist is noticed too.
        for(int set = 0x80; set <= 0xEF; ++set)
            if(auto store = stores.getDataStore(uint8_t(set)))
            {
                present.push_back(uint8_t(set));
                EXPECT_EQ(store->descriptorSet(), set);
            }
        EXPECT_EQ(present, c.stores);
        EXPECT_EQ(stores.getGnssDataStore(0x93), nullptr);
    }
}

TEST(DataStore, BuffersOfEachStore)
{
    DataBuffer           buffer;
    norv::DeviceFeatures features;
    supportAll(features, {0x80, 0x91, 0x82, 0xA0, 0xE0});
    features.supportedDescriptors.erase({0x80, 0x06}); // a field the device lacks gets no buffer
    DataStores stores;
    stores.initializeDataStores(buffer, features);

    auto sensor = stores.getSensorDataStore();
    ASSERT_NE(sensor, nullptr);
    // 23 sensor rows less the erased one, plus the nine shared rows, gives 31.
    EXPECT_EQ(sensor->bufferCount(), 23u - 1 + 9);
    EXPECT_NE(sensor->getBuffer(0x80, 0x04), nullptr);
    EXPECT_EQ(sensor->getBuffer(0x80, 0x06), nullptr);
    EXPECT_NE(sensor->getBuffer(0x80, 0xD3), nullptr);

    auto gnss = stores.getGnss1DataStore();
    ASSERT_NE(gnss, nullptr);
    // Two of the 28 GNSS rows are keyed by satellite and get one buffer for each number from 1 to
    // 255, which is 510. With the 26 plain rows and the nine shared ones the store holds 545.
    EXPECT_EQ(gnss->bufferCount(), 26u + 510 + 9);
    EXPECT_NE(gnss->getBuffer(0x91, 0x20, 1), nullptr);
    EXPECT_NE(gnss->getBuffer(0x91, 0x22, 255), nullptr);
    // Satellite numbers start at 1, so index 0 has no buffer.
    EXPECT_EQ(gnss->getBuffer(0x91, 0x20, 0), nullptr);

    // No receivers, no aiding sources, no frame ids: none of the keyed rows,
    // and no antenna offset either.
    auto filter = stores.getFilterDataStore();
    ASSERT_NE(filter, nullptr);
    // The ten missing rows are the eight keyed ones and the antenna offsets 0x30 and 0x31, which
    // leaves 47 + 9 = 56 buffers.
    EXPECT_EQ(filter->bufferCount(), 57u - 10 + 9);
    EXPECT_EQ(filter->getBuffer(0x82, 0x30), nullptr);

    EXPECT_EQ(stores.getSystemDataStore()->bufferCount(), 4u + 9);
    EXPECT_EQ(stores.getDiagnosticDataStore()->bufferCount(), 3u + 9);
}

TEST(DataStore, FilterIndexesComeFromTheDevice)
{
    // Static because the capabilities refer to this array through a span, and the features in turn
    // keep only a pointer to FILTER.
    static const uint8_t            SOURCES[] = {1, 4};
    static const norv::Capabilities::Filter FILTER{norv::Capabilities::Span<uint8_t>(SOURCES), {}};

    struct Case
    {
        const char*               name;
        std::vector<uint8_t>      receivers;
        bool                      multiAntenna;
        std::vector<DescriptorId> present;
        std::vector<DescriptorId> absent;
    };
    // Support for 0x34 and 0x35 is what makes a device multi-antenna here. It then gets those
    // fields once per receiver and loses the plain 0x30 and 0x31. Without them, 0x30 and 0x31
    // appear only if receiver 1 is there, as the last case shows.
    const Case cases[] = {
        {"two receivers, multi-antenna",
         {1, 2},
         true,
         {{0x82, 0x34, 1}, {0x82, 0x34, 2}, {0x82, 0x35, 2}, {0x82, 0x32, 1}, {0x82, 0x33, 2}, {0x82, 0x43, 2}},
         {{0x82, 0x30, 0}, {0x82, 0x31, 0}, {0x82, 0x34, 0}}},
        {"receiver 1 without multi-antenna",
         {1},
         false,
         {{0x82, 0x30, 0}, {0x82, 0x31, 0}, {0x82, 0x32, 1}},
         {{0x82, 0x34, 1}}},
        {"receiver 2 only, without multi-antenna", {2}, false, {{0x82, 0x32, 2}}, {{0x82, 0x30, 0}, {0x82, 0x31, 0}}},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataBuffer           buffer;
        norv::DeviceFeatures features;
        supportAll(features, {0x82});
        // supportAll has added the whole filter table, so the device without multi-antenna is made
        // by taking these two fields out again.
        if(!c.multiAntenna)
        {
            features.supportedDescriptors.erase({0x82, 0x34});
            features.supportedDescriptors.erase({0x82, 0x35});
        }
        features.receiverIds                   = c.receivers;
        // These ids become the indexes of the aiding frame rows 0x50 and 0x51. Like the receivers
        // and the capabilities, they must be set before the stores are built.
        features.frameConfigIds                = {3, 7};
        features.staticCapabilities.filter     = &FILTER;
        DataStores stores;
        stores.initializeFilterDataStores(buffer, features);
        auto filter = stores.getFilterDataStore();
        ASSERT_NE(filter, nullptr);
        for(DescriptorId key : c.present)
            EXPECT_NE(filter->getBuffer(key), nullptr) << std::hex << key.value;
        for(DescriptorId key : c.absent)
            EXPECT_EQ(filter->getBuffer(key), nullptr) << std::hex << key.value;
        // Sources and frame ids are the same in all cases, so these buffers must exist whatever
        // the receivers are.
        for(DescriptorId key : {DescriptorId(0x82, 0x46, 1), DescriptorId(0x82, 0x46, 4), DescriptorId(0x82, 0x50, 3),
                                DescriptorId(0x82, 0x51, 7)})
            EXPECT_NE(filter->getBuffer(key), nullptr) << std::hex << key.value;
        // Index 0 is not among the sources 1 and 4, so there is no catch-all buffer for it.
        EXPECT_EQ(filter->getBuffer(0x82, 0x46, 0), nullptr);
    }
}

TEST(DataStore, CallbacksFillBuffersOncePerKey)
{
    DataBuffer           buffer;
    norv::DeviceFeatures features;
    supportAll(features, {0x80});
    DataStores stores;
    stores.initializeDataStores(buffer, features);
    auto store = stores.getSensorDataStore();

    // addBuffer again, and a second detection, register nothing new.
    EXPECT_TRUE(store->addBuffer(buffer, features, DescriptorId(0x80, 0x04, 0)));
    // The result tells whether the key has a buffer, not whether one was added: the existing key
    // above gives true, this one gives false.
    EXPECT_FALSE(store->addBuffer(buffer, features, DescriptorId(0x80, 0x13, 0)));
    stores.initializeDataStores(buffer, features);
    // The same object must survive, since views may already hold it together with its buffers.
    EXPECT_EQ(stores.getSensorDataStore(), store);

    buffer.storeData(0x80, 0x04, value(11), 1000);
    buffer.storeData(0x80, 0x04, value(12), 1001);
    buffer.storeData(0x80, 0xD3, value(13), 1002);
    auto accel = store->getBuffer(0x80, 0x04);
    // Two values were stored for this key. A callback registered a second time would have doubled
    // the count to 4.
    ASSERT_EQ(accel->count(), 2u);
    // Keep this local alive as long as entry is used, because entry refers to the object inside
    // it.
    auto first = accel->getEntry(0);
    const auto& entry = std::any_cast<const DataStore::Entry&>(*first);
    EXPECT_EQ(std::any_cast<int>(entry.first), 11);
    EXPECT_EQ(entry.second, 1000.0);
    EXPECT_EQ(entryValue(*accel, 1), 12);
    EXPECT_EQ(store->getBuffer(0x80, 0xD3)->count(), 1u);
}

// After the device's thread ends, no callback of any store is left and every
// key is gone; a view that still holds a buffer keeps a valid, silent one.
TEST(DataStore, DeleteLeavesNoCallbacksAndNoDanglingBuffers)
{
    DataBuffer           buffer;
    norv::DeviceFeatures features;
    supportAll(features, {0x80, 0x81});
    DataStores stores;
    // The two sets give 32 + 545 = 577 buffers. With one callback for each, the numbers 1 to 1000
    // tried further down cover them all.
    stores.initializeDataStores(buffer, features);
    // Store and buffer are both held on purpose, like a view that is still open while the device
    // goes away.
    auto heldStore  = stores.getSensorDataStore();
    auto heldBuffer = heldStore->getBuffer(0x80, 0x04);
    buffer.storeData(0x80, 0x04, value(1), 1);

    stores.deleteDataStores(buffer);
    EXPECT_EQ(stores.getSensorDataStore(), nullptr);
    EXPECT_EQ(heldStore->bufferCount(), 0u);
    EXPECT_EQ(heldStore->getBuffer(0x80, 0x04), nullptr);

    // Stored after the deletion, so the value 2 must not reach the held buffer, which keeps its
    // one old entry.
    buffer.storeData(0x80, 0x04, value(2), 2);
    EXPECT_EQ(heldBuffer->count(), 1u);
    EXPECT_EQ(entryValue(*heldBuffer, 0), 1);

    // Callback numbers 1.. went to the stores; every one of them is gone.
    for(uint64_t number = 1; number <= 1000; ++number)
        for(DescriptorId key : {DescriptorId(0x80, 0x04, 0), DescriptorId(0x81, 0x20, 1)})
            EXPECT_FALSE(buffer.deleteDataCallback(DataBuffer::CallBackId(key, number)));

    // A new detection builds fresh stores.
    stores.initializeDataStores(buffer, features);
    ASSERT_NE(stores.getSensorDataStore(), nullptr);
    // Comparing addresses means something only because heldStore keeps the old store alive;
    // otherwise the new one could be placed at the same address.
    EXPECT_NE(stores.getSensorDataStore(), heldStore);
}

TEST(DataStore, PlotBufferSizes)
{
    struct Case
    {
        const char* name;
        uint8_t     set, field;
        uint16_t    baseRate, decimation;
        int64_t     seconds;
        uint64_t    size;
    };
    // The size is base rate / decimation * seconds + 1, so 1000 / 10 * 30 + 1 = 3001. The division
    // comes first and drops the remainder: 100 / 250 is 0, which leaves 1 entry, whereas
    // multiplying first would give 25. Fields 0x20 and 0x22 in the GNSS sets get 2 entries
    // whatever the rate. Seconds are clamped to 1 to 600 before they are multiplied, so even 1 <<
    // 40 gives 100 * 600 + 1 = 60001.
    const Case cases[] = {
        {"1000 Hz / 10 for 30 s", 0x80, 0x04, 1000, 10, 30, 3001},
        {"decimation above base rate", 0x80, 0x04, 100, 250, 60, 1},
        {"no base rate", 0x80, 0x04, 0, 1, 30, 1},
        {"GNSS at 4 Hz for 60 s", 0x91, 0x03, 4, 1, 60, 241},
        {"GNSS satellite status", 0x91, 0x20, 4, 1, 60, 2},
        {"GNSS raw", 0x81, 0x22, 4, 1, 60, 2},
        {"0x20 outside GNSS sets is plain", 0x82, 0x20, 4, 1, 60, 241},
        {"decimation 0 means not output", 0x80, 0x04, 1000, 0, 30, 0},
        {"negative duration is clamped to 1 s", 0x80, 0x04, 1000, 10, -5, 101},
        {"zero duration is clamped to 1 s", 0x80, 0x04, 1000, 10, 0, 101},
        {"huge duration is clamped to 600 s", 0x80, 0x04, 1000, 10, int64_t(1) << 40, 60001},
        {"largest request", 0x80, 0x04, 65535, 1, 600, 65535ull * 600 + 1},
    };
    for(const Case& c : cases)
        EXPECT_EQ(plotBufferSize(c.set, c.field, c.baseRate, c.decimation, c.seconds), c.size) << c.name;
}

TEST(DataStore, ResizeFollowsTheCachedMessageFormat)
{
    using namespace norv::commands_tnv;
    DataBuffer           buffer;
    norv::DeviceFeatures features;
    supportAll(features, {0x80, 0x81, 0x82, 0xA0, 0xE0});
    // Set 0x82 is left out on purpose, to see what a missing base rate does.
    features.baseRates = {{0x80, 1000}, {0x81, 4}};
    DataStores stores;
    stores.initializeDataStores(buffer, features);
    // Follows both pointers without a check, so ask only for sets and fields that are known to
    // have a buffer.
    auto capacity = [&](uint8_t set, uint8_t field, uint16_t index = 0) {
        return stores.getDataStore(set)->getBuffer(set, field, index)->capacity();
    };

    Config config;
    // A format whose device copy is not a format record leaves the store alone.
    config.setConfig(0x0C, 0x0A, 0, Config::ConfigDataState(std::any(5), true));
    // An imported (not device) format is not used either.
    config.setConfig(0x0C, 0x09, 0,
                     Config::ConfigDataState(std::any(format<GnssMessageFormat>({{0x03, 1}})), false));
    // At 1000 Hz over 30 s these rates stand for three outcomes: 3001 entries, no change, and 1000
    // / 2000 = 0 plus one entry.
    config.setConfig(format<ImuMessageFormat>({{0x04, 10}, {0x05, 0}, {0xD3, 2000}}));
    stores.resizeDataStores(features, config, 30);
    EXPECT_EQ(capacity(0x80, 0x04), 3001u);
    EXPECT_EQ(capacity(0x80, 0x05), 10000u) << "decimation 0 keeps the size";
    EXPECT_EQ(capacity(0x80, 0xD3), 1u) << "rate 0 keeps no entry";
    // 10000 is the capacity each buffer starts with, so finding it here means the resize passed
    // the buffer by.
    EXPECT_EQ(capacity(0x80, 0x01), 10000u) << "fields the format does not list keep their size";
    EXPECT_EQ(capacity(0x81, 0x03), 10000u);
    EXPECT_EQ(capacity(0x82, 0x01), 10000u);

    // Device copy of the GNSS format; the filter set has no base rate.
    config.setConfig(format<GnssMessageFormat>({{0x03, 1}, {0x20, 1}}));
    config.setConfig(format<FilterMessageFormat>({{0x01, 1}}));
    // The IMU format is still cached, so this call also resizes 0x80/0x04, to 1000 / 10 * 60 + 1 =
    // 6001. A later check relies on that value.
    stores.resizeDataStores(features, config, 60);
    EXPECT_EQ(capacity(0x81, 0x03), 241u);
    // The format names only the field, yet the new size applies to the buffers of all satellites.
    EXPECT_EQ(capacity(0x81, 0x20, 1), 2u);
    EXPECT_EQ(capacity(0x81, 0x20, 255), 2u);
    EXPECT_EQ(capacity(0x81, 0x22, 7), 10000u);
    // The format lists this field, but without a base rate the rate counts as 0, which leaves one
    // entry.
    EXPECT_EQ(capacity(0x82, 0x01), 1u);
    EXPECT_EQ(capacity(0xA0, 0x01), 10000u) << "system store is never resized";
    EXPECT_EQ(capacity(0xE0, 0x02), 10000u) << "diagnostic store is never resized";

    // With the general command the per-set format entries are what counts,
    // and a corrupt count is bounded by the array.
    features.supportedDescriptors.insert({0x0C, 0x0F});
    // The whole array gets the same rate, so whichever elements are read within its bounds, field
    // 0x01 ends up at 1000 / 100 * 30 + 1 = 301.
    MessageFormat general{};
    general.desc_set        = 0x80;
    general.num_descriptors = 200;
    for(auto& rate : general.descriptors)
        rate = {0x01, 100};
    // The general format is stored per data set, with the set as its index. Only 0x80 gets an
    // entry here.
    config.setConfig(general, 0x80);
    stores.resizeDataStores(features, config, 30);
    EXPECT_EQ(capacity(0x80, 0x01), 301u);
    // If the old format still counted, this call for 30 s would have set 3001, and 0x81/0x03 would
    // have gone to 4 * 30 + 1 = 121.
    EXPECT_EQ(capacity(0x80, 0x04), 6001u) << "the old per-set format no longer applies (size of the 60 s resize)";
    EXPECT_EQ(capacity(0x81, 0x03), 241u) << "no general entry for 0x81: unchanged";

    // The fastest base rate a device can report, for the longest window:
    // each buffer stays within its byte cap, its slots as large as they are.
    features.baseRates[0x80] = 65535;
    for(auto& rate : general.descriptors)
        rate = {0x01, 1};
    config.setConfig(general, 0x80);
    stores.resizeDataStores(features, config, 600);
    const auto held = stores.getDataStore(0x80)->getBuffer(0x80, 0x01, 0);
    // Fatal because the next line reads the record type's size.
    ASSERT_NE(held->recordType(), nullptr);
    const uint64_t slotBytes = sizeof(double) + held->recordType()->size;
    // A slot is a time plus the record, and the division rounds down, so a partly fitting slot is
    // not counted. Without the cap the request would be 65535 * 600 + 1 = 39321001 entries, which
    // the last check compares against.
    EXPECT_EQ(capacity(0x80, 0x01), MAX_PLOT_BUFFER_BYTES / slotBytes);
    EXPECT_LT(capacity(0x80, 0x01), plotBufferSize(0x80, 0x01, 65535, 1, 600));
}

TEST(DataStore, CustomStores)
{
    DataStores stores;
    // The ints serve only as owners: their addresses are the keys and their values are never read.
    int        ownerA = 0, ownerB = 0;
    std::any   out    = std::string("untouched");
    EXPECT_FALSE(stores.hasCustomDataStore(&ownerA));
    EXPECT_FALSE(stores.getCustomDataStore(&ownerA, out));
    EXPECT_EQ(std::any_cast<std::string>(out), "untouched");

    EXPECT_TRUE(stores.addCustomDataStore(&ownerA, value(1)));
    // Adding does not replace: the first value stays, as the next lines confirm. Updating does
    // replace, and for an unknown owner such as ownerB it adds the value.
    EXPECT_FALSE(stores.addCustomDataStore(&ownerA, value(2)));
    ASSERT_TRUE(stores.getCustomDataStore(&ownerA, out));
    EXPECT_EQ(std::any_cast<int>(out), 1);
    EXPECT_TRUE(stores.updateCustomDataStore(&ownerA, value(3)));
    EXPECT_TRUE(stores.updateCustomDataStore(&ownerB, value(4)));
    stores.getCustomDataStore(&ownerA, out);
    EXPECT_EQ(std::any_cast<int>(out), 3);
    EXPECT_TRUE(stores.deleteCustomDataStore(&ownerA));
    EXPECT_FALSE(stores.deleteCustomDataStore(&ownerA));
    EXPECT_TRUE(stores.hasCustomDataStore(&ownerB));

    // Custom stores are not touched by clean-up.
    DataBuffer buffer;
    stores.deleteDataStores(buffer);
    EXPECT_TRUE(stores.hasCustomDataStore(&ownerB));
}

// The device thread stores, a view reads windows and the frame thread
// resizes, then the device clears its stores while the view still reads.
TEST(DataStore, ConcurrentFillReadResizeAndClear)
{
    using namespace norv::commands_tnv;
    DataBuffer           buffer;
    norv::DeviceFeatures features;
    supportAll(features, {0x80});
    features.baseRates = {{0x80, 1000}};
    DataStores stores;
    stores.initializeDataStores(buffer, features);
    Config config;
    config.setConfig(format<ImuMessageFormat>({{0x04, 10}}));

    std::atomic<bool> stop{false}, deleted{false};
    // Stores rising numbers and deletes the stores at 100000, then keeps storing until told to
    // stop, so storeData also runs with the callbacks gone.
    std::thread       device([&] {
        for(int i = 0; !stop; ++i)
        {
            buffer.storeData(0x80, 0x04, value(i), uint64_t(i));
            if(i == 100000)
            {
                stores.deleteDataStores(buffer);
                // Set only after the deletion has returned, so once the reading loop sees it, the
                // stores are really gone.
                deleted = true;
            }
        }
    });
    std::thread resizer([&] {
        // Cycles s through 1 to 60, so the capacity keeps moving between 101 and 6001 entries
        // while the buffer is being filled and read.
        for(int s = 1; !stop; s = s % 60 + 1)
            stores.resizeDataStores(features, config, s);
    });

    std::vector<std::any> window;
    // Runs for at least 3000 rounds and until the deletion is done, so reading overlaps with it
    // even on a fast machine.
    for(int round = 0; !deleted || round < 3000; ++round)
    {
        auto store = stores.getSensorDataStore();
        if(!store)
            continue;
        // The store can be cleared between the two calls. Holding it keeps the object alive but
        // not its buffers, hence the second check.
        auto accel = store->getBuffer(0x80, 0x04);
        if(!accel)
            continue;
        // The vector is reused in each round, and the order check depends on its old content being
        // replaced, not added to.
        accel->copyEntries(0, 500, window);
        // Strictly rising values mean that no entry was repeated or out of place in the copied
        // window. Windows with fewer than two entries pass without a comparison.
        for(size_t i = 1; i < window.size(); ++i)
            ASSERT_LT(std::any_cast<int>(std::any_cast<const DataStore::Entry&>(window[i - 1]).first),
                      std::any_cast<int>(std::any_cast<const DataStore::Entry&>(window[i]).first));
    }
    // Must come before the joins, since both threads loop until they see it.
    stop = true;
    device.join();
    resizer.join();
}
