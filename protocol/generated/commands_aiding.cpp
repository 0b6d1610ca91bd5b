// generated from protocol/definitions/commands_aiding.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_aiding.h"

namespace norv {
namespace commands_aiding {

void Time::insert(velmora::Serializer& serializer) const
{
    serializer.insert(timebase);
    serializer.insert(reserved);
    serializer.insert(nanoseconds);
}

void Time::extract(velmora::Serializer& serializer)
{
    serializer.extract(timebase);
    serializer.extract(reserved);
    serializer.extract(nanoseconds);
}

void FrameConfig::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(frame_id);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(format);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(tracking_enabled);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(translation);
    if(detail::selectorIn(function, 0x01))
    {
        switch(static_cast<uint32_t>(format))
        {
            case 1u:
                serializer.insert(rotation.euler);
                break;
            case 2u:
                serializer.insert(rotation.quaternion);
                break;
            default:
                break; // no alternative: nothing follows
        }
    }
}

void FrameConfig::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(frame_id);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(format);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(tracking_enabled);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(translation);
    if(detail::selectorIn(function, 0x01))
    {
        switch(static_cast<uint32_t>(format))
        {
            case 1u:
                serializer.extract(rotation.euler);
                break;
            case 2u:
                serializer.extract(rotation.quaternion);
                break;
            default:
                break; // no alternative: nothing follows
        }
    }
}

void FrameConfig::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(frame_id);
    serializer.insert(format);
    serializer.insert(tracking_enabled);
    serializer.insert(translation);
    switch(static_cast<uint32_t>(format))
    {
        case 1u:
            serializer.insert(rotation.euler);
            break;
        case 2u:
            serializer.insert(rotation.quaternion);
            break;
        default:
            break; // no alternative: nothing follows
    }
}

void FrameConfig::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(frame_id);
    serializer.extract(format);
    serializer.extract(tracking_enabled);
    serializer.extract(translation);
    switch(static_cast<uint32_t>(format))
    {
        case 1u:
            serializer.extract(rotation.euler);
            break;
        case 2u:
            serializer.extract(rotation.quaternion);
            break;
        default:
            break; // no alternative: nothing follows
    }
}

void EchoControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(mode);
}

void EchoControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(mode);
}

void EchoControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(mode);
}

void EchoControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(mode);
}

void PosEcef::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(position);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void PosEcef::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(position);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void PosLlh::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(latitude);
    serializer.insert(longitude);
    serializer.insert(height);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void PosLlh::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(latitude);
    serializer.extract(longitude);
    serializer.extract(height);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void HeightAboveEllipsoid::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(height);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void HeightAboveEllipsoid::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(height);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void VelEcef::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(velocity);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void VelEcef::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(velocity);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void VelNed::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(velocity);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void VelNed::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(velocity);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void VelBodyFrame::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(velocity);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void VelBodyFrame::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(velocity);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void HeadingTrue::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(heading);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void HeadingTrue::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(heading);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void MagneticField::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(magnetic_field);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void MagneticField::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(magnetic_field);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

void Pressure::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time);
    serializer.insert(frame_id);
    serializer.insert(pressure);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void Pressure::extract(velmora::Serializer& serializer)
{
    serializer.extract(time);
    serializer.extract(frame_id);
    serializer.extract(pressure);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

CmdResult writeFrameConfig(C::norv_interface& device, uint8_t frame_id, FrameConfig::Format format, bool tracking_enabled, const float* translation, const FrameConfig::Rotation& rotation)
{
    FrameConfig command;
    command.function = FunctionSelector::WRITE;
    command.frame_id = frame_id;
    command.format = format;
    command.tracking_enabled = tracking_enabled;
    for(size_t i = 0; i < 3; ++i)
        command.translation[i] = translation[i];
    command.rotation = rotation;
    return detail::sendRecord(device, command);
}

CmdResult saveFrameConfig(C::norv_interface& device, uint8_t frame_id)
{
    FrameConfig command;
    command.function = FunctionSelector::SAVE;
    command.frame_id = frame_id;
    return detail::sendRecord(device, command);
}

CmdResult loadFrameConfig(C::norv_interface& device, uint8_t frame_id)
{
    FrameConfig command;
    command.function = FunctionSelector::LOAD;
    command.frame_id = frame_id;
    return detail::sendRecord(device, command);
}

CmdResult defaultFrameConfig(C::norv_interface& device, uint8_t frame_id)
{
    FrameConfig command;
    command.function = FunctionSelector::DEFAULT;
    command.frame_id = frame_id;
    return detail::sendRecord(device, command);
}

CmdResult writeEchoControl(C::norv_interface& device, EchoControl::Mode mode)
{
    EchoControl command;
    command.function = FunctionSelector::WRITE;
    command.mode = mode;
    return detail::sendRecord(device, command);
}

CmdResult readEchoControl(C::norv_interface& device, EchoControl::Mode* modeOut)
{
    EchoControl command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, EchoControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*modeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveEchoControl(C::norv_interface& device)
{
    EchoControl command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadEchoControl(C::norv_interface& device)
{
    EchoControl command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultEchoControl(C::norv_interface& device)
{
    EchoControl command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult posEcef(C::norv_interface& device, const Time& time, uint8_t frame_id, const double* position, const float* uncertainty, PosEcef::ValidFlags valid_flags)
{
    PosEcef command;
    command.time = time;
    command.frame_id = frame_id;
    for(size_t i = 0; i < 3; ++i)
        command.position[i] = position[i];
    for(size_t i = 0; i < 3; ++i)
        command.uncertainty[i] = uncertainty[i];
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult posLlh(C::norv_interface& device, const Time& time, uint8_t frame_id, double latitude, double longitude, double height, const float* uncertainty, PosLlh::ValidFlags valid_flags)
{
    PosLlh command;
    command.time = time;
    command.frame_id = frame_id;
    command.latitude = latitude;
    command.longitude = longitude;
    command.height = height;
    for(size_t i = 0; i < 3; ++i)
        command.uncertainty[i] = uncertainty[i];
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult heightAboveEllipsoid(C::norv_interface& device, const Time& time, uint8_t frame_id, float height, float uncertainty, uint16_t valid_flags)
{
    HeightAboveEllipsoid command;
    command.time = time;
    command.frame_id = frame_id;
    command.height = height;
    command.uncertainty = uncertainty;
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult velEcef(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* velocity, const float* uncertainty, VelEcef::ValidFlags valid_flags)
{
    VelEcef command;
    command.time = time;
    command.frame_id = frame_id;
    for(size_t i = 0; i < 3; ++i)
        command.velocity[i] = velocity[i];
    for(size_t i = 0; i < 3; ++i)
        command.uncertainty[i] = uncertainty[i];
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult velNed(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* velocity, const float* uncertainty, VelNed::ValidFlags valid_flags)
{
    VelNed command;
    command.time = time;
    command.frame_id = frame_id;
    for(size_t i = 0; i < 3; ++i)
        command.velocity[i] = velocity[i];
    for(size_t i = 0; i < 3; ++i)
        command.uncertainty[i] = uncertainty[i];
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult velBodyFrame(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* velocity, const float* uncertainty, VelBodyFrame::ValidFlags valid_flags)
{
    VelBodyFrame command;
    command.time = time;
    command.frame_id = frame_id;
    for(size_t i = 0; i < 3; ++i)
        command.velocity[i] = velocity[i];
    for(size_t i = 0; i < 3; ++i)
        command.uncertainty[i] = uncertainty[i];
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult headingTrue(C::norv_interface& device, const Time& time, uint8_t frame_id, float heading, float uncertainty, uint16_t valid_flags)
{
    HeadingTrue command;
    command.time = time;
    command.frame_id = frame_id;
    command.heading = heading;
    command.uncertainty = uncertainty;
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult magneticField(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* magnetic_field, const float* uncertainty, MagneticField::ValidFlags valid_flags)
{
    MagneticField command;
    command.time = time;
    command.frame_id = frame_id;
    for(size_t i = 0; i < 3; ++i)
        command.magnetic_field[i] = magnetic_field[i];
    for(size_t i = 0; i < 3; ++i)
        command.uncertainty[i] = uncertainty[i];
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

CmdResult pressure(C::norv_interface& device, const Time& time, uint8_t frame_id, float pressure, float uncertainty, uint16_t valid_flags)
{
    Pressure command;
    command.time = time;
    command.frame_id = frame_id;
    command.pressure = pressure;
    command.uncertainty = uncertainty;
    command.valid_flags = valid_flags;
    return detail::sendRecord(device, command);
}

} // namespace commands_aiding
} // namespace norv
