// The built-in-test bits of the System group, and the aiding group, which no
// builder fills.
#include "plugins/analysis/RecordingPlots.h"

#include <limits>

namespace View {

using namespace RecordingPlots;

namespace {

constexpr size_t BIT_COUNT = 128;

bool bitSet(const norv::data_system::BuiltInTest& r, size_t bit) { return (r.result[bit / 8] >> (bit % 8)) & 1u; }

} // namespace

void Analysis::plotSystemDataBIT(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    auto plot = std::make_shared<DataPlotState>();
    bool taken = false;
    bool anyBit = false;
    eachLoaded(*entry, [](const NORV_Data& m) { return !m.system_built_in_test.entries.empty(); },
               [&](NORV_Data& m, size_t k) {
                   taken = true;
                   const auto& records = m.system_built_in_test.entries;
                   // Which bits any record sets: only those get a series.
                   uint8_t set[BIT_COUNT / 8] = {};
                   for (const auto& e : records)
                       for (size_t b = 0; b < BIT_COUNT / 8; ++b)
                           set[b] |= e.second.result[b];
                   // Every record is drawn, those before the time base too.
                   SeriesValues x;
                   x.reserve(records.size());
                   for (const auto& e : records)
                       x.push_back(e.first - timeBase);
                   for (size_t bit = 0; bit < BIT_COUNT; ++bit)
                   {
                       if (!((set[bit / 8] >> (bit % 8)) & 1u))
                           continue;
                       anyBit = true;
                       // Each bit at its own number, in a colour of its own.
                       const double level = double(bit);
                       SeriesValues y = addSeries(*plot, "Bit " + std::to_string(bit) + " (" + m.display_name + ")",
                                                  k + bit, &x, 3.0f);
                       y.reserve(records.size());
                       for (const auto& e : records)
                           y.push_back(bitSet(e.second, bit) ? level : std::numeric_limits<double>::quiet_NaN());
                   }
               });
    if (!taken)
        return;
    plot->title = std::string("Built In Test Results") + (anyBit ? "" : " (Note: No bits enumerated in file)") + "##" +
                  identifier(entry.get());
    plot->yLabel = "Enumerated Bit";
    group.entries.push_back({plot, "BIT"});
}

void Analysis::plotAidingData(const Entry&, Widget::PlottableGroupState&, double) {}

} // namespace View
