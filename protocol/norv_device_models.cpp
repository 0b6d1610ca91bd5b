#include "protocol/norv_device_models.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

norv_model_number get_model_from_string(const char* text)
{
    if(!text || text[0] == '\0')
        return 0;

    size_t pos    = 0;
    size_t blanks = 0;
    for(; text[pos] != '\0'; ++pos)
    {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if(std::isdigit(c))
            continue;
        if(c == '-' || c == '.')
            break;
        if(std::isspace(c) && pos == blanks)
        {
            ++blanks;
            continue;
        }
        return 0;
    }

    if(pos - blanks < 4)
        return 0;

    errno = 0;
    const unsigned long long value = std::strtoull(text + blanks, nullptr, 10);
    // A run of digits too long for a model number is not one.
    if(errno == ERANGE || value > std::numeric_limits<norv_model_number>::max())
        return 0;
    return static_cast<norv_model_number>(value);
}

const char* get_model_name_from_number(norv_model_number model)
{
    switch(model)
    {
    case 6219: return "TNV-ZW3";
    case 6223: return "TNV-ZA3-25";
    case 6225: return "TNV-ZA3-35";
    case 6227: return "TNV-ZA3-15";
    case 6228: return "TNV-ZA3-45";
    case 6232: return "TNV-ZB1-45_LT";
    case 6233: return "TNV-ZA4-15";
    case 6234: return "TNV-ZA4-25";
    case 6236: return "TNV-ZA4-45";
    case 6239: return "TNV-ZB1-45_ST";
    case 6243: return "TNV-ZT5-AR";
    case 6250: return "TNV-ZK4-45";
    case 6251: return "TNV-ZA5-GNSS/INS";
    case 6252: return "TNV-ZA5-GNSS/AHRS";
    case 6253: return "TNV-ZA5-AHRS";
    case 6254: return "TNV-ZA5-AR";
    case 6255: return "TNV-ZA5-IMU";
    case 6257: return "TNV-ZR5-AHRS";
    case 6258: return "TNV-ZR5-AR";
    case 6259: return "TNV-ZR5-IMU";
    case 6271: return "TNV-ZY5-GNSS/INS";
    case 6272: return "TNV-ZY5-GNSS/AHRS";
    case 6273: return "TNV-ZY5-AHRS";
    case 6274: return "TNV-ZY5-AR";
    case 6275: return "TNV-ZY5-IMU";
    case 6279: return "TNV-ZO5-IMU";
    case 6280: return "TNV-ZO5-AR";
    case 6281: return "TNV-ZO5-AHRS";
    case 6284: return "TNV-ZK7-GNSS/INS";
    case 6285: return "TNV-RTK";
    case 6286: return "TNV-ZR7-AHRS";
    case 6287: return "TNV-ZR7-AR";
    case 6288: return "TNV-ZF7-AHRS";
    case 6289: return "TNV-ZF7-AR";
    case 6290: return "TNV-ZF7-INS";
    case 6291: return "TNV-ZR7-INS";
    case 6292: return "TNV-ZR7-GNSS/INS";
    default:   return "";
    }
}

namespace norv {

std::string_view getShortModelNumber(std::string_view modelNumber)
{
    const size_t dash = modelNumber.find('-');
    return dash == std::string_view::npos ? modelNumber : modelNumber.substr(0, dash);
}

std::string_view getShortSerialNumber(std::string_view serialNumber)
{
    const size_t dot = serialNumber.find('.');
    return dot == std::string_view::npos ? std::string_view() : serialNumber.substr(dot + 1);
}

std::string_view getShortModelNumberFromSerial(std::string_view serial)
{
    const size_t dot = serial.find('.');
    return dot == std::string_view::npos ? std::string_view() : serial.substr(0, dot);
}

// Unlike get_model_name_from_number: lists 6256, lacks 6279, and spells the
// two ZB1 models with '-'.
const std::map<std::string, const char*, std::less<>> model_number_to_model_name_mapping = {
    {"6219", "TNV-ZW3"},
    {"6223", "TNV-ZA3-25"},
    {"6225", "TNV-ZA3-35"},
    {"6227", "TNV-ZA3-15"},
    {"6228", "TNV-ZA3-45"},
    {"6232", "TNV-ZB1-45-LT"},
    {"6233", "TNV-ZA4-15"},
    {"6234", "TNV-ZA4-25"},
    {"6236", "TNV-ZA4-45"},
    {"6239", "TNV-ZB1-45-ST"},
    {"6243", "TNV-ZT5-AR"},
    {"6250", "TNV-ZK4-45"},
    {"6251", "TNV-ZA5-GNSS/INS"},
    {"6252", "TNV-ZA5-GNSS/AHRS"},
    {"6253", "TNV-ZA5-AHRS"},
    {"6254", "TNV-ZA5-AR"},
    {"6255", "TNV-ZA5-IMU"},
    {"6256", "TNV-ZR5-GNSS/INS"},
    {"6257", "TNV-ZR5-AHRS"},
    {"6258", "TNV-ZR5-AR"},
    {"6259", "TNV-ZR5-IMU"},
    {"6271", "TNV-ZY5-GNSS/INS"},
    {"6272", "TNV-ZY5-GNSS/AHRS"},
    {"6273", "TNV-ZY5-AHRS"},
    {"6274", "TNV-ZY5-AR"},
    {"6275", "TNV-ZY5-IMU"},
    {"6280", "TNV-ZO5-AR"},
    {"6281", "TNV-ZO5-AHRS"},
    {"6284", "TNV-ZK7-GNSS/INS"},
    {"6285", "TNV-RTK"},
    {"6286", "TNV-ZR7-AHRS"},
    {"6287", "TNV-ZR7-AR"},
    {"6288", "TNV-ZF7-AHRS"},
    {"6289", "TNV-ZF7-AR"},
    {"6290", "TNV-ZF7-INS"},
    {"6291", "TNV-ZR7-INS"},
    {"6292", "TNV-ZR7-GNSS/INS"},
};

const char* getModelNameFromSerial(std::string_view serial)
{
    const auto it = model_number_to_model_name_mapping.find(getShortModelNumberFromSerial(serial));
    return it == model_number_to_model_name_mapping.end() ? "Unknown" : it->second;
}

} // namespace norv
