// The protocol object through which one processor's bootloader is reached,
// and the identity it reports. The device-protocol, YModem and receiver
// bootloaders implement it; identification and the updater drive it.
#pragma once

#include "protocol/device_info.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_device_models.h"
#include "protocol/norv_result.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Bootloader
{
public:
    enum class CoreType : int32_t
    {
        Unknown  = 0,
        Comms    = 1,
        Imu      = 2,
        Gnss     = 3,
        Nav      = 4,
        Rtk      = 5,
        Receiver = 6, // set by the GNSS receiver bootloader only
    };

    struct BootloaderInfo
    {
        static constexpr uint16_t    MIN_IMU_INFO_VER    = 1400; // first IMU bootloader that reports device info
        static constexpr const char* CORE_NAME_KEY       = "Core:";
        static constexpr const char* UPDATER_VERSION_KEY = "Firmware Updater";
        static constexpr const char* CORE_COMMS          = "COMS";
        static constexpr const char* CORE_IMU            = "IMU";
        static constexpr const char* CORE_NAV_VESKAR     = "AP-1";
        static constexpr const char* CORE_NAV_LUMARIS    = "NAV";
        static constexpr const char* CORE_GNSS           = "GNSS";
        static constexpr const char* CORE_RTK            = "RTK";

        uint16_t    version = 0; // FirmwareVersion number; 0 = not reported
        std::string coreName;
        bool        supportsDeviceInfo = false;
        CoreType    coreType           = CoreType::Unknown;
        bool        responded          = false;
        bool        inBootloader       = false;
        bool        aborted            = false;
        bool        norvProtocol       = false;

        // Fills supportsDeviceInfo and coreType from coreName and version.
        void parseCoreName();
    };

    struct DownloadStatus
    {
        static constexpr uint64_t NOT_AVAILABLE = std::numeric_limits<uint64_t>::max();
        uint64_t                  size          = 0;
        uint64_t                  offset        = NOT_AVAILABLE;
    };

    // The three device keys: secret settings (Application::Preferences),
    // empty unless the installation sets them; never logged or shown.
    struct Keys
    {
        std::optional<uint32_t> enterGuard;  // EnterBootloader: restart the application into its bootloader
        std::optional<uint32_t> lockKey;     // EnterBootloader sent by `lock`
        std::optional<uint32_t> securityKey; // bootloader Unlock (LOCK) sent by `lock`
    };
    // From the application's preferences; all empty without an application.
    static Keys keysFromSettings();
    // "0x1234ABCD" or decimal, 32 bits; anything else is no key.
    static std::optional<uint32_t> parseKey(const std::string& text);

    explicit Bootloader(norv::Interface& device) : m_device(device), m_keys(keysFromSettings()) {}
    virtual ~Bootloader() = default;

    void        setKeys(const Keys& keys) { m_keys = keys; }
    const Keys& keys() const { return m_keys; }
    // Why the last operation failed, when it failed on our side ("" otherwise).
    const std::string& lastError() const { return m_lastError; }

    // The protocol object for a device of this model: the device-protocol
    // bootloader for models 6284-6292 (nothing sent); otherwise a YModem
    // probe, then a device-protocol ping. Never null.
    static std::unique_ptr<Bootloader> GetProtocol(norv::Interface& device, norv_model_number model);

    Bootloader(const Bootloader&)            = delete;
    Bootloader& operator=(const Bootloader&) = delete;

    virtual bool            ping()             = 0;
    virtual bool            startApplication() = 0;
    // EnterBootloader with the guard; without a guard nothing is sent (-6).
    virtual norv::CmdResult enterBootloader();
    virtual bool            lock() { return false; }
    virtual DownloadStatus  getDownloadStatus() { return {}; }
    virtual bool            initializeTransfer() { return true; }
    virtual bool            beginDownloadAsync(std::string_view fileName, const uint8_t* image, size_t length) = 0;
    virtual bool            sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length)           = 0;
    virtual bool            finishDownload()                                                                   = 0;
    virtual bool            endTransfer() { return true; }
    virtual bool            abortTransfer()                                   = 0;
    virtual bool            isReadyForNextSegment() const                     = 0;
    virtual void            flushQueue() {}
    virtual norv::CmdResult checkPendingCmd()                                 = 0;
    virtual uint32_t        payloadSize()                                     = 0;
    virtual BootloaderInfo  readBootloaderInfo(uint32_t waitMs)               = 0;
    virtual norv::DeviceInfo readDeviceInfo()                                 = 0;

    // Cached reads: an answered earlier read is returned unless forced; a
    // forced or repeated read replaces the whole cache, also when unanswered.
    BootloaderInfo&         bootloaderInfo(bool force, uint32_t waitMs);
    const norv::DeviceInfo& deviceInfo(bool force);

    // Parsers of the bootloaders' identification texts.
    // The word at `index` on its line (after blanks; empty at a line end).
    // Throws std::out_of_range for an index past the end.
    static std::string_view nextWordOnLine(std::string_view text, size_t index);
    // The word after `key`; `start` (when given) is where to search from and
    // receives the index after the key, or npos when it was not found.
    static std::string_view parseStringKey(std::string_view text, std::string_view key, size_t* start = nullptr);
    // "1.2.05" -> 1205; "X.Y" -> 1.X.0Y; anything else 0.
    static uint16_t strToVersion(std::string_view text);

protected:
    norv::Interface& m_device;
    Keys             m_keys;
    std::string      m_lastError;

private:
    norv::DeviceInfo m_deviceInfo;
    BootloaderInfo   m_bootloaderInfo;
};
