// Capability tables of the Veskar families (5-series IMU, AHRS and GNSS/INS units).
#pragma once

#include "protocol/capabilities.h"
#include "protocol/norv_device_models.h"

namespace norv {
namespace Capabilities {

extern const uint32_t VESKAR_BAUDRATES[6];

extern const Gpio       VESKAR_GPIO;
extern const Processors VESKAR_PROCESSORS;
extern const Processors VESKAR_IMU_PROCESSORS;
extern const Processors VESKAR_INS_PROCESSORS;
extern const Filter     VESKAR_FILTER;

extern const Diagnostics::CommandedNames VESKAR_IMU_CMD_BIT_NAMES;
extern const Diagnostics::CommandedNames VESKAR_NAV_CMD_BIT_NAMES;
extern const Diagnostics                 VESKAR_NAV_DIAG;
extern const Diagnostics                 VESKAR_IMU_DIAG;

} // namespace Capabilities

namespace device {
namespace features {

// Fills the Veskar rows; the IMU models get no filter table. False for other models.
bool veskar_get_caps(Capabilities::StaticCapabilities& caps, norv_model_number model, FirmwareVersion firmware);

} // namespace features
} // namespace device
} // namespace norv
