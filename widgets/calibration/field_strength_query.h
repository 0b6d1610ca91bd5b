// The local geomagnetic field strength from a web calculator: the address,
// the bounded HTTPS transfer and the reading of its JSON reply. The key is a
// secret setting ("Keys"/"GeomagneticCalculator"); it goes into the address
// escaped and is never logged.
#pragma once

#include <optional>
#include <string>

typedef void CURL;

namespace Utility::Curl {

// libcurl's write callback: appends size * count bytes to the std::string
// behind `userData` and returns size * count.
unsigned long write_data(const char* data, unsigned long size, unsigned long count, void* userData);

} // namespace Utility::Curl

namespace Widget::FieldStrength {

constexpr const char* NOTIFICATION_TITLE = "Field Strength from Web";
constexpr const char* PATH               = "/geomag-web/calculators/calculateIgrfwmm";
constexpr const char* SUCCESS_TEXT       = "Read the field strength";
constexpr const char* PARSE_ERROR_TEXT   = "The server response could not be parsed.";
constexpr const char* HTTP_ERROR_TEXT    = "The HTTP request failed with code ";

struct Limits
{
    long connectTimeoutMs = 5000;
    long totalTimeoutMs   = 15000;
    size_t maxReplyBytes  = 64 * 1024;
    long maxRedirects     = 3;
};

// What a query came to: the field strength in gauss on success, and the
// notification text.
struct Outcome
{
    long                  code = 0;
    std::optional<double> gauss;
    std::string           text;
};

// Why no request can be made ("" when one can): latitude or longitude out
// of range or not finite, no key, an address that is not https (plain http
// only to this machine).
std::string requestProblem(const std::string& endpoint, const std::string& key, double latitude, double longitude);

// endpoint + PATH + "?lat1=%f&lon1=%f&key=<escaped key>&resultFormat=json".
std::string queryUrl(const std::string& endpoint, const std::string& key, double latitude, double longitude);

// The HTTP status of a GET of `url` through `handle` (its options set afresh),
// the reply in `reply`; 0 when the transfer failed or `handle` is null.
long fetch(CURL* handle, const std::string& url, std::string& reply, const Limits& limits = {});

// Reads "result"[0]."totalintensity" (nanotesla) of a reply with that status.
Outcome readReply(long code, const std::string& reply);

// The whole query: checks, fetch and reading. Any thread, one at a time per handle.
Outcome query(CURL* handle, const std::string& endpoint, const std::string& key, double latitude,
              double longitude, const Limits& limits = {});

} // namespace Widget::FieldStrength
