// Trajectories as parallel point series, and the builder of the generated
// map pages that draw them (head, one initialize() function, body).
//
// Text from recordings (trajectory names) never reaches a page raw: it is
// escaped for the JavaScript string and the HTML it ends up in, and names
// only shape identifiers through a letters-and-digits mapping made unique
// per page. Numbers are written the same in every locale; a value that is
// not finite is never written as a bare number.
#pragma once

#include "recording/norv_data.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One trajectory; every series but latitude and longitude may be empty or
// shorter, which counts as "no value" at the points it lacks.
struct MapTrajectory
{
    MapTrajectory() = default;
    MapTrajectory(std::vector<double> time_, std::vector<double> latitude_, std::vector<double> longitude_,
                  std::vector<double> height_, std::vector<double> heading_,
                  std::vector<double> horizontalUncertainty_, std::vector<double> verticalUncertainty_,
                  int32_t lineWidth_);

    // Empties the seven series; width and name stay.
    void clear();

    std::vector<double> time;                  // GPS seconds (week x 604800 + time of week)
    std::vector<double> latitude;              // deg
    std::vector<double> longitude;             // deg
    std::vector<double> height;                // m
    std::vector<double> heading;               // deg clockwise from north
    std::vector<double> horizontalUncertainty; // m
    std::vector<double> verticalUncertainty;   // m
    int32_t             lineWidth = 0;         // px
    std::string         name;
};

// printf-style formatting into a string, always with the C locale's
// numbers. Throws std::runtime_error("Error during formatting.") when the
// formatter fails.
std::string string_format_c(const char* format, ...);
template<typename... Args>
std::string string_format(const std::string& format, Args... args)
{
    return string_format_c(format.c_str(), args...);
}

namespace geodetic_converter {
struct GeodeticConverter
{
    // WGS-84 earth-centred (m) to latitude and longitude (deg) and height (m),
    // closed form (Heikkinen).
    static void ecef2Geodetic(double x, double y, double z, double* latitude, double* longitude, double* height);
};
} // namespace geodetic_converter

class GoogleMapsInterface
{
public:
    GoogleMapsInterface();
    ~GoogleMapsInterface();

    void add_path(const std::vector<double>& time, const std::vector<double>& latitude,
                  const std::vector<double>& longitude, const std::vector<double>& heading,
                  const std::vector<double>& horizontalUncertainty, const std::vector<double>& verticalUncertainty,
                  int32_t lineWidth);
    void set_initial_position(double latitude, double longitude, int32_t zoom);
    void clear();
    // Linear position along a track at `time`; `hint` (start at 0) carries
    // the segment between calls. False when the track has fewer than two
    // points or the result is not a number.
    static bool interpolate_trajectory(const MapTrajectory& trajectory, double time, double& latitude,
                                       double& longitude, uint32_t& hint);
    // The trajectory page; moves the centre to the first position drawn.
    std::string build_html();
    // The RTK coverage page of rtkTrajectory and rtkStatus; empty when
    // either holds nothing. The key and the addresses are read from the
    // settings at every build.
    std::string build_rtk_dongle_v2_html();

    double                               initialLatitude = 0.0;
    double                               initialLongitude = 0.0;
    int32_t                              zoom = 18;
    std::vector<MapTrajectory>           trajectories;
    MapTrajectory                        rtkTrajectory;
    Timeseries<norv::data_gnss::RtkCorrectionsStatus> rtkStatus;
    std::string                          pageHead;
    std::string                          initializeFormat;
    std::string                          polylineFormat;
    std::string                          pageTail;
    std::string                          labelFormat;
    std::vector<std::string>             colours;
};

namespace MapText {
// Text safe inside a double-quoted JavaScript string within a <script>
// element: quotes, backslashes, controls, line separators and '<' are
// written as escapes, invalid UTF-8 as U+FFFD.
std::string jsString(const std::string& text);
// Text safe as HTML character data or a quoted attribute value.
std::string html(const std::string& text);
// A number as "%.<decimals>f" writes it in the C locale ("nan", "inf" and
// "-inf" for the values that are not finite).
void appendFixed(std::string& out, double value, int decimals);

// Appends literal pieces and numbers to a page.
class PageWriter
{
public:
    explicit PageWriter(std::string& out) : m_out(out) {}
    PageWriter& operator<<(const char* text)
    {
        m_out += text;
        return *this;
    }
    PageWriter& operator<<(const std::string& text)
    {
        m_out += text;
        return *this;
    }
    PageWriter& operator<<(size_t n)
    {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
        m_out.append(buffer, r.ptr);
        return *this;
    }
    // "As decimal": the "%f" form.
    PageWriter& decimal(double v)
    {
        appendFixed(m_out, v, 6);
        return *this;
    }

private:
    std::string& m_out;
};
} // namespace MapText
