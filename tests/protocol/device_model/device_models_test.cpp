#include "protocol/norv_device_models.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceModels, ModelFromString)
{
    const struct
    {
        const char*       text;
        norv_model_number model;
    } cases[] = {
        {"6284-4220", 6284},
        {"  6284-4220", 6284},
        {"\t \t6284", 6284},
        {"6284.012345", 6284},
        {"6284", 6284},
        {"62845", 62845},
        {"628", 0},
        {"628-4220", 0},
        {"6284A", 0},
        {"62 84", 0},
        {"6284 ", 0},
        {" x6284", 0},
        {"", 0},
        {"-6284", 0},
        {"99999999999999", 0}, // too long for a model number
    };
    for(const auto& c : cases)
        EXPECT_EQ(get_model_from_string(c.text), c.model) << '"' << c.text << '"';
    EXPECT_EQ(get_model_from_string(nullptr), 0u);
}

// The two name tables differ on purpose; each caller keeps its own answer.
TEST(DeviceModels, NameTables)
{
    const struct
    {
        norv_model_number number;
        const char*       serial;
        const char*       byNumber;
        const char*       bySerial;
    } cases[] = {
        {6284, "6284.000123", "TNV-ZK7-GNSS/INS", "TNV-ZK7-GNSS/INS"},
        {6256, "6256.1", "", "TNV-ZR5-GNSS/INS"},
        {6279, "6279.1", "TNV-ZO5-IMU", "Unknown"},
        {6232, "6232.1", "TNV-ZB1-45_LT", "TNV-ZB1-45-LT"},
        {6239, "6239.1", "TNV-ZB1-45_ST", "TNV-ZB1-45-ST"},
        {6219, "6219.77", "TNV-ZW3", "TNV-ZW3"},
        {6292, "6292.", "TNV-ZR7-GNSS/INS", "TNV-ZR7-GNSS/INS"},
        {1234, "1234.5", "", "Unknown"},
        {0, ".6284", "", "Unknown"},
        {0, "6284", "", "Unknown"}, // no dot: no key
    };
    for(const auto& c : cases)
    {
        EXPECT_STREQ(get_model_name_from_number(c.number), c.byNumber) << c.number;
        EXPECT_STREQ(norv::getModelNameFromSerial(c.serial), c.bySerial) << c.serial;
    }

    // Every key is a four-digit model number that table A also knows, apart
    // from the one row only the serial table has.
    EXPECT_EQ(norv::model_number_to_model_name_mapping.size(), 37u);
    for(const auto& [key, name] : norv::model_number_to_model_name_mapping)
    {
        ASSERT_EQ(key.size(), 4u);
        if(key != "6256")
        {
            EXPECT_STRNE(get_model_name_from_number(get_model_from_string(key.c_str())), "") << key;
        }
    }
}

TEST(DeviceModels, ShortForms)
{
    EXPECT_EQ(norv::getShortModelNumber("6284-4220"), "6284");
    EXPECT_EQ(norv::getShortModelNumber("6284"), "6284");
    EXPECT_EQ(norv::getShortModelNumber("6284-42-20"), "6284");
    EXPECT_EQ(norv::getShortSerialNumber("6284.000123"), "000123");
    EXPECT_EQ(norv::getShortSerialNumber("6284000123"), "");
    EXPECT_EQ(norv::getShortModelNumberFromSerial("6284.000123"), "6284");
    EXPECT_EQ(norv::getShortModelNumberFromSerial("6284000123"), "");
    EXPECT_EQ(norv::getShortModelNumberFromSerial(".000123"), "");

    // Views into the caller's text.
    const std::string serial = "6284.42";
    EXPECT_EQ(norv::getShortSerialNumber(serial).data(), serial.data() + 5);
}

} // namespace
