// The "Cal Report" sub-tab: the current device's calibration report in an
// embedded web view. The report's file name carries a token made from the
// device's serial number and a salt; server, viewer and salt are settings.
#pragma once

#include "device/norv_device.h"
#include "widgets/web/web_engine.h"

#include <string>

namespace View::Tab {

class CalReportTab
{
public:
    static constexpr const char* NO_ADDRESS_TEXT =
        "No calibration report address: it needs the https addresses of the report server and viewer in the "
        "settings file (\"Keys\": \"CalReportServer\", \"CalReportViewer\") and a serial number with a \".\".";

    void draw(const Device::NorvDevice& device);
    void hide() { m_view.hide(true); }
    void markRebuild() { m_rebuild = true; }
    // The report's address for the current device ("" when there is none).
    const std::string& address() const { return m_address; }
    const Widget::WebEngineState& view() const { return m_view; }

    // Standard Base64 (RFC 4648, "=" padding).
    static std::string base64(const uint8_t* data, size_t length);
    // Nine characters of the Base64 digest of suffix + salt, without
    // look-alike characters, in lower case.
    static std::string token(const std::string& suffix, const std::string& salt);
    // The viewer address for a serial number; empty when the serial has no
    // ".", its suffix holds anything but [A-Za-z0-9._-], or either address
    // is not https.
    static std::string reportAddress(const std::string& serialNumber, const std::string& server,
                                     const std::string& viewer, const std::string& salt);

private:
    Widget::WebEngineState m_view;
    std::string            m_address;
    bool                   m_rebuild = false;
};

} // namespace View::Tab
