// The firmware update of one connected device: identify it, bring it to a
// known comm mode and rate, and for each processor enter its bootloader,
// transfer the image with resume after a failed segment, start the
// application and wait for it; then restore the standard comm mode, reboot
// when needed and save the settings. Every step reports a Status to the
// progress callback, whose answer decides whether the update goes on.
// Runs on the device's I/O thread; blocks it for the fixed waits.
#pragma once

#include "protocol/norv_interface.h"
#include "protocol/norv_result.h"
#include "updater/bootloader.h"
#include "updater/device_detector.h"
#include "updater/processor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace norv {
class Device;
}

namespace Updater {

class FirmwarePackage;

enum class ProcessStep : uint32_t
{
    None                = 0,
    Scanning            = 1,
    Identifying         = 2,
    Preparing           = 3,
    Erasing             = 4,
    Downloading         = 5,
    StartingApplication = 6,
    Finalizing          = 7,
};

enum class ErrorCode : uint32_t
{
    None                     = 0,
    UserCancelled            = 1,
    CouldNotIdentifyDevice   = 2,
    CouldNotReconnect        = 3,
    ConnectionClosed         = 4,
    NoApplicableFirmware     = 5,
    IncompatibleFirmware     = 6,
    NoRecoveryImage          = 7,
    MultipleRecoveryImages   = 8,
    BootloaderNotEntered     = 9,
    ApplicationNotStarted    = 10,
    CommandFailed            = 11,
    EnterBootloaderFailed    = 12,
    InitializeTransferFailed = 13,
    BeginDownloadFailed      = 14,
    DownloadChunkFailed      = 15,
    CompleteDownloadFailed   = 16,
    EndTransferFailed        = 17,
    RunApplicationFailed     = 18,
};

struct Error
{
    ErrorCode       code   = ErrorCode::None;
    uint32_t        detail = 0; // CommandFailed: set << 24 | field << 16 | qualifier
    norv::CmdResult result = norv::CmdResult::STATUS_ERROR;
};

struct Status
{
    static constexpr uint8_t NO_COMM_MODE = 255;

    ProcessStep step       = ProcessStep::None;
    int32_t     imageIndex = -1; // -1 outside the processor loop
    uint32_t    imageCount = 0;
    float       progress   = 0.0f; // of the current step
    uint8_t     commMode   = NO_COMM_MODE;
    Error       error;
};

// Null for a value without a name.
const char* getProcessStepName(ProcessStep step);
const char* getErrorName(ErrorCode code);
float       computeTotalProgress(ProcessStep step, float progress, int32_t imageIndex, uint32_t imageCount);

// The fixed waits of an update, in one place so that tests may shorten them.
struct UpdaterTiming
{
    uint32_t tickMs            = 100;  // progress step of a plain wait
    uint32_t erasePollMs       = 50;
    uint32_t eraseWindowMs     = 10000; // the user is asked after this
    uint32_t resumePauseMs     = 500;  // before resending a failed segment
    uint32_t reopenPollMs      = 500;  // between attempts to reopen the port
    uint32_t startupWindowMs   = 5000; // for the application to answer
    uint32_t receiverStartMs   = 5000;
    uint32_t commModeSettleMs  = 100;
    uint32_t commModeTimeoutMs = 300;  // extra reply time of CommMode
    uint32_t saveTimeoutMs     = 3000; // extra reply time of the settings save
    // Reboot delays (5 s, 20 s, 1 s) are multiplied by this.
    double rebootDelayScale = 1.0;
};

// What the updater needs of the link beyond commands: closing and reopening
// it around a reboot, following a baud change, and waiting. Built from a
// norv::Device (forDevice); `pause` returns false when the
// owner is stopping (the update then ends as cancelled).
struct UpdaterLink
{
    std::function<bool()>         disconnect;
    std::function<bool()>         connect;
    std::function<bool(uint32_t)> setHostBaudrate;
    std::function<bool(uint32_t)> pause;

    static UpdaterLink plain(); // sleeps only
    static UpdaterLink forDevice(norv::Device& device);
};

class InertialUpdater
{
public:
    using ProgressCallback = std::function<bool(const Status&)>;

    static constexpr uint32_t MAX_IMAGE_BYTES = 0x800000;
    static constexpr uint32_t STANDARD_BAUD   = 115200;

    InertialUpdater(norv::Interface& device, norv::DeviceInfo info = {});

    bool updateFromPackage(const FirmwarePackage& package, const UpdateOptions& options);
    bool initializeDeviceState();
    bool scanCommModes(std::vector<Processor>& processors);
    bool updateProcessors(Processor* processors, size_t count, const UpdateOptions& options);

    bool initializeStateInBootloader();
    bool initializeStateInApplication();
    bool determineUpdateOrder(std::vector<Processor*>& processors);
    bool updateProcessor(Processor& processor, const UpdateOptions& options);
    bool writeFirmwareToCurrentProcessor(const std::vector<uint8_t>& image);
    bool startDownload(const char* name, const std::vector<uint8_t>& image);
    bool doDownload(const std::vector<uint8_t>& image);
    bool startApplication();
    bool reconnectForReboot(uint32_t ms, float weight);
    bool reconnectAndWaitForRebootInApp();
    bool finalize(bool rebootRequested);
    bool waitWithProgress(uint32_t ms, float weight);
    std::pair<uint32_t, bool> determineReconnectDelay() const; // (seconds, reopen)

    bool notifyProgress() const;
    bool updateProgress(ProcessStep step, float progress);
    bool updateProgressImage(int32_t imageIndex, ProcessStep step, float progress);
    bool updateProgressError(const Error& error, bool fatal);

    DeviceDetector   detector;
    norv::HardwareId hardwareId         = 0;
    uint32_t         configuredBaudRate = 0;
    uint32_t         readBaudRate       = 0;
    Status           status;
    ProgressCallback progressCallback;

    UpdaterTiming timing;
    UpdaterLink   link;
    // Keys given to each bootloader before it is used (none: its own).
    std::optional<::Bootloader::Keys> bootloaderKeys;

private:
    bool fail(ErrorCode code, uint32_t detail = 0, norv::CmdResult result = norv::CmdResult::STATUS_ERROR,
              bool fatal = true);
    bool cancelled(uint32_t detail = 0);
    bool commandFailed(uint32_t detail, norv::CmdResult result, bool fatal);
    bool sleep(uint32_t ms);
    norv::DeviceCommMode deviceCommMode() const { return detector.deviceCommMode(); }
    ::Bootloader* bootloader() const { return detector.bootloader(); }
    void applyKeys(::Bootloader* boot) const;
    bool generationFits(const Processor& processor) const;
};

} // namespace Updater
