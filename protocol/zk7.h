// Capability tables of the ZK7 family (model 6284, GNSS/INS with several processors).
#pragma once

#include "protocol/capabilities.h"
#include "protocol/norv_device_models.h"

namespace norv {
namespace Capabilities {

extern const Gpio::FeatureBehaviors ZK7_PIN_1_FEATURE_BEHAVIORS[4];
extern const Gpio::FeatureBehaviors ZK7_PIN_2_FEATURE_BEHAVIORS[3];
extern const Gpio::FeatureBehaviors ZK7_PIN_3_FEATURE_BEHAVIORS[3];
extern const Gpio::FeatureBehaviors ZK7_PIN_4_FEATURE_BEHAVIORS[2];

extern const uint32_t ZK7_BAUDRATES[6];

extern const Gpio       ZK7_GPIO;
extern const Processors ZK7_PROCESSORS;
extern const Filter     ZK7_FILTER;

extern const Diagnostics::CommandedNames  ZK7_CMD_BIT_NAMES;
extern const Diagnostics::ContinuousNames ZK7_CONT_BIT_NAMES;
extern const Diagnostics::FaultFlags      ZK7_CONT_BIT_FLAGS;
extern const Diagnostics                  ZK7_DIAG;

} // namespace Capabilities

namespace device {
namespace features {

// Fills the ZK7 row for model 6284; false for any other model.
bool zk7_get_caps(Capabilities::StaticCapabilities& caps, norv_model_number model, FirmwareVersion firmware);

} // namespace features
} // namespace device
} // namespace norv
