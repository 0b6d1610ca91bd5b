// Position tracks of one recording for the maps and the comparison plots:
// the navigation filter's, one GNSS receiver's, or the external position
// aiding inputs'. Tracks are thinned to a minimum spacing in metres between
// kept points (the last sample is always kept when it is usable); each point
// carries heading and uncertainties where the recording has them (NaN where
// not).
//
// The model is only read: the nearest-in-time look-ups keep cursors of
// their own, so a worker reading the same model is never disturbed.
#pragma once

#include "plugins/analysis/MapPage.h"
#include "recording/norv_data.h"

#include <memory>

MapTrajectory extract_trajectory_from_filter_data(std::shared_ptr<NORV_Data> data, double spacing, bool validOnly);
MapTrajectory extract_trajectory_from_gnss_data(std::shared_ptr<NORV_Data> data, GNSSID receiver, double spacing,
                                                bool validOnly);
MapTrajectory extract_trajectory_from_aiding_data(std::shared_ptr<NORV_Data> data, double spacing, bool validOnly);
