// Static capabilities of a model, found by model number and firmware version.
#pragma once

#include "protocol/capabilities.h"
#include "protocol/norv_device_models.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace norv {

// Asks the ZR7, ZK7 and Veskar families in turn; all-null for other models.
Capabilities::StaticCapabilities getDeviceFeaturesForModel(norv_model_number model, FirmwareVersion firmware);

// Band mask bits of getGnssSignalBandCapabilitiesForModel.
static constexpr uint8_t GNSS_BAND_L1 = 0x1;
static constexpr uint8_t GNSS_BAND_L2 = 0x2;
static constexpr uint8_t GNSS_BAND_L5 = 0x4;

// (data_gnss::GnssConstellationId, band mask) per constellation; empty for
// models without a GNSS receiver table.
std::vector<std::pair<uint8_t, uint8_t>> getGnssSignalBandCapabilitiesForModel(norv_model_number model);

} // namespace norv
