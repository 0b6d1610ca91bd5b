#include "protocol/device_info.h"

#include "protocol/commands_base.h"
#include "protocol/norv_interface.h"

#include <algorithm>
#include <iterator>

namespace norv {

namespace {

constexpr size_t TEXT_FIELD_LENGTH = 16;

bool isGraphic(char c)
{
    return c >= 0x21 && c <= 0x7E;
}

// The device pads its fixed fields with blanks (or NULs); keep what lies
// between the first and the last graphic character, inner blanks included.
template<class Field>
std::string trimmed(const Field& field)
{
    const char* begin = &*std::begin(field);
    const char* end   = begin + TEXT_FIELD_LENGTH;
    const char* first = std::find_if(begin, end, isGraphic);
    if(first == end)
        return {};
    const char* last = end;
    while(!isGraphic(*(last - 1)))
        --last;
    return std::string(first, last);
}

template<class Field>
bool rightJustify(const std::string& text, Field& field)
{
    static_assert(sizeof(field) == TEXT_FIELD_LENGTH, "identity texts are 16 bytes on the wire");
    char* out = &*std::begin(field);
    if(text.size() > TEXT_FIELD_LENGTH)
    {
        std::copy_n(text.data(), TEXT_FIELD_LENGTH, out);
        return false;
    }
    const size_t pad = TEXT_FIELD_LENGTH - text.size();
    std::fill_n(out, pad, ' ');
    std::copy(text.begin(), text.end(), out + pad);
    return true;
}

} // namespace

bool DeviceInfo::fromDevice(const commands_base::BaseDeviceInfo& info)
{
    firmwareVersion = FirmwareVersion(info.firmware_version);
    m_modelNumber   = trimmed(info.model_number);
    m_serialNumber  = trimmed(info.serial_number);
    m_modelName     = trimmed(info.model_name);
    m_options       = trimmed(info.device_options);
    m_lotNumber     = trimmed(info.lot_number);
    m_model         = get_model_from_string(m_serialNumber.c_str());

    return m_modelNumber.find('-') != std::string::npos && !firmwareVersion.isNull() && !m_modelName.empty() &&
           m_serialNumber.find('.') != std::string::npos;
}

bool DeviceInfo::toDevice(commands_base::BaseDeviceInfo& info) const
{
    info.firmware_version = firmwareVersion.asU16();
    bool ok               = firmwareVersion.isValid();
    // Every field is written even after one did not fit.
    ok = rightJustify(m_modelNumber, info.model_number) && ok;
    ok = rightJustify(m_serialNumber, info.serial_number) && ok;
    ok = rightJustify(m_modelName, info.model_name) && ok;
    ok = rightJustify(m_options, info.device_options) && ok;
    ok = rightJustify(m_lotNumber, info.lot_number) && ok;
    return ok;
}

void DeviceInfo::clear()
{
    *this = DeviceInfo();
}

void DeviceInfo::setSerialNumber(std::string text)
{
    m_serialNumber = std::move(text);
    m_model        = get_model_from_string(m_serialNumber.c_str());
}

void DeviceInfo::setModelFromNumber(const std::string& modelNumber)
{
    m_model = get_model_from_string(modelNumber.c_str());
}

bool DeviceInfo::operator==(const DeviceInfo& other) const
{
    return firmwareVersion == other.firmwareVersion && m_modelNumber == other.m_modelNumber &&
           m_serialNumber == other.m_serialNumber && m_modelName == other.m_modelName &&
           m_options == other.m_options && m_lotNumber == other.m_lotNumber && m_model == other.m_model;
}

CmdResult getDeviceInfo(Interface& device, DeviceInfo& info)
{
    commands_base::BaseDeviceInfo reply{};
    const CmdResult result = commands_base::getDeviceInfo(device, &reply);
    if(result == CmdResult::ACK_OK)
        info.fromDevice(reply);
    return result;
}

} // namespace norv
