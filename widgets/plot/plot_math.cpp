#include "widgets/plot/plot_math.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Plot {

// Smallest positive value a log axis accepts; non-positive data is pinned here
// rather than producing -inf pixels.
static constexpr double LOG_FLOOR = 1e-300;

AxisMap AxisMap::make(double lo, double hi, double pix_lo, double pix_hi, Scale scale)
{
    AxisMap m;
    m.lo = lo;
    m.hi = hi;
    m.pix_lo = pix_lo;
    m.pix_hi = pix_hi;
    m.scale = scale;
    m.update();
    return m;
}

double AxisMap::forward(double v, Scale s)
{
    if (s == Scale_Log10 && !std::isnan(v)) return std::log10(v > LOG_FLOOR ? v : LOG_FLOOR);
    return v;
}

void AxisMap::update()
{
    t0_ = forward(lo, scale);
    const double span = forward(hi, scale) - t0_;
    k_ = span == 0 ? 0 : (pix_hi - pix_lo) / span;
}

double AxisMap::inverse(double t, Scale s)
{
    if (s == Scale_Log10) return std::pow(10.0, t);
    return t;
}

double AxisMap::fromPixel(double pix) const
{
    const double t0 = forward(lo, scale), t1 = forward(hi, scale);
    const double pspan = pix_hi - pix_lo;
    if (pspan == 0) return lo;
    return inverse(t0 + (pix - pix_lo) * (t1 - t0) / pspan, scale);
}

double niceStep(double span, int target_count)
{
    if (!(span > 0) || !std::isfinite(span)) return 1;
    if (target_count < 1) target_count = 1;
    const double raw = span / target_count;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    double nice;
    if (norm < 1.5) nice = 1;
    else if (norm < 3.5) nice = 2;
    else if (norm < 7.5) nice = 5;
    else nice = 10;
    return nice * mag;
}

static void formatTickLabel(double value, double step, char* buf, size_t size)
{
    // Enough decimals to tell neighbouring ticks apart, and no "-0".
    if (std::fabs(value) < step * 1e-9) value = 0;
    const double a = std::fabs(value);
    if (a != 0 && (a >= 1e7 || a < 1e-4)) {
        std::snprintf(buf, size, "%.3g", value);
    } else {
        int decimals = 0;
        if (step > 0 && step < 1) decimals = std::min(10, (int)std::ceil(-std::log10(step) - 1e-9));
        std::snprintf(buf, size, "%.*f", decimals, value);
    }
}

std::string formatTickLabel(double value, double step)
{
    char buf[64];
    formatTickLabel(value, step, buf, sizeof buf);
    return buf;
}

namespace {

// Reuses the slots (and label strings) of `out` before appending.
void putTick(std::vector<Tick>& out, size_t& n, double value, bool major, const char* label)
{
    if (n == out.size()) out.emplace_back();
    Tick& t = out[n++];
    t.value = value;
    t.major = major;
    t.label.assign(label);
}

}  // namespace

void linearTicks(const Range& range, int target_count, std::vector<Tick>& out)
{
    size_t n = 0;
    const double span = range.size();
    if (span > 0 && std::isfinite(span)) {
        const double step = niceStep(span, target_count);
        const double first = std::ceil(range.min / step) * step;
        for (int i = 0; i < 1000; ++i) {
            const double v = first + i * step;
            if (v > range.max + step * 1e-9) break;
            char buf[64];
            formatTickLabel(v, step, buf, sizeof buf);
            putTick(out, n, v, true, buf);
        }
    }
    out.resize(n);
}

void logTicks(const Range& range, int target_count, std::vector<Tick>& out)
{
    if (!(range.min > 0) || !(range.max > range.min) || std::log10(range.max) - std::log10(range.min) < 1) {
        linearTicks(range, target_count, out);
        return;
    }
    const double d0 = std::floor(std::log10(range.min));
    const double d1 = std::ceil(std::log10(range.max));
    // Skip labels when there are more decades than room.
    const int decades = (int)(d1 - d0);
    const int every = std::max(1, decades / std::max(1, target_count));
    size_t n = 0;
    for (int d = (int)d0; d <= (int)d1 && n < 2000; ++d) {
        const double base = std::pow(10.0, d);
        if (range.contains(base)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", base);
            const bool labelled = ((d - (int)d0) % every) == 0;
            putTick(out, n, base, true, labelled ? buf : "");
        }
        for (int m = 2; m <= 9; ++m) {
            const double v = base * m;
            if (range.contains(v)) putTick(out, n, v, false, "");
        }
    }
    out.resize(n);
}

std::vector<Tick> linearTicks(const Range& range, int target_count)
{
    std::vector<Tick> ticks;
    linearTicks(range, target_count, ticks);
    return ticks;
}

std::vector<Tick> logTicks(const Range& range, int target_count)
{
    std::vector<Tick> ticks;
    logTicks(range, target_count, ticks);
    return ticks;
}

Range sanitizeRange(Range r, Scale scale)
{
    if (!std::isfinite(r.min) || !std::isfinite(r.max)) r = Range(0, 1);
    if (r.min > r.max) std::swap(r.min, r.max);
    if (scale == Scale_Log10) {
        if (!(r.min > 0)) r.min = r.max > 0 ? r.max * 1e-3 : 0.1;
        if (!(r.max > 0)) r.max = 1;
        if (r.max <= r.min) r.max = r.min * 10;
    } else if (r.max - r.min < 1e-300 * std::max(1.0, std::fabs(r.min))) {
        r.min -= 0.5;
        r.max += 0.5;
    }
    return r;
}

Range fitRange(double data_min, double data_max, Scale scale)
{
    if (!(data_min <= data_max)) return sanitizeRange(Range(0, 1), scale);
    if (data_min == data_max) {
        if (scale == Scale_Log10) return sanitizeRange(Range(data_min / 2, data_max * 2), scale);
        return Range(data_min - 0.5, data_max + 0.5);
    }
    return sanitizeRange(Range(data_min, data_max), scale);
}

Range zoomRange(const Range& r, double anchor, double factor, Scale scale)
{
    const double t0 = AxisMap::forward(r.min, scale), t1 = AxisMap::forward(r.max, scale);
    const double ta = AxisMap::forward(anchor, scale);
    Range out(AxisMap::inverse(ta + (t0 - ta) * factor, scale), AxisMap::inverse(ta + (t1 - ta) * factor, scale));
    return sanitizeRange(out, scale);
}

BarPlacement barGroupPlacement(int item, int item_count, int group, double group_size, double shift)
{
    BarPlacement b;
    if (item_count < 1) return b;
    b.width = group_size / item_count;
    b.center = group + shift - group_size * 0.5 + b.width * (item + 0.5);
    return b;
}

std::string visibleLabel(const char* label)
{
    std::string out;
    assignVisibleLabel(out, label);
    return out;
}

void assignVisibleLabel(std::string& out, const char* label)
{
    if (!label) {
        out.clear();
        return;
    }
    const char* end = std::strstr(label, "##");
    if (end) out.assign(label, end);
    else out.assign(label);
}

}  // namespace Plot
