/*
 * Carries a firmware update through its stages: identify the device, bring it to a standard comm
 * mode and speed, take the chosen processors through bootloader, erase, download and application
 * start, then restore and save the settings. The detector holds the current comm mode and
 * bootloader object, and hardwareId the id last taken over; the steps change these as they go, so
 * their order matters. Progress and errors go through status to the callback, whose answer decides
 * whether to go on. Waits, reconnects and the host's baud rate go through the replaceable link.
 */
#include "updater/inertial_updater.h"

#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"
#include "protocol/device.h"
#include "protocol/logging.h"
#include "protocol/norv_records.h"
#include "updater/firmware_package.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Updater {
namespace {

using Clock = std::chrono::steady_clock;
using Core  = ::Bootloader::CoreType;

// Details that go with CommandFailed tell which command it was. The low digits of the comm mode
// value are left free for the place that failed: 1 or 2 in initializeStateInApplication, the
// processor's position in scanCommModes.
constexpr uint32_t DETAIL_COMM_MODE      = 0x7F100000;
constexpr uint32_t DETAIL_ENTER_BOOT     = 0x017D0000;
constexpr uint32_t DETAIL_SOFT_RESET     = 0x017E0000;
constexpr uint32_t DETAIL_PING           = 0x01010000;
constexpr uint32_t DETAIL_SAVE_SETTINGS  = 0x0C300000;
constexpr uint32_t DETAIL_SAVE_SPEED     = 0x01090000;
constexpr uint32_t DETAIL_WRITE_BAUD     = 0x0C400001;
constexpr uint32_t DETAIL_READ_BAUD      = 0x0C400002;
constexpr uint32_t DETAIL_SAVE_BAUD      = 0x0C400003;

uint32_t msSince(Clock::time_point t0)
{
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}

bool isStandardOrUnsupported(norv::DeviceCommMode mode)
{
    return mode == norv::COMM_MODE_STANDARD || mode == norv::COMM_MODE_NOT_SUPPORTED;
}

} // namespace

// --- names and overall progress ----------------------------------------------

const char* getProcessStepName(ProcessStep step)
{
    switch(step)
    {
    case ProcessStep::None: return "No update in progress";
    case ProcessStep::Scanning: return "Scanning device";
    case ProcessStep::Identifying: return "Identifying device";
    case ProcessStep::Preparing: return "Preparing processor";
    case ProcessStep::Erasing: return "Erasing firmware";
    case ProcessStep::Downloading: return "Downloading firmware";
    case ProcessStep::StartingApplication: return "Starting application";
    case ProcessStep::Finalizing: return "Finalizing";
    }
    return nullptr;
}

const char* getErrorName(ErrorCode code)
{
    // Indexed by the numeric error code, so the sentences must stay in the order of the ErrorCode
    // enumerators. A code beyond the table gives "Unknown error".
    static constexpr const char* NAMES[] = {
        "No error",
        "User cancelled",
        "Could not identify device",
        "Could not reconnect",
        "Connection was closed",
        "No applicable firmware in package",
        "Firmware is not compatible with this processor",
        "No recovery image found for device in bootloader",
        "More than one recovery image found for device in bootloader",
        "Device did not enter bootloader",
        "Device did not start application",
        "Command failed",
        "Enter bootloader command failed",
        "Failed to initialize transfer",
        "Failed to begin download",
        "Failed to download chunk",
        "Failed to complete download",
        "Failed to end transfer",
        "Run application command failed",
    };
    const auto index = uint32_t(code);
    return index < std::size(NAMES) ? NAMES[index] : "Unknown error";
}

// Maps progress within a step to one bar for the whole run: 5% for identifying, 90% shared equally
// by the images, 5% for finalizing. Within an image's share, preparing, erasing and starting weigh
// 0.1 each and downloading 0.6. Halfway through downloading the second of two images gives (0.3 +
// 0.2 + 0.9) / 2 + 0.05 = 0.75. Scanning has the bar to itself.
float computeTotalProgress(ProcessStep step, float p, int32_t imageIndex, uint32_t imageCount)
{
    const float i = float(imageIndex);
    const float n = imageCount ? float(imageCount) : 1.0f;
    switch(step)
    {
    case ProcessStep::None: return 0.0f;
    case ProcessStep::Scanning: return p;
    case ProcessStep::Identifying: return 0.05f * p;
    case ProcessStep::Preparing: return (0.1f * p + 0.9f * i) / n + 0.05f;
    case ProcessStep::Erasing: return (0.1f * p + 0.1f + 0.9f * i) / n + 0.05f;
    case ProcessStep::Downloading: return (0.6f * p + 0.2f + 0.9f * i) / n + 0.05f;
    case ProcessStep::StartingApplication: return (0.1f * p + 0.8f + 0.9f * i) / n + 0.05f;
    case ProcessStep::Finalizing: return 0.05f * p + 0.95f;
    }
    return 0.0f;
}

// --- link ---------------------------------------------------------------------

UpdaterLink UpdaterLink::plain()
{
    // Only pause is set here. reconnectForReboot skips an unset disconnect and takes an unset
    // connect as already connected, so a reboot is then just a wait.
    UpdaterLink link;
    link.pause = [](uint32_t ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    };
    return link;
}

UpdaterLink UpdaterLink::forDevice(norv::Device& device)
{
    // The callbacks keep a raw pointer, so the device must outlive the link. The two connection
    // callbacks ask it for its connection on each call, and a null connection counts as failure.
    UpdaterLink link = plain();
    norv::Device* owner = &device;
    link.disconnect = [owner] {
        velmora::Connection* c = owner->connection();
        return c && c->disconnect();
    };
    link.connect = [owner] {
        velmora::Connection* c = owner->connection();
        return c && (c->isConnected() || c->connect());
    };
    link.setHostBaudrate = [owner](uint32_t baud) { return owner->updateBaudrate(baud); };
    return link;
}

// --- updater --------------------------------------------------------------------

InertialUpdater::InertialUpdater(norv::Interface& device, norv::DeviceInfo info)
    : detector(device, std::move(info)), link(UpdaterLink::plain())
{
}

// False means that the pause callback asked to stop, which waitWithProgress and the erase loop
// turn into a cancellation. Zero returns before the callback is reached, so it cannot cancel
// there.
bool InertialUpdater::sleep(uint32_t ms)
{
    if(ms == 0)
        return true;
    if(link.pause)
        return link.pause(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

void InertialUpdater::applyKeys(::Bootloader* boot) const
{
    if(boot && bootloaderKeys)
        boot->setKeys(*bootloaderKeys);
}

// The callback's answer decides whether the update goes on, errors included. Without a callback,
// progress goes on and a recorded error stops, so errors reported as not fatal end the update too.
bool InertialUpdater::notifyProgress() const
{
    if(progressCallback)
        return progressCallback(status);
    return status.error.code == ErrorCode::None;
}

// Clears the last error before reporting. Code that writes status.progress and calls
// notifyProgress directly leaves an accepted error in status until the next call here.
bool InertialUpdater::updateProgress(ProcessStep step, float progress)
{
    status.error    = Error{};
    status.step     = step;
    status.progress = progress;
    return notifyProgress();
}

bool InertialUpdater::updateProgressImage(int32_t imageIndex, ProcessStep step, float progress)
{
    status.imageIndex = imageIndex;
    return updateProgress(step, progress);
}

// The error is reported before fatal is looked at, so the callback sees it either way, but a fatal
// one gives false whatever the callback answers. A non-fatal one gives the callback's answer: true
// means carry on or try again.
bool InertialUpdater::updateProgressError(const Error& error, bool fatal)
{
    status.error      = error;
    const bool answer = notifyProgress();
    return answer && !fatal;
}

bool InertialUpdater::fail(ErrorCode code, uint32_t detail, norv::CmdResult result, bool fatal)
{
    return updateProgressError(Error{code, detail, result}, fatal);
}

bool InertialUpdater::cancelled(uint32_t detail) { return fail(ErrorCode::UserCancelled, detail); }

bool InertialUpdater::commandFailed(uint32_t detail, norv::CmdResult result, bool fatal)
{
    return fail(ErrorCode::CommandFailed, detail, result, fatal);
}

// Moves the bar from its current value towards base + weight while waiting. With ms 1000 and a
// tick of 300 it reports at 0, 300, 600 and 900, the last time with base + 0.9 * weight, and the
// last sleep is cut to 100.
bool InertialUpdater::waitWithProgress(uint32_t ms, float weight)
{
    if(ms == 0)
        return true;
    const float base = status.progress;
    const uint32_t tick = std::max<uint32_t>(timing.tickMs, 1);
    for(uint32_t t = 0; t < ms; t += tick)
    {
        status.progress = base + float(t) * weight / float(ms);
        if(!notifyProgress())
            return cancelled();
        if(!sleep(std::min(tick, ms - t)))
            return cancelled();
    }
    return true;
}

// Seconds to wait for a reboot, and whether the host link has to be closed and reopened around it.
// In a processor-specific comm mode the wait is one second and the link stays open.
std::pair<uint32_t, bool> InertialUpdater::determineReconnectDelay() const
{
    const norv::DeviceCommMode mode  = deviceCommMode();
    const norv_model_number    model = detector.deviceInfo().model();
    if(isStandardOrUnsupported(mode))
        return {model > 6283 ? 5u : 20u, true};
    if(mode == norv::COMM_MODE_NOT_KNOWN)
        return {5u, true};
    return {1u, false};
}

// The device state must be known first: the model found there selects the processor list, and the
// package is then matched against that list. No match ends the update before updateProcessors is
// reached.
bool InertialUpdater::updateFromPackage(const FirmwarePackage& package, const UpdateOptions& options)
{
    VELMORA_LOG_DEBUG("FW Updater: ---------------- Firmware Update from ZHEX -----------------\n");
    if(!initializeDeviceState())
        return false;
    const norv_model_number model      = detector.deviceInfo().model();
    std::vector<Processor>  processors = populateProcessorsFromModel(model);
    if(!updateProcessorListFromPackage(processors, package, model))
        return fail(ErrorCode::NoApplicableFirmware);
    return updateProcessors(processors.data(), processors.size(), options);
}

bool InertialUpdater::initializeDeviceState()
{
    if(!updateProgress(ProcessStep::Identifying, 0.0f))
        return cancelled();
    if(!detector.identify())
        return fail(ErrorCode::CouldNotIdentifyDevice);
    VELMORA_LOG_DEBUG("FW Updater: Identified device '%s' as model %d\n", detector.deviceInfo().serialNumber().c_str(),
                      int(detector.deviceInfo().model()));
    applyKeys(bootloader());
    if(!(detector.hasBootloader() ? initializeStateInBootloader() : initializeStateInApplication()))
        return false;
    status.progress = 1.0f;
    return notifyProgress() || cancelled();
}

// Works out the comm mode from what the bootloader tells, as the application is not there to be
// asked. A valid hardware id is tried first; otherwise the bootloader info and the model decide.
// If the mode stays unknown, a valid hardware id is still enough to go on.
bool InertialUpdater::initializeStateInBootloader()
{
    VELMORA_LOG_DEBUG("FW Updater: InitInBootloader\n");
    const norv_model_number model = detector.deviceInfo().model();
    detector.setCommMode(norv::COMM_MODE_NOT_KNOWN);
    hardwareId = 0;
    const ::Bootloader::BootloaderInfo info = bootloader()->bootloaderInfo(false, DeviceDetector::BOOTLOADER_QUERY_WAIT_MS);
    if(info.norvProtocol && info.version >= 1403 && info.version <= 1999)
    {
        hardwareId = readCurrentHardwareId(detector.interface());
        if(norv::isValidHardwareId(hardwareId))
        {
            detector.setCommMode(lookupCommModeByHwidModel(hardwareId, model));
            VELMORA_LOG_DEBUG("FW Updater: InitInBootloader: hwid 0x%08X --> comm mode %d (%s)\n", hardwareId,
                              int(deviceCommMode()), norv::getCommModeName(deviceCommMode()));
        }
    }
    if(deviceCommMode() == norv::COMM_MODE_NOT_KNOWN)
    {
        detector.setCommMode(lookupCommModeFromBootInfo(info, model));
        VELMORA_LOG_DEBUG("FW Updater: InitInBootloader: model %d --> comm mode %d (%s)\n", int(model),
                          int(deviceCommMode()), norv::getCommModeName(deviceCommMode()));
    }
    if(deviceCommMode() == norv::COMM_MODE_NOT_KNOWN)
    {
        VELMORA_LOG_DEBUG("FW Updater: InitInBootloader: comm mode is UNKNOWN!\n");
        return norv::isValidHardwareId(hardwareId);
    }
    return true;
}

// Brings a running device to a known state before the reboots: standard comm mode, and a
// communication speed that is saved on the device. Generation 0 (unknown) and 1 take the path with
// UART baud rate commands, the others use saveCommSpeed. Both end by reading the hardware id if
// none is valid yet.
bool InertialUpdater::initializeStateInApplication()
{
    VELMORA_LOG_DEBUG("FW Updater: InitInApplication\n");
    norv::Interface& device = detector.interface();
    hardwareId              = 0;
    if(deviceCommMode() == norv::COMM_MODE_NOT_KNOWN)
        detector.setCommMode(norv::getCommMode(device, timing.commModeTimeoutMs));
    if(deviceCommMode() == norv::COMM_MODE_NOT_KNOWN)
        return fail(ErrorCode::CouldNotIdentifyDevice);
    VELMORA_LOG_DEBUG("FW Updater: InitInApplication - Comm mode is %d (%s)\n", int(deviceCommMode()),
                      norv::getCommModeName(deviceCommMode()));

    // The model table is asked first; the generation byte of the hardware id is only the fallback.
    // An id of 0x05000001 would give generation 5.
    uint8_t generation = lookupGenerationForModel(detector.deviceInfo().model());
    if(generation == 0)
    {
        hardwareId = readCurrentHardwareId(device);
        if(norv::isValidHardwareId(hardwareId))
            generation = norv::hardwareIdGeneration(hardwareId);
    }
    VELMORA_LOG_DEBUG("FW Updater: InitInApplication - Generation is 0x%02X\n", generation);

    if(generation != 0 && generation != 1)
    {
        if(!isStandardOrUnsupported(deviceCommMode()))
        {
            const norv::CmdResult r = norv::setCommMode(device, norv::COMM_MODE_STANDARD, timing.commModeTimeoutMs);
            if(!r.isAck())
                return commandFailed(DETAIL_COMM_MODE | 1, r, true);
            detector.setCommMode(norv::COMM_MODE_STANDARD);
        }
        VELMORA_LOG_DEBUG("FW Updater: InitInApplication - Saving baud rate\n");
        const norv::CmdResult r = norv::commands_base::saveCommSpeed(device, 1);
        // A refused save is not fatal: the update continues if the callback accepts the error.
        if(!r.isAck() && !commandFailed(DETAIL_SAVE_SPEED, r, false))
            return false;
    }
    else
    {
        const norv::DeviceCommMode mode = deviceCommMode();
        if(mode != norv::COMM_MODE_NOT_SUPPORTED && mode != 0 && mode != norv::COMM_MODE_STANDARD)
        {
            VELMORA_LOG_DEBUG("FW Updater: InitInApplication - Changing comm mode to 1\n");
            const norv::CmdResult r = norv::setCommMode(device, norv::COMM_MODE_STANDARD, timing.commModeTimeoutMs);
            if(!r.isAck())
                return commandFailed(DETAIL_COMM_MODE | 2, r, true);
            detector.setCommMode(norv::COMM_MODE_STANDARD);
            // An id read before the switch came from the processor that answered in the old mode;
            // zero forces a new read at the end.
            hardwareId = 0;
        }
        uint32_t              baud = 0;
        const norv::CmdResult read = norv::commands_tnv::readUartBaudrate(device, &baud);
        if(!read.isAck())
            return commandFailed(DETAIL_READ_BAUD, read, true);
        readBaudRate = baud;
        // The new rate is written to the device first, then the host follows, and only then is it
        // saved, because the save command has to travel at the new rate. A device already at the
        // standard rate skips all three.
        if(baud != STANDARD_BAUD)
        {
            VELMORA_LOG_DEBUG("FW Updater: InitInApplication - Baudrate is %d, changing to %d\n", int(baud),
                              int(STANDARD_BAUD));
            const norv::CmdResult write = norv::commands_tnv::writeUartBaudrate(device, STANDARD_BAUD);
            if(!write.isAck())
                return commandFailed(DETAIL_WRITE_BAUD, write, true);
            // The device now speaks 115200: a host left at the old rate
            // cannot reach it, which the user must be told.
            if(link.setHostBaudrate && !link.setHostBaudrate(STANDARD_BAUD))
                return fail(ErrorCode::CouldNotReconnect);
            const norv::CmdResult save = norv::commands_tnv::saveUartBaudrate(device);
            if(!save.isAck())
                return commandFailed(DETAIL_SAVE_BAUD, save, true);
        }
        configuredBaudRate = STANDARD_BAUD;
    }

    if(!norv::isValidHardwareId(hardwareId))
    {
        hardwareId = readCurrentHardwareId(device);
        VELMORA_LOG_DEBUG("FW Updater: InitInApplication - Hardware ID is 0x%08X\n", hardwareId);
    }
    return true;
}

// Visits the processors through their comm modes and identifies them there, then returns the
// device to the mode it started in. A processor that refuses its mode or is not identified makes
// the result false, but the rest are still visited; an unreadable comm mode or a cancellation ends
// the loop.
bool InertialUpdater::scanCommModes(std::vector<Processor>& processors)
{
    VELMORA_LOG_DEBUG("FW Updater: ---------------- Scan Device Processors --------------------\n");
    VELMORA_LOG_DEBUG("FW Updater: Current comm mode is %d (%s)%s\n", int(deviceCommMode()),
                      norv::getCommModeName(deviceCommMode()), detector.hasBootloader() ? " [In bootloader]" : "");
    if(deviceCommMode() == norv::COMM_MODE_NOT_SUPPORTED)
    {
        if(processors.size() == 1)
            return detector.identifyProcessor(processors.front());
        VELMORA_LOG_ERROR("FW Updater: Comm mode is NOT_SUPPORTED but processor count != 1\n");
        return false;
    }
    if(detector.hasBootloader())
        return false;
    if(!updateProgress(ProcessStep::Scanning, 0.0f))
        return cancelled();

    norv::Interface&           device     = detector.interface();
    const norv::DeviceCommMode remembered = deviceCommMode();
    norv::DeviceCommMode       current    = remembered;
    const size_t               n          = processors.size();
    size_t                     k          = 0;
    bool                       ok         = true;
    for(Processor& processor : processors)
    {
        if(processor.commMode != current)
        {
            VELMORA_LOG_DEBUG("FW Updater: Comm mode %d --> %d (%s)\n", int(current), int(processor.commMode),
                              norv::getCommModeName(processor.commMode));
            const norv::CmdResult r = norv::setCommMode(device, processor.commMode, timing.commModeTimeoutMs);
            if(!r.isAck())
            {
                VELMORA_LOG_WARN("FW Updater: Change comm mode to %d (%s) failed: %s (%d)\n", int(processor.commMode),
                                 norv::getCommModeName(processor.commMode), norv_cmd_result_to_string(r), int(r));
                // The command may have worked although its reply was lost, so the device is asked
                // for its mode. If it reports the wanted one, the scan goes on as after an ACK;
                // any other known mode skips this processor.
                const norv::DeviceCommMode now = norv::getCommMode(device, timing.commModeTimeoutMs);
                if(now == norv::COMM_MODE_NOT_KNOWN)
                {
                    VELMORA_LOG_ERROR("FW Updater: Could not read comm mode: %s (%d)\n", norv_cmd_result_to_string(r),
                                      int(r));
                    commandFailed(0x7F100000u | uint32_t(k), r, true);
                    ok = false;
                    break;
                }
                if(now != processor.commMode)
                {
                    VELMORA_LOG_ERROR("FW Updater: Device refused comm mode %d (%s) (still in mode %d (%s))\n",
                                      int(processor.commMode), norv::getCommModeName(processor.commMode), int(now),
                                      norv::getCommModeName(now));
                    current = now;
                    ok      = false;
                    continue;
                }
            }
            current = processor.commMode;
            detector.setCommMode(current);
            sleep(timing.commModeSettleMs);
        }
        if(!detector.identifyProcessor(processor))
            ok = false;
        ++k;
        status.progress = float(k) / float(n);
        if(!notifyProgress())
        {
            cancelled();
            ok = false;
            break;
        }
    }
    // Also reached after a break, so a scan that ends early puts the device back too.
    if(current != remembered)
    {
        const norv::CmdResult r = norv::setCommMode(device, remembered, timing.commModeTimeoutMs);
        if(!r.isAck())
        {
            commandFailed(0x7F100000u | uint32_t(n), r, true);
            return false;
        }
        detector.setCommMode(remembered);
    }
    return ok;
}

bool InertialUpdater::determineUpdateOrder(std::vector<Processor*>& processors)
{
    VELMORA_LOG_DEBUG("FW Updater: determineUpdateOrder\n");
    const bool inBootloader = detector.hasBootloader();
    if(!Updater::determineUpdateOrder(processors, detector.deviceInfo().model(), inBootloader, deviceCommMode(),
                                      hardwareId))
        return fail(ErrorCode::NoRecoveryImage);
    return true;
}

// Updates the processors in the order determineUpdateOrder settles, through pointers into the
// caller's array, which must stay in place during the run. A failure on the first processor ends
// the update at once; after a later one the remaining processors are still tried, but the result
// is false and finalize is not run.
bool InertialUpdater::updateProcessors(Processor* processors, size_t count, const UpdateOptions& options)
{
    VELMORA_LOG_DEBUG("FW Updater: Selected options:\nUpgrade=%d, Downgrade=%d, Same=%d, Receivers=%d, Special=%d, "
                      "Force=%d, Dry=%d\n",
                      options.upgrade, options.downgrade, options.same, options.receivers, options.special,
                      options.force, options.dry);
    std::vector<Processor*> order;
    for(size_t i = 0; i < count; ++i)
        order.push_back(&processors[i]);
    if(!determineUpdateOrder(order))
        return false;

    status.imageIndex    = 0;
    status.imageCount    = uint32_t(order.size());
    bool failed          = false;
    bool rebootRequested = false;
    for(size_t i = 0; i < order.size(); ++i)
    {
        status.commMode = uint8_t(order[i]->commMode);
        if(!updateProcessor(*order[i], options))
        {
            failed = true;
            if(i == 0)
                return false;
        }
        // Noted after each processor, since a later one may bring the device back to standard mode
        // before finalize looks at it.
        if(!isStandardOrUnsupported(deviceCommMode()))
            rebootRequested = true;
        ++status.imageIndex;
    }
    if(failed)
        return false;
    status.imageIndex = -1;
    status.commMode   = Status::NO_COMM_MODE;
    return finalize(rebootRequested);
}

// Without `force` an image is never written to a processor of another
// hardware generation than the device is known to have, also when the
// processor sits in its bootloader and reports nothing.
bool InertialUpdater::generationFits(const Processor& processor) const
{
    // An image without a valid id gives nothing to compare and passes. Otherwise the known
    // generation comes from the model, then from the id the processor reported, then from the
    // device's own id; if none gives one, the image passes as well. A known generation 4 refuses
    // an image with id 0x05000001.
    const norv::HardwareId image = processor.imageHardwareId;
    if(!norv::isValidHardwareId(image))
        return true;
    uint8_t known = lookupGenerationForModel(detector.deviceInfo().model());
    if(known == 0)
        known = norv::hardwareIdGeneration(norv::isValidHardwareId(processor.reportedHardwareId)
                                               ? processor.reportedHardwareId
                                               : hardwareId);
    return known == 0 || known == norv::hardwareIdGeneration(image);
}

// Takes one processor from preparation to its running application. The id checks come before
// enterBootloader, so an image refused there leaves a running application alone. True also covers
// processors that are skipped, so a skip does not fail the run.
bool InertialUpdater::updateProcessor(Processor& processor, const UpdateOptions& options)
{
    VELMORA_LOG_DEBUG("FW Updater: ---------------- Updating processor ------------------------\nFW Updater: HWID "
                      "0x%08X, Comm mode %s (%d)\n",
                      processor.expectedHardwareId, norv::getCommModeName(processor.commMode), int(processor.commMode));
    if(!updateProgress(ProcessStep::Preparing, 0.0f))
        return cancelled();

    norv::Interface&        device = detector.interface();
    const norv_model_number model  = detector.deviceInfo().model();
    // The auxiliary port and processors of no known kind are never updated:
    // leave them before their comm mode is set or a bootloader is looked for.
    if(processor.type == ProcessorType::Unknown)
        processor.type = lookupProcessorType(model, processor.commMode, &processor.expectedHardwareId);
    if(processor.type == ProcessorType::External || processor.type == ProcessorType::Unknown)
    {
        VELMORA_LOG_INFO("FW Updater: Processor in comm mode %d is never updated.\n", int(processor.commMode));
        return true;
    }
    if(deviceCommMode() >= 0)
    {
        if(processor.commMode == norv::COMM_MODE_NOT_KNOWN)
            processor.commMode = lookupCommModeByHwidModel(processor.expectedHardwareId, model);
        if(processor.commMode == deviceCommMode())
            VELMORA_LOG_DEBUG("FW Updater: Comm mode is %s (%d)\n", norv::getCommModeName(processor.commMode),
                              int(processor.commMode));
        else if(processor.commMode < 0)
        {
            VELMORA_LOG_ERROR("FW Updater: Unrecognized processor comm mode for model %d, hwid 0x%08X: %s (%d)\n",
                              int(model), processor.expectedHardwareId, norv::getCommModeName(processor.commMode),
                              int(processor.commMode));
            // Without a usable mode, force tries the processor in the mode the device is in.
            // Otherwise the one case that goes on is a processor without comm mode support while
            // the device is in mode 1; no command is sent then.
            if(options.force)
                processor.commMode = deviceCommMode();
            else if(!(processor.commMode == norv::COMM_MODE_NOT_SUPPORTED && deviceCommMode() == 1))
                return false;
        }
        else
        {
            VELMORA_LOG_DEBUG("FW Updater: Model %d, hwid 0x%08X --> comm mode %s (%d)\n", int(model),
                              processor.expectedHardwareId, norv::getCommModeName(processor.commMode),
                              int(processor.commMode));
            const norv::CmdResult r = norv::setCommMode(device, processor.commMode, timing.commModeTimeoutMs);
            if(!r.isAck())
                return commandFailed(DETAIL_COMM_MODE, r, true);
            detector.setCommMode(processor.commMode);
        }
    }

    VELMORA_LOG_DEBUG("FW Updater: Identifying bootloader...\n");
    // The first swap lends the processor the bootloader object that the detector holds, so
    // identifyProcessor can work with it. The second makes the result the current bootloader for
    // the steps below, while the processor's previous object waits in its slot until the swap at
    // the end.
    std::swap(detector.bootloaderSlot(), processor.bootloader);
    const bool identified = detector.identifyProcessor(processor);
    std::swap(detector.bootloaderSlot(), processor.bootloader);
    if(!identified || !bootloader())
        return fail(ErrorCode::CouldNotIdentifyDevice, uint32_t(uint8_t(processor.commMode)));
    applyKeys(bootloader());

    const norv::HardwareId e = processor.expectedHardwareId, r = processor.reportedHardwareId,
                           i = processor.imageHardwareId;
    if(norv::isValidHardwareId(r))
    {
        // Expected and reported ids need the same generation and at least one common variant. This
        // mismatch is refused even with force, unlike the image check below.
        if(norv::isValidHardwareId(e) &&
           !(norv::hardwareIdGeneration(r) == norv::hardwareIdGeneration(e) &&
             (norv::hardwareIdVariants(r) & norv::hardwareIdVariants(e)) != 0))
        {
            VELMORA_LOG_ERROR("FW Updater: Processor HWID 0x%08X doesn't match expected value 0x%08X\n", r, e);
            return fail(ErrorCode::IncompatibleFirmware, uint32_t(uint8_t(processor.commMode)));
        }
        // The image must allow every variant the processor reports. Reported 0x04000002 fits image
        // 0x04000006, as 2 & ~6 is 0, but not 0x04000004, as 2 & ~4 is 2. An image id of 0 passes
        // here; a nonzero id without generation or variants does not.
        const bool fits = i == 0 || (norv::isValidHardwareId(i) && norv::hardwareIdGeneration(i) ==
                                                                       norv::hardwareIdGeneration(r) &&
                                     (norv::hardwareIdVariants(r) & ~norv::hardwareIdVariants(i)) == 0);
        if(!fits)
        {
            VELMORA_LOG_ERROR("FW Updater: Firmware with HWID 0x%08X isn't compatible with processor HWID 0x%08X\n", i,
                              r);
            if(!options.force)
                return fail(ErrorCode::IncompatibleFirmware, i);
        }
    }
    if(!options.force && !generationFits(processor))
    {
        VELMORA_LOG_ERROR("FW Updater: Firmware with HWID 0x%08X isn't compatible with processor HWID 0x%08X\n", i,
                          norv::isValidHardwareId(r) ? r : hardwareId);
        return fail(ErrorCode::IncompatibleFirmware, i);
    }

    // Set only now, because generationFits falls back to the device's earlier id when the
    // processor reported no valid one.
    hardwareId = r;
    // A processor already in its bootloader goes straight on to the download, without shouldUpdate
    // being asked.
    if(!bootloader()->bootloaderInfo(false, DeviceDetector::BOOTLOADER_QUERY_WAIT_MS).inBootloader)
    {
        VELMORA_LOG_DEBUG("FW Updater: Processor is not in bootloader mode.\n");
        if(!processor.shouldUpdate(options))
        {
            VELMORA_LOG_INFO("FW Updater: Processor in comm mode %d not selected for update.\n",
                             int(processor.commMode));
            return true;
        }
        VELMORA_LOG_DEBUG("FW Updater: Entering bootloader...\n");
        const norv::CmdResult entered = bootloader()->enterBootloader();
        if(!entered.isAck())
            return commandFailed(DETAIL_ENTER_BOOT, entered, true);
        const auto [delay, reopen] = determineReconnectDelay();
        const uint32_t ms          = uint32_t(std::lround(delay * 1000.0 * timing.rebootDelayScale));
        if(reopen ? !reconnectForReboot(ms, 1.0f) : !waitWithProgress(ms, 1.0f))
            return reopen ? false : cancelled();
        VELMORA_LOG_DEBUG("FW Updater: Detecting bootloader...\n");
        const ::Bootloader::BootloaderInfo& info = bootloader()->bootloaderInfo(true, DeviceDetector::BOOTLOADER_QUERY_WAIT_MS);
        if(!info.responded)
            return fail(ErrorCode::CouldNotReconnect);
        // A receiver has to answer but is not required to report bootloader mode; any other core
        // must.
        if(info.coreType != Core::Receiver && !info.inBootloader)
            return fail(ErrorCode::BootloaderNotEntered, uint32_t(uint8_t(processor.commMode)));
    }

    static const std::vector<uint8_t> noImage;
    // A dry run leaves out only the writing: the processor is in its bootloader all the same and
    // is started again below.
    if(!options.dry && !writeFirmwareToCurrentProcessor(processor.image ? *processor.image : noImage))
        return false;
    if(!startApplication())
        return false;

    std::swap(detector.bootloaderSlot(), processor.bootloader);
    // The application has been started, so the flag in the stored info is cleared through the
    // returned reference; left set, it would still describe the processor as sitting in its
    // bootloader.
    if(processor.bootloader)
        processor.bootloader->bootloaderInfo(false, DeviceDetector::BOOTLOADER_QUERY_WAIT_MS).inBootloader = false;
    return true;
}

bool InertialUpdater::writeFirmwareToCurrentProcessor(const std::vector<uint8_t>& image)
{
    VELMORA_LOG_DEBUG("FW Updater: -------- Downloading Image ---------------\n");
    if(!bootloader()->initializeTransfer())
        return fail(ErrorCode::InitializeTransferFailed);
    if(!startDownload("firmware.bin", image) || !doDownload(image))
        return false;
    if(!bootloader()->endTransfer())
        return fail(ErrorCode::EndTransferFailed);
    return true;
}

// Starts the download and waits until its command is acknowledged, which marks the end of the
// erase. Polling keeps the callback served, so the user can cancel while the device is busy.
bool InertialUpdater::startDownload(const char* name, const std::vector<uint8_t>& image)
{
    VELMORA_LOG_DEBUG("FW Updater: StartDownload %zu bytes\n", image.size());
    // The refused size goes into the detail clipped: converted directly, 0x100000000 would read as
    // 0.
    if(image.size() > MAX_IMAGE_BYTES)
        return fail(ErrorCode::IncompatibleFirmware, uint32_t(std::min<size_t>(image.size(), UINT32_MAX)));
    if(!updateProgress(ProcessStep::Erasing, 0.0f))
        return cancelled();
    ::Bootloader& boot = *bootloader();
    if(!boot.beginDownloadAsync(name, image.data(), image.size()))
        return fail(ErrorCode::BeginDownloadFailed, uint32_t(image.size()));
    VELMORA_LOG_DEBUG("FW Updater: StartDownload - wait for erasure\n");
    auto t0 = Clock::now();
    for(;;)
    {
        status.progress = float(msSince(t0)) / float(std::max<uint32_t>(timing.eraseWindowMs, 1));
        if(!notifyProgress())
        {
            boot.abortTransfer();
            return cancelled();
        }
        // A used-up window is an error the callback may wave through; the clock then starts again
        // and the same command stays pending.
        if(status.progress > 1.0f)
        {
            if(!fail(ErrorCode::BeginDownloadFailed, 0, norv::CmdResult::STATUS_ERROR, false))
            {
                boot.abortTransfer();
                return false;
            }
            t0 = Clock::now();
        }
        if(!sleep(timing.erasePollMs))
        {
            boot.abortTransfer();
            return cancelled();
        }
        const norv::CmdResult r = boot.checkPendingCmd();
        if(r.isAck())
            return true;
        if(r.isFinished())
            return fail(ErrorCode::BeginDownloadFailed, uint32_t(image.size()), r);
    }
}

// One loop reads replies and sends segments. acked counts confirmed bytes and offset marks where
// the next segment starts, so offset may run ahead by the segments that still wait for their ACK.
bool InertialUpdater::doDownload(const std::vector<uint8_t>& image)
{
    VELMORA_LOG_DEBUG("FW Updater: DoDownload\n");
    ::Bootloader&  boot = *bootloader();
    const size_t   size = image.size();
    const uint32_t step = boot.payloadSize();
    uint64_t       acked = 0;
    uint32_t       offset = 0;
    for(;;)
    {
        if(!updateProgress(ProcessStep::Downloading, size ? float(double(acked) / double(size)) : 1.0f))
        {
            boot.abortTransfer();
            return cancelled(offset);
        }
        const norv::CmdResult r = boot.checkPendingCmd();
        if(r.isAck())
        {
            // Each ACK counts a full segment, also for a shorter last one. With 1000 bytes and a
            // step of 256 the fourth ACK gives 1024, so the end is tested with >= and not ==.
            acked += step;
            if(acked >= size)
            {
                if(!boot.finishDownload())
                    return fail(ErrorCode::CompleteDownloadFailed, uint32_t(size));
                return true;
            }
        }
        else if(r.isFinished())
        {
            VELMORA_LOG_DEBUG("FW Updater: Error at offset 0x%08X: %s (%d)\n", uint32_t(acked),
                              norv_cmd_result_to_string(r), int(r));
            if(!fail(ErrorCode::DownloadChunkFailed, uint32_t(acked), r, false))
            {
                boot.abortTransfer();
                return false;
            }
            // After a failed segment the transfer goes back to the last confirmed byte: with 512
            // acknowledged and offset at 1024, sending resumes at 512. The queue is flushed first,
            // so that segments from before the error do not mix with the repeated ones.
            sleep(timing.resumePauseMs);
            boot.flushQueue();
            offset = uint32_t(acked);
            VELMORA_LOG_DEBUG("FW Updater: Reset to offset 0x%08X\n", offset);
        }
        // At most one segment goes out per pass, so replies and cancellation are looked at between
        // segments. Once offset reaches size the loop only collects the outstanding ACKs.
        if(boot.isReadyForNextSegment() && offset < size)
        {
            if(!boot.sendSegmentAsync(offset, image.data(), size) &&
               !fail(ErrorCode::ConnectionClosed, offset, norv::CmdResult::STATUS_ERROR, false))
            {
                boot.abortTransfer();
                return false;
            }
        }
    }
}

bool InertialUpdater::startApplication()
{
    VELMORA_LOG_DEBUG("FW Updater: -------- Starting Application ------------\n");
    if(!updateProgress(ProcessStep::StartingApplication, 0.0f))
        return cancelled();
    if(!bootloader()->startApplication())
        return fail(ErrorCode::RunApplicationFailed);
    // A receiver is started without closing the link: after a pause it only has to answer. Other
    // cores go through the full reboot wait.
    if(bootloader()->bootloaderInfo(false, DeviceDetector::BOOTLOADER_QUERY_WAIT_MS).coreType == Core::Receiver)
    {
        if(!sleep(timing.receiverStartMs))
            return cancelled();
        return bootloader()->bootloaderInfo(true, DeviceDetector::BOOTLOADER_QUERY_WAIT_MS).responded;
    }
    return reconnectAndWaitForRebootInApp();
}

// Closes the link, waits out the reboot, then tries up to 30 times to open it again, pausing
// reopenPollMs before each try. The counter runs from 11 to 40 because it also drives the bar.
bool InertialUpdater::reconnectForReboot(uint32_t ms, float weight)
{
    VELMORA_LOG_DEBUG("FW Updater: reconnectForReboot - delay %d ms\n", int(ms));
    if(link.disconnect)
        link.disconnect();
    if(!waitWithProgress(ms, 0.3f * weight))
        return false;
    VELMORA_LOG_DEBUG("FW Updater: reconnectForReboot - reconnect\n");
    const float base = status.progress;
    for(int k = 11; k <= 40; ++k)
    {
        if(!sleep(timing.reopenPollMs))
            return cancelled();
        if(!link.connect || link.connect())
            return true;
        status.progress = base + float(k) * weight / 40.0f;
        if(!notifyProgress())
            return cancelled();
    }
    return fail(ErrorCode::CouldNotReconnect);
}

bool InertialUpdater::reconnectAndWaitForRebootInApp()
{
    const auto [delay, reopen] = determineReconnectDelay();
    const uint32_t d           = uint32_t(std::lround(delay * 1000.0 * timing.rebootDelayScale));
    const uint32_t t           = d + timing.startupWindowMs;
    // The reboot wait gets its part of the bar by time: a delay of 5000 ms and a startup window of
    // 10000 give 5000 / 15000, a third.
    const float    weight      = t ? float(d) / float(t) : 0.0f;
    if(reopen ? !reconnectForReboot(d, weight) : !waitWithProgress(d, weight))
        return reopen ? false : cancelled();

    VELMORA_LOG_DEBUG("FW Updater: Waiting for startup\n");
    norv::Interface& device = detector.interface();
    const auto       t0     = Clock::now();
    norv::CmdResult  last   = norv::CmdResult::STATUS_TIMEDOUT;
    bool             reply  = false;
    for(;;)
    {
        // An ACK to either command is taken as proof that the application is up. Ping is tried
        // only if setIdle is answered as unknown; timeouts, and a ping that fails, are retried
        // until the startup window ends.
        norv::CmdResult r = norv::commands_base::setIdle(device);
        if(r.isAck())
            return true;
        if(r == norv::CmdResult::NACK_COMMAND_UNKNOWN)
        {
            VELMORA_LOG_DEBUG("FW Updater: Set to idle NACK - trying ping\n");
            r = norv::commands_base::ping(device);
            if(r.isAck())
                return true;
        }
        else if(r != norv::CmdResult::STATUS_TIMEDOUT)
        {
            VELMORA_LOG_DEBUG("FW Updater: Error: %s (%d)\n", norv_cmd_result_to_string(r), int(r));
            // A result that is no reply ends the update as a closed connection. A reply that is
            // neither an ACK nor an unknown command shows that something is answering, so the loop
            // ends and the bootloader is looked for.
            if(!r.isReply())
                return fail(ErrorCode::ConnectionClosed, 0, r);
            reply = true;
            break;
        }
        last                   = r;
        const uint32_t elapsed = msSince(t0);
        status.step            = ProcessStep::StartingApplication;
        status.progress = t ? float(elapsed) * (float(timing.startupWindowMs) / float(t)) / float(t) : 1.0f;
        if(!notifyProgress())
            return cancelled();
        if(elapsed >= timing.startupWindowMs)
        {
            VELMORA_LOG_DEBUG("FW Updater: Error: %s (%d)\n", norv_cmd_result_to_string(last), int(last));
            if(last != norv::CmdResult::STATUS_TIMEDOUT && !last.isReply())
                return fail(ErrorCode::ConnectionClosed, 0, last);
            reply = true;
            break;
        }
    }
    (void)reply;
    // Tells two failures apart: a device found in its bootloader has not started its application,
    // any other counts as not identified. The keys are applied again because detection may have
    // brought a new bootloader object.
    if(detector.detectBootloader())
    {
        applyKeys(bootloader());
        return fail(ErrorCode::ApplicationNotStarted);
    }
    return fail(ErrorCode::CouldNotIdentifyDevice);
}

// Reached only when no processor failed. The standard comm mode comes first, so that the reset,
// ping and save go to the processor that answers there. A refused command is not fatal here if the
// callback accepts it, so a true result does not prove that the settings were saved.
bool InertialUpdater::finalize(bool rebootRequested)
{
    if(!updateProgress(ProcessStep::Finalizing, 0.0f))
        return cancelled();
    norv::Interface& device = detector.interface();
    if(!isStandardOrUnsupported(deviceCommMode()))
    {
        VELMORA_LOG_DEBUG("FW Updater: Finalize - Comm mode is %d (%s), changing back to standard\n",
                          int(deviceCommMode()), norv::getCommModeName(deviceCommMode()));
        const norv::CmdResult r = norv::setCommMode(device, norv::COMM_MODE_STANDARD, timing.commModeTimeoutMs);
        if(r.isAck())
            detector.setCommMode(norv::COMM_MODE_STANDARD);
        else if(!commandFailed(DETAIL_COMM_MODE, r, false))
            return false;
    }
    // A single image written without leaving standard or unsupported mode needs no further reset;
    // several images, or a processor left in another mode, do.
    if(status.imageCount > 1 || rebootRequested)
    {
        VELMORA_LOG_DEBUG("FW Updater: Finalize - Reboot\n");
        const norv::CmdResult r = norv::commands_base::softReset(device);
        if(r.isAck())
        {
            if(!reconnectAndWaitForRebootInApp())
                return false;
        }
        else if(!commandFailed(DETAIL_SOFT_RESET, r, false))
            return false;
    }
    VELMORA_LOG_DEBUG("FW Updater: Finalize - Ping and save settings\n");
    const norv::CmdResult ping = norv::commands_base::ping(device);
    if(!ping.isAck() && !commandFailed(DETAIL_PING, ping, false))
        return false;
    norv::commands_tnv::DeviceSettings save;
    save.function              = norv::FunctionSelector::SAVE;
    const norv::CmdResult saved = norv::runCommand(device, save, timing.saveTimeoutMs);
    if(saved.isAck())
        return true;
    return commandFailed(DETAIL_SAVE_SETTINGS, saved, false);
}

} // namespace Updater
