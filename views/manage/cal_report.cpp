/*
 * Builds the web address of a device's calibration report and shows it in an embedded view.
 * markRebuild asks for a new address, and draw makes it once the device information is there:
 * reportAddress checks the parts, token hashes the serial number's suffix with the salt, and
 * base64 encodes the digest. The address is kept between frames; without one, draw hides the view
 * and shows a text in its place.
 */
#include "views/manage/cal_report.h"

#include "app/application_log.h"
#include "app/preferences.h"
#include "app/sha256.h"
#include "app/state.h"

#include <imgui.h>
#include <openssl/evp.h>

#include <cctype>

namespace View::Tab {

namespace {

bool isHttps(const std::string& address)
{
    // The prefix alone has 8 characters, so at least one more must follow it.
    return address.rfind("https://", 0) == 0 && address.size() > 8;
}

bool safeSuffix(const std::string& suffix)
{
    // std::isalnum needs a value in the range of unsigned char; a plain char could be negative.
    for (unsigned char c : suffix)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

} // namespace

std::string CalReportTab::base64(const uint8_t* data, size_t length)
{
    // The padded text and a terminating NUL.
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    // EVP_EncodeBlock also writes a closing NUL, which the resize cuts off: 32 bytes need 4 * 11 +
    // 1 = 45 characters, of which 44 are kept.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, int(length));
    out.resize(size_t(written));
    return out;
}

std::string CalReportTab::token(const std::string& suffix, const std::string& salt)
{
    SHA256 sha;
    sha.update(suffix + salt);
    const auto digest = sha.digest();
    const std::string encoded = base64(digest.data(), digest.size());
    std::string out;
    for (char c : encoded)
    {
        if (out.size() == 9)
            break;
        // Skipped characters do not count towards the nine: "aO+B" adds only "ab".
        if (std::string("+-/0=O_o").find(c) != std::string::npos)
            continue;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string CalReportTab::reportAddress(const std::string& serialNumber, const std::string& server,
                                        const std::string& viewer, const std::string& salt)
{
    // The suffix starts after the first dot: "12.345" gives "345", and "1.2.3" gives "2.3".
    const size_t dot = serialNumber.find('.');
    if (dot == std::string::npos)
        return {};
    const std::string suffix = serialNumber.substr(dot + 1);
    // Device data goes into an address: only plain name characters.
    if (!safeSuffix(suffix))
        return {};
    if (!isHttps(server) || !isHttps(viewer))
        return {};
    return viewer + server + suffix + "_" + token(suffix, salt) + ".pdf" + "&embedded=true";
}

void CalReportTab::draw(const Device::NorvDevice& device)
{
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
    // The request stays set until model number, serial number and model name are all known, so a
    // device that reports them late still gets its address.
    if (m_rebuild)
    {
        const norv::DeviceInfo info = device.deviceInfoSnapshot();
        if (!info.modelNumber().empty() && !info.serialNumber().empty() && !info.modelName().empty())
        {
            const Application::Preferences prefs =
                g_application_state ? g_application_state->preferences() : Application::Preferences();
            const std::string server = prefs.key(Application::Preferences::CAL_REPORT_SERVER);
            const std::string viewer = prefs.key(Application::Preferences::CAL_REPORT_VIEWER);
            if (!isHttps(server) || !isHttps(viewer))
                Application::logWarning("Calibration report: the report server and viewer addresses must be https "
                                    "settings; no report is shown");
            // Assigned even when the result is empty, so that the report of the device before is
            // not shown for this one.
            m_address = reportAddress(info.serialNumber(), server, viewer,
                                      prefs.key(Application::Preferences::CAL_REPORT_SALT));
            // The view takes the address only once it exists: judged by ours.
            if (!m_address.empty())
                m_view.setAddress(m_address);
            m_rebuild = false;
        }
    }
    if (m_address.empty())
    {
        // A blank white view would not say why there is no report.
        m_view.hide(true);
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(NO_ADDRESS_TEXT);
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        return;
    }
    if (Widget::BeginChildWebEngine("Right Panel Child", ImGui::GetContentRegionAvail()))
        Widget::WebEngine(m_view);
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

} // namespace View::Tab
