#include "config-files/import_export_state.h"

namespace Widget {

namespace {

template<class InClass>
bool anyIn(const norv::CompositeResult& result, InClass inClass)
{
    for (const norv::CompositeResult::Entry& e : result)
        if (inClass(int(e.cmdResult)))
            return true;
    return false;
}

} // namespace

bool ImportExportResult::anySuccess(norv::CompositeResult& result)
{
    return anyIn(result, [](int c) { return c >= -13 && c <= -10; });
}

bool ImportExportResult::anyWarnings(norv::CompositeResult& result)
{
    return anyIn(result, [](int c) { return c >= -18 && c <= -14; });
}

bool ImportExportResult::anyErrors(norv::CompositeResult& result)
{
    return anyIn(result, [](int c) { return c < -18; });
}

} // namespace Widget
