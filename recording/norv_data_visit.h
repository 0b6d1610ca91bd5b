// Visiting every series of a model in member order, with its name (GNSS
// arrays as member[r]). The reader sizes the series with it; tests and the
// benchmark describe models with it.
#pragma once

#include <string>

#include "recording/norv_data.h"

namespace recording {

// visit(name, series) for each of the 189 series; building the names costs
// only when the visitor asks for them (name is a callable giving the text).
template<class Model, class Visit>
void forEachSeries(Model& model, Visit visit)
{
#define NORV_DATA_VISIT(member, Type, field, role, copied, order) \
    visit([] { return std::string(#member); }, model.member);
#define NORV_DATA_VISIT_GNSS(member, Type, field, role, counter, copied, order)                  \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)                                            \
        visit([r] { return std::string(#member) + "[" + std::to_string(r) + "]"; }, model.member[r]);
    NORV_DATA_SENSOR_SERIES(NORV_DATA_VISIT)
    NORV_DATA_GNSS_SERIES(NORV_DATA_VISIT_GNSS)
    NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_VISIT)
    NORV_DATA_FILTER_SERIES(NORV_DATA_VISIT)
    NORV_DATA_SYSTEM_SERIES(NORV_DATA_VISIT)
    NORV_DATA_AIDING_SERIES(NORV_DATA_VISIT)
    NORV_DATA_PACKET_SERIES(NORV_DATA_VISIT)
#undef NORV_DATA_VISIT_GNSS
#undef NORV_DATA_VISIT
}

} // namespace recording
