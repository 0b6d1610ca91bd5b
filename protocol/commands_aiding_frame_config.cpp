// readFrameConfig: the reply's rotation depends on the format byte the device
// echoes, which the generated read functions would skip unread.
#include "protocol/commands_aiding.h"

namespace norv {
namespace commands_aiding {

CmdResult readFrameConfig(C::norv_interface& device, uint8_t frame_id, FrameConfig::Format format,
                          bool* tracking_enabledOut, float* translationOut, FrameConfig::Rotation* rotationOut)
{
    FrameConfig command;
    command.function = FunctionSelector::READ;
    command.frame_id = frame_id;
    command.format   = format;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, FrameConfig::Response::FIELD_DESCRIPTOR, responseBuffer,
                                           &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;

    // The echoed format chooses the rotation; it is not compared with the one
    // asked for. A reply too short to hold it falls back to the request.
    const uint32_t replyFormat = responseLength >= 2 ? responseBuffer[1] : static_cast<uint32_t>(format);

    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(2); // frame id and format echoes
    deserializer.extract(*tracking_enabledOut);
    deserializer.extract(translationOut, 3);

    size_t expected = 15;
    if(replyFormat == static_cast<uint32_t>(FrameConfig::Format::EULER))
    {
        expected = 27;
        if(responseLength >= expected)
            deserializer.extract(rotationOut->euler);
    }
    else if(replyFormat == static_cast<uint32_t>(FrameConfig::Format::QUATERNION))
    {
        expected = 31;
        if(responseLength >= expected)
            deserializer.extract(rotationOut->quaternion);
    }
    return responseLength == expected ? result : CmdResult(CmdResult::STATUS_ERROR);
}

} // namespace commands_aiding
} // namespace norv
