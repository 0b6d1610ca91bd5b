// GNSS data sets (0x81 and the receiver sets 0x91 to 0x95): data records with insert and extract,
// generated from protocol/definitions/data_gnss.toml.
#pragma once

#include "protocol/generated/data_gnss.h"

namespace norv {
namespace data_gnss {

// A receiver's latest position, velocity and fix records, as the consumers
// of a GNSS stream keep them side by side.
struct NavigationRecords
{
    PosLlh  pos_llh;
    PosEcef pos_ecef;
    VelNed  vel_ned;
    VelEcef vel_ecef;
    FixInfo fix_info;
};

} // namespace data_gnss
} // namespace norv
