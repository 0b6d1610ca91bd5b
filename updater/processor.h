// The processors of a device that take firmware, the tables that map models,
// hardware ids and bootloader identities to generations, comm modes and
// processor types, and the planning of an update: which image goes to which
// processor, the version situation, whether to update, and in what order.
#pragma once

#include "protocol/firmware_version.h"
#include "protocol/norv_device_models.h"
#include "updater/bootloader.h"
#include "updater/firmware_header.h"
#include "updater/firmware_package.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Updater {

struct UpdateOptions
{
    bool receivers = false; // GNSS receivers may be updated
    bool upgrade   = false; // newer, same major
    bool same      = false; // same version
    bool downgrade = false; // older, same major
    bool special   = false; // across majors
    bool force     = false; // go on despite an unknown comm mode or unfitting hardware id
    bool dry       = false; // run without writing firmware
};

struct Processor
{
    enum class ProcessorType : int32_t
    {
        Unknown      = 0,
        Standard     = 1,
        GnssReceiver = 2, // updated through the receiver's own flash protocol
        External     = 3, // the auxiliary port; never updated
    };

    enum class VersionStatus
    {
        Unknown         = 0,
        NoFirmware      = 1,
        Downgrade       = 2,
        Same            = 3,
        Upgrade         = 4,
        Development     = 5,
        SpecialMismatch = 6,
        NeedsFirmware   = 7,
        NotInPackage    = 8,
    };

    ProcessorType                type              = ProcessorType::Unknown;
    norv_model_number            modelNumber       = 0;
    norv::DeviceCommMode         commMode          = norv::COMM_MODE_NOT_KNOWN;
    norv::HardwareId             expectedHardwareId = 0;
    norv::HardwareId             reportedHardwareId = 0;
    norv::HardwareId             imageHardwareId    = 0;
    norv::FirmwareVersion        currentVersion;
    norv::FirmwareVersion        availableVersion;
    ImageBytes                   image; // null: none assigned
    std::unique_ptr<::Bootloader> bootloader;
    bool                         selected = false;

    // Expected and reported ids merged; 0 when their generations differ.
    norv::HardwareId effectiveHardwareId() const;

    VersionStatus determineVersionStatus() const;
    bool          shouldUpdate(const UpdateOptions& options) const;
};

using ProcessorType = Processor::ProcessorType;

// Lookup tables.
uint8_t              lookupGenerationForModel(norv_model_number model);
bool                 isVeskar10Model(norv_model_number model);
norv::DeviceCommMode lookupCommModeFromBootInfo(const ::Bootloader::BootloaderInfo& info, norv_model_number model);
norv::DeviceCommMode lookupCommModeByHwidModel(norv::HardwareId id, norv_model_number model);
// Also fills a default id into `hardwareId` when given and not valid there.
ProcessorType lookupProcessorType(norv_model_number model, norv::DeviceCommMode mode,
                                  norv::HardwareId* hardwareId = nullptr);

// Planning.
std::vector<Processor> populateProcessorsFromModel(norv_model_number model);
// True when at least one image was assigned.
bool updateProcessorListFromPackage(std::vector<Processor>& processors, const FirmwarePackage& package,
                                    norv_model_number model);

// The not yet ordered part of an update list; ordering moves pointers
// within the one vector and only narrows the view.
struct UnsortedProcessors
{
    size_t      count = 0;
    Processor** first = nullptr;

    Processor* operator[](size_t i) const { return first[i]; }
    // Element i becomes the next in the update order (the view starts after it).
    void sortImageNext(size_t index);
    // Element i goes after everything still unordered (the view ends before it).
    void sortImageAfter(size_t index);
};

// Exactly one processor taken (and moved next) is a success.
bool   selectRecoveryImage(UnsortedProcessors& view, norv::DeviceCommMode mode, norv::HardwareId hardwareId);
bool   selectStandardImage(UnsortedProcessors& view);
size_t selectReceiverImages(UnsortedProcessors& view);
bool   selectZk7NavImage(UnsortedProcessors& view);

// The whole ordering of an update list. In a bootloader the recovery match
// must be exactly one processor; false otherwise (NoRecoveryImage).
bool determineUpdateOrder(std::vector<Processor*>& processors, norv_model_number model, bool inBootloader,
                          norv::DeviceCommMode bootloaderCommMode, norv::HardwareId hardwareId);

} // namespace Updater
