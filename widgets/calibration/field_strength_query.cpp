/*
 * Asks a web calculator for the geomagnetic field strength at a position and turns its JSON reply
 * into gauss plus a notification text. query() runs the steps in order: requestProblem() turns bad
 * input away before any network use, queryUrl() builds the address, fetch() does the blocking
 * transfer and readReply() interprets status and body. Failures of the transfer or the parse come
 * back as values: a status of 0 from fetch() ends up as an HTTP error text, and the gauss value
 * stays empty unless a number was read. Only the curl handle lives on between calls.
 */
#include "widgets/calibration/field_strength_query.h"

#include "app/application_log.h"
#include "app/json_text.h"
#include "app/ordered_json.h"
#include "widgets/web/web_settings.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Utility::Curl {

unsigned long write_data(const char* data, unsigned long size, unsigned long count, void* userData)
{
    // The chunk is appended by length because libcurl does not null-terminate it.
    static_cast<std::string*>(userData)->append(data, size * count);
    return size * count;
}

} // namespace Utility::Curl

namespace Widget::FieldStrength {

namespace {

struct CappedReply
{
    std::string* text;
    size_t       cap;
};

// A reply past the cap ends the transfer (any other count than the one given aborts it).
size_t writeCapped(char* data, size_t size, size_t count, void* userData)
{
    auto* reply = static_cast<CappedReply*>(userData);
    // Tested before the append, so the text never outgrows the cap. With a cap of 65536 and 65000
    // bytes held, a chunk of 536 is taken and one of 537 refused.
    if (reply->text->size() + size * count > reply->cap)
        return 0;
    return Utility::Curl::write_data(data, size, count, reply->text);
}

std::string escape(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 0x7F non-negative, so both indices into HEX stay within
    // 0 to 15. A '+' (0x2B) becomes "%2B".
    for (unsigned char c : text)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += char(c);
        else
        {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string withoutTrailingSlash(std::string endpoint)
{
    // PATH begins with a slash, so one left here would be doubled in the address.
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    return endpoint;
}

} // namespace

std::string requestProblem(const std::string& endpoint, const std::string& key, double latitude, double longitude)
{
    // NaN compares false with every bound, so the range tests alone would let it through. The
    // bounds themselves are accepted.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || latitude < -90 || latitude > 90 ||
        longitude < -180 || longitude > 180)
        return "The latitude or longitude is out of range.";
    if (key.empty())
        return "No key for the field-strength calculator is set (\"Keys\"/\"GeomagneticCalculator\" in the "
               "settings).";
    if (endpoint.rfind("file:", 0) == 0 || !isAllowedWebAddress(endpoint))
        return "The field-strength calculator's address is not an https address.";
    return {};
}

std::string queryUrl(const std::string& endpoint, const std::string& key, double latitude, double longitude)
{
    char location[96];
    // Relies on requestProblem() having bounded the values: the longest result, with -90 and -180,
    // has 33 characters.
    std::snprintf(location, sizeof(location), "?lat1=%f&lon1=%f", latitude, longitude);
    return withoutTrailingSlash(endpoint) + PATH + location + "&key=" + escape(key) + "&resultFormat=json";
}

long fetch(CURL* handle, const std::string& url, std::string& reply, const Limits& limits)
{
    reply.clear();
    if (!handle)
        return 0;
    // The handle is shared by every query: nothing of the last one may stay.
    curl_easy_reset(handle);
    CappedReply target{&reply, limits.maxReplyBytes};
    // Plain http only where requestProblem let it through (this machine).
    const bool local = url.rfind("http://", 0) == 0;
    CURLcode   rc    = curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // The first failing option sticks in rc, so the transfer never starts with a limit or protocol
    // rule missing. curl_easy_setopt is variadic: values must already have the exact type, hence
    // 1L and curl_off_t.
    const auto set   = [&](auto option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(handle, option, value);
    };
    set(CURLOPT_PROTOCOLS_STR, local ? "http,https" : "https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_MAXREDIRS, limits.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxReplyBytes));
    set(CURLOPT_WRITEFUNCTION, &writeCapped);
    set(CURLOPT_WRITEDATA, &target);
    if (rc == CURLE_OK)
        rc = curl_easy_perform(handle);
    long code = 0;
    // A status such as 404 also arrives here as CURLE_OK and is returned for readReply() to judge.
    if (rc == CURLE_OK)
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    else
        // The address carries the key: only the error is logged.
        Application::logError("Field strength query: %s\n", curl_easy_strerror(rc));
    return code;
}

Outcome readReply(long code, const std::string& reply)
{
    Outcome outcome;
    outcome.code = code;
    if (code != 200)
    {
        outcome.text = HTTP_ERROR_TEXT + std::to_string(code);
        return outcome;
    }
    // Set ahead of the checks, so each early return below and the catch report a parse failure.
    outcome.text = PARSE_ERROR_TEXT;
    // The reply comes from the network: refused before a deep one is parsed.
    if (!Utility::jsonNestingWithin(reply))
    {
        Application::logError("Field strength query: the reply is %s\n", Utility::JSON_TOO_DEEP);
        return outcome;
    }
    try
    {
        const auto doc = Utility::OrderedJson::parse(reply);
        // A missing member or element reads as null; a value of the wrong kind throws.
        const auto member = [](const Utility::OrderedJson& j, const char* name) {
            return j.is_null() || !j.contains(name) ? Utility::OrderedJson() : j.at(name);
        };
        const auto result = member(doc, "result");
        // An empty "result" counts as missing; a non-empty one that is not an array makes at(0)
        // throw.
        const auto first  = result.is_null() || result.empty() ? Utility::OrderedJson() : result.at(0);
        const auto value  = member(first, "totalintensity");
        if (value.is_null() || ((value.is_object() || value.is_array()) && value.empty()))
            return outcome;
        if (!value.is_number())
            throw std::runtime_error("\"totalintensity\" is not a number");
        // One gauss is 100000 nanotesla: 48000 becomes 0.48.
        outcome.gauss = value.get<double>() * 1e-5;
        outcome.text  = SUCCESS_TEXT;
    }
    catch (const std::exception& e)
    {
        Application::logError("Exception = %s\n", e.what());
        outcome.gauss.reset();
    }
    return outcome;
}

Outcome query(CURL* handle, const std::string& endpoint, const std::string& key, double latitude,
              double longitude, const Limits& limits)
{
    if (const std::string problem = requestProblem(endpoint, key, latitude, longitude); !problem.empty())
    {
        Outcome outcome;
        outcome.text = problem;
        return outcome;
    }
    std::string reply;
    const long  code = fetch(handle, queryUrl(endpoint, key, latitude, longitude), reply, limits);
    return readReply(code, reply);
}

} // namespace Widget::FieldStrength
