#include "widgets/toolkit/device_file_name.h"

#include "protocol/device.h"
#include "protocol/device_info.h"
#include "protocol/norv_device_models.h"

#include <algorithm>

namespace Widget {

std::string deviceFileName(const norv::DeviceInfo& info, std::time_t now)
{
    std::string name = info.modelName();
    if (name.empty())
        name = get_model_name_from_number(get_model_from_string(info.modelNumber().c_str()));
    if (name.empty())
        name = info.modelNumber();
    if (!info.serialNumber().empty())
        name = name.empty() ? info.serialNumber() : name + "_" + info.serialNumber();

    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d_%H-%M-%S", &local);
    name = name.empty() ? std::string(stamp) : name + "_" + stamp;

    // A '/' in a device text would make the name a path.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::string deviceFileName(const norv::Device& device)
{
    // Drawn on the frame thread: read the copy the device thread published.
    return deviceFileName(device.deviceInfoSnapshot(), std::time(nullptr));
}

} // namespace Widget
