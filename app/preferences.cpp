/*
 * Converts the settings between JSON text and a Preferences value, and guards the file on disk
 * against being replaced by mistake. parse fills the preferences and also remembers what the
 * program does not use: unknown members in m_unknown, device entries in m_fileDevices. serialize
 * merges that memory with the current values, so a load followed by a save keeps content the
 * program does not understand. load decides through m_mayOverwrite whether save may replace an
 * existing file, so it has to run before save.
 */
#include "app/preferences.h"

#include "app/application_log.h"
#include "app/file_system.h"
#include "app/json_text.h"
#include "app/ordered_json.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Application {

using Json = Utility::OrderedJson;

namespace {

// Indexed by the numeric value of DevMode, in both directions: devModeName looks a name up, parse
// casts the matching index back. The order here must follow the enum, and both places use the
// length 3.
constexpr const char* DEV_MODE_NAMES[] = {"Disabled", "Support", "Internal"};
// Top-level members that serialize writes itself. A new setting must be listed here as well:
// otherwise parse files it under unknown, and serialize, which adds the unknown members last,
// would replace the new value with the one from the file.
constexpr const char* KNOWN_KEYS[] = {"Devices",            "Units",    "Plotting",    "DeveloperMode",
                                      "AutoConnectDevices", "RecordExportConfig", "DarkMode", "UsbVendorId",
                                      "Keys"};

// Returns false both for an absent member and for one of the wrong type; only the latter adds a
// warning. In both cases out keeps its value, because get throws before the assignment, so callers
// preset their default.
template<class T>
bool readValue(const Json& obj, const char* key, T& out, std::vector<std::string>& warnings)
{
    auto it = obj.find(key);
    if (it == obj.end())
        return false;
    try
    {
        out = it->get<T>();
        return true;
    }
    catch (const std::exception&)
    {
        warnings.push_back(std::string("\"") + key + "\" has the wrong type; default used");
        return false;
    }
}

// A whole number within [min, max]: a fraction or a number beyond the range
// is refused, never cut or wrapped.
bool readInteger(const Json& obj, const char* key, int64_t min, int64_t max, int64_t& out)
{
    auto it = obj.find(key);
    if (it == obj.end())
        return false;
    // Tested before is_number_integer, which is also true for unsigned numbers: a value above
    // INT64_MAX would wrap to a negative one when read as int64_t.
    if (it->is_number_unsigned())
    {
        const uint64_t value = it->get<uint64_t>();
        // max must not be negative, as it is converted to unsigned. min is converted only when
        // positive: -1 would become 18446744073709551615 and refuse every value.
        if (value > uint64_t(max) || (min > 0 && value < uint64_t(min)))
            return false;
        out = int64_t(value);
        return true;
    }
    if (it->is_number_integer())
    {
        const int64_t value = it->get<int64_t>();
        if (value < min || value > max)
            return false;
        out = value;
        return true;
    }
    if (it->is_number_float())
    {
        // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 differs from its
        // floor and is refused. The range test is phrased as a negation so that NaN fails it too.
        const double value = it->get<double>();
        // Both bounds are exact doubles here (at most 2^32).
        if (!(value >= double(min) && value <= double(max)) || std::floor(value) != value)
            return false;
        out = int64_t(value);
        return true;
    }
    return false;
}

// Upper case is refused: "04b4" passes, "04B4" does not. An empty string fails as well, so the
// caller tests for it first.
bool isHex4(const std::string& s)
{
    if (s.size() != 4)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

const char* devModeName(DevMode mode)
{
    const int i = static_cast<int>(mode);
    // A value outside the table, possible through a cast, is named like mode 0 instead of reading
    // past the array.
    return (i >= 0 && i < 3) ? DEV_MODE_NAMES[i] : DEV_MODE_NAMES[0];
}

std::map<std::string, std::string> Preferences::defaultKeys()
{
    return {{MAP_SERVICE_KEY, ""},      {GEOMAGNETIC_CALCULATOR_KEY, ""}, {CALIBRATION_ACCESS_CODE, ""},
            {BOOTLOADER_ACCESS_CODE, ""}, {HIL_TEST_ACCESS_CODE, ""},      {UNLOCK_ACCESS_CODE, ""},
            {ENTER_BOOTLOADER_GUARD, ""}, {BOOTLOADER_LOCK_KEY, ""},       {BOOTLOADER_SECURITY_KEY, ""},
            {CAL_REPORT_SERVER, ""},      {CAL_REPORT_VIEWER, ""},          {CAL_REPORT_SALT, "quorbintale"}};
}

// An unknown name and a name stored with no text both give an empty string; callers cannot tell
// them apart here.
std::string Preferences::key(const std::string& name) const
{
    auto it = keys.find(name);
    return it == keys.end() ? std::string() : it->second;
}

// Applied when reading and again when writing, so a duration set out of range while the program
// runs does not reach the file.
int64_t Preferences::clampPlottingDuration(int64_t seconds)
{
    if (seconds < MIN_PLOTTING_DURATION)
        return MIN_PLOTTING_DURATION;
    if (seconds > MAX_PLOTTING_DURATION)
        return MAX_PLOTTING_DURATION;
    return seconds;
}

std::filesystem::path SettingsFile::defaultPath()
{
    const std::filesystem::path dir = Utility::FileSystem::userConfigDirectory();
    // Appending the file name to an empty directory would give a path relative to the working
    // directory. The empty path is passed on instead: load reports it as Missing and save refuses
    // it.
    return dir.empty() ? dir : dir / FILE_NAME;
}

// Throws on text that cannot be used as a whole; single bad values only add warnings. All results
// are gathered in locals and prefs is assigned last, so a throw leaves prefs untouched.
void SettingsFile::parse(const std::string& text, Preferences& prefs, std::vector<std::string>& warnings)
{
    // Checked before parsing because dump, used below on the parsed values, recurses once per
    // nesting level and could run out of stack.
    if (!Utility::jsonNestingWithin(text))
        throw std::runtime_error(std::string("the settings are ") + Utility::JSON_TOO_DEEP);
    const Json doc = Json::parse(text); // throws on text that is not JSON
    if (!doc.is_object())
        throw std::runtime_error("the settings are not a JSON object");

    Preferences p;
    // Every entry is kept as the file held it: a refused one is not used but
    // written back in its place, a used one keeps the members the program
    // did not change (unknown keys, values of the wrong type).
    std::vector<FileDevice> fileDevices;

    if (auto it = doc.find("Devices"); it != doc.end())
    {
        if (!it->is_array())
            warnings.push_back("\"Devices\" is not a list; no saved devices");
        else
            for (size_t i = 0; i < it->size(); ++i)
            {
                const Json& entry = (*it)[i];
                SavedDevice d;
                std::vector<std::string> entryWarnings;
                int64_t parameter = -1;
                // Interface and Parameter identify a device, so an entry lacking either is
                // refused. The accepted range for Parameter is 0 to 4294967295, which makes the
                // cast to uint32_t below lossless. Warnings gathered in entryWarnings are dropped
                // for a refused entry, as the single message here covers it.
                if (!entry.is_object() || !readValue(entry, "Interface", d.interfaceName, entryWarnings) ||
                    d.interfaceName.empty() || !readInteger(entry, "Parameter", 0, int64_t(UINT32_MAX), parameter))
                {
                    warnings.push_back("device entry " + std::to_string(i) +
                                       " has no valid interface and parameter; not used, kept in the file");
                    fileDevices.push_back({entry.dump(), true, {}, {}});
                    continue;
                }
                d.parameter = static_cast<uint32_t>(parameter);
                FileDevice kept{entry.dump(), false, {}, {}};
                // readValue returns false for absent and mistyped members alike; contains singles
                // out the mistyped ones, which serialize must not replace with a default.
                const auto read = [&](const char* key, auto& value) {
                    if (!readValue(entry, key, value, entryWarnings) && entry.contains(key))
                        kept.mistyped.push_back(key);
                };
                read("Type", d.interfaceType);
                read("ModelName", d.modelName);
                read("ModelNumber", d.modelNumber);
                read("SerialNumber", d.serialNumber);
                read("Reconnect", d.reconnect);
                // The number is the zero-based position in the file, refused entries included: the
                // third entry is reported as "device entry 2".
                for (auto& w : entryWarnings)
                    warnings.push_back("device entry " + std::to_string(i) + ": " + w);
                // Copied before d is moved into p.devices. serialize needs the values as first
                // read to match the entry again and to see what has changed since.
                kept.asRead = d;
                fileDevices.push_back(std::move(kept));
                p.devices.push_back(std::move(d));
            }
    }

    if (auto it = doc.find("Units"); it != doc.end() && it->is_object())
    {
        std::string unit;
        if (readValue(*it, "Distance", unit, warnings))
        {
            bool found = false;
            // The comparison is exact, case included, against the same abbreviations serialize
            // writes, so a saved unit is found again.
            for (int t = 0; t < Utility::Distance::COUNT; ++t)
                if (unit == Utility::Distance::abbreviation(static_cast<Utility::Distance::Type>(t)))
                {
                    p.distanceUnit = static_cast<Utility::Distance::Type>(t);
                    found = true;
                }
            if (!found)
                warnings.push_back("unknown distance unit \"" + unit + "\"; metres used");
        }
    }

    if (auto it = doc.find("Plotting"); it != doc.end() && it->is_object())
    {
        double seconds = 0;
        if (readValue(*it, "PlottingDuration", seconds, warnings))
        {
            // Casting a double beyond the range of int64_t is undefined, so the value is limited
            // to ±10^12 first; NaN, the one value unequal to itself, takes the default. For 1e300,
            // whole becomes 10^12, which differs from seconds and gives a warning. A fraction
            // warns too: 12.5 becomes 12.
            const int64_t whole = seconds != seconds ? Preferences::DEFAULT_PLOTTING_DURATION
                                  : seconds < -1e12  ? INT64_C(-1000000000000)
                                  : seconds > 1e12   ? INT64_C(1000000000000)
                                                     : static_cast<int64_t>(seconds);
            p.plottingDuration = Preferences::clampPlottingDuration(whole);
            if (p.plottingDuration != whole || double(whole) != seconds)
                warnings.push_back("\"PlottingDuration\" out of range; set to " + std::to_string(p.plottingDuration) + " s");
        }
    }

    std::string mode;
    if (readValue(doc, "DeveloperMode", mode, warnings))
    {
        bool found = false;
        for (int m = 0; m < 3; ++m)
            if (mode == DEV_MODE_NAMES[m])
            {
                p.devMode = static_cast<DevMode>(m);
                found = true;
            }
        if (!found)
            warnings.push_back("unknown developer mode \"" + mode + "\"; Disabled used");
    }

    // The results of these three reads are ignored on purpose: an absent or mistyped member leaves
    // the default already in p.
    readValue(doc, "AutoConnectDevices", p.autoConnectDevices, warnings);
    readValue(doc, "RecordExportConfig", p.recordExportConfig, warnings);
    readValue(doc, "DarkMode", p.darkMode, warnings);
    // An empty string is accepted silently and means that no vendor id is set; other text must
    // pass isHex4 or it is cleared.
    if (readValue(doc, "UsbVendorId", p.usbVendorId, warnings) && !p.usbVendorId.empty() && !isHex4(p.usbVendorId))
    {
        warnings.push_back("\"UsbVendorId\" is not four lower-case hexadecimal digits; ignored");
        p.usbVendorId.clear();
    }

    if (auto it = doc.find("Keys"); it != doc.end() && it->is_object())
        for (auto kv = it->begin(); kv != it->end(); ++kv)
        {
            if (kv->is_string())
                p.keys[kv.key()] = kv->get<std::string>();
            else // the value itself is not repeated: it may be a secret
                warnings.push_back("key \"" + kv.key() + "\" is not text; ignored");
        }

    // "Web" is not among KNOWN_KEYS, so besides going into m_web below it is collected here and
    // written back by serialize.
    Json unknown = Json::object();
    for (auto kv = doc.begin(); kv != doc.end(); ++kv)
    {
        bool known = false;
        for (const char* k : KNOWN_KEYS)
            known = known || kv.key() == k;
        if (!known)
            unknown[kv.key()] = kv.value();
    }
    // Units and Plotting may hold members of later versions: keep them too.
    for (const char* section : {"Units", "Plotting"})
        if (auto it = doc.find(section); it != doc.end() && it->is_object())
            unknown["\x01" + std::string(section)] = *it;

    // Nothing below this point refuses the text: the remembered state and prefs are replaced
    // together, and they must describe the same file for serialize to merge them properly.
    m_unknown     = unknown.dump();
    m_fileDevices = std::move(fileDevices);
    m_web     = doc.contains("Web") ? Json{{"Web", doc["Web"]}}.dump() : std::string();
    prefs     = std::move(p);
}

std::string SettingsFile::serialize(const Preferences& prefs) const
{
    // With exceptions turned off, unparsable text yields a discarded value, which is not an object
    // and so becomes an empty one.
    Json unknown = Json::parse(m_unknown, nullptr, false);
    if (!unknown.is_object())
        unknown = Json::object();

    Json doc = Json::object();
    // A refused entry of the file goes before the first used entry that came
    // after it there, so that it stays where it was.
    std::vector<bool> placed(m_fileDevices.size(), false);
    Json              devices = Json::array();
    // Appends the refused entries below position end that are not yet written. For a file holding
    // A, refused R, B: A is found at 0 and brings nothing, B at 2 brings R first, giving A, R, B
    // again. If A was removed meanwhile, the result is R, B.
    const auto        refusedBefore = [&](size_t end) {
        for (size_t j = 0; j < end && j < m_fileDevices.size(); ++j)
            if (m_fileDevices[j].refused && !placed[j])
            {
                placed[j] = true;
                devices.push_back(Json::parse(m_fileDevices[j].entry, nullptr, false));
            }
    };
    for (const SavedDevice& d : prefs.devices)
    {
        // The size of the list stands for "not found" and also ends the search at the first match.
        // Entries already placed are passed over, so two devices with the same connection are
        // paired with two different file entries.
        size_t from = m_fileDevices.size();
        for (size_t j = 0; j < m_fileDevices.size() && from == m_fileDevices.size(); ++j)
            if (!placed[j] && !m_fileDevices[j].refused && m_fileDevices[j].asRead.sameConnection(d))
                from = j;
        if (from < m_fileDevices.size())
            refusedBefore(from);
        Json entry = Json::object();
        const FileDevice* file = from < m_fileDevices.size() ? &m_fileDevices[from] : nullptr;
        if (file)
        {
            placed[from] = true;
            // Starting from the file's own object keeps its unknown members and their order; a
            // device that was not in the file starts from an empty one.
            entry = Json::parse(file->entry, nullptr, false);
        }
        // A member read as its default and still at it is left as the file had it.
        const auto put = [&](const char* key, const auto& value, const auto& asRead) {
            if (file && value == asRead &&
                std::find(file->mistyped.begin(), file->mistyped.end(), key) != file->mistyped.end())
                return;
            entry[key] = value;
        };
        // Written without put: an entry with either of these mistyped was refused, so a matched
        // one cannot have them in mistyped.
        entry["Interface"] = d.interfaceName;
        entry["Parameter"] = d.parameter;
        const SavedDevice before = file ? file->asRead : SavedDevice{};
        put("Type", d.interfaceType, before.interfaceType);
        put("ModelName", d.modelName, before.modelName);
        put("ModelNumber", d.modelNumber, before.modelNumber);
        put("SerialNumber", d.serialNumber, before.serialNumber);
        put("Reconnect", d.reconnect, before.reconnect);
        devices.push_back(entry);
    }
    // Writes the refused entries still left: those after the last matched device, or all of them
    // when no device matched.
    refusedBefore(m_fileDevices.size());
    doc["Devices"] = devices;

    // Finds the section stored by parse under its \x01 mark, so that members beside the one the
    // program sets survive. Without one, the section starts empty.
    auto section = [&](const char* name) {
        auto it = unknown.find("\x01" + std::string(name));
        return (it != unknown.end() && it->is_object()) ? *it : Json::object();
    };
    Json units = section("Units");
    units["Distance"] = Utility::Distance::abbreviation(prefs.distanceUnit);
    doc["Units"] = units;
    Json plotting = section("Plotting");
    plotting["PlottingDuration"] = Preferences::clampPlottingDuration(prefs.plottingDuration);
    doc["Plotting"] = plotting;

    doc["DeveloperMode"] = devModeName(prefs.devMode);
    doc["AutoConnectDevices"] = prefs.autoConnectDevices;
    doc["RecordExportConfig"] = prefs.recordExportConfig;
    doc["DarkMode"] = prefs.darkMode;
    doc["UsbVendorId"] = prefs.usbVendorId;
    Json keys = Json::object();
    for (const auto& [name, value] : prefs.keys)
        keys[name] = value;
    doc["Keys"] = keys;

    // Marked sections are skipped, as they were merged into Units and Plotting above. The rest
    // follows the known members, so an unknown member may move to the end of the file but is not
    // lost.
    for (auto kv = unknown.begin(); kv != unknown.end(); ++kv)
        if (kv.key().empty() || kv.key()[0] != '\x01')
            doc[kv.key()] = kv.value();
    return doc.dump(4) + "\n";
}

SettingsLoad SettingsFile::load(Preferences& prefs, std::string* error)
{
    // Forgets the previous load first; otherwise entries and unknown members of an earlier file
    // could be written into this one by a later save.
    m_setAside.clear();
    m_unknown = "{}";
    m_fileDevices.clear();
    m_web.clear();
    std::string text;
    std::error_code ec;
    // Stays false through each refusal below. It becomes true where there is no file to lose,
    // where the damaged one was moved away, or where the content was read in full.
    m_mayOverwrite = false;
    if (m_path.empty() || !std::filesystem::exists(m_path, ec))
    {
        prefs = Preferences();
        m_mayOverwrite = true;
        return SettingsLoad::Missing;
    }
    // Shared by the two cases that leave the file in place. The result is Corrupt with m_setAside
    // empty, which distinguishes them from a damaged file that was moved.
    const auto refuse = [&](const std::string& what) {
        if (error)
            *error = what;
        logError("Settings: %s", what.c_str());
        prefs = Preferences();
        return SettingsLoad::Corrupt;
    };
    std::string why;
    struct stat status {};
    if (!Utility::FileSystem::readRegularFile(m_path, text, MAX_FILE_BYTES, &why, &status))
    {
        // Unreadable but present: keep it where it is, it may be a passing
        // problem (permissions); run on defaults without overwriting it.
        return refuse("cannot read " + m_path.string() + " (" + why +
                      "); defaults used, and settings are not saved over it until it can be read");
    }
    // Its addresses and keys steer what the program loads and sends: a file
    // another user could have changed is not used.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) || (status.st_uid != ::geteuid() && status.st_uid != 0))
    {
        // Mode 0664 has the group write bit 0020 and ends here, while 0644 passes. A file owned by
        // root is accepted. When both tests fail, the message names the permissions.
        return refuse("settings file " + m_path.string() +
                      ((status.st_mode & (S_IWGRP | S_IWOTH)) ? " is writable by others"
                                                              : " is owned by another user") +
                      "; it is not used and not saved over, defaults used");
    }

    std::vector<std::string> warnings;
    try
    {
        parse(text, prefs, warnings);
    }
    catch (const std::exception& e)
    {
        // Keep the damaged file for the user instead of overwriting it with
        // defaults at the next save.
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
        std::filesystem::path aside = m_path;
        aside += std::string(".corrupt-") + stamp;
        // The stamp has a resolution of one second, so a second damaged file within it finds the
        // name taken and gets "-1", then "-2" and so on.
        for (int n = 1; std::filesystem::exists(aside, ec) && n < 100; ++n)
        {
            aside = m_path;
            aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
        }
        std::string why;
        // The exists calls above may have left an error in ec; from here it stands for the outcome
        // of the rename alone.
        ec.clear();
        if (!Utility::FileSystem::renameEntry(m_path, aside, &why))
            ec = std::error_code(errno, std::generic_category());
        if (!ec)
            m_setAside = aside;
        // Saved settings go to the path only once the damaged file is out of
        // the way: it may hold devices and keys the user wants back.
        m_mayOverwrite = !ec;
        const std::string what = std::string("settings file ") + m_path.string() + " is not valid (" + e.what() +
                                 ")" +
                                 (ec ? "; it could not be moved aside, so settings are not saved over it"
                                     : "; kept as " + aside.string()) +
                                 "; defaults used";
        logError("%s", what.c_str());
        if (error)
            *error = what;
        // Defaults are paired with empty remembered state, so that a save after a successful move
        // writes a fresh file with nothing from the damaged one.
        prefs = Preferences();
        m_unknown = "{}";
        m_fileDevices.clear();
        return SettingsLoad::Corrupt;
    }
    for (const std::string& w : warnings)
        logWarning("Settings: %s", w.c_str());
    // A saved device the program will not connect to is told at start-up.
    if (error)
    {
        // On success error doubles as a notice: it is emptied, then filled if entries were
        // refused, although the result is Loaded. Callers must judge by the return value, not by
        // the text. One refusal reads "1 saved device entry has", two read "2 saved device entries
        // have".
        error->clear();
        const size_t refused = size_t(std::count_if(m_fileDevices.begin(), m_fileDevices.end(),
                                                    [](const FileDevice& d) { return d.refused; }));
        if (refused > 0)
            *error = "settings file " + m_path.string() + ": " + std::to_string(refused) + " saved device entr" +
                     (refused == 1 ? "y has" : "ies have") + " no valid interface and parameter; not used, kept in the file";
    }
    m_mayOverwrite = true;
    return SettingsLoad::Loaded;
}

bool SettingsFile::save(const Preferences& prefs, std::string* error)
{
    if (m_path.empty())
    {
        if (error)
            *error = "no settings path (HOME is not set)";
        return false;
    }
    std::error_code ec;
    // The file is looked for again at each save: if the user has removed the one that was refused,
    // saving works without another load.
    if (!m_mayOverwrite && std::filesystem::exists(m_path, ec))
    {
        // Its content is unknown to us: writing would replace the user's
        // devices and keys with whatever this run holds.
        const std::string why = "settings file " + m_path.string() + " was not read; it is not overwritten";
        logError("Settings: %s", why.c_str());
        if (error)
            *error = why;
        return false;
    }
    std::string why;
    // Private, whatever it was: the file holds keys and access codes.
    if (!Utility::FileSystem::makeFolders(m_path.parent_path(), &why) ||
        !Utility::FileSystem::writeFileAtomically(m_path, serialize(prefs),
                                                  Utility::FileSystem::NewFileMode::OwnSettings, &why))
    {
        logError("Settings: %s", why.c_str());
        if (error)
            *error = why;
        return false;
    }
    // The file now holds what this program wrote, so later saves may replace it. m_fileDevices and
    // m_unknown still describe the file as loaded, and the next serialize merges with them again.
    m_mayOverwrite = true;
    return true;
}

} // namespace Application
