#include "device/device_detection.h"

#include "app/state.h"
#include "protocol/norv_device_models.h"

namespace Device {

namespace {

// Once the device answered its identity, a query whose reply was lost (one
// corrupted byte on the link) is asked again rather than failing detection.
constexpr uint8_t QUERY_ATTEMPTS = 4;

} // namespace

norv::CompositeResult::Entry summarize(const norv::CompositeResult& results)
{
    return norv::CompositeResult::Entry{results.summary(), norv::DescriptorId()};
}

norv::CompositeResult detectDevice(NorvDevice& device)
{
    return detectDevice(device, [](norv::Interface& interface, norv::DeviceInfo seed) {
        return std::make_unique<Updater::DeviceDetector>(interface, std::move(seed));
    });
}

norv::CompositeResult detectDevice(NorvDevice& device, const DetectorFactory& makeDetector)
{
    norv::CompositeResult results;

    // A USB port record already named the unit; other links start blank.
    norv::DeviceInfo seed;
    if (const velmora::Connection* connection = device.connection(); connection && connection->type() == "USB")
        seed = device.features().deviceInfo;

    std::unique_ptr<Updater::DeviceDetector> detector = makeDetector ? makeDetector(device, seed) : nullptr;
    const bool identified = detector && detector->identify();

    // Whatever answered now, nothing learnt from an earlier device survives.
    device.features() = norv::DeviceFeatures();
    device.state() = norv::DeviceState();

    results.append(identified ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
    if (!identified)
    {
        // Other threads must not keep showing the identity that was cleared.
        device.publishFeatures();
        device.disconnect(false);
        return results;
    }

    const bool inBootloader = detector->hasBootloader();
    device.state().inBootloader = inBootloader;
    const uint8_t commMode = detector->commMode();
    if (commMode != Updater::DeviceDetector::COMM_MODE_NOT_SUPPORTED &&
        commMode != Updater::DeviceDetector::COMM_MODE_NOT_KNOWN)
        device.state().commMode = static_cast<norv::DeviceCommMode>(commMode);
    device.features().deviceInfo = detector->deviceInfo();

    if (inBootloader)
    {
        norv::DeviceInfo& info = device.features().deviceInfo;
        if (info.modelName().empty() && info.model() != 0)
            info.setModelName(get_model_name_from_number(info.model()));
        device.publishFeatures();
        return results;
    }

    {
        norv::TimeoutRetries retries(device, QUERY_ATTEMPTS);
        results.append(summarize(device.features().refreshAllCachedInfo(device, true)));
        results.append(
            summarize(device.state().refresh(device, device.features(), Application::isFullDevModeEnabled())));
    }
    if (!results.allAck())
    {
        // A device whose capabilities are not known is not used half-known:
        // it would stream, be read and be offered as connected.
        device.publishFeatures();
        device.disconnect(false);
        return results;
    }
    // The stores of the sets the device reported (this also publishes the features).
    device.initializeDataStores();
    return results;
}

} // namespace Device
