#include "updater/processor.h"

#include "protocol/device_capabilities.h"
#include "updater/firmware_package.h"

namespace Updater {
namespace {

using norv::hardwareIdGeneration;
using norv::hardwareIdVariants;

constexpr uint32_t BOOTLOADER_QUERY_WAIT_MS = 50;

// The device has the image's generation and at least one of its variants.
bool sharesHardware(const Processor& processor, norv::HardwareId image)
{
    const norv::HardwareId effective = processor.effectiveHardwareId();
    return effective != 0 && hardwareIdGeneration(effective) == hardwareIdGeneration(image) &&
           (hardwareIdVariants(effective) & hardwareIdVariants(image)) != 0;
}

} // namespace

// --- processor ---------------------------------------------------------------

norv::HardwareId Processor::effectiveHardwareId() const
{
    const norv::HardwareId e = expectedHardwareId;
    const norv::HardwareId r = reportedHardwareId;
    if(hardwareIdGeneration(r) == 0)
        return e;
    if(hardwareIdGeneration(e) == 0)
        return r;
    if(hardwareIdGeneration(e) == hardwareIdGeneration(r))
        return e | hardwareIdVariants(r);
    return 0;
}

Processor::VersionStatus Processor::determineVersionStatus() const
{
    const unsigned current   = currentVersion.asU16();
    const unsigned available = availableVersion.asU16();
    if(bootloader && bootloader->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS).inBootloader)
        return availableVersion.isValid() ? VersionStatus::NeedsFirmware : VersionStatus::NotInPackage;
    if(!currentVersion.isValid())
        return VersionStatus::Unknown;
    if(available == 0)
        return VersionStatus::NoFirmware;
    if(current / 1000 == available / 1000)
        return available == current ? VersionStatus::Same
             : current < available  ? VersionStatus::Upgrade
                                    : VersionStatus::Downgrade;
    return (available < 1000 || current < 1000) ? VersionStatus::Development : VersionStatus::SpecialMismatch;
}

bool Processor::shouldUpdate(const UpdateOptions& options) const
{
    if(type == ProcessorType::Unknown || type == ProcessorType::External)
        return false;
    bool update = false;
    switch(determineVersionStatus())
    {
    case VersionStatus::Unknown: update = selected; break;
    case VersionStatus::NoFirmware:
    case VersionStatus::NotInPackage: update = false; break;
    case VersionStatus::Downgrade: update = selected || options.downgrade; break;
    case VersionStatus::Same: update = selected || options.same; break;
    case VersionStatus::Upgrade: update = selected || options.upgrade; break;
    case VersionStatus::Development:
    case VersionStatus::SpecialMismatch: update = selected || options.special; break;
    case VersionStatus::NeedsFirmware: update = true; break;
    }
    if(type == ProcessorType::GnssReceiver)
        update = update && options.receivers;
    return update;
}

// --- planning ----------------------------------------------------------------

std::vector<Processor> populateProcessorsFromModel(norv_model_number model)
{
    std::vector<Processor>                        processors;
    const norv::Capabilities::StaticCapabilities caps = norv::getDeviceFeaturesForModel(model, norv::FirmwareVersion());
    if(!caps.processors)
        return processors;
    if(caps.processors->commModes.empty())
    {
        processors.emplace_back();
        processors.back().type     = ProcessorType::Standard;
        processors.back().commMode = norv::COMM_MODE_NOT_SUPPORTED;
        return processors;
    }
    for(const auto& entry : caps.processors->commModes)
    {
        Processor& p = processors.emplace_back();
        p.commMode   = entry.mode;
        p.type       = lookupProcessorType(model, entry.mode, &p.expectedHardwareId);
    }
    return processors;
}

bool updateProcessorListFromPackage(std::vector<Processor>& processors, const FirmwarePackage& package,
                                    norv_model_number model)
{
    bool assigned = false;
    for(FirmwarePackage::ImageData& image : package.readImagesForModel(model))
    {
        if(!norv::isValidHardwareId(image.hardwareId))
            continue;
        const norv::DeviceCommMode mode   = lookupCommModeByHwidModel(image.hardwareId, model);
        Processor*                 target = nullptr;
        for(Processor& p : processors)
            if(sharesHardware(p, image.hardwareId) || (mode != norv::COMM_MODE_NOT_KNOWN && p.commMode == mode))
            {
                target = &p;
                break;
            }
        if(!target)
        {
            target           = &processors.emplace_back();
            target->commMode = mode;
            target->type     = lookupProcessorType(model, mode, &target->expectedHardwareId);
        }
        const norv::HardwareId expected = target->expectedHardwareId;
        if(hardwareIdGeneration(expected) == 0)
            target->expectedHardwareId = image.hardwareId;
        else if(hardwareIdGeneration(expected) == hardwareIdGeneration(image.hardwareId))
            target->expectedHardwareId = expected | hardwareIdVariants(image.hardwareId);
        else
            target->expectedHardwareId = 0;
        target->availableVersion = image.version;
        target->image            = std::move(image.data);
        target->imageHardwareId  = image.hardwareId;
        assigned                 = true;
    }
    return assigned;
}

void UnsortedProcessors::sortImageNext(size_t index)
{
    Processor* taken = first[index];
    for(size_t i = index; i > 0; --i)
        first[i] = first[i - 1];
    first[0] = taken;
    ++first;
    --count;
}

void UnsortedProcessors::sortImageAfter(size_t index)
{
    if(count == 0)
        return;
    Processor* taken = first[index];
    for(size_t i = index; i + 1 < count; ++i)
        first[i] = first[i + 1];
    first[count - 1] = taken;
    --count;
}

namespace {

// Moves every processor that `take` accepts next; returns how many.
template<class Predicate>
size_t moveNext(UnsortedProcessors& view, Predicate take)
{
    size_t moved = 0;
    for(size_t i = 0; i < view.count;)
        if(take(*view[i]))
        {
            view.sortImageNext(i);
            ++moved;
        }
        else
            ++i;
    return moved;
}

} // namespace

bool selectRecoveryImage(UnsortedProcessors& view, norv::DeviceCommMode mode, norv::HardwareId hardwareId)
{
    const size_t taken = moveNext(view, [&](const Processor& p) {
        if(p.commMode != norv::COMM_MODE_NOT_KNOWN)
            return p.commMode == mode;
        if(hardwareIdGeneration(hardwareId) == 0)
            return false;
        return norv::isValidHardwareId(p.expectedHardwareId) && hardwareIdVariants(hardwareId) != 0 &&
               norv::isCompatibleHardwareId(hardwareId, p.expectedHardwareId);
    });
    return taken == 1;
}

bool selectStandardImage(UnsortedProcessors& view)
{
    return moveNext(view, [](const Processor& p) { return p.commMode == norv::COMM_MODE_STANDARD; }) > 0;
}

size_t selectReceiverImages(UnsortedProcessors& view)
{
    size_t moved = 0;
    for(size_t i = 0; i < view.count;)
        if(view[i]->type == ProcessorType::GnssReceiver)
        {
            view.sortImageAfter(i);
            ++moved;
        }
        else
            ++i;
    return moved;
}

bool selectZk7NavImage(UnsortedProcessors& view)
{
    return moveNext(view, [](const Processor& p) { return p.commMode == 4 || p.effectiveHardwareId() == 0x02000008; }) >
           0;
}

bool determineUpdateOrder(std::vector<Processor*>& processors, norv_model_number model, bool inBootloader,
                          norv::DeviceCommMode bootloaderCommMode, norv::HardwareId hardwareId)
{
    UnsortedProcessors view{processors.size(), processors.data()};
    if(inBootloader)
    {
        if(!selectRecoveryImage(view, bootloaderCommMode, hardwareId))
            return false;
    }
    else
        selectStandardImage(view);
    selectReceiverImages(view);
    if(model == 6284)
        selectZk7NavImage(view);
    return true;
}

} // namespace Updater
