// An emulated generation-3 device (model 6286) that reboots into and out of
// its bootloader, and the updater's waits shortened for it; shared by the
// update tests and the update benchmark.
#pragma once

#include "updater/inertial_updater.h"

#include <nlohmann/json.hpp>

namespace tltest {

// EnterBootloader guard of the emulated device (a test value, not a real key).
constexpr uint32_t UPDATE_TEST_GUARD = 0x6B1D0A55;

inline nlohmann::json zr7Profile(const char* mode = "application", int firmware = 1100)
{
    const nlohmann::json header = {{"hardware_id", "0x03000001"}, {"version", firmware}};
    return {{"name", "zr7"},
            {"device_info",
             {{"firmware", firmware},
              {"model_name", "TNV-ZR7-AHRS"},
              {"model_number", "6286-0000"},
              {"serial_number", "6286.00077"},
              {"options", ""}}},
            {"relink_ms", 300},
            // The device has one processor: it refuses comm-mode changes.
            {"rules", {{{"set", 0x7F}, {"field", 0x10}, {"nack", 3}}}},
            {"firmware_headers", {{"0xFFFFFFFF", header}, {"0xFFFFFFFC", header}}},
            {"bootloader",
             {{"mode", mode},
              {"guard", "0x6B1D0A55"},
              {"info_strings", {"Core: COMS", "Firmware Updater 1.4.05"}},
              {"info_version", 1405},
              {"erase_ms", 50},
              {"switch_relink_ms", 300},
              {"relink_ms", 300}}}};
}

inline Updater::UpdaterTiming shortTiming()
{
    Updater::UpdaterTiming t;
    t.tickMs           = 20;
    t.erasePollMs      = 5;
    t.resumePauseMs    = 50;
    t.reopenPollMs     = 100;
    t.startupWindowMs  = 1500;
    t.rebootDelayScale = 0.1; // 5 s -> 500 ms, past the emulator's 300 ms re-link
    return t;
}

} // namespace tltest
