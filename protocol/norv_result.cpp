// Texts of command results.
#include "protocol/norv_result.h"

namespace norv {
namespace C {

// The switch names the listed codes and the rest is sorted by range. User statuses run downwards,
// so -10 and -12 both give "User Status", while -7 to -9 and device codes above 5, such as 7, give
// "Unknown".
const char* norv_cmd_result_to_string(norv_cmd_result result)
{
    switch(result)
    {
    case NORV_ACK_OK: return "Ok";
    case NORV_NACK_COMMAND_UNKNOWN: return "Unknown Command";
    case NORV_NACK_INVALID_CHECKSUM: return "Invalid Checksum";
    case NORV_NACK_INVALID_PARAM: return "Invalid Parameter";
    case NORV_NACK_COMMAND_FAILED: return "Command Failed";
    case NORV_NACK_DEVICE_ERROR: return "Device Error";
    case NORV_STATUS_NONE: return "None";
    case NORV_STATUS_PENDING: return "Pending";
    case NORV_STATUS_WAITING: return "Waiting";
    case NORV_STATUS_TIMEDOUT: return "Timed out";
    case NORV_STATUS_CANCELLED: return "Canceled";
    case NORV_STATUS_ERROR: return "Error";
    default: break;
    }
    return result <= NORV_STATUS_USER ? "User Status" : "Unknown";
}

} // namespace C
} // namespace norv
