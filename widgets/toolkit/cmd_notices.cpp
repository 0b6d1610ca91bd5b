#include "widgets/toolkit/cmd_notices.h"

#include "app/metadata_lookup.h"
#include "app/notifications.h"
#include "device/config_bulk.h"

#include <cstdio>

namespace Widget {

uint32_t noticeBitForResult(norv::CmdResult result)
{
    const int code = int(result.value);
    if (code == 0)
        return 1u << 0;
    if (code >= 1 && code <= 5)
        return 1u << code; // device replies: bits 1 to 5
    if (code <= -1 && code >= -6)
        return 1u << (5 - code); // local states: bits 6 to 11
    if (code <= -10)
        return 1u << 12; // the program's own codes
    return 1u << 13;     // anything else
}

bool shouldDisplayNoticeForResult(norv::CmdResult result, CmdNoticeLevel level)
{
    return (uint32_t(level) & noticeBitForResult(result)) != 0;
}

namespace {

// A time-out is no failure the device reported: it may well have acted.
const char TIMED_OUT_LINE[] = "No answer in time: whether the device carried it out is unknown.";

// The title of a notice whose caller named no action: the command's own.
std::string titleFor(std::string text, const norv::CompositeResult& result)
{
    if (!text.empty())
        return text;
    for (const auto& e : result)
        if (const norv::metadata::FieldInfo* field =
                Utility::findField(e.descriptor.descriptorSet(), e.descriptor.fieldDescriptor());
            field && field->title && *field->title)
            return field->title;
    return "Device Command";
}

std::string hex2(unsigned value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%02x", value);
    return buffer;
}

// The program's own codes say what happened; the device's and the link's
// have their names.
std::string resultText(norv::CmdResult code)
{
    if (code == Device::STATUS_USER_BAUDRATE_FAILED)
        return "the device took the new baud rate, the link could not follow";
    if (code == Device::STATUS_USER_READBACK_FAILED)
        return "written, but it could not be read back";
    if (code == Device::STATUS_USER_NOTHING_READ)
        return "no setting was read";
    return norv_cmd_result_to_string(code.value);
}

// What a user knows an entry by: the command's display name (with its
// instance), else its numbers.
std::string entryName(const norv::CompositeResult::Entry& e)
{
    const unsigned set = e.descriptor.descriptorSet();
    const unsigned field = e.descriptor.fieldDescriptor();
    const unsigned index = e.descriptor.index();
    std::string name;
    if (set == 0 && field == 0)
        return index ? "0x" + hex2(index) : std::string();
    if (const norv::metadata::FieldInfo* info = Utility::findField(uint8_t(set), uint8_t(field));
        info && info->title && *info->title)
        name = info->title;
    else
        name = "0x" + hex2(set) + ",0x" + hex2(field);
    // Wide instances name a data field (set and field): hexadecimal reads as one.
    if (index > 0xFF)
        name += " (0x" + hex2(index >> 8) + hex2(index & 0xFF) + ")";
    else if (index != 0)
        name += " (" + std::to_string(index) + ")";
    return name;
}

// One line per entry that did not succeed, and the unknown outcome of a
// time-out once at the end.
std::string failureLines(const norv::CompositeResult& result)
{
    std::string lines;
    bool timedOut = false;
    for (const auto& e : result)
    {
        if (e.isAck())
            continue;
        const std::string name = entryName(e);
        lines += "\n" + (name.empty() ? resultText(e.cmdResult) : name + ": " + resultText(e.cmdResult));
        timedOut = timedOut || e.cmdResult == norv::CmdResult::STATUS_TIMEDOUT;
    }
    if (timedOut)
        lines += std::string("\n") + TIMED_OUT_LINE;
    return lines;
}

// Idle and resume around a task are its own steps, not what the user asked
// for: acknowledged, they count for nothing.
bool isOwnStep(const norv::CompositeResult::Entry& e)
{
    const norv::DescriptorId idle(0x01, 0x02);
    const norv::DescriptorId resume(0x01, 0x06);
    return e.isAck() && (e.descriptor == idle || e.descriptor == resume);
}

// The title of a result without any ACK: the failure all entries share.
const char* commonFailure(const norv::CompositeResult& result, norv::CmdResult* code)
{
    const norv::CmdResult kinds[] = {norv::CmdResult::STATUS_TIMEDOUT, norv::CmdResult::STATUS_ERROR,
                                     norv::CmdResult::NACK_COMMAND_FAILED, norv::CmdResult::NACK_COMMAND_UNKNOWN};
    for (norv::CmdResult kind : kinds)
        if (result.allMatch([&](const norv::CompositeResult::Entry& e) { return e.cmdResult == kind; }))
        {
            *code = kind;
            return norv_cmd_result_to_string(kind.value);
        }
    return nullptr;
}

// The notice that showNotificationForResults posts; false when none.
bool noticeForResults(const norv::CompositeResult& result, CmdNoticeLevel level, std::string text, int* messageLevel,
                      std::string* title, std::string* body)
{
    const uint32_t bits = uint32_t(level);
    if (bits == 0)
        return false;
    if (result.empty())
    {
        *messageLevel = Message::Warning;
        *title = "No result";
        *body = titleFor(std::move(text), result);
        return true;
    }
    if (result.size() == 1)
    {
        const norv::CmdResult code = result.front().cmdResult;
        if (!shouldDisplayNoticeForResult(code, level))
            return false;
        const bool timedOut = code == norv::CmdResult::STATUS_TIMEDOUT;
        *messageLevel = code.isAck() ? Message::Success : timedOut ? Message::Warning : Message::Error;
        *title = titleFor(std::move(text), result);
        *body = resultText(code);
        if (timedOut)
            *body += std::string("\n") + TIMED_OUT_LINE;
        return true;
    }
    norv::CompositeResult asked;
    for (const auto& e : result)
        if (!isOwnStep(e))
            asked.append(e);
    if (asked.empty())
        asked = result; // nothing but the steps: they were the action
    const bool anyAck = asked.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
    const bool allAck = asked.allAck();
    const uint32_t failureBits = bits & ~1u;
    if (allAck)
    {
        if (!(bits & 1u))
            return false;
        *messageLevel = Message::Success;
        *title = "Success";
        *body = titleFor(std::move(text), result);
        return true;
    }
    if (anyAck)
    {
        if (!failureBits)
            return false;
        *messageLevel = Message::Warning;
        *title = "Partial Failure";
        *body = titleFor(std::move(text), result) + "\nThe following actions failed:" + failureLines(asked);
        return true;
    }
    norv::CmdResult common = norv::CmdResult::STATUS_NONE;
    const char* name = commonFailure(asked, &common);
    const bool show = name ? shouldDisplayNoticeForResult(common, level) : failureBits != 0;
    if (!show)
        return false;
    *messageLevel = name && common == norv::CmdResult::STATUS_TIMEDOUT ? Message::Warning : Message::Error;
    *title = name ? name : "Failed";
    *body = titleFor(std::move(text), result);
    *body += failureLines(asked);
    return true;
}

} // namespace

void showNotificationForCmdResult(std::string title, norv::CmdResult result, CmdNoticeLevel level)
{
    if (!shouldDisplayNoticeForResult(result, level))
        return;
    const bool timedOut = result == norv::CmdResult::STATUS_TIMEDOUT;
    std::string body = norv_cmd_result_to_string(result.value);
    if (timedOut)
        body += std::string("\n") + TIMED_OUT_LINE;
    Application::addNotification(Message(result.isAck() ? Message::Success : timedOut ? Message::Warning : Message::Error,
                                         title.empty() ? "Device Command" : std::move(title), std::move(body), 5.0f));
}

void showNotificationForResults(const norv::CompositeResult& result, CmdNoticeLevel level, std::string text)
{
    int messageLevel = Message::Plain;
    std::string title;
    std::string body;
    if (noticeForResults(result, level, std::move(text), &messageLevel, &title, &body))
        Application::addNotification(Message(messageLevel, std::move(title), std::move(body), 5.0f));
}

} // namespace Widget
