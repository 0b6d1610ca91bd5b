// Display names of data fields: the tables as the names show them, the GNSS
// receiver sets sharing the GNSS table, shared fields in any set, and the
// "Unknown Data" text of fields without a name.
#include "device/data_dictionary.h"

#include <gtest/gtest.h>

namespace {

TEST(DataDictionaryTest, NamesAndUnknownFields)
{
    const Device::NorvDataDictionary dictionary;
    struct Case
    {
        uint8_t     set;
        uint8_t     field;
        bool        known;
        const char* name;
    } cases[] = {
        {0x80, 0x01, true, "Raw Accel"},
        {0x80, 0x12, true, "GPS Timestamp"},
        {0x80, 0x09, true, "Complementary Filter Orientation Matrix"},
        {0x81, 0x03, true, "GNSS LLH Position"},
        {0x91, 0x03, true, "GNSS LLH Position"},
        {0x95, 0x03, true, "GNSS LLH Position"},
        {0x81, 0x74, true, "BeiDou Ionospheric Correction"},
        {0x81, 0x62, true, "GLONASS Ephemeris"},
        {0x81, 0x07, true, "Dop"},
        {0x81, 0x08, true, "Utc Time"},
        {0x81, 0x10, true, "Clock Info 2"},
        {0x81, 0x12, true, "SBAS Info"},
        {0x81, 0x31, true, "Rtk Corrections Status"},
        {0x82, 0x02, true, "Velocity NED"},
        {0x82, 0x04, true, "Attitude DCM"},
        {0x82, 0x0F, true, "Wgs84 Gravity Mag"},
        {0x82, 0x10, true, "Status"},
        {0x82, 0x11, true, "Timestamp"},
        {0x82, 0x51, true, "Aiding Frame Configuration Error Uncertainty"},
        {0xA0, 0x01, true, "Built In Test"},
        {0xA0, 0x03, true, "GPIO State"},
        {0x80, 0xD3, true, "GPS Timestamp"}, // shared, not the sensor table
        {0x0C, 0xD0, true, "Event Source"},  // shared names in a command set too
        {0x82, 0xD8, true, "External Time Delta"},
        {0x80, 0x13, false, "Unknown Data (0x80, 0x13)"},
        {0xA0, 0xD9, false, "Unknown Data (0xa0, 0xd9)"},
        {0x96, 0x03, false, "Unknown Data (0x96, 0x03)"}, // not a GNSS set
        {0x0C, 0x01, false, "Unknown Data (0x0c, 0x01)"},
    };
    for (const Case& c : cases)
    {
        std::string name = "left over from before";
        EXPECT_EQ(dictionary.getName(norv::CompositeDescriptor(c.set, c.field), name), c.known)
            << std::hex << int(c.set) << "/" << int(c.field);
        EXPECT_EQ(name, c.name);
    }
}

TEST(DataDictionaryTest, EveryTableEntryHasAName)
{
    const Device::NorvDataDictionary dictionary;
    int                              known = 0;
    std::string                      name;
    for (uint8_t set : {0x80, 0x81, 0x82, 0xA0})
        for (int field = 1; field < 0xD0; ++field)
            known += dictionary.getName(norv::CompositeDescriptor(set, uint8_t(field)), name) ? 1 : 0;
    for (int field = 0xD0; field <= 0xFF; ++field)
        known += dictionary.getName(norv::CompositeDescriptor(0x80, uint8_t(field)), name) ? 1 : 0;
    EXPECT_EQ(known, 122);
}

} // namespace
