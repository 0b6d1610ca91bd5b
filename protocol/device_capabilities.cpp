#include "protocol/device_capabilities.h"

#include "protocol/veskar.h"
#include "protocol/zk7.h"
#include "protocol/zr7.h"

namespace norv {

Capabilities::StaticCapabilities getDeviceFeaturesForModel(norv_model_number model, FirmwareVersion firmware)
{
    using namespace device::features;
    Capabilities::StaticCapabilities caps;
    if(!zr7_get_caps(caps, model, firmware) && !zk7_get_caps(caps, model, firmware))
        veskar_get_caps(caps, model, firmware);
    return caps;
}

std::vector<std::pair<uint8_t, uint8_t>> getGnssSignalBandCapabilitiesForModel(norv_model_number model)
{
    // data_gnss::GnssConstellationId: GPS 1, GLONASS 2, GALILEO 3, BEIDOU 4
    switch(model)
    {
    case 6284:
        return {{1, GNSS_BAND_L1 | GNSS_BAND_L2},
                {2, GNSS_BAND_L1 | GNSS_BAND_L2},
                {3, GNSS_BAND_L1 | GNSS_BAND_L2},
                {4, GNSS_BAND_L1 | GNSS_BAND_L2}};
    case 6292:
        return {{1, GNSS_BAND_L1 | GNSS_BAND_L5},
                {2, GNSS_BAND_L1},
                {3, GNSS_BAND_L1 | GNSS_BAND_L5},
                {4, GNSS_BAND_L1 | GNSS_BAND_L5}};
    default:
        return {};
    }
}

} // namespace norv
