// The generic field codec: every round-trip case (commands with their
// selectors, replies, union alternatives, lists, data records) decoded through
// the metadata alone gives the values the typed record was filled with.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "protocol/norv_definitions.h"
#include "scripted_device.h"

// every set's metadata
#include "protocol/generated/commands_aiding_metadata.h"
#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_bootloader_metadata.h"
#include "protocol/generated/commands_calibration_metadata.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_production_test_metadata.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/generated/data_diagnostics_metadata.h"
#include "protocol/generated/data_filter_metadata.h"
#include "protocol/generated/data_gnss_metadata.h"
#include "protocol/generated/data_sensor_metadata.h"
#include "protocol/generated/data_shared_metadata.h"
#include "protocol/generated/data_system_metadata.h"

namespace {

using namespace norv;
using namespace norv::metadata;

struct Expected
{
    bool    real;
    double  number;
    int64_t integer;
};
#define I(v) Expected{false, 0.0, int64_t(v)}
#define F(v) Expected{true, double(v), 0}

int g_cases = 0;

template<class T>
void checkGeneric(const char* label, const char* hex, const std::vector<Expected>& expected)
{
    SCOPED_TRACE(label);
    ++g_cases;
    const std::vector<uint8_t> bytes = tltest::fromHex(hex);
    std::vector<DecodedValue>  values;
    EXPECT_TRUE(decodeField(MetadataFor<T>::value, bytes.data(), bytes.size(), values));
    ASSERT_EQ(values.size(), expected.size());
    for(size_t i = 0; i < values.size(); ++i)
    {
        const bool real = values[i].typeCode == TYPE_FLOAT || values[i].typeCode == TYPE_DOUBLE;
        ASSERT_EQ(real, expected[i].real) << "value " << i << " (" << values[i].parameter->name << ")";
        if(real)
            EXPECT_EQ(values[i].real, expected[i].number) << values[i].parameter->name;
        else
            EXPECT_EQ(values[i].integer, expected[i].integer) << values[i].parameter->name;
    }
    // one byte more is not a whole field; an open-ended list takes two more
    // (one more entry of its u8 or u16 elements)
    bool openEnded = false;
    for(const ParameterInfo& p : MetadataFor<T>::value.parameters)
        openEnded |= (p.functions & PARAMETER_IMPLIED) != 0;
    std::vector<DecodedValue> ignored;
    std::vector<uint8_t>      longer = bytes;
    longer.resize(bytes.size() + (openEnded ? 2 : 1), 0);
    EXPECT_EQ(decodeField(MetadataFor<T>::value, longer.data(), longer.size(), ignored), openEnded);
}

#define GENERIC_CASE(T, LABEL, HEX, ...) checkGeneric<T>(LABEL, HEX, std::vector<Expected> __VA_ARGS__);

TEST(GenericCodec, MetadataDecodesEveryRecordAsItsTypedRecordEncodedIt)
{
#include "generated/generic_cases.inc"
    EXPECT_GT(g_cases, 700);
}

TEST(GenericCodec, BadPayloadsFail)
{
    std::vector<DecodedValue> values;
    // a count above the list's capacity
    std::vector<uint8_t> format = {0x02, 83};
    format.resize(2 + 83 * 3);
    EXPECT_FALSE(decodeField(MetadataFor<commands_tnv::ImuMessageFormat::Response>::value, format.data() + 1,
                             format.size() - 1, values));
    // a short data field
    const uint8_t short11[11] = {};
    EXPECT_FALSE(decodeField(MetadataFor<data_gnss::GpsTime>::value, short11, sizeof short11, values));
    // a selector that carries nothing more
    const uint8_t save[1] = {3};
    values.clear();
    EXPECT_TRUE(decodeField(MetadataFor<commands_tnv::ImuMessageFormat>::value, save, 1, values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].typeCode, TYPE_ENUM);
    // an empty open-ended list
    values.clear();
    const uint8_t echo[3] = {0x18, 0x8C, 0x00};
    EXPECT_TRUE(decodeField(MetadataFor<commands_tnv::DeviceStatus::Response>::value, echo, 3, values));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2].integer, 0); // the implied count
}

} // namespace
