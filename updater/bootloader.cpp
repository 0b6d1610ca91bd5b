#include "updater/bootloader.h"

#include "app/state.h"
#include "protocol/commands_base.h"
#include "protocol/firmware_version.h"
#include "protocol/logging.h"
#include "updater/norv_bootloader.h"
#include "updater/ymodem_bootloader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

std::optional<uint32_t> Bootloader::parseKey(const std::string& text)
{
    if(text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    errno            = 0;
    char*         end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if(errno != 0 || *end != '\0' || value > 0xFFFFFFFFull)
        return std::nullopt;
    return uint32_t(value);
}

Bootloader::Keys Bootloader::keysFromSettings()
{
    Keys keys;
    if(!g_application_state)
        return keys;
    const Application::Preferences prefs = g_application_state->preferences();
    const auto read = [&](const char* name) {
        const std::string text = prefs.key(name);
        std::optional<uint32_t> key = parseKey(text);
        if(!text.empty() && !key)
            VELMORA_LOG_WARN("Bootloader: setting \"%s\" is not a 32-bit number; it is not used\n", name);
        return key;
    };
    keys.enterGuard  = read(Application::Preferences::ENTER_BOOTLOADER_GUARD);
    keys.lockKey     = read(Application::Preferences::BOOTLOADER_LOCK_KEY);
    keys.securityKey = read(Application::Preferences::BOOTLOADER_SECURITY_KEY);
    return keys;
}

norv::CmdResult Bootloader::enterBootloader()
{
    if(!m_keys.enterGuard)
    {
        m_lastError = std::string("No enter-bootloader key is set (setting \"") +
                      Application::Preferences::ENTER_BOOTLOADER_GUARD + "\"); the device was not restarted";
        VELMORA_LOG_ERROR("Bootloader: %s\n", m_lastError.c_str());
        return norv::CmdResult::STATUS_ERROR;
    }
    m_lastError.clear();
    return norv::commands_base::enterBootloader(m_device, *m_keys.enterGuard);
}

std::unique_ptr<Bootloader> Bootloader::GetProtocol(norv::Interface& device, norv_model_number model)
{
    if(model >= 6284 && model <= 6292)
        return std::make_unique<NorvBootloader>(device);

    auto ymodem = std::make_unique<YModemBootloader>(device);
    const BootloaderInfo& info = ymodem->bootloaderInfo(true, 50);
    if(info.inBootloader && info.version != 0 && info.version / 1000 == BootloaderInfo::MIN_IMU_INFO_VER / 1000 &&
       info.version < BootloaderInfo::MIN_IMU_INFO_VER)
        return ymodem;

    auto norv = std::make_unique<NorvBootloader>(device);
    if(norv->ping())
        return norv;
    return ymodem;
}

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
