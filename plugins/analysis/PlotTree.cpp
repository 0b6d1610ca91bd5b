// Rebuilding every plot group of an entry: the builders run in a fixed
// order, which is also the order of the tabs within each group.
#include "plugins/analysis/Analysis.h"

namespace View {

void Analysis::plotData(const Entry& entry)
{
    if (!entry || entry->data.empty())
        return;
    const double t0 = entry->validTimeStart;
    // [plotSystemDataBIT: System group]
    // [plotSystemDataTimeSyncStatus: System group]
    // [plotSensorData: Sensor group]
    // [plotAidingData: aiding group]
    plotFilterData(entry, entry->filterPlots, t0);
    // [plotDualAntennaStatus: Filter group]
    plotFilterGnssComparison(entry, entry->filterPlots, t0);
    // [plotGnssData, plotGnssFixInfo, plotGnssAntennaHorizontalDistance, plotGnssSkyView, plotGnssSignalQuality: GNSS group]
    // [plotRTKData: RTK group]
    // [plotRTKMap: the entry's RTK map page]
}

} // namespace View
