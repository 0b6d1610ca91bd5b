// The two set lists (public and full) in the devices' own order, the internal and metadata-only sets inside them, and the
// look-ups across them: shared data fields from every data set, shared reply
// descriptors, the receiver sets that reuse the GNSS field list.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_bootloader_metadata.h"
#include "protocol/generated/commands_calibration_metadata.h"
#include "protocol/generated/commands_production_test_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/generated/data_diagnostics_metadata.h"
#include "protocol/generated/data_filter_metadata.h"
#include "protocol/generated/data_gnss_metadata.h"
#include "protocol/generated/data_shared_metadata.h"
#include "protocol/norv_definitions.h"

namespace {

using namespace norv;
using namespace norv::metadata;

struct SetRow
{
    uint8_t     set;
    const char* name;
    size_t      fields;
};

void expectList(DescriptorSetList list, const std::vector<SetRow>& rows)
{
    ASSERT_EQ(list.size(), rows.size());
    for(size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "position " << i + 1 << ": " << rows[i].name);
        EXPECT_EQ(list[i]->descriptorSet, rows[i].set);
        EXPECT_STREQ(list[i]->name, rows[i].name);
        EXPECT_EQ(list[i]->fields.size(), rows[i].fields);
        for(size_t f = 1; f < list[i]->fields.size(); ++f)
            EXPECT_LE(list[i]->fields[f - 1]->descriptor.fieldDescriptor, list[i]->fields[f]->descriptor.fieldDescriptor);
    }
}

TEST(DefinitionSetLists, PublicAndFullListsInTheirGivenOrder)
{
    expectList(ALL_DESCRIPTOR_SETS,
               {{0x01, "Base Commands", 17},   {0x0C, "tnv Commands", 85},    {0x0D, "Filter Commands", 95},
                {0x0E, "Gnss Commands", 8},    {0x0F, "Rtk Commands", 21},    {0x13, "Aiding Commands", 13},
                {0x7F, "System Commands", 4},  {0x80, "Sensor Data", 23},     {0x81, "Gnss Data", 29},
                {0x82, "Filter Data", 57},     {0x91, "Gnss1 Data", 29},      {0x92, "Gnss2 Data", 29},
                {0x93, "Gnss3 Data", 29},      {0x94, "Gnss4 Data", 29},      {0x95, "Gnss5 Data", 29},
                {0xA0, "System Data", 4},      {0xFF, "Shared Data", 9}});
    expectList(FULL_DESCRIPTOR_SETS,
               {{0x01, "Base Commands", 23},
                {0x0C, "tnv Commands", 89},
                {0x0D, "Filter Commands", 95},
                {0x0E, "Gnss Commands", 9},
                {0x0F, "Rtk Commands", 21},
                {0x10, "Can Commands", 6},
                {0x13, "Aiding Commands", 13},
                {0x61, "Calibration Commands", 33},
                {0x64, "TandrelPlate Commands", 28},
                {0x65, "Hil Commands", 10},
                {0x7E, "Bootloader Commands", 10},
                {0x7F, "System Commands", 4},
                {0xFD, "Debug Commands", 7},
                {0xFE, "ProductionTest Commands", 62},
                {0x80, "Sensor Data", 23},
                {0x81, "Gnss Data", 29},
                {0x82, "Filter Data", 57},
                {0x91, "Gnss1 Data", 29},
                {0x92, "Gnss2 Data", 29},
                {0x93, "Gnss3 Data", 29},
                {0x94, "Gnss4 Data", 29},
                {0x95, "Gnss5 Data", 29},
                {0xA0, "System Data", 4},
                {0xE1, "Calibration Data", 6},
                {0xE4, "TandrelPlate Data", 15},
                {0xE0, "Diagnostics Data", 3},
                {0xFF, "Shared Data", 9}});
    // sets without internal fields are the same record in both lists
    EXPECT_EQ(ALL_DESCRIPTOR_SETS[2], FULL_DESCRIPTOR_SETS[2]);
    EXPECT_EQ(ALL_DESCRIPTOR_SETS[4], FULL_DESCRIPTOR_SETS[4]);
}

TEST(DefinitionSetLists, InternalFieldsAreFlaggedAndOnlyInTheFullList)
{
    for(const DescriptorSetInfo* set : ALL_DESCRIPTOR_SETS)
        for(const FieldInfo* field : set->fields)
            EXPECT_EQ(field->functions & FIELD_INTERNAL, 0) << field->name;
    int internal = 0;
    for(const DescriptorSetInfo* set : FULL_DESCRIPTOR_SETS)
        for(const FieldInfo* field : set->fields)
            internal += (field->functions & FIELD_INTERNAL) != 0;
    // base 6, tnv 4, gnss 1, can 6, calibration 33, tandrel 28, hil 10, bootloader 10, debug 7,
    // production test 62, calibration data 6, tandrel data 15, diagnostics 3
    EXPECT_EQ(internal, 6 + 4 + 1 + 6 + 33 + 28 + 10 + 10 + 7 + 62 + 6 + 15 + 3);

    const struct
    {
        const FieldInfo* field;
        uint8_t          functions;
    } flags[] = {
        {&MetadataFor<commands_tnv::PpsPeriod>::value, 0x9F},
        {&MetadataFor<commands_tnv::DeviceStatus>::value, 0x80},
        {&MetadataFor<commands_tnv::DeviceStatus::Response>::value, 0x80},
        {&MetadataFor<commands_base::EnterProductionTest>::value, 0x80},
        {&MetadataFor<commands_calibration::Tables>::value, 0x9C},
        {&MetadataFor<commands_calibration::SensorTest>::value, 0x83},
        {&MetadataFor<commands_production_test::DacOutputValue>::value, 0x83},
        {&MetadataFor<commands_bootloader::Filedata>::value, 0x80},
        {&MetadataFor<data_diagnostics::ParserStats>::value, 0x80},
        {&MetadataFor<data_filter::PositionLlh>::value, 0x00},
    };
    for(const auto& row : flags)
        EXPECT_EQ(row.field->functions, row.functions) << row.field->name;

    const struct
    {
        const char*          what;
        const ParameterInfo& p;
        uint8_t              mask;
        uint32_t             count;
        uint32_t             counter;
    } params[] = {
        {"status list", MetadataFor<commands_tnv::DeviceStatus::Response>::parameters[2], 0x01, 0, 4},
        {"status count", MetadataFor<commands_tnv::DeviceStatus::Response>::parameters[3], 0x40, 1, 0},
        {"model echo", MetadataFor<commands_tnv::DeviceStatus::Response>::parameters[0], 0x81, 1, 0},
        {"coefficient index", MetadataFor<commands_calibration::GyroCoefficients>::parameters[1], 0x83, 1, 0},
        {"coefficient index echo", MetadataFor<commands_calibration::GyroCoefficients::Response>::parameters[0], 0x81, 1, 0},
        {"tables bits", MetadataFor<commands_calibration::Tables>::parameters[1], 0x11, 1, 0},
        {"dac id", MetadataFor<commands_production_test::DacOutputValue>::parameters[1], 0x03, 1, 0},
        {"unique id", MetadataFor<commands_production_test::GetUniqueId::Response>::parameters[1], 0x01, 253, 1},
        {"spi reply count last", MetadataFor<commands_production_test::SpiTransfer::Response>::parameters[3], 0x40, 1, 0},
        {"gnss data member", MetadataFor<data_gnss::Raw>::parameters[18], 0x01, 1, 0},
    };
    for(const auto& row : params)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.p.functions, row.mask);
        EXPECT_EQ(row.p.count, row.count);
        EXPECT_EQ(row.p.counter, row.counter);
    }
}

TEST(DefinitionSetLists, LookUpsAcrossTheLists)
{
    const FieldInfo* sharedTimestamp = &MetadataFor<data_shared::GpsTimestamp>::value;
    const struct
    {
        uint8_t          set, field;
        const FieldInfo* inAll;
        const FieldInfo* inFull;
    } rows[] = {
        {0x82, 0xD3, sharedTimestamp, sharedTimestamp},
        {0xE5, 0xD3, sharedTimestamp, sharedTimestamp}, // a data set no list holds
        {0xFE, 0x01, nullptr, &MetadataFor<commands_production_test::Exit>::value},
        {0xFE, 0x89, nullptr, &MetadataFor<commands_production_test::ReadAuxAdcChannel::Response>::value},
        {0xFE, 0x83, nullptr, &MetadataFor<commands_production_test::ReadI2c::Response>::value},
        {0xFE, 0x8A, nullptr, &MetadataFor<commands_production_test::ReadDacCount::Response>::value},
        {0x0C, 0x9B, &MetadataFor<commands_tnv::GyroBias::Response>::value, &MetadataFor<commands_tnv::GyroBias::Response>::value},
        {0x0C, 0x90, nullptr, &MetadataFor<commands_tnv::DeviceStatus::Response>::value},
        {0x91, 0x03, &MetadataFor<data_gnss::PosLlh>::value, &MetadataFor<data_gnss::PosLlh>::value},
        {0x92, 0x05, &MetadataFor<data_gnss::VelNed>::value, &MetadataFor<data_gnss::VelNed>::value},
        {0xE0, 0x02, nullptr, &MetadataFor<data_diagnostics::BufferStats>::value},
    };
    for(const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << std::hex << int(row.set) << "/" << int(row.field));
        EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {row.set, row.field}), row.inAll);
        EXPECT_EQ(findField(FULL_DESCRIPTOR_SETS, {row.set, row.field}), row.inFull);
    }
    EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {0x91, 0x03})->descriptor.descriptorSet, 0x81);
    EXPECT_STREQ(findField(ALL_DESCRIPTOR_SETS, {0x92, 0x05})->title, "NED Velocity");
    EXPECT_EQ(findField(DATA_FILTER, 0xD3, false), nullptr);
    EXPECT_EQ(findField(DATA_FILTER, 0xD3, true), sharedTimestamp);

    // every shared field is found through every data set of both lists
    for(DescriptorSetList list : {ALL_DESCRIPTOR_SETS, FULL_DESCRIPTOR_SETS})
        for(const DescriptorSetInfo* set : list)
        {
            if(!norv_is_data_descriptor_set(set->descriptorSet))
                continue;
            for(uint8_t field = 0xD0; field <= 0xD8; ++field)
            {
                const FieldInfo* found = findField(*set, field, true);
                ASSERT_NE(found, nullptr) << set->name << " " << int(field);
                EXPECT_EQ(found->descriptor, (CompositeDescriptor{0xFF, field}));
            }
        }
}

TEST(DefinitionSetLists, MetadataOnlySetsAreNamedAndLaidOut)
{
    const FieldInfo* rssi = findField(ALL_DESCRIPTOR_SETS, {0x0F, 0x05});
    ASSERT_NE(rssi, nullptr);
    EXPECT_STREQ(rssi->name, "commands_rtk::GetRssi");
    EXPECT_EQ(findField(FULL_DESCRIPTOR_SETS, {0x0F, 0x05}), rssi);
    EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {0x10, 0x01}), nullptr);
    EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {0x65, 0x02}), nullptr);
    ASSERT_NE(findField(FULL_DESCRIPTOR_SETS, {0x10, 0x01}), nullptr);
    const FieldInfo* gpio = findField(FULL_DESCRIPTOR_SETS, {0x65, 0x02});
    ASSERT_NE(gpio, nullptr);
    EXPECT_EQ(gpio->functions, 0x93);
    EXPECT_EQ(gpio->parameters[1].functions, 0x93); // port travels with every selector it accepts
    EXPECT_EQ(findField(FULL_DESCRIPTOR_SETS, {0x65, 0x01})->response, nullptr); // Led: no READ, no reply

    // the s8 FREE of AllocateMemory reads 0xFFFFFFFF in the metadata
    const FieldInfo* allocate = findField(FULL_DESCRIPTOR_SETS, {0xFD, 0x04});
    ASSERT_NE(allocate, nullptr);
    const auto* action = static_cast<const EnumInfo*>(allocate->parameters[0].typeInfo);
    EXPECT_EQ(action->typeCode, TYPE_S8);
    EXPECT_EQ(action->entries[1].value, 0xFFFFFFFFu);
    EXPECT_STREQ(action->entries[1].name, "FREE");
    // AccessMemory: address and length with WRITE and READ, the data with WRITE only
    const FieldInfo* access = findField(FULL_DESCRIPTOR_SETS, {0xFD, 0x02});
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->parameters[1].functions, 0x83);
    EXPECT_EQ(access->parameters[3].functions, 0x01);
    EXPECT_EQ(access->parameters[3].counter, 2u);

    const FieldInfo* platePower = findField(FULL_DESCRIPTOR_SETS, {0x64, 0x44});
    ASSERT_NE(platePower, nullptr);
    EXPECT_STREQ(platePower->name, "commands_tandrel_plate::Power");
    EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {0x64, 0x44}), nullptr);
    const FieldInfo* uut = findField(FULL_DESCRIPTOR_SETS, {0xE4, 0x42});
    ASSERT_NE(uut, nullptr);
    EXPECT_STREQ(uut->name, "data_tandrel_plate::PlateUutStatus");
    EXPECT_STREQ(static_cast<const StructInfo*>(uut->parameters[4].typeInfo)->title, "Tandrel Serial Stats");
    // GpioConfig's masks travel with every selector: DEFAULT carries them
    const FieldInfo* gpioConfig = findField(FULL_DESCRIPTOR_SETS, {0x64, 0x60});
    ASSERT_NE(gpioConfig, nullptr);
    EXPECT_EQ(gpioConfig->parameters[1].functions, 0x1F);
    EXPECT_EQ(gpioConfig->parameters[3].functions, 0x01);

    // the internal GNSS command is named in the full record only
    const FieldInfo* safeMode = findField(FULL_DESCRIPTOR_SETS, {0x0E, 0x60});
    ASSERT_NE(safeMode, nullptr);
    EXPECT_STREQ(safeMode->name, "commands_gnss::ReceiverSafeMode");
    EXPECT_EQ(findField(ALL_DESCRIPTOR_SETS, {0x0E, 0x60}), nullptr);
}

} // namespace
