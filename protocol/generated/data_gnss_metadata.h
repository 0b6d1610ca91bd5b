// generated from protocol/definitions/data_gnss.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/data_gnss.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<data_gnss::PosLlh::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<data_gnss::PosEcef::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_gnss::VelNed::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[7];
};
template<>
struct MetadataFor<data_gnss::VelEcef::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_gnss::Dop::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[8];
};
template<>
struct MetadataFor<data_gnss::UtcTime::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_gnss::GpsTime::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_gnss::ClockInfo::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::FixInfo::FixType>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[8];
};
template<>
struct MetadataFor<data_gnss::FixInfo::FixFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<data_gnss::FixInfo::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::SvInfo::SVFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<data_gnss::SvInfo::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[7];
};
template<>
struct MetadataFor<data_gnss::HwStatus::ReceiverState>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_gnss::HwStatus::AntennaState>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::HwStatus::AntennaPower>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_gnss::HwStatus::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::DgpsInfo::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::DgpsChannel::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::ClockInfo2::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::GpsLeapSeconds::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[1];
};
template<>
struct MetadataFor<data_gnss::SbasSystem>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::SbasInfo::SbasStatus>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::SbasInfo::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[7];
};
template<>
struct MetadataFor<data_gnss::GnssConstellationId>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<data_gnss::SbasCorrection::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::RfErrorDetection::RFBand>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::RfErrorDetection::JammingState>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::RfErrorDetection::SpoofingState>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::RfErrorDetection::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::SatelliteStatus::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[8];
};
template<>
struct MetadataFor<data_gnss::Raw::GnssSignalQuality>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<data_gnss::Raw::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[17];
};
template<>
struct MetadataFor<data_gnss::BaseStationInfo::IndicatorFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[9];
};
template<>
struct MetadataFor<data_gnss::BaseStationInfo::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[7];
};
template<>
struct MetadataFor<data_gnss::RtkCorrectionsStatus::EpochStatus>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[9];
};
template<>
struct MetadataFor<data_gnss::RtkCorrectionsStatus::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[9];
};
template<>
struct MetadataFor<data_gnss::GpsEphemeris::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::GalileoEphemeris::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::BeidouEphemeris::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_gnss::GloEphemeris::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<data_gnss::GpsIonoCorr::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::GalileoIonoCorr::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_gnss::BeidouIonoCorr::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<data_gnss::GnssSignalId>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[66];
};
template<>
struct MetadataFor<data_gnss::PosLlh>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<data_gnss::PosEcef>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_gnss::VelNed>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<data_gnss::VelEcef>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_gnss::Dop>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[8];
};
template<>
struct MetadataFor<data_gnss::UtcTime>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[8];
};
template<>
struct MetadataFor<data_gnss::GpsTime>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_gnss::ClockInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_gnss::FixInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_gnss::SvInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<data_gnss::HwStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_gnss::DgpsInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<data_gnss::DgpsChannel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<data_gnss::ClockInfo2>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<data_gnss::GpsLeapSeconds>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_gnss::SbasInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<data_gnss::SbasCorrection>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[10];
};
template<>
struct MetadataFor<data_gnss::RfErrorDetection>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<data_gnss::SatelliteStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[10];
};
template<>
struct MetadataFor<data_gnss::Raw>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[19];
};
template<>
struct MetadataFor<data_gnss::BaseStationInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<data_gnss::RtkCorrectionsStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[10];
};
template<>
struct MetadataFor<data_gnss::GpsEphemeris>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[34];
};
template<>
struct MetadataFor<data_gnss::GloEphemeris>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[25];
};
template<>
struct MetadataFor<data_gnss::GalileoEphemeris>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[34];
};
template<>
struct MetadataFor<data_gnss::BeidouEphemeris>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[34];
};
template<>
struct MetadataFor<data_gnss::GpsIonoCorr>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<data_gnss::GalileoIonoCorr>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<data_gnss::BeidouIonoCorr>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
extern const DescriptorSetInfo DATA_GNSS;
extern const DescriptorSetInfo DATA_GNSS1;
extern const DescriptorSetInfo DATA_GNSS2;
extern const DescriptorSetInfo DATA_GNSS3;
extern const DescriptorSetInfo DATA_GNSS4;
extern const DescriptorSetInfo DATA_GNSS5;

} // namespace metadata
} // namespace norv
