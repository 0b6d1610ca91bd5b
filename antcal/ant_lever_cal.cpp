#include "antcal/ant_lever_cal.h"

namespace AntCal {

bool AntLeverCal::AntCalEnd(const Settings& settings, int32_t* status)
{
    if (status)
        *status = settings.status;
    return settings.status > 0 || (settings.started && !settings.finished);
}

} // namespace AntCal
