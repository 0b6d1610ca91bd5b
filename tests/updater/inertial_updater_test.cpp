// The firmware update of one device against the emulator: the whole road,
// errors the user answers, interrupted transfers and the recovery that
// follows, size and generation refusals, cancel, and YModem through rz.
#include "app/sha256.h"
#include "update_fixture.h"
#include "updater/firmware_package.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

using nlohmann::json;
using Updater::ErrorCode;
using Updater::ProcessStep;
using Updater::Status;

std::string sha256(const std::vector<uint8_t>& bytes)
{
    SHA256 sha;
    sha.update(bytes.data(), bytes.size());
    return SHA256::toHex(sha.digest());
}

// Every report the updater made; errors answered by `answer`.
struct Recorder
{
    std::vector<Status>                  reports;
    std::function<bool(const Status&)>   answer = [](const Status& s) { return s.error.code == ErrorCode::None; };

    std::function<bool(const Status&)> callback()
    {
        return [this](const Status& s) {
            reports.push_back(s);
            return answer(s);
        };
    }
    std::vector<ProcessStep> steps() const
    {
        std::vector<ProcessStep> out;
        for(const Status& s : reports)
            if(out.empty() || out.back() != s.step)
                out.push_back(s.step);
        return out;
    }
    std::vector<Updater::Error> errors() const
    {
        std::vector<Updater::Error> out;
        for(const Status& s : reports)
            if(s.error.code != ErrorCode::None)
                out.push_back(s.error);
        return out;
    }
};

bool logged(const json& log, int set, int field, const std::string& payload = "")
{
    for(const auto& e : log)
        if(e[0] == set && e[1] == field && (payload.empty() || e[2] == payload))
            return true;
    return false;
}

// Offsets of the stored Filedata blocks follow on, each once, to the end.
void expectContiguous(const json& offsets, size_t size)
{
    uint32_t expected = 0;
    for(const auto& o : offsets)
    {
        ASSERT_EQ(o.get<uint32_t>(), expected);
        expected += 248;
    }
    EXPECT_GE(expected, size);
}

std::shared_ptr<Updater::ZHexReader> package(const char* name)
{
    return std::make_shared<Updater::ZHexReader>(tltest::FirmwareFixtures::get().path(name).c_str());
}

TEST(UpdaterNames, StepsErrorsAndOverallProgress)
{
    EXPECT_STREQ(Updater::getProcessStepName(ProcessStep::Downloading), "Downloading firmware");
    EXPECT_EQ(Updater::getProcessStepName(ProcessStep(8)), nullptr);
    EXPECT_STREQ(Updater::getErrorName(ErrorCode::None), "No error");
    EXPECT_STREQ(Updater::getErrorName(ErrorCode::RunApplicationFailed), "Run application command failed");
    EXPECT_STREQ(Updater::getErrorName(ErrorCode(19)), "Unknown error");

    const struct
    {
        ProcessStep step;
        float       p;
        int32_t     i;
        uint32_t    n;
        float       total;
    } cases[] = {
        {ProcessStep::None, 0.7f, 0, 1, 0.0f},
        {ProcessStep::Scanning, 0.5f, -1, 0, 0.5f},
        {ProcessStep::Identifying, 1.0f, -1, 0, 0.05f},
        {ProcessStep::Preparing, 0.0f, 1, 2, 0.5f},
        {ProcessStep::Erasing, 1.0f, 0, 1, 0.25f},
        {ProcessStep::Downloading, 0.5f, 0, 1, 0.55f},
        {ProcessStep::StartingApplication, 1.0f, 0, 1, 0.95f},
        {ProcessStep::Finalizing, 1.0f, -1, 0, 1.0f},
    };
    for(const auto& c : cases)
        EXPECT_NEAR(Updater::computeTotalProgress(c.step, c.p, c.i, c.n), c.total, 1e-6) << int(c.step);
}

class UpdaterRoad : public ::testing::Test
{
protected:
    tltest::UpdateDevice dev;
};

TEST_F(UpdaterRoad, PackageUpdateEndsSavedWithTheImageInFlash)
{
    ASSERT_NO_FATAL_FAILURE(dev.start(tltest::zr7Profile()));
    auto     updater = dev.updater();
    Recorder rec;
    updater->progressCallback = rec.callback();
    Updater::UpdateOptions options;
    options.upgrade = true;
    ASSERT_TRUE(updater->updateFromPackage(*package("zr7.zhex"), options));

    EXPECT_TRUE(rec.errors().empty());
    const std::vector<ProcessStep> expected = {ProcessStep::Identifying, ProcessStep::Preparing,
                                               ProcessStep::Erasing,     ProcessStep::Downloading,
                                               ProcessStep::StartingApplication, ProcessStep::Finalizing};
    EXPECT_EQ(rec.steps(), expected);
    const json boot = dev.state("bootloader_state");
    EXPECT_EQ(boot["mode"], "application");
    EXPECT_EQ(boot["flash_sha256"], sha256(tltest::FirmwareFixtures::get().bytes("zr7_1200.bin")));
    EXPECT_EQ(boot["overlaps"], 0) << "one Filedata in flight";
    expectContiguous(boot["offsets"], 40704);
    EXPECT_EQ(dev.state("upgrade_state")["firmware"], 1200);
    const json log = dev.commandLog();
    EXPECT_TRUE(logged(log, 0x01, 0x01));
    EXPECT_TRUE(logged(log, 0x0C, 0x30, "03"));
}

// Errors the user may pass: an erase longer than its window and a refused
// block. Going on restarts the window and resends from the refused offset.
TEST_F(UpdaterRoad, ErrorsAnsweredGoOnResumeAtTheRefusedOffset)
{
    json profile                      = tltest::zr7Profile();
    profile["bootloader"]["erase_ms"] = 400;
    ASSERT_NO_FATAL_FAILURE(dev.start(profile));
    ASSERT_TRUE(dev.cut(65, "nack")); // the block at 64 x 248 = 0x3E00
    auto updater                 = dev.updater();
    updater->timing.eraseWindowMs = 150;
    Recorder rec;
    rec.answer                = [](const Status&) { return true; };
    updater->progressCallback = rec.callback();
    Updater::UpdateOptions options;
    options.upgrade = true;
    ASSERT_TRUE(updater->updateFromPackage(*package("zr7.zhex"), options));

    const auto errors = rec.errors();
    ASSERT_GE(errors.size(), 2u);
    for(size_t i = 0; i + 1 < errors.size(); ++i)
    {
        EXPECT_EQ(errors[i].code, ErrorCode::BeginDownloadFailed);
        EXPECT_EQ(errors[i].detail, 0u);
    }
    EXPECT_EQ(errors.back().code, ErrorCode::DownloadChunkFailed);
    EXPECT_EQ(errors.back().detail, 0x3E00u);
    EXPECT_EQ(int(errors.back().result), int(norv::CmdResult::NACK_COMMAND_FAILED));

    const json boot = dev.state("bootloader_state");
    expectContiguous(boot["offsets"], 40704);
    EXPECT_EQ(boot["flash_sha256"], sha256(tltest::FirmwareFixtures::get().bytes("zr7_1200.bin")));
    EXPECT_EQ(dev.state("upgrade_state")["blocks"], json(boot["offsets"].size() + 1)) << "one resend";
}

TEST_F(UpdaterRoad, DryRunEntersAndRestartsWithoutWriting)
{
    ASSERT_NO_FATAL_FAILURE(dev.start(tltest::zr7Profile()));
    auto updater = dev.updater();
    Updater::UpdateOptions options;
    options.upgrade = options.dry = true;
    ASSERT_TRUE(updater->updateFromPackage(*package("zr7.zhex"), options));
    const json boot = dev.state("bootloader_state");
    EXPECT_EQ(boot["enters"], 1);
    EXPECT_EQ(boot["runs"], 1);
    EXPECT_EQ(boot["flash_size"], 0);
    EXPECT_FALSE(logged(dev.commandLog(), 0x7E, 0x0D));
}

TEST_F(UpdaterRoad, CancelWhileDownloadingSendsTheCancelBlock)
{
    ASSERT_NO_FATAL_FAILURE(dev.start(tltest::zr7Profile()));
    auto     updater = dev.updater();
    Recorder rec;
    rec.answer = [](const Status& s) {
        return s.error.code == ErrorCode::None && !(s.step == ProcessStep::Downloading && s.progress > 0.3f);
    };
    updater->progressCallback = rec.callback();
    Updater::UpdateOptions options;
    options.upgrade = true;
    EXPECT_FALSE(updater->updateFromPackage(*package("zr7.zhex"), options));
    ASSERT_FALSE(rec.errors().empty());
    EXPECT_EQ(rec.errors().back().code, ErrorCode::UserCancelled);
    const json boot = dev.state("bootloader_state");
    EXPECT_EQ(boot["cancelled"], 1);
    EXPECT_EQ(boot["mode"], "bootloader");
    EXPECT_FALSE(logged(dev.commandLog(), 0x0C, 0x30)) << "no finalize after a failed first processor";
}

// Without force, an image of another hardware generation is never written,
// also to a device held by its bootloader (which reports no hardware id).
TEST_F(UpdaterRoad, ForeignGenerationIsRefusedBeforeAnyTransfer)
{
    for(const char* mode : {"application", "bootloader"})
    {
        SCOPED_TRACE(mode);
        tltest::UpdateDevice device;
        ASSERT_NO_FATAL_FAILURE(device.start(tltest::zr7Profile(mode)));
        auto     updater = device.updater();
        Recorder rec;
        updater->progressCallback = rec.callback();
        Updater::UpdateOptions options;
        options.upgrade = options.same = options.downgrade = true;
        EXPECT_FALSE(updater->updateFromPackage(*package("zr7_gen2.zhex"), options));
        ASSERT_FALSE(rec.errors().empty());
        EXPECT_EQ(rec.errors().back().code, ErrorCode::IncompatibleFirmware);
        const json log = device.commandLog();
        EXPECT_FALSE(logged(log, 0x7E, 0x0D));
        EXPECT_FALSE(logged(log, 0x0C, 0x30)) << "finalize skipped";
        EXPECT_NE(rec.steps().back(), ProcessStep::Finalizing);
    }
}

TEST_F(UpdaterRoad, ImagesAboveEightMebibytesAreRefusedBeforeAnyDownload)
{
    ASSERT_NO_FATAL_FAILURE(dev.start(tltest::zr7Profile("bootloader")));
    for(const size_t size : {size_t(8388609), size_t(8388608)})
    {
        auto updater = dev.updater();
        ASSERT_TRUE(updater->initializeDeviceState());
        Updater::Processor p;
        p.type     = Updater::ProcessorType::Standard;
        p.commMode = norv::COMM_MODE_NOT_SUPPORTED;
        p.image = std::make_shared<const std::vector<uint8_t>>(size, uint8_t(0x5A));
        Recorder rec;
        // Stop at the erase: the size check has passed by then.
        rec.answer = [erasing = 0](const Status& s) mutable {
            return s.error.code == ErrorCode::None && !(s.step == ProcessStep::Erasing && ++erasing > 1);
        };
        updater->progressCallback = rec.callback();
        EXPECT_FALSE(updater->updateProcessors(&p, 1, {}));
        ASSERT_FALSE(rec.errors().empty());
        if(size > Updater::InertialUpdater::MAX_IMAGE_BYTES)
        {
            EXPECT_EQ(rec.errors().back().code, ErrorCode::IncompatibleFirmware);
            EXPECT_FALSE(logged(dev.commandLog(), 0x7E, 0x0D));
            EXPECT_FALSE(logged(dev.commandLog(), 0x7E, 0x0F));
        }
        else
        {
            EXPECT_EQ(rec.errors().back().code, ErrorCode::UserCancelled);
            EXPECT_TRUE(logged(dev.commandLog(), 0x7E, 0x0D));
        }
    }
}

// A link cut at a chosen block: the update stops with the error's name, the
// device stays in its bootloader, and the next update recovers it.
TEST_F(UpdaterRoad, InterruptedTransferIsRecoveredFromTheBootloader)
{
    for(const char* how : {"hangup", "silent"})
    {
        SCOPED_TRACE(how);
        tltest::UpdateDevice device;
        ASSERT_NO_FATAL_FAILURE(device.start(tltest::zr7Profile()));
        ASSERT_TRUE(device.cut(40, how));
        {
            auto     updater = device.updater();
            Recorder rec;
            updater->progressCallback = rec.callback();
            Updater::UpdateOptions options;
            options.upgrade = true;
            const auto t0   = std::chrono::steady_clock::now();
            EXPECT_FALSE(updater->updateFromPackage(*package("zr7.zhex"), options));
            EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
            ASSERT_FALSE(rec.errors().empty());
            EXPECT_EQ(rec.errors().front().code, ErrorCode::DownloadChunkFailed);
            EXPECT_EQ(rec.errors().front().detail, 39u * 248);
        }
        EXPECT_EQ(device.state("bootloader_state")["mode"], "bootloader");

        // Connected again (the hang-up closed the port), recognised in its
        // bootloader; the package's image is the one it needs.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        velmora::Connection* c = device.device->connection();
        c->disconnect();
        ASSERT_TRUE(c->connect());
        auto updater = device.updater();
        ASSERT_TRUE(updater->initializeDeviceState());
        ASSERT_TRUE(updater->detector.hasBootloader());
        auto processors = Updater::populateProcessorsFromModel(updater->detector.deviceInfo().model());
        ASSERT_TRUE(Updater::updateProcessorListFromPackage(processors, *package("zr7.zhex"), 6286));
        ASSERT_EQ(processors.size(), 1u);
        ASSERT_TRUE(updater->detector.identifyProcessor(processors[0]));
        EXPECT_EQ(processors[0].determineVersionStatus(), Updater::Processor::VersionStatus::NeedsFirmware);
        ASSERT_TRUE(updater->updateProcessors(processors.data(), processors.size(), {}));
        const json boot = device.state("bootloader_state");
        EXPECT_EQ(boot["mode"], "application");
        EXPECT_EQ(boot["flash_sha256"], sha256(tltest::FirmwareFixtures::get().bytes("zr7_1200.bin")));
    }
}

// A generation-1 device on another rate is moved to 115200; the host then
// cannot follow (its port is gone when it reopens it at the new rate): the
// user is told CouldNotReconnect, and nothing is saved on the device.
TEST_F(UpdaterRoad, FailedHostBaudChangeReportsCouldNotReconnect)
{
    json profile                          = tltest::zr7Profile();
    profile["device_info"]["model_name"]   = "TNV-ZA5";
    profile["device_info"]["model_number"] = "6252-0001";
    profile["device_info"]["serial_number"] = "6252.00042";
    profile["link_baud"]                  = 230400;
    profile.erase("rules"); // its comm mode is read
    profile.erase("firmware_headers");
    ASSERT_NO_FATAL_FAILURE(dev.start(profile, 230400));
    auto     updater = dev.updater();
    Recorder rec;
    updater->progressCallback = rec.callback();
    auto follow               = updater->link.setHostBaudrate;
    ASSERT_TRUE(follow);
    updater->link.setHostBaudrate = [&](uint32_t baud) {
        std::remove(dev.linkPath().c_str()); // the adapter is pulled
        return follow(baud);
    };
    EXPECT_FALSE(updater->initializeDeviceState());
    ASSERT_FALSE(rec.errors().empty());
    EXPECT_EQ(rec.errors().back().code, ErrorCode::CouldNotReconnect);
    EXPECT_EQ(updater->readBaudRate, 230400u);
    const json log = dev.commandLog();
    EXPECT_TRUE(logged(log, 0x0C, 0x40, "010001c200")) << log.dump(); // the device was moved
    EXPECT_FALSE(logged(log, 0x0C, 0x40, "03")) << log.dump();        // and nothing saved
}

TEST_F(UpdaterRoad, YModemImageArrivesIdenticalThroughRz)
{
    json profile = tltest::zr7Profile();
    profile["device_info"] = {{"firmware", 1105},
                              {"model_name", "TNV-ZA5"},
                              {"model_number", "6252-0001"},
                              {"serial_number", "6252.00042"},
                              {"options", ""}};
    profile.erase("rules");
    profile.erase("firmware_headers");
    profile["bootloader"] = {{"mode", "ymodem"},
                             {"ymodem_text", "Core: IMU\r\nFirmware Updater 1.4.05"},
                             {"ymodem_device_text", "Model Name: TNV-ZA5\r\nModel Number: 6252-0001\r\n"
                                                    "Serial Number: 6252.00042\r\nLot Number: L7\r\nOptions: 8g"}};
    ASSERT_NO_FATAL_FAILURE(dev.start(profile));
    for(int i = 0; i < 300 && !dev.state("bootloader_state")["rz_ready"].get<bool>(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    Updater::Processor p;
    p.type     = Updater::ProcessorType::Standard;
    p.commMode = 1;
    std::vector<uint8_t> bytes(70000);
    std::mt19937         random(46);
    for(uint8_t& b : bytes)
        b = uint8_t(random());
    p.image = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));

    // This bootloader reports no hardware id: an image of another
    // generation than the model's (1) is still refused without force.
    {
        auto refused = dev.updater();
        ASSERT_TRUE(refused->initializeDeviceState());
        Updater::Processor foreign;
        foreign.type            = p.type;
        foreign.commMode        = p.commMode;
        foreign.image           = p.image;
        foreign.imageHardwareId = 0x02000001;
        Recorder rec;
        refused->progressCallback = rec.callback();
        EXPECT_FALSE(refused->updateProcessors(&foreign, 1, {}));
        ASSERT_FALSE(rec.errors().empty());
        EXPECT_EQ(rec.errors().back().code, ErrorCode::IncompatibleFirmware);
        EXPECT_EQ(rec.errors().back().detail, 0x02000001u);
        EXPECT_EQ(dev.state("bootloader_state")["finished"], 0);
    }

    auto updater = dev.updater();
    ASSERT_TRUE(updater->initializeDeviceState());
    EXPECT_EQ(updater->detector.deviceInfo().model(), 6252u);
    Recorder rec;
    updater->progressCallback = rec.callback();
    const bool updated        = updater->updateProcessors(&p, 1, {});
    for(const auto& e : rec.errors())
        ADD_FAILURE() << Updater::getErrorName(e.code) << " " << std::hex << e.detail << " " << int(e.result);
    ASSERT_TRUE(updated);

    const json boot = dev.state("bootloader_state");
    EXPECT_EQ(boot["finished"], 1);
    EXPECT_EQ(boot["flash_sha256"], sha256(*p.image));
    EXPECT_EQ(boot["mode"], "application");
}

} // namespace
