#include "widgets/toolkit/cmd_notices.h"

#include "app/metadata_lookup.h"
#include "app/notifications.h"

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
        *body = norv_cmd_result_to_string(code.value);
        if (timedOut)
            *body += std::string("\n") + TIMED_OUT_LINE;
        return true;
    }
    const bool anyAck = result.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
    const bool allAck = result.allAck();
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
        std::string lines = titleFor(std::move(text), result);
        lines += "\nThe following actions failed:";
        for (const auto& e : result)
        {
            lines += "\n";
            if (e.isAck())
                continue;
            if (e.descriptor.descriptorSet() == 0 && e.descriptor.fieldDescriptor() == 0)
                lines += "0x" + hex2(e.descriptor.index());
            else
                lines += "0x" + hex2(e.descriptor.descriptorSet()) + ",0x" + hex2(e.descriptor.fieldDescriptor()) + ": "
                    + norv_cmd_result_to_string(e.cmdResult.value);
        }
        *messageLevel = Message::Warning;
        *title = "Partial Failure";
        *body = std::move(lines);
        return true;
    }
    norv::CmdResult common = norv::CmdResult::STATUS_NONE;
    const char* name = commonFailure(result, &common);
    const bool show = name ? shouldDisplayNoticeForResult(common, level) : failureBits != 0;
    if (!show)
        return false;
    const bool timedOut = name && common == norv::CmdResult::STATUS_TIMEDOUT;
    *messageLevel = timedOut ? Message::Warning : Message::Error;
    *title = name ? name : "Failed";
    *body = titleFor(std::move(text), result);
    if (timedOut)
        *body += std::string("\n") + TIMED_OUT_LINE;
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
