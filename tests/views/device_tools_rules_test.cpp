// Rules of the device tools without a device: the calibration report's
// address, the comm-mode combo, the action menu's enablement and the
// status a reboot confirmation gives.
#include "views/manage/cal_report.h"
#include "views/manage/device_action_menu.h"
#include "views/device_reboot.h"
#include "views/manage/status.h"

#include <gtest/gtest.h>

namespace {

using View::Tab::CalReportTab;

// Each test passes fixed inputs to plain functions and compares what they return, so no window,
// device or order between tests is needed. These two prefixes are joined as they stand, viewer
// first, then server, then the file name, which is why one ends in "?url=" and the other in a
// slash.
const char SERVER[] = "https://reports.example/cal/";
const char VIEWER[] = "https://viewer.example/view?url=";

// Expected tokens from Python's hashlib.sha256 and base64.b64encode.
TEST(CalReport, AddressForSerialNumbers)
{
    // The part after the first dot names the file, followed by an underscore and the token:
    // "6284.12.34" keeps "12.34", and "6284." still gives an address with an empty name. Without a
    // dot the result is empty.
    struct Case
    {
        const char* serial;
        std::string expected;
    } cases[] = {
        {"6284.000123", std::string(VIEWER) + SERVER + "000123_xnvw8zg9j.pdf&embedded=true"},
        {"6284.12.34", std::string(VIEWER) + SERVER + "12.34_civtlmk78.pdf&embedded=true"},
        {"6284.", std::string(VIEWER) + SERVER + "_a9vrnmwmn.pdf&embedded=true"},
        {"6284000123", ""},
        // Device data in an address: anything but plain name characters gives no address.
        {"6284.1/../x", ""},
        {"6284.1?a=b", ""},
        {"6284.1 2", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalReportTab::reportAddress(c.serial, SERVER, VIEWER, "quorbintale"), c.expected) << c.serial;

    // Addresses that are not https (or unset) give an empty view.
    for (auto [server, viewer] : {std::pair<std::string, std::string>{"", VIEWER}, {SERVER, ""},
                                  {"http://reports.example/", VIEWER}, {SERVER, "ftp://v/?url="}})
        EXPECT_EQ(CalReportTab::reportAddress("6284.000123", server, viewer, "quorbintale"), "") << server << viewer;
}

TEST(CalReport, TokenAndBase64)
{
    // One array read at three lengths covers each padding case: 3 bytes fill a group, 4 leave one
    // over and need "==", 5 leave two over and need a single "=".
    const uint8_t bytes[] = {'f', 'o', 'o', 'b', 'a'};
    EXPECT_EQ(CalReportTab::base64(bytes, 3), "Zm9v");
    EXPECT_EQ(CalReportTab::base64(bytes, 4), "Zm9vYg==");
    EXPECT_EQ(CalReportTab::base64(bytes, 5), "Zm9vYmE=");
    for (const char* suffix : {"", "1", "000123", "abc.def", "999999"})
    {
        // The token goes into a file name inside an address, so whatever the suffix length it must
        // be nine characters, free of capitals, base64 signs, zero and the letter o.
        const std::string t = CalReportTab::token(suffix, "quorbintale");
        EXPECT_EQ(t.size(), 9u) << suffix;
        EXPECT_EQ(t.find_first_of("0Oo+/=ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << t;
    }
}

// The Status tab's byte count in the unit that keeps it short ("130960.83 kB"
// read as a column of digits).
TEST(StatusCounters, ByteCountsInTheirUnit)
{
    // Units step by 1024, and whole bytes have no decimals. One byte below 1 MB is 1023.999 kB,
    // which two decimals would round to "1024.00 kB", so "1.00 MB" is expected. TB is the largest
    // unit, hence 5120.00 for 5 << 50.
    const struct
    {
        uint64_t bytes;
        const char* shown;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 kB"},
        {8878, "8.67 kB"},
        {1024ull * 1024 - 1, "1.00 MB"},
        {1024ull * 1024, "1.00 MB"},
        {134103889, "127.89 MB"},
        {1610612736ull, "1.50 GB"},
        {5ull << 50, "5120.00 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Widget::byteCountText(c.bytes), c.shown) << c.bytes;
}

TEST(CommMode, EntriesAndPreview)
{
    norv::Capabilities::Processors listed;
    listed.commModes = {{1, "Standard"}, {2, "Passthrough"}};
    // Listed modes come first with their names, then the rest of 0 to 10 as bare numbers without
    // repeating 1 and 2: 2 + 9 = 11 entries.
    const auto entries = Widget::commModeEntries(&listed);
    std::vector<std::string> labels;
    for (const auto& e : entries)
        labels.push_back(e.second);
    EXPECT_EQ(labels, (std::vector<std::string>{"1 (Standard)", "2 (Passthrough)", "0", "3", "4", "5", "6", "7", "8",
                                                "9", "10"}));
    // The mode number travels with its label, because position and mode differ: index 2 holds mode
    // 0.
    EXPECT_EQ(entries[2].first, 0);
    EXPECT_EQ(Widget::commModeEntries(nullptr).size(), 11u);

    EXPECT_EQ(Widget::commModePreview(2, &listed), "2 (Passthrough)");
    EXPECT_EQ(Widget::commModePreview(15, &listed), "15");
    EXPECT_EQ(Widget::commModePreview(std::nullopt, &listed), "???");
    EXPECT_EQ(Widget::commModePreview(4, nullptr), "4");
}

TEST(DeviceActionMenu, Enablement)
{
    struct Case
    {
        const char* what;
        // Rows are filled by position, so these four must keep the order of the call's arguments.
        // The last two rows differ only in running, and only the link group changes with it.
        bool connecting, open, running, connected;
        bool disconnectItem, connectEnabled, group, packetView, forget;
    } cases[] = {
        {"connecting", true, false, false, false, false, false, false, false, false},
        {"closed", false, false, false, false, false, true, false, true, true},
        {"running", false, true, true, true, true, true, true, true, false},
        {"open, thread not yet running", false, true, false, true, true, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        const auto items = Widget::deviceActionItems(c.connecting, c.open, c.running, c.connected);
        EXPECT_EQ(items.connectItemIsDisconnect, c.disconnectItem) << c.what;
        EXPECT_EQ(items.connectEnabled, c.connectEnabled) << c.what;
        EXPECT_EQ(items.linkGroupEnabled, c.group) << c.what;
        EXPECT_EQ(items.packetViewEnabled, c.packetView) << c.what;
        EXPECT_EQ(items.forgetEnabled, c.forget) << c.what;
    }
    // ImGui hides the text from "##" on but keeps it in the ID, so pop-ups of different devices
    // stay apart under one title.
    EXPECT_EQ(Widget::formatPopupId(7), "Device Action Popup##Device 7");
}

TEST(Reboot, StatusFromTheCheckboxes)
{
    // The arguments are pending changes, the write box and the save box. Write wins over save, but
    // counts only with pending changes; otherwise save decides, and a plain reboot is left.
    EXPECT_EQ(Widget::rebootStatusFor(true, true, true), Widget::Write);
    EXPECT_EQ(Widget::rebootStatusFor(true, false, true), Widget::Save);
    EXPECT_EQ(Widget::rebootStatusFor(true, false, false), Widget::Reboot);
    EXPECT_EQ(Widget::rebootStatusFor(false, true, true), Widget::Save); // no pending changes: no write
    EXPECT_EQ(Widget::rebootStatusFor(false, true, false), Widget::Reboot);
    EXPECT_EQ(Widget::rebootWriteKey("6284.1"), "REBOOT_WRITE_KEY6284.1");
    EXPECT_EQ(Widget::rebootSaveKey("6284.1"), "REBOOT_SAVE_KEY6284.1");
}

} // namespace
