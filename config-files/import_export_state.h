// What configuration export and import share: the details of the chosen
// file and the result codes they report, with the tests that classify a
// whole result.
//
// Result codes (the user range of the protocol's results):
//   success -13 .. -10   -10 stored, -11 not stored (no entry, adding not
//                        allowed), -12 read from the file, -13 written
//   warning -18 .. -14   -14 no definition of the command (or a baud rate
//                        the link could not follow), -15 read-back failed,
//                        -16 an earlier entry of the same index in the file
//                        (the last one is used), -17 not supported by the
//                        device, -18 not in file
//   error   below -18    -19 not stored, -20 no cache entry or device copy,
//                        -23 the entry cannot be written, -24 the entry in
//                        the file cannot be read, -25 invalid packet,
//                        -26 the JSON library refused the command
#pragma once

#include "app/ordered_json.h"
#include "protocol/firmware_version.h"
#include "protocol/norv_result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Widget {

class ImportExportResult
{
public:
    static constexpr norv_cmd_result STATUS_USER_STORED        = norv_cmd_result(-10);
    static constexpr norv_cmd_result STATUS_USER_NOT_STORED    = norv_cmd_result(-11);
    static constexpr norv_cmd_result STATUS_USER_READ_SUCCESS  = norv_cmd_result(-12);
    static constexpr norv_cmd_result STATUS_USER_WRITE_SUCCESS = norv_cmd_result(-13);

    static constexpr norv_cmd_result STATUS_USER_NO_DEFINITION   = norv_cmd_result(-14);
    static constexpr norv_cmd_result STATUS_USER_DUPLICATE       = norv_cmd_result(-16);
    static constexpr norv_cmd_result STATUS_USER_NOT_SUPPORTED   = norv_cmd_result(-17);
    static constexpr norv_cmd_result STATUS_USER_NOT_IN_FILE     = norv_cmd_result(-18);
    static constexpr norv_cmd_result STATUS_USER_STORE_FAILED    = norv_cmd_result(-19);
    static constexpr norv_cmd_result STATUS_USER_NO_ENTRY        = norv_cmd_result(-20);
    static constexpr norv_cmd_result STATUS_USER_WRITE_FAILED    = norv_cmd_result(-23);
    static constexpr norv_cmd_result STATUS_USER_READ_FAILED     = norv_cmd_result(-24);
    static constexpr norv_cmd_result STATUS_USER_INVALID_PACKET  = norv_cmd_result(-25);
    static constexpr norv_cmd_result STATUS_USER_JSON_ERROR      = norv_cmd_result(-26);

    // Whether any entry's code lies in the class; false for an empty list.
    // A whole-file failure (-6) belongs to no class: callers that must tell
    // "nothing exported" check for it (or for an empty list) themselves.
    static bool anySuccess(norv::CompositeResult& result);
    static bool anyWarnings(norv::CompositeResult& result);
    static bool anyErrors(norv::CompositeResult& result);
};

class ImportExportState
{
public:
    struct FileDetails
    {
        std::string             filePath;
        std::string             fileName;
        std::string             deviceName;
        Utility::OrderedJson    fileContent;
        std::string             deviceModel;
        std::string             deviceSerial;
        norv::FirmwareVersion   deviceFirmware;
        bool                    legacyFormat     = false;
        uint64_t                binaryConfigSize = 0;
        // What the reader noticed about the file as a whole (repeated keys
        // or entries, damaged packets), shown with its details.
        std::vector<std::string> warnings;

        // True when the content is null, discarded, or an object or array
        // without members; with `notify` an error notification of the title
        // says so. The details are not changed.
        bool contentEmpty(bool notify, const std::string& title) const;
    };

    FileDetails fileDetails;

    // What the pages show after an operation: warning texts under "Not in
    // File" and "Not Supported", and (name, reason) rows under "Failed".
    std::vector<std::string>                         notInFileWarnings;
    std::vector<std::string>                         notSupportedWarnings;
    std::vector<std::pair<std::string, std::string>> errorRows;

    void clearWarnings()
    {
        notInFileWarnings.clear();
        notSupportedWarnings.clear();
    }
    void clearErrors() { errorRows.clear(); }
    void clearAllIssues()
    {
        clearWarnings();
        clearErrors();
    }
    bool hasIssues() const
    {
        return !notInFileWarnings.empty() || !notSupportedWarnings.empty() || !errorRows.empty();
    }

    // The issue tables under a sub-section heading (import_export_tables.cpp);
    // nothing when the lists are empty.
    void drawWarnings(const std::string& title);
    void drawErrors(const std::string& title) const;
};

} // namespace Widget
