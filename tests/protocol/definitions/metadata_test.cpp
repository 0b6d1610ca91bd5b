// The message metadata: set records and their field counts, the encoding of
// masks, counters and conditions, and the look-ups.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "protocol/generated/commands_aiding_metadata.h"
#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/norv_definitions.h"

namespace {

using namespace norv;
using namespace norv::metadata;

// The counts pin the generated records: adding or removing a field in one of the six sets changes
// its row here. ASSERT_NE ends the whole test at a missing set, because the lines after it
// dereference the pointer.
TEST(DefinitionMetadata, SetRecordsListTheirFieldsInDescriptorOrder)
{
    const struct
    {
        uint8_t     set;
        const char* name;
        size_t      fields;
    } rows[] = {
        {0x01, "Base Commands", 17},  {0x0C, "tnv Commands", 85},    {0x0D, "Filter Commands", 95},
        {0x0E, "Gnss Commands", 8},   {0x13, "Aiding Commands", 13}, {0x7F, "System Commands", 4},
    };
    for(const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const DescriptorSetInfo* set = findDescriptorSet(ALL_DESCRIPTOR_SETS, row.set);
        ASSERT_NE(set, nullptr);
        EXPECT_STREQ(set->name, row.name);
        EXPECT_EQ(set->fields.size(), row.fields);
        // Starting at 1 gives each entry a predecessor, and a list of zero or one entries passes
        // without a comparison. Equal neighbours are allowed, so two records may carry the same
        // field descriptor; a strict comparison would reject them.
        for(size_t i = 1; i < set->fields.size(); ++i)
            EXPECT_LE(set->fields[i - 1]->descriptor.fieldDescriptor, set->fields[i]->descriptor.fieldDescriptor);
        for(const FieldInfo* field : set->fields)
        {
            EXPECT_EQ(field->descriptor.descriptorSet, row.set);
            // selector flags exactly when the first parameter is the selector
            const bool selector = !field->parameters.empty() && std::strcmp(field->parameters[0].name, "function") == 0;
            // Both sides are booleans, so the check fails in either direction: flags on a record
            // that does not begin with the selector, or a selector on a record without flags.
            // Testing for an empty list first keeps parameters[0] from being read where there is
            // none.
            EXPECT_EQ((field->functions & FUNCTION_ALL) != 0, selector) << field->name;
            if(field->response)
            {
                EXPECT_STREQ(field->response->title, "response");
                EXPECT_EQ(std::string(field->response->name), std::string(field->name) + "::Response");
            }
        }
    }
}

TEST(DefinitionMetadata, ParametersCarryMasksCountersAndConditions)
{
    using commands_tnv::EventTrigger;
    using commands_tnv::ImuMessageFormat;

    // The comparisons below are on addresses, so the metadata must refer to the one shared object
    // for each type; an equal copy would fail.
    const FieldInfo& format = MetadataFor<ImuMessageFormat>::value;
    ASSERT_EQ(format.parameters.size(), 3u);
    EXPECT_EQ(format.parameters[0].accessor, &accessFunctionSelector);
    EXPECT_EQ(format.parameters[0].typeInfo, &MetadataFor<FunctionSelector>::value);
    EXPECT_EQ(format.parameters[0].functions, 0x1F);
    EXPECT_EQ(format.parameters[2].count, 82u);
    // Counter positions start at one and leave the selector out. Here the list is at index 2 and
    // its counter at index 1, the first parameter after the selector, hence 1. The reply has no
    // selector, so its counter sits at index 0 and is again position 1.
    EXPECT_EQ(format.parameters[2].counter, 1u);
    EXPECT_EQ(format.parameters[2].typeInfo, &MetadataFor<DescriptorRate>::value);
    EXPECT_EQ(format.response, &MetadataFor<ImuMessageFormat::Response>::value);
    EXPECT_EQ(format.response->parameters[1].counter, 1u);

    // union alternatives name the selector among the union's siblings
    const StructInfo& params = MetadataFor<EventTrigger::Parameters>::value;
    ASSERT_EQ(params.parameters.size(), 3u);
    for(uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(params.parameters[i].conditionKind, CONDITION_EQUALS);
        EXPECT_EQ(params.parameters[i].conditionParameter, 2u);
        // The alternatives are chosen by the values 1, 2 and 3, so a selector of 0 matches none of
        // them. Position 2 is counted like the counters, without the function selector.
        EXPECT_EQ(params.parameters[i].conditionValue, i + 1);
    }
    EXPECT_EQ(MetadataFor<EventTrigger>::value.parameters[3].typeCode, TYPE_UNION);
    // the threshold's inner selection points into its own list
    const StructInfo& threshold = MetadataFor<EventTrigger::ThresholdParams>::value;
    EXPECT_STREQ(threshold.name, "ThresholdParams");
    // Index 4 is the fifth member, while conditionParameter 4 means the fourth, because conditions
    // count from one. The member directly before low_thres therefore decides whether it is
    // present.
    EXPECT_EQ(threshold.parameters[4].conditionParameter, 4u); // low_thres: type == 1
    EXPECT_EQ(threshold.parameters[4].conditionValue, 1u);
    EXPECT_EQ(threshold.parameters[7].conditionValue, 2u); // interval: type == 2

    // Each row checks one parameter's mask, its fixed element count and the position of its
    // counter. A counter of 0 means that no other parameter gives the length. A count of 0 goes
    // with a counter: the descriptor list names position 2, which is the implied count of the next
    // row, placed after the list rather than before it.
    const struct
    {
        const char*          what;
        // This binds to the static metadata arrays instead of copying an entry, so the rows look
        // at the very objects the library uses.
        const ParameterInfo& p;
        uint8_t              mask;
        uint32_t             count;
        uint32_t             counter;
    } rows[] = {
        {"CommSpeed port", MetadataFor<commands_base::CommSpeed>::parameters[1], 0x9F, 1, 0},
        {"CommSpeed reply port", MetadataFor<commands_base::CommSpeed::Response>::parameters[0], 0x9F, 1, 0},
        {"descriptor list", MetadataFor<commands_base::GetDeviceDescriptors::Response>::parameters[0], 0x01, 0, 2},
        {"implied count", MetadataFor<commands_base::GetDeviceDescriptors::Response>::parameters[1], 0x40, 1, 0},
        {"GpioState pin", MetadataFor<commands_tnv::GpioState>::parameters[1], 0x83, 1, 0},
        {"GetBaseRate echo", MetadataFor<commands_tnv::GetBaseRate>::parameters[0], 0x81, 1, 0},
        {"constellation list", MetadataFor<commands_tnv::ConstellationSettings>::parameters[3], 0x01, 0, 2},
        {"poll list", MetadataFor<commands_tnv::PollImuMessage>::parameters[2], 0x01, 83, 2},
        {"threshold member", MetadataFor<EventTrigger::ThresholdParams>::parameters[0], 0x00, 1, 0},
        {"receiver list", MetadataFor<commands_gnss::ReceiverInfo::Response>::parameters[1], 0x01, 5, 1},
        {"frame format", MetadataFor<commands_aiding::FrameConfig>::parameters[2], 0x83, 1, 0},
        {"frame format echo", MetadataFor<commands_aiding::FrameConfig::Response>::parameters[1], 0x83, 1, 0},
        {"aiding source", MetadataFor<commands_filter::AidingMeasurementEnable::Response>::parameters[0], 0x9F, 1, 0},
        {"receiver echo", MetadataFor<commands_filter::MultiAntennaOffset::Response>::parameters[0], 0x81, 1, 0},
        {"SPARTN key", MetadataFor<commands_gnss::SpartnConfiguration>::parameters[5], 0x01, 32, 0},
    };
    for(const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.p.functions, row.mask);
        EXPECT_EQ(row.p.count, row.count);
        EXPECT_EQ(row.p.counter, row.counter);
    }

    // These masks are subsets of the 0x1F seen on the full selector above. For example 0x05 is
    // 0x01 | 0x04, so a command that supports only some functions leaves gaps in its mask.
    EXPECT_EQ(MetadataFor<commands_filter::MagCaptureAutoCal>::value.functions, 0x05);
    EXPECT_EQ(MetadataFor<commands_system::CommMode>::value.functions, 0x13);
    EXPECT_EQ(MetadataFor<commands_base::GpsTimeUpdate>::value.functions, 0x01);
    EXPECT_EQ(MetadataFor<commands_tnv::DeviceSettings>::value.functions, 0x1C);
    EXPECT_STREQ(MetadataFor<commands_base::GpsTimeUpdate::FieldId>::value.name, "field_id");
    EXPECT_STREQ(MetadataFor<commands_base::BaseDeviceInfo>::value.title, "Base Device Info");
    EXPECT_EQ(MetadataFor<commands_tnv::Sensor2VehicleTransformDcm>::parameters[1].typeInfo,
              &MetadataFor<Matrix3f>::value);
    // The name is a plain string and need not match the C++ type: Matrix3f reports "Matrix3d", yet
    // its elements are floats. Index 8 is the ninth element of the three by three matrix.
    EXPECT_STREQ(MetadataFor<Matrix3f>::value.name, "Matrix3d");
    EXPECT_EQ(MetadataFor<Matrix3f>::value.parameters[8].typeCode, TYPE_FLOAT);
    EXPECT_EQ(MetadataFor<commands_filter::AidingMeasurementEnable::AidingSource>::value.typeCode, TYPE_U16);
    // An entry's index is not its value: the fourth protocol entry holds 0x01000000. Code must
    // search the entries by value rather than index with it, even though CmdResult's sixth entry
    // does hold 5.
    EXPECT_EQ(MetadataFor<commands_system::CommsProtocol>::entries[3].value, 0x01000000u);
}

TEST(DefinitionMetadata, LookUpsFollowTheDescriptorRules)
{
    const FieldInfo* reply = &MetadataFor<ReplyField>::value;
    EXPECT_STREQ(reply->name, "ReplyField");
    EXPECT_EQ(MetadataFor<CmdResult>::entries[5].value, 5u);
    EXPECT_STREQ(MetadataFor<CmdResult>::entries[5].name, "Device Timeout");

    // The expected results are addresses, with nullptr for a miss. The ReplyField record is found
    // under 0x0C and also under 0x00 and 0xFE, but not under 0x80. An unknown field in a known set
    // (0x0D, 0x7F) and an unknown set (0x42) both give nullptr.
    const struct
    {
        uint8_t          set, field;
        const FieldInfo* expected;
    } rows[] = {
        {0x0C, 0x9B, &MetadataFor<commands_tnv::GyroBias::Response>::value}, // shared reply: the first one
        {0x0C, 0x80, &MetadataFor<commands_tnv::ImuMessageFormat::Response>::value},
        {0x0C, 0xF1, reply},
        {0x00, 0xF1, reply},
        {0xFE, 0xF1, reply},
        {0x80, 0xF1, nullptr}, // data sets have no ACK field
        {0x0D, 0x27, &MetadataFor<commands_filter::MagCaptureAutoCal>::value},
        {0x0D, 0x28, &MetadataFor<commands_filter::GravityNoise>::value},
        {0x0D, 0x7F, nullptr},
        {0x42, 0x01, nullptr},
    };
    for(const auto& row : rows)
    {
        // The casts to int matter: a uint8_t would be streamed as a character, not as a hex
        // number.
        SCOPED_TRACE(testing::Message() << std::hex << int(row.set) << "/" << int(row.field));
        EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {row.set, row.field}), row.expected);
        // Both collections must give the same answer for every row, misses included, so a caller
        // can switch between them for these look-ups.
        EXPECT_EQ(findField(FULL_DESCRIPTOR_SETS, {row.set, row.field}), row.expected);
    }
    EXPECT_EQ(findDescriptorSet(ALL_DESCRIPTOR_SETS, 0x42), nullptr);
    // This overload searches a single set by its bare field descriptor, without a descriptor pair.
    EXPECT_EQ(findField(COMMANDS_TNV, 0x39, false), &MetadataFor<commands_tnv::CaptureGyroBias>::value);
}

} // namespace
