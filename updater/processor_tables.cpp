// Model, hardware-id and bootloader lookups of the firmware update.
#include "updater/processor.h"

namespace Updater {
namespace {

using norv::hardwareIdGeneration;
using norv::hardwareIdVariants;

bool inRange(norv_model_number model, norv_model_number first, norv_model_number last)
{
    return model >= first && model <= last;
}

} // namespace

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

} // namespace Updater
