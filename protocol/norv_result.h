// Command results: the device's ACK/NACK codes and the host's own statuses,
// their texts, and the list of results of a multi-command device operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/norv_descriptors.h"

namespace norv {
namespace C {

// Non-negative values are the code byte of the device's ACK/NACK field
// (codes above 5 pass through unchanged); negative values are host states.
enum norv_cmd_result : int32_t
{
    NORV_ACK_OK                = 0, // the device accepted the command
    NORV_NACK_COMMAND_UNKNOWN  = 1,
    NORV_NACK_INVALID_CHECKSUM = 2,
    NORV_NACK_INVALID_PARAM    = 3, // retrying with the same parameters will not help
    NORV_NACK_COMMAND_FAILED   = 4,
    NORV_NACK_DEVICE_ERROR     = 5,

    NORV_STATUS_NONE      = -1, // prepared, not queued
    NORV_STATUS_PENDING   = -2, // queued and sent, no time seen yet
    NORV_STATUS_WAITING   = -3, // deadline running
    NORV_STATUS_TIMEDOUT  = -4, // no answer in time; a retry may help
    NORV_STATUS_CANCELLED = -5, // taken out of the queue, or another command held it
    NORV_STATUS_ERROR     = -6, // failed locally: not sent, or the link stopped delivering
    NORV_STATUS_USER      = -10, // this and below: free for callers
};

const char* norv_cmd_result_to_string(norv_cmd_result result);

inline constexpr bool norv_cmd_result_is_finished(norv_cmd_result r)
{
    return r != NORV_STATUS_NONE && r != NORV_STATUS_PENDING && r != NORV_STATUS_WAITING;
}
inline constexpr bool norv_cmd_result_is_reply(norv_cmd_result r) { return r >= 0; }
inline constexpr bool norv_cmd_result_is_status(norv_cmd_result r) { return r < 0; }
inline constexpr bool norv_cmd_result_is_user(norv_cmd_result r) { return r < -9; }
inline constexpr bool norv_cmd_result_is_ack(norv_cmd_result r) { return r == NORV_ACK_OK; }

} // namespace C
} // namespace norv

using namespace norv::C;

namespace norv {

struct CmdResult
{
    static constexpr norv_cmd_result ACK_OK                = NORV_ACK_OK;
    static constexpr norv_cmd_result NACK_COMMAND_UNKNOWN  = NORV_NACK_COMMAND_UNKNOWN;
    static constexpr norv_cmd_result NACK_INVALID_CHECKSUM = NORV_NACK_INVALID_CHECKSUM;
    static constexpr norv_cmd_result NACK_INVALID_PARAM    = NORV_NACK_INVALID_PARAM;
    static constexpr norv_cmd_result NACK_COMMAND_FAILED   = NORV_NACK_COMMAND_FAILED;
    static constexpr norv_cmd_result NACK_DEVICE_ERROR     = NORV_NACK_DEVICE_ERROR;
    static constexpr norv_cmd_result STATUS_NONE           = NORV_STATUS_NONE;
    static constexpr norv_cmd_result STATUS_PENDING        = NORV_STATUS_PENDING;
    static constexpr norv_cmd_result STATUS_WAITING        = NORV_STATUS_WAITING;
    static constexpr norv_cmd_result STATUS_TIMEDOUT       = NORV_STATUS_TIMEDOUT;
    static constexpr norv_cmd_result STATUS_CANCELLED      = NORV_STATUS_CANCELLED;
    static constexpr norv_cmd_result STATUS_ERROR          = NORV_STATUS_ERROR;
    static constexpr norv_cmd_result STATUS_USER           = NORV_STATUS_USER;

    norv_cmd_result value = NORV_STATUS_NONE;

    constexpr CmdResult() = default;
    constexpr CmdResult(norv_cmd_result result) : value(result) {}
    explicit constexpr CmdResult(int result) : value(static_cast<norv_cmd_result>(result)) {}
    constexpr operator norv_cmd_result() const { return value; }

    // A NACK code byte as read from the ACK/NACK field.
    static constexpr CmdResult fromAckNack(uint8_t code) { return CmdResult(int(code)); }

    constexpr bool isFinished() const { return norv_cmd_result_is_finished(value); }
    constexpr bool isReply() const { return norv_cmd_result_is_reply(value); }
    constexpr bool isStatus() const { return norv_cmd_result_is_status(value); }
    constexpr bool isUser() const { return norv_cmd_result_is_user(value); }
    constexpr bool isAck() const { return norv_cmd_result_is_ack(value); }
    const char*    name() const { return norv_cmd_result_to_string(value); }

    // Every mix of CmdResult, the C enumeration and plain integers compares by value.
    friend constexpr bool operator==(CmdResult a, CmdResult b) { return a.value == b.value; }
    friend constexpr bool operator!=(CmdResult a, CmdResult b) { return a.value != b.value; }
    friend constexpr bool operator==(CmdResult a, norv_cmd_result b) { return a.value == b; }
    friend constexpr bool operator!=(CmdResult a, norv_cmd_result b) { return a.value != b; }
    friend constexpr bool operator==(norv_cmd_result a, CmdResult b) { return a == b.value; }
    friend constexpr bool operator!=(norv_cmd_result a, CmdResult b) { return a != b.value; }
    friend constexpr bool operator==(CmdResult a, int b) { return int(a.value) == b; }
    friend constexpr bool operator!=(CmdResult a, int b) { return int(a.value) != b; }
    friend constexpr bool operator==(int a, CmdResult b) { return a == int(b.value); }
    friend constexpr bool operator!=(int a, CmdResult b) { return a != int(b.value); }
};

// The results of a device operation that ran several commands, in the order
// run; entries are only ever appended.
class CompositeResult
{
public:
    struct Entry
    {
        CmdResult    cmdResult;
        DescriptorId descriptor;

        bool isAck() const { return cmdResult.isAck(); }
        bool operator==(const Entry& o) const { return cmdResult == o.cmdResult && descriptor == o.descriptor; }
        bool operator!=(const Entry& o) const { return !(*this == o); }
    };

    CompositeResult() = default;
    CompositeResult(CmdResult result, DescriptorId descriptor = {}) { append(result, descriptor); }
    CompositeResult(const Entry& entry) { append(entry); }

    void append(const Entry& entry) { m_results.push_back(entry); }
    void append(CmdResult result, DescriptorId descriptor = {}) { m_results.push_back(Entry{result, descriptor}); }
    void append(const CompositeResult& other) { m_results.insert(m_results.end(), other.begin(), other.end()); }

    size_t       size() const { return m_results.size(); }
    bool         empty() const { return m_results.empty(); }
    const Entry& operator[](size_t i) const { return m_results[i]; }
    const Entry& front() const { return m_results.front(); }
    const Entry& back() const { return m_results.back(); }
    std::vector<Entry>::const_iterator begin() const { return m_results.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_results.end(); }
    const std::vector<Entry>& results() const { return m_results; }

    // True for an empty list.
    template<class Predicate>
    bool allMatch(Predicate predicate) const
    {
        for(const Entry& e : m_results)
            if(!predicate(e))
                return false;
        return true;
    }
    template<class Predicate>
    bool anyMatch(Predicate predicate) const
    {
        for(const Entry& e : m_results)
            if(predicate(e))
                return true;
        return false;
    }
    bool allAck() const { return allMatch([](const Entry& e) { return e.cmdResult.isAck(); }); }

    // One verdict: ACK when every entry is an ACK (also when empty), else Error.
    CmdResult summary() const { return allAck() ? CmdResult::ACK_OK : CmdResult::STATUS_ERROR; }

private:
    std::vector<Entry> m_results;
};

} // namespace norv
