// A whole 1 MiB firmware update through the updater against the emulated
// 6286 over a pseudo-terminal: into the bootloader, erase, transfer, back to
// the application, finalize. Waits shortened (tests/updater/update_profile.h).
//
// bytes_per_s: the image over the time from the first Downloading report to
// StartingApplication; bound_bytes_per_s: one 248-byte segment per round
// trip (one packet in flight), at the Ping round trip measured on the link.
// active_s: the whole update less the time spent in the fixed waits (reboot
// pauses, reopening polls), i.e. what the commands and the transfer cost.
#include "support/emulator_process.h"
#include "support/temp_dir.h"
#include "protocol/commands_base.h"
#include "protocol/device.h"
#include "protocol/serial_connection.h"
#include "updater/norv_bootloader.h"
#include "updater/update_profile.h" // tests/updater

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Why an update failed: the updater's step, error and result codes, and what
// the emulated device last saw and how its bootloader stands.
std::string failure(const Updater::Status& status, tltest::Emulator& emulator)
{
    std::ostringstream why;
    const char* step = Updater::getProcessStepName(status.step);
    why << "the update failed at step " << (step ? step : "?") << ": "
        << Updater::getErrorName(status.error.code) << " (" << uint32_t(status.error.code) << "), detail 0x"
        << std::hex << status.error.detail << std::dec << ", result " << status.error.result.name() << " ("
        << int(status.error.result.value) << ")";
    const nlohmann::json log = emulator.control({{"cmd", "command_log"}});
    if(log.contains("log") && log["log"].is_array())
    {
        const auto& entries = log["log"];
        why << "; the emulator's last commands:";
        for(size_t i = entries.size() > 6 ? entries.size() - 6 : 0; i < entries.size(); ++i)
            why << " " << entries[i].dump();
    }
    why << "; its bootloader: " << emulator.control({{"cmd", "bootloader_state"}}).dump();
    return why.str();
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_FirmwareUpdate1MiB(benchmark::State& state)
{
    tltest::TempDir  dir;
    tltest::Emulator emulator;
    const std::string profile = dir.file("profile.json");
    const std::string link    = dir.file("device");
    std::ofstream(profile) << tltest::zr7Profile().dump();
    const std::string emulatorPath = TL_EMULATOR_PATH;
    const std::string settings =
        emulatorPath.substr(0, emulatorPath.rfind('/')) + "/profiles/test_settings.json"; // the save is answered
    if(!emulator.start(tltest::Emulator::Link::Pty, {"--profile", profile, "--link", link, "--settings", settings}))
        return state.SkipWithError(emulator.error().c_str());
    auto connection = std::make_unique<velmora::connections::SerialConnection>(link, 115200);
    if(!connection->connect())
        return state.SkipWithError("cannot open the emulator's pseudo-terminal");
    norv::Device device(std::move(connection));

    const auto    pingStart = Clock::now();
    constexpr int PINGS     = 50;
    for(int i = 0; i < PINGS; ++i)
        norv::commands_base::ping(device);
    const double roundTrip = since(pingStart) / PINGS;

    std::vector<uint8_t> image(1 << 20);
    for(size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 131 + (i >> 9));

    double      transfer = 0, total = 0, waits = 0;
    bool        ok       = true;
    std::string why;
    for(auto _ : state)
    {
        Updater::InertialUpdater updater(device);
        updater.timing         = tltest::shortTiming();
        updater.link           = Updater::UpdaterLink::forDevice(device);
        updater.bootloaderKeys = ::Bootloader::Keys{tltest::UPDATE_TEST_GUARD, {}, {}};
        const auto pause       = updater.link.pause;
        updater.link.pause     = [&](uint32_t ms) {
            const auto t0 = Clock::now();
            const bool r  = pause(ms);
            waits += since(t0);
            return r;
        };
        // The emulated device drops its link a moment after it acknowledged
        // a reboot, as a real one's port goes away. On a loaded machine that
        // moment can come after the shortened reboot wait, and the updater
        // would reopen the old link just before it goes: the host's close
        // waits until the device's link is down.
        const auto disconnect  = updater.link.disconnect;
        updater.link.disconnect = [&] {
            const bool r  = disconnect();
            const auto t0 = Clock::now();
            emulator.waitForEvent("reset_link_down", 5000);
            waits += since(t0);
            return r;
        };
        Clock::time_point downloading{}, started{};
        updater.progressCallback = [&](const Updater::Status& s) {
            if(s.step == Updater::ProcessStep::Downloading && downloading == Clock::time_point{})
                downloading = Clock::now();
            if(s.step == Updater::ProcessStep::StartingApplication && started == Clock::time_point{})
                started = Clock::now();
            return s.error.code == Updater::ErrorCode::None;
        };
        const auto t0 = Clock::now();
        ok            = updater.initializeDeviceState();
        auto processors = Updater::populateProcessorsFromModel(updater.detector.deviceInfo().model());
        ok              = ok && processors.size() == 1;
        if(ok)
        {
            processors[0].image            = std::make_shared<const std::vector<uint8_t>>(image);
            processors[0].availableVersion = norv::FirmwareVersion(1200);
            Updater::UpdateOptions options;
            options.upgrade = true;
            ok              = updater.updateProcessors(processors.data(), processors.size(), options);
        }
        total += since(t0);
        transfer += std::chrono::duration<double>(started - downloading).count();
        if(!ok)
        {
            why = failure(updater.status, emulator);
            break;
        }
    }
    if(!ok)
        return state.SkipWithError(why.c_str());
    const double n                      = double(state.iterations());
    state.counters["bytes_per_s"]       = double(image.size()) * n / transfer;
    state.counters["bound_bytes_per_s"] = NorvBootloader::SEGMENT_SIZE / roundTrip;
    state.counters["round_trip_ms"]     = roundTrip * 1e3;
    state.counters["total_s"]           = total / n;
    state.counters["active_s"]          = (total - waits) / n;
}
BENCHMARK(BM_FirmwareUpdate1MiB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
