#include "updater/bootloader.h"

#include "protocol/firmware_version.h"

#include <cctype>
#include <stdexcept>

Bootloader::BootloaderInfo& Bootloader::bootloaderInfo(bool force, uint32_t waitMs)
{
    if(force || !m_bootloaderInfo.responded)
        m_bootloaderInfo = readBootloaderInfo(waitMs);
    return m_bootloaderInfo;
}

const norv::DeviceInfo& Bootloader::deviceInfo(bool force)
{
    if(force || m_deviceInfo.serialNumber().empty())
        m_deviceInfo = readDeviceInfo();
    return m_deviceInfo;
}

std::string_view Bootloader::nextWordOnLine(std::string_view text, size_t index)
{
    if(index > text.size())
        throw std::out_of_range("Bootloader::nextWordOnLine: index past the end of the text");
    size_t i = index;
    for(; i < text.size() && std::isspace(static_cast<unsigned char>(text[i])); ++i)
        if(text[i] == '\n' || text[i] == '\r')
            return {};
    size_t end = i;
    while(end < text.size() && std::isgraph(static_cast<unsigned char>(text[end])))
        ++end;
    return text.substr(i, end - i);
}

std::string_view Bootloader::parseStringKey(std::string_view text, std::string_view key, size_t* start)
{
    const size_t from = start ? *start : 0;
    const size_t at   = from <= text.size() ? text.find(key, from) : std::string_view::npos;
    if(at == std::string_view::npos)
    {
        if(start)
            *start = std::string_view::npos;
        return {};
    }
    if(start)
        *start = at + key.size();
    return nextWordOnLine(text, at + key.size());
}

uint16_t Bootloader::strToVersion(std::string_view text)
{
    if(text.empty())
        return 0;
    size_t parts = 1;
    for(char c : text)
        parts += c == '.';
    size_t p = 0;
    while(p < text.size() && !std::isdigit(static_cast<unsigned char>(text[p])))
        ++p;
    if(parts == 3)
    {
        norv::FirmwareVersion version;
        if(p == text.size() || !version.fromString(text.data() + p, text.size() - p))
            return 0;
        return version.asU16();
    }
    if(parts == 2)
    {
        if(p + 3 > text.size())
            return 0;
        return uint16_t(1000 + 100 * uint8_t(text[p] - '0') + uint8_t(text[p + 2] - '0'));
    }
    return 0;
}

void Bootloader::BootloaderInfo::parseCoreName()
{
    if(coreName.empty())
    {
        supportsDeviceInfo = false;
        coreType           = CoreType::Unknown;
        return;
    }
    const auto has = [&](const char* marker) { return coreName.find(marker) != std::string::npos; };
    if(version == 0 || version >= 10000)
        supportsDeviceInfo = false;
    else if(coreName.size() < 3)
    {
        supportsDeviceInfo = true;
        coreType           = CoreType::Unknown;
        return;
    }
    else if(has(CORE_IMU))
        // Only IMU bootloaders 1.4.00 to 1.9.99 report device information.
        supportsDeviceInfo = version / 1000 == MIN_IMU_INFO_VER / 1000 && version >= MIN_IMU_INFO_VER;
    else
        supportsDeviceInfo = true;

    if(has(CORE_COMMS))
        coreType = CoreType::Comms;
    else if(has(CORE_IMU))
        coreType = CoreType::Imu;
    else if(has(CORE_NAV_VESKAR) || has(CORE_NAV_LUMARIS))
        coreType = CoreType::Nav;
    else if(has(CORE_GNSS))
        coreType = CoreType::Gnss;
    else if(has(CORE_RTK))
        coreType = CoreType::Rtk;
    else
        coreType = CoreType::Unknown;
}
