// The hardware editors, headless: rate lists and the main-port lock (over
// real TCP and pty links to the emulator), the parser limits of the
// interface table, odometer limits and repairs, and the sensor-range rows.
#include "widgets/config/editor_fixture.h"

#include "device/norv_device.h"
#include "protocol/serial_connection.h"
#include "protocol/tcp_connection.h"
#include "protocol/zr7.h"
#include "support/emulator_process.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/config_pages.h"
#include "widgets/config/hardware_editors.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using norv::CompositeDescriptor;
namespace tnv = norv::commands_tnv;
namespace sys = norv::commands_system;
using Proto   = sys::CommsProtocol;

// These descriptors are used both for the device's list of supported commands and as keys for
// looking up cache entries, so the tests and the editors have to agree on them.
constexpr CompositeDescriptor COMM_SPEED = norv::commands_base::CommSpeed::DESCRIPTOR;
constexpr CompositeDescriptor UART_BAUD  = tnv::UartBaudrate::DESCRIPTOR;

// Builds a device whose supported commands are exactly those passed in, with the ZR7 capability
// tables attached. Without a link the device has no connection, which is enough for the rule and
// drawing tests; the TCP and pty test passes a connected one, and its ownership moves into the
// device.
std::unique_ptr<Device::NorvDevice> makeDevice(const std::vector<CompositeDescriptor>& supported,
                                               std::unique_ptr<velmora::Connection> link = nullptr)
{
    auto device = std::make_unique<Device::NorvDevice>(std::move(link), "Unit", "6292-4220", "6292.000123");
    for (CompositeDescriptor d : supported)
        device->features().supportedDescriptors.insert(d);
    device->features().staticCapabilities.gpio       = &norv::Capabilities::ZR7_GPIO;
    device->features().staticCapabilities.interfaces = &norv::Capabilities::ZR7_INTERFACES;
    // The features are filled in first and published afterwards. A test that edits them again,
    // such as by clearing the interface table, has to publish again too.
    device->publishFeatures();
    return device;
}

// Stores one cache entry per port, with the port number as the qualifier, so that 0x11 and 0x12
// sit side by side under one descriptor and can be marked changed separately.
void cachePorts(Device::NorvDevice& device, std::initializer_list<std::pair<uint8_t, uint32_t>> ports)
{
    for (const auto& [port, baud] : ports)
    {
        norv::commands_base::CommSpeed r{};
        r.port = port;
        r.baud = baud;
        device.config().setConfig(r, port);
    }
}

class Hardware : public Editors
{
protected:
    // Whether a tooltip is up while the mouse rests on the item. (Its text
    // cannot be read back: ending the tooltip window ends ImGui's log.)
    bool tooltipOn(const std::string& key, const std::function<void()>& draw)
    {
        // The position comes from an earlier draw, so the item must have been drawn in a frame
        // before this call. An item that is not found also gives false, which an EXPECT_FALSE
        // cannot tell from a missing tooltip.
        ImVec2 at;
        if (!View::findItem(key, &at))
            return false;
        // Two frames are run because ImGui works out hovering from windows laid out in earlier
        // frames; the second lets the hover and the tooltip window settle.
        ImGui::GetIO().MousePos = at;
        frame(draw);
        frame(draw);
        // This is ImGui's value for no mouse, so later frames do not hover the item by accident.
        // No frame runs between here and the loop, so the windows still show the state of the last
        // hovered frame.
        ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        // ImGui keeps window objects after they stop being shown, so the tooltip flag alone would
        // also match an old tooltip. Active limits the match to windows submitted in the last
        // frame.
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if ((w->Flags & ImGuiWindowFlags_Tooltip) && w->Active)
                return true;
        return false;
    }

    // A combo's list is a popup in ImGui, so a non-empty stack after a click means that the
    // selector opened.
    bool popupOpen() const { return !ImGui::GetCurrentContext()->OpenPopupStack.empty(); }
};

//============================================================================
// Rules
//============================================================================

TEST(HardwareRules, PortNames)
{
    // The high nibble picks the kind of port and the low nibble its number: 0x21 is USB 1, 0x35
    // has an unlisted kind and becomes Unknown 5, and 0xFF becomes Unknown 15. With a high nibble
    // of 0, the values 1 and 2 have their own names, while 0 and 3 read as Special.
    const std::pair<uint8_t, const char*> cases[] = {
        {0x01, "Main"},   {0x02, "Aux"},   {0x03, "Special"}, {0x00, "Special"},
        {0x11, "UART 1"}, {0x21, "USB 1"}, {0x35, "Unknown 5"}, {0xFF, "Unknown 15"},
    };
    for (const auto& [port, name] : cases)
    {
        // The longest expected name, Unknown 15, takes 11 bytes with its terminator and so fits.
        char text[16];
        Widget::commPortName(port, text, sizeof(text));
        EXPECT_STREQ(text, name) << int(port);
    }
    EXPECT_EQ(Widget::interfaceName(0x01), "Main");
    EXPECT_EQ(Widget::interfaceName(0x12), "UART 2");
    EXPECT_EQ(Widget::interfaceName(0x22), "USB 2");
    // Unlike commPortName, this gives an empty string for a value outside the enumeration. The
    // interface table then has a row without a name, which the item key "Input//SPARTN" relies on.
    EXPECT_EQ(Widget::interfaceName(0x35), "");
    EXPECT_EQ(Widget::protocolName(Proto::SPARTN), "SPARTN");
}

TEST(HardwareRules, RateListsAndTheMainPortLock)
{
    auto zr7 = makeDevice({});
    // A feature set that never had capability tables attached, for the fallback where the device
    // is known but its port lists are not.
    norv::DeviceFeatures none;
    using Rates = std::vector<uint32_t>;
    // The fallback holds the same six rates as UART 2's model list but in another order, so the
    // order is what tells the two apart in the cases below.
    const Rates defaults = {115200, 921600, 460800, 230400, 19200, 9600};
    struct Case
    {
        const char* what;
        const norv::DeviceFeatures* features;
        uint8_t port;
        Rates rates;
    } cases[] = {
        {"model list of UART 1", &zr7->features(), 0x11, {115200, 230400, 460800, 921600}},
        {"model list of UART 2", &zr7->features(), 0x12, {9600, 19200, 115200, 230400, 460800, 921600}},
        {"port the model has no list for", &zr7->features(), 0x01, defaults},
        {"no GPIO capabilities", &none, 0x11, defaults},
        {"no features", nullptr, 0x11, defaults},
    };
    // The rates are copied into a vector so that the comparison covers order as well as content;
    // list positions matter because the user picks by row.
    for (const Case& c : cases)
    {
        const auto span = Widget::baudRateList(c.features, c.port);
        EXPECT_EQ(Rates(span.begin(), span.end()), c.rates) << c.what;
    }

    // The lock needs both a TCP link and port 1. Any one of another port, a serial link or a null
    // connection type leaves the rate free to change.
    EXPECT_TRUE(Widget::baudRateLocked("TCP", 1));
    EXPECT_FALSE(Widget::baudRateLocked("TCP", 2));
    EXPECT_FALSE(Widget::baudRateLocked("TCP", 0x11));
    EXPECT_FALSE(Widget::baudRateLocked("Serial", 1));
    EXPECT_FALSE(Widget::baudRateLocked(nullptr, 1));
}

TEST(HardwareRules, ProtocolCells)
{
    using C = Widget::ProtocolCell;
    // A cell is greyed when the count has reached the limit and its own row does not carry the
    // protocol. With limit 1 and count 3, a clear cell is LIMITED but a set one stays ENABLED, so
    // that an excess can be undone. NORV on the main port is REQUIRED whether set or clear, and
    // that wins over the limit.
    struct Case
    {
        const char* what;
        // The count is the number of ports that carried the protocol in the previous frame. It is
        // 0 on the first frame, so nothing is greyed then.
        uint32_t protocol, limit, previous;
        // The first flag says whether this row carries the protocol, the second whether the row is
        // the main port. The last case shows that NORV away from the main port follows the
        // ordinary limit: 3 of 3 is LIMITED.
        bool set, main;
        C cell;
    } cases[] = {
        {"first frame: nothing counted", Proto::NMEA, 1, 0, false, false, C::ENABLED},
        {"limit reached, not on this row", Proto::NMEA, 1, 1, false, false, C::LIMITED},
        {"limit reached, this row carries it", Proto::NMEA, 1, 1, true, false, C::ENABLED},
        {"over the limit as read, not on row", Proto::NMEA, 1, 3, false, false, C::LIMITED},
        {"over the limit as read, on row", Proto::NMEA, 1, 3, true, false, C::ENABLED},
        {"below the limit", Proto::SPARTN, 2, 1, false, false, C::ENABLED},
        {"main port's NORV, set", Proto::NORV, 3, 0, true, true, C::REQUIRED},
        {"main port's NORV, clear", Proto::NORV, 3, 0, false, true, C::REQUIRED},
        {"main port, other protocol limited", Proto::NMEA, 1, 1, false, true, C::LIMITED},
        {"NORV on another port", Proto::NORV, 3, 3, false, false, C::LIMITED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Widget::protocolCell(c.protocol, c.limit, c.previous, c.set, c.main), c.cell) << c.what;

    // The noun follows the number, so limits of 1 and 2 check the singular and the plural.
    EXPECT_EQ(Widget::protocolLimitText("NMEA", 1), "NMEA is limited to 1 interface");
    EXPECT_EQ(Widget::protocolLimitText("SPARTN", 2), "SPARTN is limited to 2 interfaces");
}

TEST(HardwareRules, OdometerRepairsAndLimits)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Needed here just for its two input definitions, which odometerValid takes as the source of
    // the limits; nothing is drawn.
    Widget::Odometer editor;
    using Mode = tnv::Odometer::Mode;
    // The repair turns positive infinity into 1 and leaves the other values alone, negative
    // infinity and NaN included. Validity then rejects a scaling of 0 and an uncertainty of 0 or
    // below, unless the mode is DISABLED, where the inputs are hidden and not judged.
    struct Case
    {
        const char* what;
        Mode mode;
        float scaling, uncertainty;
        // The expected return value of the repair, true if it altered a field. The two floats
        // after it are the field values expected once it has run.
        bool repaired;
        float scalingAfter, uncertaintyAfter;
        bool valid;
    } cases[] = {
        {"+inf both", Mode::QUADRATURE, inf, inf, true, 1, 1, true},
        {"-inf scaling kept, passes", Mode::QUADRATURE, -inf, 0.1f, false, -inf, 0.1f, true},
        {"NaN scaling kept, passes", Mode::QUADRATURE, nan, 0.1f, false, nan, 0.1f, true},
        {"scaling -2", Mode::QUADRATURE, -2, 0.1f, false, -2, 0.1f, true},
        {"scaling 0", Mode::QUADRATURE, 0, 0.1f, false, 0, 0.1f, false},
        {"uncertainty 0", Mode::QUADRATURE, 100, 0, false, 100, 0, false},
        {"uncertainty -1", Mode::QUADRATURE, 100, -1, false, 100, -1, false},
        {"mode 1 shows the inputs", Mode(1), 0, 0.1f, false, 0, 0.1f, false},
        {"disabled hides bad inputs", Mode::DISABLED, 0, 0, false, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        tnv::Odometer r{};
        r.mode        = c.mode;
        r.scaling     = c.scaling;
        r.uncertainty = c.uncertainty;
        EXPECT_EQ(Widget::repairOdometer(r), c.repaired) << c.what;
        // NaN compares unequal to itself, so an ordinary equality check would fail even when the
        // value was kept.
        if (std::isnan(c.scalingAfter))
            EXPECT_TRUE(std::isnan(r.scaling)) << c.what;
        else
            EXPECT_EQ(r.scaling, c.scalingAfter) << c.what;
        EXPECT_EQ(r.uncertainty, c.uncertaintyAfter) << c.what;
        // Checked after the repair, on the same record: infinity in both fields has become 1 by
        // now and so passes.
        EXPECT_EQ(Widget::odometerValid(r, editor.scalingInput(), editor.uncertaintyInput()), c.valid) << c.what;
    }
    EXPECT_EQ(editor.scalingInput().label, "Scaling");
    EXPECT_EQ(editor.uncertaintyInput().label, "Uncertainty");
}

TEST(HardwareRules, SensorRangeLists)
{
    norv::DeviceFeatures f;
    using T = tnv::SensorRangeType;
    // Several ranges are stored under one sensor type, each as a setting number paired with the
    // range it selects: setting 3 means 8 here.
    for (auto [s, r] : std::vector<std::pair<uint8_t, float>>{{1, 2}, {2, 4}, {3, 8}, {4, 16}})
        f.sensorRanges.insert({T::ACCEL, {s, r}});
    f.sensorRanges.insert({T::GYRO, {1, 1000000}});
    // Setting 2 goes in before setting 1 on purpose, so that a list sorted by setting would fail
    // the order check below.
    f.sensorRanges.insert({T::PRESS, {2, 0.5f}});
    f.sensorRanges.insert({T::PRESS, {1, 250}});

    const auto accel = Widget::sensorRanges(f, 1);
    ASSERT_EQ(accel.size(), 4u);
    // The preview looks a range up by its setting number, not by its position in the list. Setting
    // 9 matches no entry and gives an empty text.
    EXPECT_EQ(Widget::sensorRangePreview(accel, 3), "8");
    EXPECT_EQ(Widget::sensorRangePreview(accel, 9), "");
    // The device's order, not sorted.
    const auto press = Widget::sensorRanges(f, 4);
    ASSERT_EQ(press.size(), 2u);
    EXPECT_EQ(press[0].setting, 2);
    EXPECT_EQ(Widget::sensorRangePreview(press, 2), "0.5");
    EXPECT_EQ(Widget::sensorRangePreview(press, 1), "250");
    // A million needs more than six significant digits in plain form, so the number turns to
    // exponent notation, while 0.5 and 250 are printed as they are.
    EXPECT_EQ(Widget::sensorRangePreview(Widget::sensorRanges(f, 2), 1), "1e+06");
    EXPECT_TRUE(Widget::sensorRanges(f, 3).empty());

    // Sensor numbers 1 to 4 have units; the values on either side, 0 and 9, give an empty string
    // and not a null pointer.
    const std::pair<uint8_t, const char*> units[] = {{1, "g"}, {2, "°/s"}, {3, "gauss"}, {4, "hPa"}, {0, ""}, {9, ""}};
    for (const auto& [sensor, unit] : units)
        EXPECT_STREQ(Widget::sensorRangeUnit(sensor), unit) << int(sensor);
}

//============================================================================
// Port speeds
//============================================================================

TEST_F(Hardware, TheGroupShowsThePerPortCommandFirst)
{
    // When both commands are supported the per-port editor is shown and the single UART one is
    // left out; the latter appears if it is the sole one supported.
    struct Case
    {
        const char* what;
        std::vector<CompositeDescriptor> supported;
        const char* heading; // null: nothing drawn
    } cases[] = {
        {"both commands", {COMM_SPEED, UART_BAUD}, "Comm Port Speed"},
        {"UART baud rate only", {UART_BAUD}, "UART Baudrate"},
        {"neither", {{0x0C, 0x28}}, nullptr},
    };
    for (const Case& c : cases)
    {
        auto device = makeDevice(c.supported);
        // Data for both commands is cached in every case, so what gets drawn depends on the
        // supported set and not on which entries exist.
        cachePorts(*device, {{0x11, 115200}, {0x12, 9600}});
        device->config().setConfig(tnv::UartBaudrate{});
        Widget::CommSpeedShared group;
        const std::string text = frameText([&] { group.draw(*device); });
        if (!c.heading)
        {
            EXPECT_EQ(text, "") << c.what;
            EXPECT_FALSE(group.isSupported(*device)) << c.what;
            continue;
        }
        EXPECT_NE(text.find(c.heading), std::string::npos) << c.what << ": " << text;
        const bool perPort = std::string(c.heading) == "Comm Port Speed";
        // Each heading must exclude the other: the UART heading is expected exactly when the
        // per-port one is not. The text "UART 2" comes from a port row, so it too belongs to the
        // per-port editor.
        EXPECT_EQ(text.find("UART Baudrate") != std::string::npos, !perPort) << c.what;
        EXPECT_EQ(text.find("UART 2") != std::string::npos, perPort) << c.what;
    }
}

TEST_F(Hardware, PickingARateMarksOnlyThatPort)
{
    auto device = makeDevice({COMM_SPEED});
    // UART 2 holds a rate its list does not offer.
    cachePorts(*device, {{0x11, 115200}, {0x12, 57600}});
    Widget::CommSpeed editor;
    const auto draw = [&] { editor.draw(*device); };
    const std::string text = frameText(draw);
    // The preview shows the cached rate itself, so 57600 is visible although no row of the list
    // offers it.
    EXPECT_NE(text.find("57600"), std::string::npos) << text;

    // UART 1: four rates; 921600 is the last.
    ASSERT_TRUE(clickItem("Comm Port Speed/UART 1", draw));
    ASSERT_TRUE(popupOpen());
    ASSERT_TRUE(clickListItem(3, 4, draw));
    EXPECT_EQ(cached<norv::commands_base::CommSpeed>(*device, 0x11).baud, 921600u);
    EXPECT_TRUE(entry(*device, COMM_SPEED, 0x11).changed);
    EXPECT_TRUE(entry(*device, COMM_SPEED, 0x11).valid);
    // The change mark belongs to the entry of one port; picking a rate for UART 1 must leave UART
    // 2's entry as it was.
    EXPECT_FALSE(entry(*device, COMM_SPEED, 0x12).changed);

    // The rate already set, picked again, still marks.
    ASSERT_TRUE(clickItem("Comm Port Speed/UART 2", draw));
    // The marks are cleared after the list opens and before the pick, so a mark found later can
    // only come from the pick. Row 0 of UART 2's six rates is 9600; the first pick moves it there
    // from 57600, the second repeats it.
    device->config().clearChanges();
    ASSERT_TRUE(clickListItem(0, 6, draw));
    EXPECT_EQ(cached<norv::commands_base::CommSpeed>(*device, 0x12).baud, 9600u);
    ASSERT_TRUE(clickItem("Comm Port Speed/UART 2", draw));
    device->config().clearChanges();
    ASSERT_TRUE(clickListItem(0, 6, draw));
    EXPECT_TRUE(entry(*device, COMM_SPEED, 0x12).changed);

    // An entry of another type is skipped; the others are drawn.
    device->config().setConfig(0x01, 0x09, 0x13, Device::Config::ConfigDataState(std::any(int(3)), true));
    // Qualifier 0x13 would be labelled UART 3, so the missing label shows that the entry holding
    // an int was passed over.
    EXPECT_EQ(frameText(draw).find("UART 3"), std::string::npos);
}

// Over a real TCP link the main port's selector is locked in both editors;
// over a pty nothing is.
TEST_F(Hardware, TheMainPortIsLockedOverTcp)
{
    for (auto link : {tltest::Emulator::Link::Tcp, tltest::Emulator::Link::Pty})
    {
        const bool tcp = link == tltest::Emulator::Link::Tcp;
        // Declared before the connection and the device, so it is destroyed after them and the
        // link closes while the emulator still exists. Each pass starts its own.
        tltest::Emulator emulator;
        ASSERT_TRUE(emulator.start(link)) << emulator.error();
        std::unique_ptr<velmora::Connection> connection;
        if (tcp)
            connection = std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", emulator.tcpPort());
        else
            connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        ASSERT_TRUE(connection->connect());
        // The device takes over the connected link, and the editors find out from the device
        // whether the rate is locked.
        auto device = makeDevice({COMM_SPEED, UART_BAUD}, std::move(connection));
        cachePorts(*device, {{0x01, 115200}, {0x02, 115200}});
        device->config().setConfig(tnv::UartBaudrate{});
        Widget::CommSpeed perPort;
        Widget::UartBaudrate uart;
        const auto draw = [&] {
            perPort.draw(*device);
            uart.draw(*device);
        };
        // The items must have been drawn once before tooltipOn can look up their positions.
        frame(draw);
        for (const char* item : {"Comm Port Speed/Main", "UART Baudrate/baud", "Comm Port Speed/Aux"})
        {
            // Aux is the control case: it is drawn by the same editor on the same TCP link, but it
            // is not the main port and stays usable.
            const bool locked = tcp && std::string(item) != "Comm Port Speed/Aux";
            EXPECT_EQ(tooltipOn(item, draw), locked) << item << (tcp ? " over TCP" : " over a pty");
            ASSERT_TRUE(clickItem(item, draw));
            // The click is expected to reach the item in both cases. What differs is the result: a
            // locked selector opens no list and explains itself with a tooltip, an unlocked one
            // does the opposite.
            EXPECT_EQ(popupOpen(), !locked) << item << (tcp ? " over TCP" : " over a pty");
            // A list left open would take the mouse from the next item in the loop.
            if (popupOpen())
                click(ImVec2(1200, 700), draw); // a click outside closes the list
        }
        // Opening a list and closing it without a pick must not count as a change.
        EXPECT_FALSE(device->config().hasChanges());
    }
}

//============================================================================
// Interface control
//============================================================================

namespace {

// Sets the incoming protocols per port. Outgoing is NORV on the main port and empty elsewhere, so
// the output count for NORV is 1 whenever port 0x01 is cached.
void cacheInterfaces(Device::NorvDevice& device, std::initializer_list<std::pair<uint8_t, uint32_t>> incoming)
{
    for (const auto& [port, protocols] : incoming)
    {
        sys::InterfaceControl r{};
        // The cast accepts any byte, which lets a test cache a port such as 0x35 that the
        // enumeration does not name.
        r.port               = sys::CommsInterface(port);
        r.protocols_incoming = protocols;
        r.protocols_outgoing = port == 0x01 ? Proto::NORV : 0;
        device.config().setConfig(r, port);
    }
}

// Reads the protocol bits back from the cache, where a click on a cell has to end up.
uint32_t incoming(Device::NorvDevice& device, uint8_t port)
{
    return cached<sys::InterfaceControl>(device, port).protocols_incoming.value;
}

} // namespace

TEST_F(Hardware, ParserLimitsGreyTheOtherPortsFromTheNextFrame)
{
    auto device = makeDevice({sys::InterfaceControl::DESCRIPTOR});
    cacheInterfaces(*device, {{0x01, Proto::NORV}, {0x11, Proto::NMEA}, {0x12, 0}, {0x13, 0}, {0x35, 0}});
    Widget::InterfaceControl editor;
    const auto draw = [&] { editor.draw(*device); };
    // The counts are filled by drawing, so before the first frame there are none and no cell can
    // be greyed. A frame judges its cells by the counts of the one before.
    EXPECT_TRUE(editor.inputCounts.empty());
    const std::string first = frameText(draw);
    EXPECT_NE(first.find("Input"), std::string::npos);
    EXPECT_NE(first.find("Output"), std::string::npos);
    EXPECT_EQ(editor.inputCounts[Proto::NMEA], 1);
    EXPECT_EQ(editor.outputCounts[Proto::NORV], 1);

    // NMEA (limit 1) is on UART 1: UART 2 cannot take it.
    EXPECT_TRUE(tooltipOn("Interface Control/Input/UART 2/NMEA", draw));
    EXPECT_FALSE(tooltipOn("Interface Control/Input/UART 2/SPARTN", draw));
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 2/NMEA", draw));
    // A click on a greyed cell leaves the bits alone and marks nothing as changed.
    EXPECT_EQ(incoming(*device, 0x12), 0u);
    EXPECT_FALSE(device->config().hasChanges());
    // SPARTN (limit 2) is free.
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 2/SPARTN", draw));
    EXPECT_EQ(incoming(*device, 0x12), Proto::SPARTN);
    EXPECT_TRUE(entry(*device, sys::InterfaceControl::DESCRIPTOR, 0x12).changed);
    EXPECT_TRUE(entry(*device, sys::InterfaceControl::DESCRIPTOR, 0x12).valid);
    // The port outside the enumeration: an unnamed row whose cells work.
    ASSERT_TRUE(clickItem("Interface Control/Input//SPARTN", draw));
    // UART 2 and this port now carry SPARTN, which makes 2 of 2, so UART 3 is greyed once another
    // frame has taken up the new count.
    EXPECT_EQ(incoming(*device, 0x35), Proto::SPARTN);
    EXPECT_TRUE(tooltipOn("Interface Control/Input/UART 3/SPARTN", draw));

    // UART 1 lets NMEA go; the others may take it again.
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 1/NMEA", draw));
    EXPECT_EQ(incoming(*device, 0x11), 0u);
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 2/NMEA", draw));
    // The new bit is added to those already set: UART 2 keeps the SPARTN it took earlier.
    EXPECT_EQ(incoming(*device, 0x12), Proto::SPARTN | Proto::NMEA);

    // The main port's NORV cell never changes, in either table.
    for (const char* table : {"Input", "Output"})
    {
        const std::string key = std::string("Interface Control/") + table + "/Main/NORV";
        // A required cell has a tooltip as a limited one does, and a click on it changes nothing.
        EXPECT_TRUE(tooltipOn(key, draw)) << table;
        ASSERT_TRUE(clickItem(key, draw)) << table;
    }
    EXPECT_EQ(incoming(*device, 0x01), Proto::NORV);
    EXPECT_EQ(cached<sys::InterfaceControl>(*device, 0x01).protocols_outgoing.value, Proto::NORV);
}

TEST_F(Hardware, MoreCarriersThanTheLimitCanStillLetGo)
{
    auto device = makeDevice({sys::InterfaceControl::DESCRIPTOR});
    // As read from a file: two ports on NMEA input, limit 1.
    cacheInterfaces(*device, {{0x01, Proto::NORV}, {0x11, Proto::NMEA}, {0x12, Proto::NMEA}, {0x13, 0}});
    Widget::InterfaceControl editor;
    const auto draw = [&] { editor.draw(*device); };
    frame(draw);
    // The count is taken as found and not capped at the limit. UART 3, which is clear, is greyed
    // at 2 of 1, while UART 2, which is set, can still be cleared.
    EXPECT_EQ(editor.inputCounts[Proto::NMEA], 2);
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 3/NMEA", draw));
    EXPECT_EQ(incoming(*device, 0x13), 0u);
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 2/NMEA", draw));
    EXPECT_EQ(incoming(*device, 0x12), 0u);
    // Still one carrier: UART 3 stays greyed.
    ASSERT_TRUE(clickItem("Interface Control/Input/UART 3/NMEA", draw));
    EXPECT_EQ(incoming(*device, 0x13), 0u);
}

TEST_F(Hardware, NoInterfaceCapabilitiesShowTheHeadingOnly)
{
    auto device = makeDevice({sys::InterfaceControl::DESCRIPTOR});
    // Replaces the table that makeDevice attached; publishing again is what passes the change on.
    // Without the table there are no limits to build the Input and Output tables from, so the
    // heading stands alone.
    device->features().staticCapabilities.interfaces = nullptr;
    device->publishFeatures();
    cacheInterfaces(*device, {{0x01, Proto::NORV}});
    Widget::InterfaceControl editor;
    const std::string text = frameText([&] { editor.draw(*device); });
    EXPECT_NE(text.find("Interface Control"), std::string::npos);
    EXPECT_EQ(text.find("Input"), std::string::npos);
}

//============================================================================
// Odometer and sensor range
//============================================================================

TEST_F(Hardware, OdometerRepairsUnmarkedAndAModePickJudgesTheInputs)
{
    auto device = makeDevice({tnv::Odometer::DESCRIPTOR});
    tnv::Odometer r{};
    r.mode        = tnv::Odometer::Mode::DISABLED;
    // Infinity gives the repair something to do. The uncertainty of 0 is left alone by it and is
    // what makes the later switch to quadrature invalid.
    r.scaling     = std::numeric_limits<float>::infinity();
    r.uncertainty = 0;
    device->config().setConfig(r);
    Widget::Odometer editor;
    const auto draw = [&] { editor.draw(*device); };
    // Disabled: the combo only.
    EXPECT_EQ(frameText(draw).find("Encoder Options"), std::string::npos);
    // The repair runs while drawing, even though the disabled mode hides the inputs, and writes to
    // the cache. It does not count as a change by the user, so nothing is marked.
    EXPECT_EQ(cached<tnv::Odometer>(*device).scaling, 1.0f);
    EXPECT_FALSE(device->config().hasChanges());
    EXPECT_TRUE(entry(*device, tnv::Odometer::DESCRIPTOR).valid);

    // Quadrature while the uncertainty is 0: changed, and invalid.
    ASSERT_TRUE(clickItem("Odometer Configuration/mode", draw));
    // The list has two rows, Disabled and then Quadrature, although the mode value between them,
    // 1, exists as a number without a row.
    ASSERT_TRUE(clickListItem(1, 2, draw));
    EXPECT_EQ(cached<tnv::Odometer>(*device).mode, tnv::Odometer::Mode::QUADRATURE);
    EXPECT_TRUE(entry(*device, tnv::Odometer::DESCRIPTOR).changed);
    EXPECT_FALSE(entry(*device, tnv::Odometer::DESCRIPTOR).valid);
    // Back to disabled: the inputs are hidden, the entry valid.
    ASSERT_TRUE(clickItem("Odometer Configuration/mode", draw));
    ASSERT_TRUE(clickListItem(0, 2, draw));
    EXPECT_TRUE(entry(*device, tnv::Odometer::DESCRIPTOR).valid);
    // Going back to disabled makes the entry valid by no longer judging the value; the 0 itself is
    // kept and would be invalid again in quadrature.
    EXPECT_EQ(cached<tnv::Odometer>(*device).uncertainty, 0.0f);

    // Mode 1 has no name: empty preview, inputs shown.
    cached<tnv::Odometer>(*device).mode = tnv::Odometer::Mode(1);
    const std::string text = frameText(draw);
    EXPECT_NE(text.find("Encoder Options"), std::string::npos);
    EXPECT_EQ(text.find("Disabled"), std::string::npos);
    ImVec2 at;
    EXPECT_TRUE(View::findItem("Odometer Configuration/uncertainty", &at));
}

TEST_F(Hardware, SensorRangeRows)
{
    auto device = makeDevice({tnv::SensorRange::DESCRIPTOR});
    using T = tnv::SensorRangeType;
    for (auto [s, r] : std::vector<std::pair<uint8_t, float>>{{1, 2}, {2, 4}, {3, 8}, {4, 16}})
        device->features().sensorRanges.insert({T::ACCEL, {s, r}});
    // Press gets a single range, so there is nothing to choose and no row is drawn for it, in
    // contrast to Accel with four.
    device->features().sensorRanges.insert({T::PRESS, {1, 1000}});
    device->publishFeatures();
    for (T sensor : {T::ACCEL, T::PRESS})
    {
        tnv::SensorRange e{};
        e.sensor  = sensor;
        e.setting = 3;
        // The sensor number is the qualifier, so Accel is entry 1 and Press entry 4 in the checks
        // below.
        device->config().setConfig(e, uint16_t(sensor));
    }
    Widget::SensorRange editor;
    const auto draw = [&] { editor.draw(*device); };
    const std::string text = frameText(draw);
    EXPECT_NE(text.find("Accel"), std::string::npos) << text;
    // Setting 3 is shown as the range it stands for, 8, followed by the sensor's unit.
    EXPECT_NE(text.find("8"), std::string::npos) << text;
    EXPECT_NE(text.find("g"), std::string::npos) << text;
    // One range: no row, but its name still sets the label column.
    ImVec2 at;
    EXPECT_FALSE(View::findItem("Sensor Range/Press", &at));
    // Measuring text needs ImGui's current font, so these checks run inside a frame.
    frame([&] {
        EXPECT_EQ(editor.getLongestLabelLength({1, 4}),
                  std::max(ImGui::CalcTextSize("Accel").x, ImGui::CalcTextSize("Press").x));
        EXPECT_EQ(editor.getLongestLabelLength({}), 0.0f);
        // An unknown sensor number has no name and adds no width, the same as an empty list.
        EXPECT_EQ(editor.getLongestLabelLength({9}), 0.0f);
    });

    ASSERT_TRUE(clickItem("Sensor Range/Accel", draw));
    ASSERT_TRUE(clickListItem(3, 4, draw));
    // Row 3 counts from 0 and is the fourth range, 16, whose setting number is 4. The cache stores
    // the setting and not the range.
    EXPECT_EQ(cached<tnv::SensorRange>(*device, 1).setting, 4);
    EXPECT_TRUE(entry(*device, tnv::SensorRange::DESCRIPTOR, 1).changed);
    EXPECT_TRUE(entry(*device, tnv::SensorRange::DESCRIPTOR, 1).valid);
    EXPECT_FALSE(entry(*device, tnv::SensorRange::DESCRIPTOR, 4).changed);
}

TEST_F(Hardware, NoCalibratedRangesShowTheHeadingOnly)
{
    auto device = makeDevice({tnv::SensorRange::DESCRIPTOR});
    tnv::SensorRange e{};
    e.sensor = tnv::SensorRangeType::ACCEL;
    // The entry is cached and the command supported, but no ranges were added to the features, so
    // there is nothing to offer for Accel and its name is not drawn either.
    device->config().setConfig(e, 1);
    Widget::SensorRange editor;
    const std::string text = frameText([&] { editor.draw(*device); });
    EXPECT_NE(text.find("Sensor Range"), std::string::npos);
    EXPECT_EQ(text.find("Accel"), std::string::npos);
}

} // namespace
