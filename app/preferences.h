// The user's preferences and the settings file "settings.json" in the user
// configuration folder.
//
// File layout (a JSON object; keys this program does not know are kept when
// the file is written back):
//   "Devices":            [ { "Interface": text, "Parameter": baud rate or TCP port,
//                             "Type": "Serial" | "USB" | "TCP", "ModelName": text,
//                             "ModelNumber": text, "SerialNumber": text,
//                             "Reconnect": bool }, ... ]
//   "Units":              { "Distance": "m" | "cm" | "mm" | "km" | "yd" | "in" | "ft" | "mi" }
//   "Plotting":           { "PlottingDuration": seconds, 1 to 600 }
//   "DeveloperMode":      "Disabled" | "Support" | "Internal"
//   "AutoConnectDevices": bool
//   "RecordExportConfig": bool   ("Export Config With Recordings")
//   "DarkMode":           bool
//   "UsbVendorId":        four lower-case hexadecimal digits, or "" (none)
//   "Keys":               { name: text }   map-service key, device access codes;
//                         empty by default, never logged, the file is private (0600)
#pragma once

#include <atomic>

#include "app/units.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Application {

enum class DevMode : int { Disabled = 0, Support = 1, Internal = 2 };

const char* devModeName(DevMode mode);

// One device of the saved device list.
struct SavedDevice
{
    std::string interfaceName;
    uint32_t    parameter = 0; // baud rate or TCP port
    std::string interfaceType;
    std::string modelName;
    std::string modelNumber;
    std::string serialNumber;
    bool        reconnect = true;

    bool sameConnection(const SavedDevice& o) const
    {
        return interfaceName == o.interfaceName && parameter == o.parameter;
    }
};

struct Preferences
{
    static constexpr int64_t MIN_PLOTTING_DURATION     = 1;   // s
    static constexpr int64_t MAX_PLOTTING_DURATION     = 600; // s; bounds the plot buffers' memory
    static constexpr int64_t DEFAULT_PLOTTING_DURATION = 30;  // s

    // Names of the secret settings ("Keys"): all empty until the user or the
    // installation fills them in.
    static constexpr const char* MAP_SERVICE_KEY              = "MapService";
    static constexpr const char* GEOMAGNETIC_CALCULATOR_KEY   = "GeomagneticCalculator";
    static constexpr const char* CALIBRATION_ACCESS_CODE      = "CalibrationAccessCode";
    static constexpr const char* BOOTLOADER_ACCESS_CODE       = "BootloaderAccessCode";
    static constexpr const char* HIL_TEST_ACCESS_CODE         = "HilTestAccessCode";
    static constexpr const char* UNLOCK_ACCESS_CODE           = "UnlockAccessCode";
    // Device keys of the firmware update (32-bit numbers, "0x..." or decimal).
    static constexpr const char* ENTER_BOOTLOADER_GUARD       = "EnterBootloaderGuard";
    static constexpr const char* BOOTLOADER_LOCK_KEY          = "BootloaderLockKey";
    static constexpr const char* BOOTLOADER_SECURITY_KEY      = "BootloaderSecurityKey";
    // Calibration report: the report server's folder and the document
    // viewer's address prefix (both https, empty until set) and the salt of
    // the report's file name.
    static constexpr const char* CAL_REPORT_SERVER            = "CalReportServer";
    static constexpr const char* CAL_REPORT_VIEWER            = "CalReportViewer";
    static constexpr const char* CAL_REPORT_SALT              = "CalReportSalt";

    // Wide enough for both views of the duration (signed in the data stores,
    // unsigned in the plots); always within the bounds above.
    int64_t                plottingDuration   = DEFAULT_PLOTTING_DURATION;
    DevMode                devMode            = DevMode::Disabled;
    bool                   autoConnectDevices = true;
    bool                   recordExportConfig = false;
    bool                   darkMode           = false;
    Utility::Distance::Type distanceUnit      = Utility::Distance::Meter;
    std::string            usbVendorId;
    std::vector<SavedDevice> devices;
    std::map<std::string, std::string> keys = defaultKeys();

    static std::map<std::string, std::string> defaultKeys();

    // Value of a secret setting, "" when unset.
    std::string key(const std::string& name) const;

    static int64_t clampPlottingDuration(int64_t seconds);
};

// Result of reading the settings file.
enum class SettingsLoad { Loaded, Missing, Corrupt };

class SettingsFile
{
public:
    static constexpr const char* FILE_NAME = "settings.json";

    explicit SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // $HOME/.config/Velmora/Tesselink/settings.json ("" without a home folder).
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return m_path; }

    // Larger than any settings file the program writes.
    static constexpr uint64_t MAX_FILE_BYTES = 4u << 20;

    // Reads the file into `prefs`. Missing: defaults. Corrupt (not JSON, not
    // an object): the file is renamed aside (see `setAsidePath`), an error is
    // logged and `prefs` gets defaults. Single values of the wrong type or out
    // of range are replaced by their default or clamped, with a warning.
    // A file that cannot be read (not a regular file, larger than
    // MAX_FILE_BYTES) or that another user could have changed (writable by
    // group or others, owned by someone else) is refused: Corrupt, defaults,
    // the file kept and not saved over.
    SettingsLoad load(Preferences& prefs, std::string* error = nullptr);

    // The "Web" object of the last load as a JSON document {"Web": ...}, ""
    // when there was none: the web views' settings are read from it.
    const std::string& webText() const { return m_web; }

    // Writes `prefs` (plus every unknown key of the last load) through a
    // temporary file and a rename. False with `error` set on failure. A file
    // at the path that the last load did not read (unreadable, or damaged and
    // not moved aside), or that was never loaded, is never overwritten.
    bool save(const Preferences& prefs, std::string* error = nullptr);

    // Where the last corrupt file was moved ("" when none).
    const std::filesystem::path& setAsidePath() const { return m_setAside; }

    // The JSON text that `save` would write.
    std::string serialize(const Preferences& prefs) const;
    // Parses a document; throws std::exception on text that is not a JSON
    // object. Problems with single values are appended to `warnings`.
    void parse(const std::string& text, Preferences& prefs, std::vector<std::string>& warnings);

private:
    std::filesystem::path m_path;
    std::filesystem::path m_setAside;
    std::string           m_unknown = "{}"; // JSON object of keys this version does not read
    // The device entries of the last load as the file held them, in its
    // order: what the program did not write is saved back as it was.
    struct FileDevice
    {
        std::string              entry;   // the entry's JSON text
        bool                     refused = false;
        std::vector<std::string> mistyped; // members read as their default
        SavedDevice              asRead;
    };
    std::vector<FileDevice> m_fileDevices;
    std::string           m_web;
    // The file at the path, if any, was read or written by us.
    std::atomic<bool>     m_mayOverwrite{false};
};

} // namespace Application
