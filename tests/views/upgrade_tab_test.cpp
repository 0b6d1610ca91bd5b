// The Upgrade sub-tab's rules without a display: which devices get an
// entry, which option covers a processor, what "All" and turning an option
// off do, the device status line and the version texts; and loading
// packages by extension with the reason of a refusal.
#include "../updater/firmware_fixtures.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "support/temp_dir.h"
#include "views/manage/upgrade_tab.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Updater::ProcessStep;
using View::Tab::UpgradeStatusLine;
using VS   = Updater::Processor::VersionStatus;
using Snap = View::Tab::UpgradeDetails::ProcessorSnapshot;

// The status is taken as given, not worked out from the two versions, so a caller has to pass a
// pair that fits it. The defaults, 1100 installed and 1200 offered, fit an upgrade.
Snap snap(VS status, uint16_t current = 1100, uint16_t available = 1200, bool selected = false)
{
    Snap s;
    s.type             = Updater::ProcessorType::Standard;
    s.versionStatus    = status;
    s.currentVersion   = norv::FirmwareVersion(current);
    s.availableVersion = norv::FirmwareVersion(available);
    s.selected         = selected;
    return s;
}

TEST(UpgradeTabRules, SupportedModels)
{
    // 6285 and 6293 lie just outside the accepted numbers 6286 to 6292, and 0 has to be refused as
    // well.
    for(norv_model_number m : {6285u, 6293u, 6284u, 0u})
        EXPECT_FALSE(View::Tab::isUpgradeSupportedModel(m)) << m;
    for(norv_model_number m : {6286u, 6289u, 6292u})
        EXPECT_TRUE(View::Tab::isUpgradeSupportedModel(m)) << m;
}

// Each frame an option that is on selects what it covers; nothing is taken
// away by it.
TEST(UpgradeTabRules, CoveringOptionSelects)
{
    // A row names the one option that covers its processor. For Development the status alone does
    // not settle it, the versions do: 900 to 1200 falls under upgrade, 1200 to 900 under
    // downgrade. A current version of 0 does not keep upgrade from covering NeedsFirmware or
    // NotInPackage.
    const struct
    {
        VS       status;
        uint16_t current, available;
        int      option; // 0 none, 1 upgrade, 2 downgrade, 3 same
    } cases[] = {
        {VS::Upgrade, 1100, 1200, 1},        {VS::NeedsFirmware, 0, 1200, 1}, {VS::NotInPackage, 0, 0, 1},
        {VS::Downgrade, 1300, 1200, 2},      {VS::Same, 1200, 1200, 3},       {VS::Development, 900, 1200, 1},
        {VS::Development, 1200, 900, 2},     {VS::Unknown, 0, 0, 0},          {VS::NoFirmware, 1100, 0, 0},
        {VS::SpecialMismatch, 1100, 2200, 0},
    };
    // Each row meets every setting, all options off (0) and then each one alone, so a row also
    // shows which options must leave it untouched.
    for(const auto& c : cases)
        for(int on = 0; on <= 3; ++on)
        {
            Updater::UpdateOptions options;
            options.upgrade   = on == 1;
            options.downgrade = on == 2;
            options.same      = on == 3;
            Snap       p       = snap(c.status, c.current, c.available);
            const bool covered = View::Tab::updateProcessorSelectedOption(options, p);
            // Without "on != 0" a row with option 0 would match the pass in which everything is
            // off: for Unknown, 0 == 0 would expect a processor to be covered by no option at all.
            EXPECT_EQ(covered, on != 0 && on == c.option) << int(c.status) << " option " << on;
            EXPECT_EQ(p.selected, covered);
            // A processor the user selected stays selected.
            Snap chosen = snap(c.status, c.current, c.available, true);
            // The return value is left aside, as only the flag matters here. A Same processor
            // under upgrade alone is not covered, yet must keep the selection it came with.
            View::Tab::updateProcessorSelectedOption(options, chosen);
            EXPECT_TRUE(chosen.selected);
        }
    // The three options together cover more than the sum of each: SpecialMismatch is covered by
    // none of them alone in the table above, but is selected once all are on.
    Updater::UpdateOptions all;
    all.upgrade = all.same = all.downgrade = true;
    Snap unknown = snap(VS::SpecialMismatch);
    EXPECT_TRUE(View::Tab::updateProcessorSelectedOption(all, unknown));
    EXPECT_TRUE(unknown.selected);
}

// Unlike the per-frame rule above, applyProcessorOption works in both directions: it writes the
// new value, on or off, into a processor that the option covers and leaves the others as they
// were. With "all" set the option no longer counts, which is why those rows can pass Unknown.
TEST(UpgradeTabRules, TurningAnOptionAndAll)
{
    const struct
    {
        VS       processor;
        uint16_t current, available;
        VS       option;
        bool     all;
        bool     changed;
    } cases[] = {
        {VS::Upgrade, 1100, 1200, VS::Upgrade, false, true},
        {VS::Same, 1200, 1200, VS::Upgrade, false, false},
        {VS::Development, 900, 1200, VS::Upgrade, false, true},    // development to release
        {VS::Development, 900, 1200, VS::Downgrade, false, false},
        {VS::Development, 1200, 900, VS::Downgrade, false, true},  // release to development
        {VS::Development, 1200, 900, VS::Upgrade, false, false},
        {VS::NoFirmware, 1100, 0, VS::Unknown, true, true},        // "All" takes everything
        {VS::SpecialMismatch, 1100, 2200, VS::Unknown, true, true},
    };
    for(const auto& c : cases)
        for(bool value : {true, false})
        {
            // The processor starts at the opposite of the value, so that a write can be told from
            // no write. Turning upgrade on takes an Upgrade processor from false to true, while a
            // Same processor starts at false and stays there.
            Snap p = snap(c.processor, c.current, c.available, !value);
            View::Tab::applyProcessorOption(p, value, c.option, c.all);
            EXPECT_EQ(p.selected, c.changed ? value : !value) << int(c.processor) << " by " << int(c.option);
        }
}

// The line is chosen from the error flag, the step, the task's state and what is there to install.
// An error wins over everything else, even over a completed task with nothing selected.
TEST(UpgradeTabRules, DeviceStatusLine)
{
    using L                   = UpgradeStatusLine;
    constexpr uint32_t QUEUED = Utility::TaskBase::STATUS_QUEUED, RUNNING = Utility::TaskBase::STATUS_RUNNING,
                       DONE   = Utility::TaskBase::STATUS_COMPLETE;
    // The step tells two kinds of finished task apart. Done at Identifying or Scanning is a
    // refresh, which leads to the update button or, when either the selection or the package is
    // missing, to NoPackage. Done at Finalizing with an ack is a completed update; done at
    // Downloading without one is a failed update. A running task shows progress only once it has a
    // step: with None it shows Nothing.
    const struct
    {
        bool        error;
        ProcessStep step;
        uint32_t    task;
        bool        selected, package, ack;
        L           line;
    } cases[] = {
        {true, ProcessStep::Downloading, RUNNING, true, true, false, L::Error},
        {true, ProcessStep::None, DONE, false, false, false, L::Error},
        {false, ProcessStep::None, QUEUED, false, false, false, L::Waiting},
        {false, ProcessStep::None, RUNNING, false, false, false, L::Nothing},
        {false, ProcessStep::Identifying, DONE, true, true, true, L::UpdateButton},
        {false, ProcessStep::Scanning, DONE, true, false, true, L::NoPackage},
        {false, ProcessStep::Identifying, DONE, false, true, true, L::NoPackage},
        {false, ProcessStep::Identifying, RUNNING, true, true, false, L::Progress},
        {false, ProcessStep::Finalizing, DONE, true, true, true, L::Completed},
        {false, ProcessStep::Downloading, DONE, true, true, false, L::Failed},
        {false, ProcessStep::Erasing, RUNNING, true, true, false, L::Progress},
    };
    for(const auto& c : cases)
        EXPECT_EQ(View::Tab::upgradeStatusLine(c.error, c.step, c.task, c.selected, c.package, c.ack), c.line)
            << int(c.step) << " task " << c.task;
}

TEST(UpgradeTabRules, VersionStatusTexts)
{
    // Only the status and the offered version go in, so the text for Development describes what
    // the package holds: 1200 reads as a release, 999 as a development version. Unknown yields a
    // null pointer and not an empty string, so whoever draws the text has to check for it first.
    const struct
    {
        VS          status;
        uint16_t    available;
        const char* text;
    } cases[] = {
        {VS::Unknown, 1200, nullptr},
        {VS::NoFirmware, 0, "No firmware in package"},
        {VS::Downgrade, 1100, "Downgrade available"},
        {VS::Same, 1200, "Same Version"},
        {VS::Upgrade, 1200, "Upgrade Available"},
        {VS::Development, 1200, "Release Version"},
        {VS::Development, 999, "Development Version"},
        {VS::SpecialMismatch, 2200, "Special Release Mismatch"},
        {VS::NeedsFirmware, 1200, "Needs firmware"},
        {VS::NotInPackage, 0, "Firmware not in package"},
    };
    for(const auto& c : cases)
    {
        const auto t = View::Tab::versionStatusText(c.status, norv::FirmwareVersion(c.available));
        if(!c.text)
            EXPECT_EQ(t.text, nullptr);
        else
            EXPECT_STREQ(t.text, c.text);
    }
    // In the text colours: the series red and green read below 4.5:1 as text.
    EXPECT_EQ(View::Tab::versionStatusText(VS::NeedsFirmware, {}).colour.x, COLOR_ERROR.x);
    // One channel stands for each colour: red (x) for the error, green (y) for the good text.
    EXPECT_EQ(View::Tab::versionStatusText(VS::Upgrade, norv::FirmwareVersion(1200)).colour.y, COLOR_GOOD_TEXT.y);
}

// Loading by extension: a good package is kept and announced; a bad one, or
// a file of another extension, leaves no package and says why.
TEST(UpgradeTabRules, LoadingByExtension)
{
    // The fixtures are built once and shared; ok() is asserted before any path is used, so a
    // failed build is not mistaken for a refused package.
    const auto& files = tltest::FirmwareFixtures::get();
    ASSERT_TRUE(files.ok());
    tltest::TempDir     dir;
    Application::State  state(dir.file("settings.json"));
    // The tab is constructed without a state, so this pointer has to be set before the first tab
    // exists. The notifications read below are taken from the same state.
    g_application_state = &state;
    // A file listed more than once has another part of the same message checked in each row. The
    // extension is matched with its case: a path ending in ".ZHEX" is refused. A very long member
    // name is expected cut to 200 characters and an ellipsis.
    const struct
    {
        std::string path;
        std::string fileName; // empty: nothing loaded
        int         level;
        std::string text; // a part of the notification
    } cases[] = {
        {files.path("zr7.zhex"), "zr7.zhex", Widget::Message::Success, "Loaded zr7.zhex"},
        {files.path("zr7_1200.bin"), "zr7_1200.bin", Widget::Message::Success, "Loaded zr7_1200.bin"},
        {files.path("app_flipped.bin"), "", Widget::Message::Error, "application checksum is not valid"},
        {files.path("missing.bin"), "", Widget::Message::Error, "could not be read"},
        {files.path("bad_xml.zhex"), "", Widget::Message::Error, "Failed to extract firmware from the zhex archive."},
        // The XML reader's own error, with where it found it.
        {files.path("bad_xml.zhex"), "", Widget::Message::Error, "  Reason: XML_ERROR_PARSING_ELEMENT\n  Detail: "},
        {files.path("bad_xml.zhex"), "", Widget::Message::Error, "Line number=1"},
        {files.path("text_model.zhex"), "", Widget::Message::Error,
         "  Reason: XML_WRONG_ATTRIBUTE_TYPE\n  Detail: attribute \"Model\" is not an unsigned number on line 3"},
        {files.path("too_large.zhex"), "", Widget::Message::Error, "larger than 64 MiB together"},
        {files.path("not_zip.zhex"), "", Widget::Message::Error, "  Reason: "},
        {files.path("member_main.bin") + ".ZHEX", "", Widget::Message::Error, "must end in \".zhex\" or \".bin\""},
        {files.path("long_member_name.zhex"), "", Widget::Message::Error,
         "  File: " + std::string(200, 'm') + "… (1000004 bytes)\n"},
        // Refused before the XML reader sees it (it took a minute on this one).
        {files.path("many_attributes.zhex"), "", Widget::Message::Error, "an element with more than 64 attributes"},
    };
    // Opened at once, and on a worker as the "Select..." button does: the
    // frame thread returns at once and takes the same outcome later.
    for(const bool worker : {false, true})
    for(const auto& c : cases)
    {
        SCOPED_TRACE(worker ? "on a worker" : "at once");
        // Each case needs a tab of its own. A failed load keeps the package loaded before it, so
        // on a shared tab the null check below would find the package of an earlier row.
        View::Tab::UpgradeTab tab;
        if(worker)
        {
            const auto started = std::chrono::steady_clock::now();
            // True means only that the load has begun: it is returned for missing.bin too. Whether
            // the package was good shows after collectLoad().
            ASSERT_TRUE(tab.startLoad(c.path));
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
            // The slot stays taken until the outcome is collected, so this holds even if the
            // worker has already finished.
            EXPECT_FALSE(tab.startLoad(c.path)) << "one at a time";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // collectLoad() returns false until there is an outcome to take. If the deadline
            // passes first, the loop ends quietly and the isLoading() check after it reports the
            // failure.
            while(!tab.collectLoad() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_FALSE(tab.isLoading());
        }
        else
            EXPECT_EQ(tab.loadPath(c.path), !c.fileName.empty()) << c.path;
        EXPECT_EQ(tab.package() != nullptr, !c.fileName.empty()) << c.path;
        if(!c.fileName.empty())
        {
            EXPECT_EQ(tab.fileName(), c.fileName);
        }
        // take() also empties the queue, so the count of one below belongs to this case alone, and
        // a second message for the same load would fail it.
        const std::vector<Widget::Message> posted = state.notifications().take();
        ASSERT_EQ(posted.size(), 1u) << c.path;
        EXPECT_EQ(posted[0].level, c.level) << c.path;
        EXPECT_NE(posted[0].text.find(c.text), std::string::npos) << posted[0].text.substr(0, 2000);
        EXPECT_LT(posted[0].text.size(), 2000u) << c.path; // whatever the package names
    }
    // The state is local to the test, so the global pointer must not outlive it.
    g_application_state = nullptr;
}

// A package that opens on a worker: the one loaded before stays shown while
// it opens and when it fails, the error names the package and what in it was
// wrong, and a cancelled load changes nothing and says nothing.
TEST(UpgradeTabRules, TheLastGoodPackageStaysWhileAnotherOpens)
{
    const auto& files = tltest::FirmwareFixtures::get();
    ASSERT_TRUE(files.ok());
    tltest::TempDir    dir;
    Application::State state(dir.file("settings.json"));
    g_application_state = &state;
    View::Tab::UpgradeTab tab;
    ASSERT_TRUE(tab.loadPath(files.path("zr7.zhex")));
    // Kept to compare by identity later: the tab must still hold this very package, not one loaded
    // again under the same name.
    const auto good = tab.package();
    // Drops the success message of the first load, which would otherwise be counted with the error
    // below.
    state.notifications().take();
    // Returns without a word on a timeout; the isLoading() check after the call is what catches
    // that.
    auto collect = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while(!tab.collectLoad() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };

    ASSERT_TRUE(tab.startLoad(files.path("case_file.zhex")));
    // The tab carries two names meanwhile, that of the load and that of the package in use.
    // Nothing is replaced before collectLoad() runs on this thread, so these checks do not race
    // with the worker.
    EXPECT_EQ(tab.loadingName(), "case_file.zhex");
    EXPECT_EQ(tab.fileName(), "zr7.zhex");
    EXPECT_EQ(tab.package(), good);
    collect();
    EXPECT_FALSE(tab.isLoading());
    EXPECT_EQ(tab.fileName(), "zr7.zhex");
    EXPECT_EQ(tab.package(), good);
    std::vector<Widget::Message> posted = state.notifications().take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted[0].text.find("Package: case_file.zhex"), std::string::npos) << posted[0].text;
    EXPECT_NE(posted[0].text.find("File not found\n  File: MAIN.bin"), std::string::npos) << posted[0].text;

    // This package loads well in the test above, so a cancel without effect would show itself as a
    // changed package and a success message.
    ASSERT_TRUE(tab.startLoad(files.path("zr7_1200.bin")));
    tab.cancelLoad();
    EXPECT_FALSE(tab.isLoading());
    EXPECT_TRUE(tab.loadingName().empty());
    // cancelLoad() frees the slot at once, with no collectLoad() in between, whereas a second load
    // during a running one is refused.
    EXPECT_TRUE(tab.startLoad(files.path("zr7_1200.bin"))) << "a new load starts at once";
    tab.cancelLoad();
    // Leaves both cancelled workers time to finish, so that an outcome delivered late would be
    // seen by the checks that follow.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(tab.collectLoad());
    EXPECT_EQ(tab.package(), good);
    EXPECT_TRUE(state.notifications().take().empty());
    g_application_state = nullptr;
}

} // namespace
