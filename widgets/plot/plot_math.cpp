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

// Digits a label needs at this step: enough decimals, or significant
// digits, to tell neighbouring ticks apart; `extra` adds more.
// Scientific notation for values this large or small (by magnitude).
static bool scientificFor(double a) { return a != 0 && (a >= 1e7 || a < 1e-4); }

static void formatTickLabel(double value, double step, char* buf, size_t size, int extra, bool scientific)
{
    // No "-0".
    if (std::fabs(value) < step * 1e-9) value = 0;
    const double a = std::fabs(value);
    // Zero beside scientific labels is plain "0", not a fixed "0.00000".
    if (a == 0 && scientific) {
        std::snprintf(buf, size, "0");
    } else if (scientific) {
        const int digits = (int)std::floor(std::log10(a)) -
                           (step > 0 ? (int)std::floor(std::log10(step) + 1e-9) : 0) + 1 + extra;
        std::snprintf(buf, size, "%.*g", std::max(3, std::min(17, digits)), value);
    } else {
        int decimals = 0;
        if (step > 0 && step < 1) decimals = (int)std::ceil(-std::log10(step) - 1e-9);
        std::snprintf(buf, size, "%.*f", std::min(20, decimals + extra), value);
    }
}

std::string formatTickLabel(double value, double step)
{
    char buf[64];
    formatTickLabel(value, step, buf, sizeof buf, 0, scientificFor(std::fabs(value)));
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
            // A step below what the values resolve gives one value twice.
            if (n > 0 && v <= out[n - 1].value) continue;
            putTick(out, n, v, true, "");
        }
        // One notation for the whole axis, chosen by its largest label: a
        // column of "0.00010" beside "5e-05" does not read as one scale.
        double largest = 0;
        for (size_t k = 0; k < n; ++k)
            if (std::fabs(out[k].value) >= step * 1e-9) largest = std::max(largest, std::fabs(out[k].value));
        const bool scientific = scientificFor(largest);
        // Labels that still read alike get more digits.
        for (int extra = 0; extra < 18; ++extra) {
            char buf[64];
            bool repeated = false;
            for (size_t k = 0; k < n; ++k) {
                formatTickLabel(out[k].value, step, buf, sizeof buf, extra, scientific);
                out[k].label.assign(buf);
                repeated |= k > 0 && out[k].label == out[k - 1].label;
            }
            if (!repeated) break;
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

// Below this share of their magnitude, differences between values are
// rounding, not signal (a 0.001 s step computed from times of week, floats
// widened to doubles): such a series is drawn as the constant it is.
static constexpr double RESOLVED_SHARE = 1e-6;
// Share of a fitted range left free beyond each end of the data.
static constexpr double FIT_MARGIN = 0.05;

void equalScale(Range& x, Range& y, double width, double height, int keep)
{
    if (!(width > 0) || !(height > 0)) return;
    const double ux = x.size() / width, uy = y.size() / height;
    const double u = keep == 0 ? ux : keep == 1 ? uy : std::max(ux, uy);
    if (!(u > 0) || !std::isfinite(u)) return;
    auto rescale = [u](Range& r, double pixels) {
        const double centre = r.min / 2 + r.max / 2;
        r = Range(centre - u * pixels / 2, centre + u * pixels / 2);
    };
    if (ux != u) rescale(x, width);
    if (uy != u) rescale(y, height);
}

Range sanitizeRange(Range r, Scale scale)
{
    if (!std::isfinite(r.min) || !std::isfinite(r.max)) r = Range(0, 1);
    if (r.min > r.max) std::swap(r.min, r.max);
    if (scale == Scale_Log10) {
        if (!(r.min > 0)) r.min = r.max > 0 ? r.max * 1e-3 : 0.1;
        if (!(r.max > 0)) r.max = 1;
        if (r.max <= r.min) r.max = r.min * 10;
    } else {
        // A range must hold distinct ticks: a few hundred steps of the
        // values' resolution, widened about its centre.
        const double magnitude = std::max(std::fabs(r.min), std::fabs(r.max));
        const double least = std::max(magnitude * 1e-13, 1e-300);
        if (r.max - r.min < least) {
            const double centre = r.min / 2 + r.max / 2;
            const double half = magnitude > 0 ? least / 2 : 0.5;
            r = Range(centre - half, centre + half);
        }
    }
    return r;
}

Range fitRange(double data_min, double data_max, Scale scale)
{
    if (!(data_min <= data_max)) return sanitizeRange(Range(0, 1), scale);
    if (scale == Scale_Log10) {
        if (!(data_min > 0)) return sanitizeRange(Range(data_min, data_max), scale);
        if (data_min == data_max) return sanitizeRange(Range(data_min / 2, data_max * 2), scale);
        const double t0 = std::log10(data_min), t1 = std::log10(data_max), pad = (t1 - t0) * FIT_MARGIN;
        return sanitizeRange(Range(std::pow(10.0, t0 - pad), std::pow(10.0, t1 + pad)), scale);
    }
    const double magnitude = std::max(std::fabs(data_min), std::fabs(data_max));
    const double centre = data_min / 2 + data_max / 2;
    if (data_min == data_max) {
        // A constant: a tenth of its size each way, or a unit about zero.
        const double half = magnitude > 0 ? 0.1 * magnitude : 0.5;
        return sanitizeRange(Range(centre - half, centre + half), scale);
    }
    // Narrower than the values resolve: widened about the centre, so the
    // rounding shows as the flat line it is.
    const double span = std::max(data_max - data_min, magnitude * RESOLVED_SHARE);
    const double half = span * (0.5 + FIT_MARGIN);
    return sanitizeRange(Range(centre - half, centre + half), scale);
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
