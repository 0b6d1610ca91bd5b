#include "device/data_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Device::DataBuffer;

namespace {

// A record the way the definition table shapes data records.
struct TestRecord
{
    static constexpr uint8_t DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t FIELD_DESCRIPTOR = 0x04;
    float                    x = 0;
};

} // namespace

TEST(DataBuffer, StoreReplacesAndReadsBack)
{
    DataBuffer buffer;
    std::any   value = std::string("untouched");
    double     time  = 42;
    EXPECT_FALSE(buffer.getStoredData(0x80, 0x04, value, time));
    EXPECT_EQ(time, 0.0);
    EXPECT_EQ(std::any_cast<std::string>(value), "untouched");

    buffer.storeData(0x80, 0x04, std::any(TestRecord{1.5f}), 1000);
    buffer.storeData(0x80, 0x04, std::any(TestRecord{2.5f}), 0xFFFFFFFFFFull);
    ASSERT_TRUE(buffer.getStoredData(0x80, 0x04, value, time));
    EXPECT_EQ(std::any_cast<TestRecord>(value).x, 2.5f);
    EXPECT_EQ(time, double(0xFFFFFFFFFFull));

    // Index and set are part of the key.
    EXPECT_FALSE(buffer.getStoredData(0x80, 0x04, value, time, 1));
    EXPECT_FALSE(buffer.getStoredData(0x82, 0x04, value, time));

    TestRecord record;
    ASSERT_TRUE(buffer.getStoredData(record, time));
    EXPECT_EQ(record.x, 2.5f);
    TestRecord other{7};
    EXPECT_FALSE(buffer.getStoredData(other, time, 0x80, 3));
    EXPECT_EQ(other.x, 7.0f);

    buffer.storeData(0x80, 0x04, std::any(5), 1, 9);
    EXPECT_THROW(buffer.getStoredData(other, time, 0x80, 9), std::bad_any_cast);
}

TEST(DataBuffer, CallbacksRunInOrderForTheirKeyOnly)
{
    DataBuffer               buffer;
    std::vector<std::string> calls;
    auto recorder = [&](const char* name) {
        return [&calls, name](const std::any& v, double t) {
            calls.push_back(std::string(name) + ":" + std::to_string(std::any_cast<int>(v)) + "@" +
                            std::to_string(int64_t(t)));
        };
    };

    buffer.storeData(0x80, 0x04, std::any(0), 5);
    const auto a = buffer.addDataCallback(0x80, 0x04, recorder("a"));
    const auto b = buffer.addDataCallback(norv::DescriptorId(0x80, 0x04, 0), recorder("b"));
    const auto c = buffer.addDataCallback(0x80, 0x04, recorder("c"), 1);
    const auto d = buffer.addDataCallback(0x82, 0x04, recorder("d"));
    EXPECT_TRUE(calls.empty()) << "registering does not replay the stored value";

    buffer.storeData(0x80, 0x04, std::any(1), 10);
    buffer.storeData(0x80, 0x04, std::any(2), 20, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1@10", "b:1@10", "c:2@20"}));

    // Numbers are global to the buffer, in registration order.
    EXPECT_EQ(a.number(), 1u);
    EXPECT_EQ(b.number(), 2u);
    EXPECT_EQ(c.number(), 3u);
    EXPECT_EQ(d.number(), 4u);
    norv::DescriptorId key;
    uint64_t           number = 0;
    c.get(key, number);
    EXPECT_EQ(key, norv::DescriptorId(0x80, 0x04, 1));
    EXPECT_EQ(number, 3u);
}

TEST(DataBuffer, DeleteCallbacks)
{
    DataBuffer buffer;
    int        aCalls = 0, bCalls = 0;
    const auto a = buffer.addDataCallback(0x80, 0x04, [&](const std::any&, double) { ++aCalls; });
    const auto b = buffer.addDataCallback(0x80, 0x04, [&](const std::any&, double) { ++bCalls; });

    EXPECT_TRUE(buffer.deleteDataCallback(a));
    EXPECT_FALSE(buffer.deleteDataCallback(a));
    EXPECT_FALSE(buffer.deleteDataCallback(DataBuffer::CallBackId(norv::DescriptorId(0x81, 1, 0), 2)))
        << "a key that never had callbacks";
    EXPECT_FALSE(buffer.deleteDataCallback(DataBuffer::CallBackId(norv::DescriptorId(0x80, 4, 0), 99)));

    buffer.storeData(0x80, 0x04, std::any(1), 1);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);

    // A deleted number is never handed out again.
    const auto c = buffer.addDataCallback(0x80, 0x04, [](const std::any&, double) {});
    EXPECT_EQ(c.number(), 3u);

    // After every callback is deleted, a store runs none.
    EXPECT_TRUE(buffer.deleteDataCallback(b));
    EXPECT_TRUE(buffer.deleteDataCallback(c));
    buffer.storeData(0x80, 0x04, std::any(2), 2);
    EXPECT_EQ(bCalls, 1);
}

TEST(DataBuffer, EmptyCallbackIsRefused)
{
    DataBuffer buffer;
    const auto id = buffer.addDataCallback(0x80, 0x04, DataBuffer::Callback());
    EXPECT_EQ(id.number(), 0u);
    EXPECT_NO_THROW(buffer.storeData(0x80, 0x04, std::any(1), 1));
    EXPECT_FALSE(buffer.deleteDataCallback(id));
    EXPECT_EQ(buffer.addDataCallback(0x80, 0x04, [](const std::any&, double) {}).number(), 1u);
}
