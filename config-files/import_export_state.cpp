#include "config-files/import_export_state.h"

#include "app/notifications.h"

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

bool ImportExportState::FileDetails::contentEmpty(bool notify, const std::string& title) const
{
    const bool empty = fileContent.is_null() || fileContent.is_discarded() ||
                       ((fileContent.is_object() || fileContent.is_array()) && fileContent.empty());
    if (empty && notify)
        Application::addNotification(Message::error(title, "File content is invalid. Please select another file."));
    return empty;
}

} // namespace Widget
