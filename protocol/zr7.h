// Capability tables of the ZR7 and ZF7 families (models 6286-6292).
#pragma once

#include "protocol/capabilities.h"
#include "protocol/norv_device_models.h"

namespace norv {
namespace Capabilities {

extern const Gpio::FeatureBehaviors ZR7_PIN_1_2_FEATURE_BEHAVIORS[5];
extern const Gpio::FeatureBehaviors ZR7_PIN_3_FEATURE_BEHAVIORS[6];
extern const Gpio::FeatureBehaviors ZR7_PIN_4_FEATURE_BEHAVIORS[6];

extern const uint32_t ZR7_MAIN_BAUDRATES[4];
extern const uint32_t ZR7_AUX_BAUDRATES[6];

extern const Gpio ZR7_GPIO;
extern const Gpio ZF7_GPIO;

extern const Processors ZR7_PROCESSORS;

extern const Filter ZR7_FILTER_GNSS;
extern const Filter ZR7_FILTER_INS;
extern const Filter ZR7_FILTER_AHRS;
extern const Filter ZR7_FILTER_AR;

extern const Interfaces ZR7_INTERFACES;

extern const Diagnostics::CommandedNames  ZR7_CMD_BIT_NAMES;
extern const Diagnostics::ContinuousNames ZR7_CONT_BIT_NAMES;
extern const Diagnostics::ContinuousNames ZR7_CONT_BIT_NAMES_1205;
extern const Diagnostics::FaultFlags      ZR7_CONT_BIT_FLAGS;
extern const Diagnostics::FaultFlags      ZR7_CONT_BIT_FLAGS_1205;
extern const Diagnostics::Timer           ZR7_DIAG_TIMERS[29];

extern const Diagnostics ZR7_DIAG;
extern const Diagnostics ZR7_DIAG_1205; // firmware 1.0.00 to 1.2.05

} // namespace Capabilities

namespace device {
namespace features {

// Fills the ZR7/ZF7 row for models 6286-6292; false for any other model.
bool zr7_get_caps(Capabilities::StaticCapabilities& caps, norv_model_number model, FirmwareVersion firmware);

} // namespace features
} // namespace device
} // namespace norv
