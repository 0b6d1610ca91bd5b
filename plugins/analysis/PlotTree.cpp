// Rebuilding every plot group of an entry: the builders run in a fixed
// order, which is also the order of the tabs within each group.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"

namespace View {

void Analysis::plotData(const Entry& entry)
{
    buildPlots(entry);
    if (entry && !entry->data.empty())
        plotRTKMap(entry);
}

void Analysis::buildPlots(const Entry& entry)
{
    if (!entry || entry->data.empty())
        return;
    const double t0 = entry->validTimeStart;
    plotSystemDataBIT(entry, entry->systemPlots, t0);
    plotSystemDataTimeSyncStatus(entry, entry->systemPlots, t0);
    plotSensorData(entry, entry->sensorPlots, t0);
    plotAidingData(entry, entry->aidingPlots, t0);
    plotFilterData(entry, entry->filterPlots, t0);
    plotDualAntennaStatus(entry, entry->filterPlots, t0);
    plotFilterGnssComparison(entry, entry->filterPlots, t0);
    plotGnssData(entry, entry->gnssPlots, t0);
    plotGnssFixInfo(entry, entry->gnssPlots, t0);
    plotGnssAntennaHorizontalDistance(entry, entry->gnssPlots, t0);
    plotGnssSkyView(entry, entry->gnssPlots, t0);
    plotGnssSignalQuality(entry, entry->gnssPlots, t0);
    plotRTKData(entry, entry->rtkPlots, t0);
    // Here, on the builder's thread, rather than in the frame that first draws them.
    for (Widget::PlottableGroupState* group : {&entry->systemPlots, &entry->sensorPlots, &entry->aidingPlots,
                                               &entry->filterPlots, &entry->gnssPlots, &entry->rtkPlots})
        for (const Widget::PlottableGroupEntry& e : group->entries)
        {
            if (auto* single = dynamic_cast<Widget::DataPlotState*>(e.plot.get()))
                single->prepareDrawing();
            else if (auto* multi = dynamic_cast<Widget::MultiDataPlotState*>(e.plot.get()))
                multi->prepareDrawing();
        }
}

} // namespace View
