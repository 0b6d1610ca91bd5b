// The serial-port monitor: port records made from USB serial texts, the
// comparison with the known ports on rescans and hot-plug events (port lists
// injected through a scanner implementation), its threads, and the probe
// against the emulator on a pseudo-terminal.
#include "device/serial_port_monitor.h"
#include "device_fixture.h"
#include "protocol/norv_device_models.h"
#include "serial_port_uevents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Device::NorvSerialPortMonitor;
using Port = NorvSerialPortMonitor::NorvSerialPort;
using UsbScanResult = Utility::SerialPortScannerImpl::UsbScanResult;
using SerialPort = Utility::SerialPortScannerImpl::SerialPort;
using devtest::waitFor;
using nlohmann::json;

//============================================================================
// port records
//============================================================================

TEST(NorvSerialPortTest, RecordFromUsbSerialText)
{
    struct Case
    {
        const char* text;
        const char* serialNumber;
        int32_t     kind;
    };
    // The kind is judged on the whole text, not on the serial cut from it. "AB 6284.12345 " ends
    // in a space, so its serial is empty, yet it still gets kind 0; "2-00 6284.12345" loses its
    // "2-00" in the cut and still gets kind 1. Texts with neither mark, such as "6284-12345" with
    // its dash, get kind 2.
    const Case cases[] = {
        {"6284.12345", "6284.12345", 0},
        {"AB CD_6284.12345", "6284.12345", 0}, // after the last space, then after the last "_"
        {"ABC_", "ABC", 2},                    // trailing "_": what precedes the first "_"
        {"a_b_", "a", 2},
        {"_abc", "abc", 2},
        {"AB 6284.12345 ", "", 0},             // ends in a space
        {"2-00 6284.12345", "6284.12345", 1},  // "2-00" wins over the pattern
        {"xx2-00yy", "xx2-00yy", 1},
        {"6284-12345", "6284-12345", 2},
        {"", "", 2},
    };
    for (const Case& c : cases)
    {
        const Port port(c.text, "/dev/ttyACM0", "USB");
        EXPECT_EQ(port.serialNumber, c.serialNumber) << '"' << c.text << '"';
        EXPECT_EQ(port.serialKind, c.kind) << '"' << c.text << '"';
        // The name is looked up from the expected serial, so a row checks that the record uses the
        // cut serial for its lookup, not which name comes out.
        EXPECT_EQ(port.modelName, norv::getModelNameFromSerial(c.serialNumber)) << '"' << c.text << '"';
        EXPECT_TRUE(port.modelNumber.empty());
        EXPECT_EQ(port.baudRate, 115200u);
    }
    EXPECT_EQ(Port("", "", "USB").modelName, "Unknown");

    // A scan result supplies only a text and a node here; the "USB" type comes from the
    // constructor. The text is cut as in the table above: "TN_6284.00042" keeps what follows the
    // "_".
    const Port fromScan(UsbScanResult{"TN_6284.00042", "/dev/ttyACM3"});
    EXPECT_EQ(fromScan.serialNumber, "6284.00042");
    EXPECT_EQ(fromScan.interfaceName, "/dev/ttyACM3");
    EXPECT_STREQ(fromScan.interfaceType, "USB");
    EXPECT_EQ(fromScan.serialKind, 0);
}

TEST(NorvSerialPortTest, SamePortIgnoresNameAndRate)
{
    const Port base("6284.12345", "/dev/ttyACM0", "USB");
    Port       renamed = base;
    renamed.modelName = "Other";
    renamed.baudRate = 921600;
    EXPECT_TRUE(base.isSamePort(renamed));

    // Each copy differs from the base in one field, so an EXPECT_FALSE can fail only through that
    // field. The node belongs to the identity: a device that comes back under another node counts
    // as another port, which the hot-plug test below relies on.
    Port otherSerial = base;
    otherSerial.serialNumber = "6284.12346";
    Port otherNode = base;
    otherNode.interfaceName = "/dev/ttyACM1";
    Port otherKind = base;
    otherKind.serialKind = 2;
    for (const Port* p : {&otherSerial, &otherNode, &otherKind})
        EXPECT_FALSE(base.isSamePort(*p));
}

//============================================================================
// scans and hot-plug with injected port lists
//============================================================================

// Port lists per vendor:product pair, set by the test; hot-plug events fired
// by the test.
class FakeScanner : public Utility::SerialPortScannerImpl
{
public:
    // Follows the scanner's contract of appending to the list. The call is recorded before the
    // failure check, so failed scans appear in `calls` as well.
    bool scanUsb(const std::string& vendor, const std::string& product, std::vector<UsbScanResult>* out) override
    {
        // Scans can come from the monitor's thread while the test swaps the port list, so both
        // sides take this lock.
        std::lock_guard<std::mutex> lock(m_lock);
        calls.emplace_back(vendor, product);
        if (fail)
            return false;
        // operator[] makes an empty entry for a pair the test did not set. Such a scan succeeds
        // and finds nothing, which is different from a failed scan.
        const auto& found = devices[{vendor, product}];
        out->insert(out->end(), found.begin(), found.end());
        return true;
    }
    bool enumerateSerialPorts(std::vector<SerialPort>* ports) override
    {
        ports->push_back(SerialPort{"Test bridge", "/dev/ttyTEST0"});
        return true;
    }
    bool registerUsbConnectedCallback(Callback callback) override
    {
        // Callbacks are only added and stay here when the monitor that registered them is gone, so
        // a test can still fire them afterwards.
        connected.push_back(std::move(callback));
        return true;
    }
    bool registerUsbDisconnectedCallback(Callback callback) override
    {
        disconnected.push_back(std::move(callback));
        return true;
    }

    // Replaces the ports of the 0483:5740 pair only. The monitor scans that pair even when it has
    // no vendor id, so tests that pass no vendor source still see these ports.
    void set(std::vector<UsbScanResult> bridgePorts)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        devices[{"0483", "5740"}] = std::move(bridgePorts);
    }
    // Runs the callbacks on the calling thread, so a test can read the reports as soon as this
    // returns. m_lock must not be held here: the monitor's handler scans, and scanUsb takes the
    // same non-recursive mutex.
    void fireConnected()
    {
        for (auto& c : connected)
            c();
    }
    void fireDisconnected()
    {
        for (auto& c : disconnected)
            c();
    }

    std::map<std::pair<std::string, std::string>, std::vector<UsbScanResult>> devices;
    std::vector<std::pair<std::string, std::string>>                          calls;
    bool                                                                      fail = false;
    std::vector<Callback>                                                     connected;
    std::vector<Callback>                                                     disconnected;

private:
    std::mutex m_lock;
};

// What the port callbacks saw, in order: "+serial" or "-serial" per port.
struct Reports
{
    // Reports arrive on the thread that ran the scan, which may be the monitor's, while the test
    // reads them from its own.
    std::mutex               lock;
    std::vector<std::string> events;

    void attach(NorvSerialPortMonitor& monitor)
    {
        monitor.registerPortConnectedCallback([this](const std::vector<Port>& ports) { add('+', ports); });
        monitor.registerPortDisconnectedCallback([this](const std::vector<Port>& ports) { add('-', ports); });
    }
    // Adds one entry per port, not per call: two ports connected in one scan give two events in
    // list order, and a call with an empty list would leave no trace. An entry reads like
    // "+6284.00001@/dev/ttyACM0".
    void add(char sign, const std::vector<Port>& ports)
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const Port& p : ports)
            events.push_back(sign + p.serialNumber + "@" + p.interfaceName);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> guard(lock);
        // Empties the list while reading it, so each expectation covers only what was reported
        // since the previous take().
        return std::exchange(events, {});
    }
    size_t size()
    {
        std::lock_guard<std::mutex> guard(lock);
        return events.size();
    }
};

using Events = std::vector<std::string>;

TEST(NorvSerialPortMonitorTest, ScansThePairsInOrderAndKeepsTheListOnFailure)
{
    auto fake = std::make_shared<FakeScanner>();
    std::string vendor = "1a2b";
    // The vendor source captures the string by reference and is asked again on a later scan, so
    // clearing `vendor` further down changes which pairs are scanned without building a new
    // monitor.
    NorvSerialPortMonitor monitor(1.0, 5.0, 0.25, std::make_shared<Utility::SerialPortScanner>(fake),
                                  [&vendor] { return vendor; });
    fake->devices[{"1a2b", "3a65"}] = {{"6284.00001", "/dev/ttyACM0"}};
    fake->devices[{"1a2b", "0001"}] = {{"6284.00002", "/dev/ttyACM1"}, {"", "/dev/ttyACM9"}};
    fake->devices[{"0483", "5740"}] = {{"2-00 bridge", "/dev/ttyACM2"}};

    std::vector<Port> ports;
    ASSERT_TRUE(monitor.scanUsb(&ports));
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(fake->calls, (std::vector<Pair>{{"1a2b", "3a65"}, {"1a2b", "0001"}, {"0483", "5740"}}));
    // One port from the first pair, two from the second and one from the third. The port with an
    // empty serial text is kept as a record too, so the bridge ends up at index 3, where its
    // "2-00" gives kind 1.
    ASSERT_EQ(ports.size(), 4u);
    EXPECT_EQ(ports[0].interfaceName, "/dev/ttyACM0");
    EXPECT_EQ(ports[3].serialKind, 1);

    // Without the maker's vendor id only the bridge pair is scanned.
    fake->calls.clear();
    vendor.clear();
    ASSERT_TRUE(monitor.scanUsb(&ports));
    EXPECT_EQ(fake->calls, (std::vector<Pair>{{"0483", "5740"}}));
    // The four records of the first scan are gone: a successful scan replaces the caller's list
    // and does not append to it.
    EXPECT_EQ(ports.size(), 1u);

    // The list still holds the one record of the previous scan, so an unchanged size shows that a
    // failure leaves it alone.
    fake->fail = true;
    EXPECT_FALSE(monitor.scanUsb(&ports));
    EXPECT_EQ(ports.size(), 1u);

    std::vector<Port> none;
    // Built with neither a scanner nor a vendor source; the scan then has to report failure, not
    // an empty success.
    NorvSerialPortMonitor withoutScanner(1.0, 5.0, 0.25, nullptr, {});
    EXPECT_FALSE(withoutScanner.scanUsb(&none));
}

TEST(NorvSerialPortMonitorTest, HotPlugReportsEveryChangeVanishedFirst)
{
    auto fake = std::make_shared<FakeScanner>();
    // The scanner thread is not started in this test, so every report comes from a fired event and
    // the order of events is fixed.
    NorvSerialPortMonitor monitor(1.0, 5.0, 0.25, std::make_shared<Utility::SerialPortScanner>(fake), {});
    Reports reports;
    reports.attach(monitor);

    fake->set({{"6284.00001", "/dev/ttyACM0"}, {"6284.00002", "/dev/ttyACM1"}});
    fake->fireConnected();
    // The monitor starts with no known ports, so the first scan reports everything it finds as
    // connected.
    EXPECT_EQ(reports.take(), (Events{"+6284.00001@/dev/ttyACM0", "+6284.00002@/dev/ttyACM1"}));

    fake->fireConnected(); // nothing changed
    EXPECT_EQ(reports.take(), Events{});

    // An add event whose scan also lost a port reports the loss too.
    fake->set({{"6284.00002", "/dev/ttyACM1"}, {"6284.00003", "/dev/ttyACM2"}});
    fake->fireConnected();
    // 6284.00002 is in both lists under the same node and is not mentioned. Only the differences
    // are reported, the vanished port before the new one.
    EXPECT_EQ(reports.take(), (Events{"-6284.00001@/dev/ttyACM0", "+6284.00003@/dev/ttyACM2"}));

    // A remove event whose scan finds a port back under another node: it
    // leaves the old node and is connected again on the new one.
    fake->set({{"6284.00002", "/dev/ttyACM4"}});
    fake->fireDisconnected();
    EXPECT_EQ(reports.take(), (Events{"-6284.00002@/dev/ttyACM1", "-6284.00003@/dev/ttyACM2",
                                      "+6284.00002@/dev/ttyACM4"}));

    // A failed scan changes nothing and reports nothing.
    fake->fail = true;
    fake->fireDisconnected();
    fake->fail = false;
    // The list is the one already known, so silence here proves the failed scan did not touch the
    // known ports. Had it been taken as an empty list, a "-" would have been reported then and a
    // "+" now.
    fake->set({{"6284.00002", "/dev/ttyACM4"}});
    fake->fireDisconnected();
    EXPECT_EQ(reports.take(), Events{});
}

TEST(NorvSerialPortMonitorTest, MonitorThreadRescansPeriodically)
{
    auto fake = std::make_shared<FakeScanner>();
    fake->set({{"6284.00001", "/dev/ttyACM0"}});
    // Held by pointer so that the test can destroy the monitor at a chosen moment and time it.
    auto monitor = std::make_unique<NorvSerialPortMonitor>(0.02, 0.05, 0.25,
                                                           std::make_shared<Utility::SerialPortScanner>(fake),
                                                           NorvSerialPortMonitor::VendorIdSource());
    Reports reports;
    reports.attach(*monitor);
    monitor->startScannerThread();
    monitor->startScannerThread(); // already running: no second thread
    // Rescans come every 0.05 s, so several may pass before the check. The count stays at 1 only
    // because an unchanged port is not reported again.
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1; }, 2000));
    EXPECT_EQ(devtest::threadsNamed("TL Port Monitor"), 1);
    EXPECT_EQ(reports.take(), (Events{"+6284.00001@/dev/ttyACM0"}));

    fake->set({});
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1; }, 2000));
    EXPECT_EQ(reports.take(), (Events{"-6284.00001@/dev/ttyACM0"}));

    // A stop is seen at once, not after a poll wait.
    const auto start = std::chrono::steady_clock::now();
    monitor.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // The destructor has to have ended the thread by the time it returns, so no further wait is
    // needed before looking for its name.
    EXPECT_TRUE(devtest::noThreadNamed("TL Port Monitor"));
}

TEST(NorvSerialPortMonitorTest, UnstartedMonitorIsDestroyedWithoutWaiting)
{
    auto fake = std::make_shared<FakeScanner>();
    const auto start = std::chrono::steady_clock::now();
    {
        NorvSerialPortMonitor monitor(10.0, 5.0, 0.25, std::make_shared<Utility::SerialPortScanner>(fake), {});
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // The scanner outlives the monitor: its callbacks now reach nothing.
    fake->fireConnected();
    fake->fireDisconnected();
}

TEST(NorvSerialPortMonitorTest, EnumeratesOnItsOwnThread)
{
    auto fake = std::make_shared<FakeScanner>();
    NorvSerialPortMonitor monitor(1.0, 5.0, 0.25, std::make_shared<Utility::SerialPortScanner>(fake), {});
    std::vector<SerialPort> direct;
    ASSERT_TRUE(monitor.enumerateSerialDevicesSync(&direct));
    ASSERT_EQ(direct.size(), 1u);

    // Carries the result and the name of the thread the callback ran on back to the test. The name
    // has to be read inside the callback, since outside it would be the test's own thread.
    std::promise<std::pair<bool, std::string>> done;
    ASSERT_TRUE(monitor.enumerateSerialDevicesAsync([&done](bool ok, const std::vector<SerialPort>& ports) {
        done.set_value({ok && ports.size() == 1 && ports[0].port == "/dev/ttyTEST0", Utility::Threads::GetName()});
    }));
    // The callback may already have run by now. The promise keeps the value, so taking the future
    // after the start loses nothing.
    auto future = done.get_future();
    // Waiting with a limit turns a callback that does not come into a failed test instead of a
    // hang.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto [ok, thread] = future.get();
    EXPECT_TRUE(ok);
    EXPECT_EQ(thread, "TL Enum Device");
}

// Regression: the monitor thread used to wait for every background task
// while holding the task lock, so one long probe stopped the rescans and
// refused every other start until it ended.
TEST(NorvSerialPortMonitorTest, RunningProbeBlocksNeitherRescansNorOtherStarts)
{
    auto fake = std::make_shared<FakeScanner>();
    NorvSerialPortMonitor monitor(0.02, 0.05, 0.25, std::make_shared<Utility::SerialPortScanner>(fake), {});
    Reports reports;
    reports.attach(monitor);
    monitor.startScannerThread();

    // A port that cannot be opened: the probe ends at once, then its
    // callback keeps the task running until the test lets it go.
    std::promise<void> release;
    // Shared, because the callback captures its own copy and a plain future cannot be copied.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> probeDone{false};
    ASSERT_TRUE(monitor.isNorvPortAsync(SerialPort{"None", "/dev/tl-no-such-port"},
                                        [&, released](bool found, const Port&) {
                                            EXPECT_FALSE(found);
                                            released.wait();
                                            probeDone = true;
                                        }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // several monitor cycles

    fake->set({{"6284.00001", "/dev/ttyACM0"}});
    EXPECT_TRUE(waitFor([&] { return reports.size() == 1; }, 2000)) << "rescans stalled behind the probe";
    std::atomic<bool> enumerated{false};
    bool started = false;
    // A start may be refused while the monitor thread holds the task lock for a moment, so one
    // refusal is no failure. A hundred tries, 1 ms apart, fail only if the lock stays taken for
    // about as long as the probe runs.
    for (int i = 0; i < 100 && !started; ++i) // the thread only ever tries the lock briefly
        if (!(started = monitor.enumerateSerialDevicesAsync([&](bool, const std::vector<SerialPort>&) {
                  enumerated = true;
              })))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(started);
    EXPECT_TRUE(waitFor([&] { return enumerated.load(); }, 2000));
    // Shows that the rescan and the enumeration above finished while the probe's task was still
    // held, not after it had ended.
    EXPECT_FALSE(probeDone);

    // The callback waits for this value and writes to locals of this test, so it has to be let go
    // and seen to finish before the test returns.
    release.set_value();
    EXPECT_TRUE(waitFor([&] { return probeDone.load(); }, 2000));
}

// The hot-plug path end to end: the kernel's uevent, the scanner's thread,
// the monitor's handler, the port callbacks - long before a rescan is due.
class KernelEventScanner : public Utility::SerialPortScannerLinux
{
public:
    // Called from the scanner's own thread on a hot-plug event and from the monitor's thread on a
    // rescan, while the test changes the list; hence the lock.
    bool scanUsb(const std::string& vendor, const std::string& product, std::vector<UsbScanResult>* out) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (vendor == "0483" && product == "5740")
            out->insert(out->end(), ports.begin(), ports.end());
        return true;
    }
    void set(std::vector<UsbScanResult> list)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ports = std::move(list);
    }

private:
    std::mutex                 m_lock;
    std::vector<UsbScanResult> ports;
};

TEST(NorvSerialPortMonitorTest, UnplugIsReportedAtOnceThroughHotPlugAsRoot)
{
    const std::string tty = devtest::ttyUeventFile();
    if (const std::string why = devtest::kernelUeventsUnavailable(tty); !why.empty())
        GTEST_SKIP() << why;
    // Taken before the scanner exists, so it cannot hear the uevents of another test program, and
    // held until the test ends.
    devtest::UeventLock lock;

    auto scanner = std::make_shared<KernelEventScanner>();
    scanner->set({{"6284.00001", "/dev/ttyACM0"}});
    NorvSerialPortMonitor monitor(0.05, 3600.0, 0.25, std::make_shared<Utility::SerialPortScanner>(scanner), {});
    Reports reports;
    reports.attach(monitor);
    // The kernel does not keep uevents for sockets that join later. One sent before the scanner
    // listens would be lost, and the wait for its report would time out.
    ASSERT_TRUE(waitFor([&] { return scanner->isListening(); }, 2000));
    monitor.startScannerThread(); // its first cycle scans; the next rescan is an hour away
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1; }, 2000));
    // Drops the report of the first cycle, so the counts below start from zero.
    reports.take();

    // The list has to change before the event is sent, because the handler scans as soon as the
    // event arrives. The event names a tty of this machine, not ttyACM0: it only triggers the
    // scan, and the injected list decides what is reported.
    scanner->set({});
    ASSERT_TRUE(devtest::sendKernelUevent(tty, "remove"));
    ASSERT_TRUE(waitFor([&] { return reports.size() >= 1; }, 2000));
    EXPECT_EQ(reports.take(), (Events{"-6284.00001@/dev/ttyACM0"}));

    scanner->set({{"6284.00001", "/dev/ttyACM0"}});
    ASSERT_TRUE(devtest::sendKernelUevent(tty, "add"));
    ASSERT_TRUE(waitFor([&] { return reports.size() >= 1; }, 2000));
    EXPECT_EQ(reports.take(), (Events{"+6284.00001@/dev/ttyACM0"}));
}

//============================================================================
// probing against the emulator
//============================================================================

// The IMU profile, speaking only at `baud` on its link.
std::string profileAt(const tltest::TempDir& dir, uint32_t baud)
{
    std::ifstream in(std::string(TL_SOURCE_DIR) + "/tests/emulator/device_profiles/imu.json");
    json profile = json::parse(in);
    profile["link_baud"] = baud;
    // The rate is part of the name, so profiles for different rates can share one directory:
    // 460800 gives imu_460800.json.
    const std::string path = dir.file("imu_" + std::to_string(baud) + ".json");
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before its path reaches the emulator.
    std::ofstream(path) << profile.dump();
    return path;
}

TEST(NorvSerialPortProbeTest, FindsAStreamingDeviceAtItsRateAfterIdlingIt)
{
    devtest::AppState app;
    tltest::Emulator  emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--profile", profileAt(app.dir, 460800)}))
        << emulator.error();
    // Scaled accelerometer at 100 Hz; a pty carries it whatever rate the host set.
    ASSERT_TRUE(emulator.controlOk(
        {{"cmd", "stream"}, {"id", "imu"}, {"set", 0x80}, {"fields", {{0x04, "3f8000003f8000003f800000"}}},
         {"rate_hz", 100}}))
        << emulator.error();

    // The facade has no implementation behind it: the probe is given its port directly and needs
    // no scan.
    NorvSerialPortMonitor monitor(1.0, 5.0, 0.25, std::make_shared<Utility::SerialPortScanner>(nullptr), {});
    std::promise<std::tuple<bool, Port, std::string>> done;
    ASSERT_TRUE(monitor.isNorvPortAsync(SerialPort{"Emulator", emulator.ptyPath()},
                                        [&done](bool found, const Port& record) {
                                            done.set_value({found, record, Utility::Threads::GetName()});
                                        }));
    auto future = done.get_future();
    // The probe may have to try several rates before the device answers, so the limit is far wider
    // than in the other tests.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(100)), std::future_status::ready);
    const auto [found, record, thread] = future.get();

    ASSERT_TRUE(found);
    EXPECT_EQ(thread, "TL Port Scan");
    // A new record starts at 115200, so 460800 shows that the probe stored the rate at which the
    // device answered.
    EXPECT_EQ(record.baudRate, 460800u);
    EXPECT_STREQ(record.interfaceType, "Serial");
    EXPECT_EQ(record.interfaceName, emulator.ptyPath());
    // The port handed to the probe held only a description and a path, so the serial and model
    // data must come from the device's answers.
    EXPECT_EQ(record.serialNumber, "6255.98765");
    EXPECT_EQ(record.modelNumber, "6255-0001");
    EXPECT_EQ(record.modelName, "TNV-ZA5-IMU");
    EXPECT_EQ(record.serialKind, 0);

    // At the device's rate the first command it understood was SetIdle, and
    // that ended its stream.
    json log;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log));
    json understood = json::array();
    size_t garbled = 0;
    for (const json& entry : log["log"])
    {
        if (entry.size() > 3) // marked "garbled": sent at another rate
            ++garbled;
        else
            understood.push_back(entry);
    }
    // At least one command went out at a wrong rate, so the probe really searched and did not find
    // the device on its first try.
    EXPECT_GT(garbled, 0u);
    ASSERT_FALSE(understood.empty());
    EXPECT_EQ(understood[0][0], 0x01);
    EXPECT_EQ(understood[0][1], 0x02);
    // Stopping the stream must fail here: an accepted stop would mean the stream was still running
    // after the probe.
    EXPECT_FALSE(emulator.control({{"cmd", "stop_stream"}, {"id", "imu"}})["ok"].get<bool>());
}

TEST(NorvSerialPortProbeTest, NeverProbesAPortAConnectedDeviceUses)
{
    devtest::AppState app;
    tltest::Emulator  emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty)) << emulator.error();
    auto* device = app.state->deviceManager().addDevice(
        std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(devtest::Link::Pty, emulator)));
    // Started before the probe, so that the connected device already holds the pty the probe is
    // asked about.
    ASSERT_TRUE(static_cast<Device::NorvDevice*>(device)->start());

    Port record;
    EXPECT_FALSE(NorvSerialPortMonitor::isNorvPortSync(SerialPort{"Emulator", emulator.ptyPath()}, &record));
    // The refused probe leaves the caller's record as it was built, with an empty serial.
    EXPECT_TRUE(record.serialNumber.empty());
    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    // The return value alone could also mean a probe that got no answer. Zero bytes received by
    // the emulator proves that nothing was sent on the port.
    EXPECT_EQ(stats["rx_bytes"], 0);
    EXPECT_TRUE(device->isActive());
}

} // namespace
