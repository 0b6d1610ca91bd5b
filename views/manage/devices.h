// The "Manage" tab: every device of the device manager with its connection,
// streaming and recording state, manual connections (serial port and baud
// rate, or network address and TCP port), the port scan and the automatic
// connection preference; the current device's sub-tabs on the right.
//
// Connecting is asynchronous: a connect request returns before the device
// is up, so rows are drawn from the device's own state every frame and the
// outcome arrives through the device manager (Connected callback or the
// "Failed to connect" notification).
#pragma once

#include "app/device_manager.h"
#include "widgets/toolkit/number_input.h"
#include "views/manage/cal_report.h"
#include "views/manage/port_scan.h"
#include "views/manage/status.h"
#include "views/manage/upgrade_tab.h"
#include "views/split.h"
#include "widgets/toolkit/modal_popup.h"

#include <memory>
#include <string>
#include <vector>

namespace View {

class Devices : public Split
{
public:
    using ScannableSerialPort = View::ScannableSerialPort;

    static constexpr int DEFAULT_TCP_PORT = 5000;

    Devices();
    ~Devices() override;

    const char* name() const override { return "Manage"; }
    void hide() override;
    void drawLeftContents() override;
    void drawRightContents() override;

    void deviceStateCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);

    // The "Interface" text names a network address (dotted IPv4 of one to
    // three digits per group, or localhost) rather than a serial port.
    static bool isNetworkAddress(const std::string& interfaceName);
    // An empty port list says so, and where the ports were looked for.
    static constexpr const char* NO_PORTS_TEXT = "No serial ports found";
    static constexpr const char* NO_PORTS_WHERE =
        "Looked at the system's tty devices (udev) that belong to a USB or PCI device. Type any other port, a "
        "pseudo-terminal for instance, into Interface.";
    // Such an address with ":port" after it (the port may be empty); fills
    // the address and the port's text.
    static bool isNetworkAddressWithPort(const std::string& interfaceName, std::string* address, std::string* port);
    static int  clampTcpPort(int port);
    // The "Port" field: a whole number of 1 to 65535.
    static Widget::NumberInputState portInputState();
    // The device rows' names, told apart: a name that another row shows too
    // (two units of one model and serial) gets the link it is on in a line
    // under it, "on /dev/ttyUSB0" or "on 127.0.0.1:5001". `links` as the rows
    // show them; an empty link adds nothing.
    static std::vector<std::string> distinctRowNames(const std::vector<std::string>& names,
                                                     const std::vector<std::string>& links);

    // For tests and the scan pop-up.
    const std::vector<SerialPort>& enumeratedPorts() const { return m_ports; }
    const std::vector<std::shared_ptr<ScannableSerialPort>>& scannablePorts() const { return m_scanRows; }
    bool scanning() const { return m_scanning; }
    Widget::ModalPopupState& noticePopup() { return m_notice; }
    Widget::ModalPopupState& scanPopup() { return m_scanPopup; }

private:
    void drawDeviceRow(uint32_t index, Application::ManagedDevice& device, const std::string& name);
    void drawNewConnection();
    void restartEnumeration();
    bool drawInterfaceField(std::string& interfaceName, std::string& interfaceType);
    void drawRefreshButton();
    void drawLinkSettings(const std::string& interfaceName, std::string& interfaceType);
    static void drawAutoConnect();
    void updateEnumeration();
    void matchTypedText();
    void openConnection(const std::string& interfaceName, const std::string& interfaceType);
    void drawScanButton();
    void drawScanContents();
    bool drawScanTable(bool& drawn);
    void advanceScan();

    int  m_baudIndex = 0;
    int  m_tcpPort = DEFAULT_TCP_PORT;
    Widget::NumberInputState m_portInput = portInputState();
    char m_edit[128] = {};
    bool m_networkAddress = false;

    Widget::ModalPopupState m_notice;
    Widget::ModalPopupState m_scanPopup;

    int32_t                 m_selectedPort = -1;
    std::vector<SerialPort> m_ports;
    bool                    m_editing = false;
    bool                    m_scanning = false;
    // Shared with the probe callbacks, which may finish after a new scan.
    std::vector<std::shared_ptr<ScannableSerialPort>> m_scanRows;
    size_t m_scanFound = 0; // ports the scan's listing found, open ones too
    float m_leftPaneHeight = 0.0f;

    // Sub-tabs of the current device.
    Tab::DeviceStatusTab m_statusTab;
    Tab::CalReportTab    m_calReportTab;
    Tab::UpgradeTab      m_upgradeTab;

public:
    Tab::DeviceStatusTab& statusTab() { return m_statusTab; }
    Tab::CalReportTab&    calReportTab() { return m_calReportTab; }
    Tab::UpgradeTab&      upgradeTab() { return m_upgradeTab; }
};

} // namespace View
