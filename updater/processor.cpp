#include "updater/processor.h"

#include "protocol/device_capabilities.h"
#include "updater/firmware_package.h"

namespace Updater {
namespace {

using norv::hardwareIdGeneration;
using norv::hardwareIdVariants;

constexpr uint32_t BOOTLOADER_QUERY_WAIT_MS = 50;

bool inRange(norv_model_number model, norv_model_number first, norv_model_number last)
{
    return model >= first && model <= last;
}

// The device has the image's generation and at least one of its variants.
bool sharesHardware(const Processor& processor, norv::HardwareId image)
{
    const norv::HardwareId effective = processor.effectiveHardwareId();
    return effective != 0 && hardwareIdGeneration(effective) == hardwareIdGeneration(image) &&
           (hardwareIdVariants(effective) & hardwareIdVariants(image)) != 0;
}

} // namespace

// --- lookup tables -----------------------------------------------------------

uint8_t lookupGenerationForModel(norv_model_number model)
{
    if(inRange(model, 6251, 6255) || inRange(model, 6257, 6259) || inRange(model, 6271, 6275) || model == 6280 ||
       model == 6281)
        return 1;
    if(model == 6284 || model == 6285)
        return 2;
    if(inRange(model, 6286, 6291))
        return 3;
    return 0;
}

bool isVeskar10Model(norv_model_number model) { return model == 6255 || model == 6259 || model == 6275; }

norv::DeviceCommMode lookupCommModeFromBootInfo(const ::Bootloader::BootloaderInfo& info, norv_model_number model)
{
    using Core = ::Bootloader::CoreType;
    if(inRange(model, 6285, 6291))
        return 1;
    switch(info.coreType)
    {
    case Core::Unknown: return -1;
    case Core::Comms: return 1;
    case Core::Imu: return model == 6284 ? 4 : isVeskar10Model(model) ? 0 : 1;
    case Core::Gnss: return 3;
    case Core::Nav: return isVeskar10Model(model) ? 1 : 2;
    case Core::Rtk: return 1;
    default: return -1;
    }
}

norv::DeviceCommMode lookupCommModeByHwidModel(norv::HardwareId id, norv_model_number model)
{
    if(inRange(model, 6285, 6292))
        return norv::COMM_MODE_NOT_SUPPORTED;
    const uint32_t variants = hardwareIdVariants(id);
    switch(hardwareIdGeneration(id))
    {
    case 1:
        if(variants & 0xFF00)
            return isVeskar10Model(model) ? 0 : 1;
        if(variants & 0x00FF)
            return isVeskar10Model(model) ? 1 : 2;
        return -1;
    case 2:
    {
        // The lowest listed variant bit decides.
        static constexpr struct
        {
            unsigned             bit;
            norv::DeviceCommMode mode;
        } GEN2_BITS[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {21, 5}, {22, 6}, {23, 7}};
        for(const auto& row : GEN2_BITS)
            if(variants & (1u << row.bit))
                return row.mode;
        return -1;
    }
    default: return -1;
    }
}

ProcessorType lookupProcessorType(norv_model_number model, norv::DeviceCommMode mode, norv::HardwareId* hardwareId)
{
    norv::HardwareId defaultId = 0;
    ProcessorType    type      = ProcessorType::Unknown;
    if(model <= 6283)
    {
        type = mode == 3 ? ProcessorType::GnssReceiver : ProcessorType::Standard;
        if(mode == 3)
            defaultId = 0x01800000;
    }
    else if(mode >= 1 && mode <= 4)
        type = ProcessorType::Standard;
    else if(mode == 5 || mode == 6)
    {
        type      = ProcessorType::GnssReceiver;
        defaultId = mode == 5 ? 0x02200000 : 0x02400000;
    }
    else if(mode == 7 || mode > 16)
        type = ProcessorType::External;
    if(defaultId && hardwareId && !norv::isValidHardwareId(*hardwareId))
        *hardwareId = defaultId;
    return type;
}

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
