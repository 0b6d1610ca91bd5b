// generated from protocol/definitions/data_gnss.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_gnss_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<data_gnss::PosLlh::ValidFlags>::entries[6] = {
    {0x1u, "lat_lon", "Valid: lat_lon."},
    {0x2u, "ellipsoid_height", "Valid: ellipsoid_height."},
    {0x4u, "msl_height", "Valid: msl_height."},
    {0x8u, "horizontal_accuracy", "Valid: horizontal_accuracy."},
    {0x10u, "vertical_accuracy", "Valid: vertical_accuracy."},
    {0x1Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::PosLlh::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {6, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::PosEcef::ValidFlags>::entries[3] = {
    {0x1u, "position", "Valid: position."},
    {0x2u, "position_accuracy", "Valid: position_accuracy."},
    {0x3u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::PosEcef::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::VelNed::ValidFlags>::entries[7] = {
    {0x1u, "velocity", "Valid: velocity."},
    {0x2u, "speed_3d", "Valid: speed_3d."},
    {0x4u, "ground_speed", "Valid: ground_speed."},
    {0x8u, "heading", "Valid: heading."},
    {0x10u, "speed_accuracy", "Valid: speed_accuracy."},
    {0x20u, "heading_accuracy", "Valid: heading_accuracy."},
    {0x3Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::VelNed::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {7, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::VelEcef::ValidFlags>::entries[3] = {
    {0x1u, "velocity", "Valid: velocity."},
    {0x2u, "velocity_accuracy", "Valid: velocity_accuracy."},
    {0x3u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::VelEcef::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::Dop::ValidFlags>::entries[8] = {
    {0x1u, "gdop", "Valid: gdop."},
    {0x2u, "pdop", "Valid: pdop."},
    {0x4u, "hdop", "Valid: hdop."},
    {0x8u, "vdop", "Valid: vdop."},
    {0x10u, "tdop", "Valid: tdop."},
    {0x20u, "ndop", "Valid: ndop."},
    {0x40u, "edop", "Valid: edop."},
    {0x7Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::Dop::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {8, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::UtcTime::ValidFlags>::entries[3] = {
    {0x1u, "gnss_date_time", "Valid: gnss_date_time."},
    {0x2u, "leap_seconds_known", "Valid: leap_seconds_known."},
    {0x3u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::UtcTime::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GpsTime::ValidFlags>::entries[3] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x3u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::GpsTime::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::ClockInfo::ValidFlags>::entries[4] = {
    {0x1u, "bias", "Valid: bias."},
    {0x2u, "drift", "Valid: drift."},
    {0x4u, "accuracy_estimate", "Valid: accuracy_estimate."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::ClockInfo::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::FixInfo::FixType>::entries[8] = {
    {0x0u, "FIX_3D", "3D fix."},
    {0x1u, "FIX_2D", "2D fix."},
    {0x2u, "FIX_TIME_ONLY", "Time only."},
    {0x3u, "FIX_NONE", "No fix."},
    {0x4u, "FIX_INVALID", "Invalid."},
    {0x5u, "FIX_RTK_FLOAT", "RTK float."},
    {0x6u, "FIX_RTK_FIXED", "RTK fixed."},
    {0x7u, "FIX_DIFFERENTIAL", "Differential."},
};
const EnumInfo MetadataFor<data_gnss::FixInfo::FixType>::value = {"FixType", "Kind of fix.", 3, {8, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::FixInfo::FixFlags>::entries[2] = {
    {0x1u, "sbas_used", "SBAS used."},
    {0x2u, "dgnss_used", "DGNSS used."},
};
const BitfieldInfo MetadataFor<data_gnss::FixInfo::FixFlags>::value = {"FixFlags", "Corrections used.", 5, {2, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::FixInfo::ValidFlags>::entries[4] = {
    {0x1u, "fix_type", "Valid: fix_type."},
    {0x2u, "num_sv", "Valid: num_sv."},
    {0x4u, "fix_flags", "Valid: fix_flags."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::FixInfo::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SvInfo::SVFlags>::entries[2] = {
    {0x1u, "used_for_navigation", "Used for navigation."},
    {0x2u, "healthy", "Healthy."},
};
const BitfieldInfo MetadataFor<data_gnss::SvInfo::SVFlags>::value = {"SVFlags", "Satellite state.", 5, {2, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SvInfo::ValidFlags>::entries[7] = {
    {0x1u, "channel", "Valid: channel."},
    {0x2u, "sv_id", "Valid: sv_id."},
    {0x4u, "carrier_noise_ratio", "Valid: carrier_noise_ratio."},
    {0x8u, "azimuth", "Valid: azimuth."},
    {0x10u, "elevation", "Valid: elevation."},
    {0x20u, "sv_flags", "Valid: sv_flags."},
    {0x3Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::SvInfo::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {7, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::HwStatus::ReceiverState>::entries[3] = {
    {0x0u, "OFF", "Off."},
    {0x1u, "ON", "On."},
    {0x2u, "UNKNOWN", "Unknown."},
};
const EnumInfo MetadataFor<data_gnss::HwStatus::ReceiverState>::value = {"ReceiverState", "Receiver state.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::HwStatus::AntennaState>::entries[5] = {
    {0x1u, "INIT", "Initialising."},
    {0x2u, "SHORT", "Short circuit."},
    {0x3u, "OPEN", "Open circuit."},
    {0x4u, "GOOD", "Good."},
    {0x5u, "UNKNOWN", "Unknown."},
};
const EnumInfo MetadataFor<data_gnss::HwStatus::AntennaState>::value = {"AntennaState", "Antenna state.", 3, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::HwStatus::AntennaPower>::entries[3] = {
    {0x0u, "OFF", "Off."},
    {0x1u, "ON", "On."},
    {0x2u, "UNKNOWN", "Unknown."},
};
const EnumInfo MetadataFor<data_gnss::HwStatus::AntennaPower>::value = {"AntennaPower", "Antenna power.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::HwStatus::ValidFlags>::entries[4] = {
    {0x1u, "sensor_state", "Valid: sensor_state."},
    {0x2u, "antenna_state", "Valid: antenna_state."},
    {0x4u, "antenna_power", "Valid: antenna_power."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::HwStatus::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::DgpsInfo::ValidFlags>::entries[5] = {
    {0x1u, "age", "Valid: age."},
    {0x2u, "base_station_id", "Valid: base_station_id."},
    {0x4u, "base_station_status", "Valid: base_station_status."},
    {0x8u, "num_channels", "Valid: num_channels."},
    {0xFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::DgpsInfo::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::DgpsChannel::ValidFlags>::entries[5] = {
    {0x1u, "id", "Valid: id."},
    {0x2u, "age", "Valid: age."},
    {0x4u, "range_correction", "Valid: range_correction."},
    {0x8u, "range_rate_correction", "Valid: range_rate_correction."},
    {0xFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::DgpsChannel::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::ClockInfo2::ValidFlags>::entries[5] = {
    {0x1u, "bias", "Valid: bias."},
    {0x2u, "drift", "Valid: drift."},
    {0x4u, "bias_accuracy", "Valid: bias_accuracy."},
    {0x8u, "drift_accuracy", "Valid: drift_accuracy."},
    {0xFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::ClockInfo2::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GpsLeapSeconds::ValidFlags>::entries[1] = {
    {0x2u, "leap_seconds", "Leap seconds valid."},
};
const BitfieldInfo MetadataFor<data_gnss::GpsLeapSeconds::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {1, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SbasSystem>::entries[5] = {
    {0x0u, "UNKNOWN", "Unknown."},
    {0x1u, "WAAS", "WAAS."},
    {0x2u, "EGNOS", "EGNOS."},
    {0x3u, "MSAS", "MSAS."},
    {0x4u, "GAGAN", "GAGAN."},
};
const EnumInfo MetadataFor<data_gnss::SbasSystem>::value = {"SbasSystem", "SBAS system.", 3, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SbasInfo::SbasStatus>::entries[4] = {
    {0x1u, "range_available", "Ranging available."},
    {0x2u, "corrections_available", "Corrections available."},
    {0x4u, "integrity_available", "Integrity available."},
    {0x8u, "test_mode", "Test mode."},
};
const BitfieldInfo MetadataFor<data_gnss::SbasInfo::SbasStatus>::value = {"SbasStatus", "SBAS state.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SbasInfo::ValidFlags>::entries[7] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "sbas_system", "Valid: sbas_system."},
    {0x8u, "sbas_id", "Valid: sbas_id."},
    {0x10u, "count", "Valid: count."},
    {0x20u, "sbas_status", "Valid: sbas_status."},
    {0x3Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::SbasInfo::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {7, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GnssConstellationId>::entries[6] = {
    {0x0u, "UNKNOWN", "Unknown."},
    {0x1u, "GPS", "GPS."},
    {0x2u, "GLONASS", "GLONASS."},
    {0x3u, "GALILEO", "Galileo."},
    {0x4u, "BEIDOU", "BeiDou."},
    {0x5u, "SBAS", "SBAS."},
};
const EnumInfo MetadataFor<data_gnss::GnssConstellationId>::value = {"GnssConstellationId", "GNSS constellation.", 3, {6, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SbasCorrection::ValidFlags>::entries[4] = {
    {0x1u, "udrei", "Valid: udrei."},
    {0x2u, "pseudorange_correction", "Valid: pseudorange_correction."},
    {0x4u, "iono_correction", "Valid: iono_correction."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::SbasCorrection::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::RfErrorDetection::RFBand>::entries[4] = {
    {0x0u, "UNKNOWN", "Unknown."},
    {0x1u, "L1", "L1."},
    {0x2u, "L2", "L2."},
    {0x5u, "L5", "L5."},
};
const EnumInfo MetadataFor<data_gnss::RfErrorDetection::RFBand>::value = {"RFBand", "RF band.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::RfErrorDetection::JammingState>::entries[4] = {
    {0x0u, "UNKNOWN", "Unknown."},
    {0x1u, "NONE", "None."},
    {0x2u, "PARTIAL", "Partial."},
    {0x3u, "SIGNIFICANT", "Significant."},
};
const EnumInfo MetadataFor<data_gnss::RfErrorDetection::JammingState>::value = {"JammingState", "Jamming state.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::RfErrorDetection::SpoofingState>::entries[4] = {
    {0x0u, "UNKNOWN", "Unknown."},
    {0x1u, "NONE", "None."},
    {0x2u, "PARTIAL", "Partial."},
    {0x3u, "SIGNIFICANT", "Significant."},
};
const EnumInfo MetadataFor<data_gnss::RfErrorDetection::SpoofingState>::value = {"SpoofingState", "Spoofing state.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::RfErrorDetection::ValidFlags>::entries[4] = {
    {0x1u, "rf_band", "Valid: rf_band."},
    {0x2u, "jamming_state", "Valid: jamming_state."},
    {0x4u, "spoofing_state", "Valid: spoofing_state."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::RfErrorDetection::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::SatelliteStatus::ValidFlags>::entries[8] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "gnss_id", "Valid: gnss_id."},
    {0x8u, "satellite_id", "Valid: satellite_id."},
    {0x10u, "elevation", "Valid: elevation."},
    {0x20u, "azimuth", "Valid: azimuth."},
    {0x40u, "health", "Valid: health."},
    {0x7Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::SatelliteStatus::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {8, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::Raw::GnssSignalQuality>::entries[6] = {
    {0x0u, "NONE", "None."},
    {0x1u, "SEARCHING", "Searching."},
    {0x2u, "ACQUIRED", "Acquired."},
    {0x3u, "UNUSABLE", "Unusable."},
    {0x4u, "TIME_LOCKED", "Time locked."},
    {0x5u, "FULLY_LOCKED", "Fully locked."},
};
const EnumInfo MetadataFor<data_gnss::Raw::GnssSignalQuality>::value = {"GnssSignalQuality", "Tracking quality.", 3, {6, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::Raw::ValidFlags>::entries[17] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "receiver_id", "Valid: receiver_id."},
    {0x8u, "tracking_channel", "Valid: tracking_channel."},
    {0x10u, "gnss_id", "Valid: gnss_id."},
    {0x20u, "satellite_id", "Valid: satellite_id."},
    {0x40u, "signal_id", "Valid: signal_id."},
    {0x80u, "signal_strength", "Valid: signal_strength."},
    {0x100u, "quality", "Valid: quality."},
    {0x200u, "pseudorange", "Valid: pseudorange."},
    {0x400u, "carrier_phase", "Valid: carrier_phase."},
    {0x800u, "doppler", "Valid: doppler."},
    {0x1000u, "range_uncertainty", "Valid: range_uncertainty."},
    {0x2000u, "carrier_phase_uncertainty", "Valid: carrier_phase_uncertainty."},
    {0x4000u, "doppler_uncertainty", "Valid: doppler_uncertainty."},
    {0x8000u, "lock_time", "Valid: lock_time."},
    {0xFFFFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::Raw::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {17, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::BaseStationInfo::IndicatorFlags>::entries[9] = {
    {0x1u, "gps", "GPS."},
    {0x2u, "glonass", "GLONASS."},
    {0x4u, "galileo", "Galileo."},
    {0x8u, "beidou", "BeiDou."},
    {0x10u, "ref_station", "Reference station."},
    {0x20u, "single_receiver", "Single receiver."},
    {0x40u, "quarter_cycle_bit1", "Quarter cycle bit 1."},
    {0x80u, "quarter_cycle_bit2", "Quarter cycle bit 2."},
    {0xC0u, "quarter_cycle_bits", "Quarter cycle bits."},
};
const BitfieldInfo MetadataFor<data_gnss::BaseStationInfo::IndicatorFlags>::value = {"IndicatorFlags", "Base station capabilities.", 5, {9, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::BaseStationInfo::ValidFlags>::entries[7] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "ecef_position", "Valid: ecef_position."},
    {0x8u, "height", "Valid: height."},
    {0x10u, "station_id", "Valid: station_id."},
    {0x20u, "indicators", "Valid: indicators."},
    {0x3Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::BaseStationInfo::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {7, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::RtkCorrectionsStatus::EpochStatus>::entries[9] = {
    {0x1u, "antenna_location_received", "Antenna location received."},
    {0x2u, "antenna_description_received", "Antenna description received."},
    {0x4u, "gps_received", "GPS received."},
    {0x8u, "glonass_received", "GLONASS received."},
    {0x10u, "galileo_received", "Galileo received."},
    {0x20u, "beidou_received", "BeiDou received."},
    {0x40u, "using_gps_msm_messages", "Using GPS MSM messages."},
    {0x80u, "using_glonass_msm_messages", "Using GLONASS MSM messages."},
    {0x100u, "dongle_status_read_failed", "Dongle status read failed."},
};
const BitfieldInfo MetadataFor<data_gnss::RtkCorrectionsStatus::EpochStatus>::value = {"EpochStatus", "Corrections received this epoch.", 5, {9, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::RtkCorrectionsStatus::ValidFlags>::entries[9] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "epoch_status", "Valid: epoch_status."},
    {0x8u, "dongle_status", "Valid: dongle_status."},
    {0x10u, "gps_latency", "Valid: gps_latency."},
    {0x20u, "glonass_latency", "Valid: glonass_latency."},
    {0x40u, "galileo_latency", "Valid: galileo_latency."},
    {0x80u, "beidou_latency", "Valid: beidou_latency."},
    {0xFFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::RtkCorrectionsStatus::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {9, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GpsEphemeris::ValidFlags>::entries[4] = {
    {0x1u, "ephemeris", "Valid: ephemeris."},
    {0x2u, "modern_data", "Valid: modern_data."},
    {0x4u, "isc_l5", "Valid: isc_l5."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::GpsEphemeris::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GalileoEphemeris::ValidFlags>::entries[4] = {
    {0x1u, "ephemeris", "Valid: ephemeris."},
    {0x2u, "modern_data", "Valid: modern_data."},
    {0x4u, "isc_l5", "Valid: isc_l5."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::GalileoEphemeris::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::BeidouEphemeris::ValidFlags>::entries[4] = {
    {0x1u, "ephemeris", "Valid: ephemeris."},
    {0x2u, "modern_data", "Valid: modern_data."},
    {0x4u, "isc_l5", "Valid: isc_l5."},
    {0x7u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::BeidouEphemeris::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GloEphemeris::ValidFlags>::entries[2] = {
    {0x1u, "ephemeris", "Ephemeris valid."},
    {0x1u, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::GloEphemeris::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {2, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GpsIonoCorr::ValidFlags>::entries[5] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "alpha", "Valid: alpha."},
    {0x8u, "beta", "Valid: beta."},
    {0xFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::GpsIonoCorr::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GalileoIonoCorr::ValidFlags>::entries[5] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "alpha", "Valid: alpha."},
    {0x8u, "disturbance_flags", "Valid: disturbance_flags."},
    {0xFu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::GalileoIonoCorr::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::BeidouIonoCorr::ValidFlags>::entries[6] = {
    {0x1u, "tow", "Valid: tow."},
    {0x2u, "week_number", "Valid: week_number."},
    {0x4u, "alpha", "Valid: alpha."},
    {0x8u, "beta", "Valid: beta."},
    {0x10u, "alpha_corr", "Valid: alpha_corr."},
    {0x1Fu, "flags", "Every flag."},
};
const BitfieldInfo MetadataFor<data_gnss::BeidouIonoCorr::ValidFlags>::value = {"ValidFlags", "Which members are valid.", 5, {6, entries}};

const EnumInfo::Entry MetadataFor<data_gnss::GnssSignalId>::entries[66] = {
    {0x0u, "UNKNOWN", "UNKNOWN."},
    {0x1u, "GPS_L1CA", "GPS L1CA."},
    {0x2u, "GPS_L1P", "GPS L1P."},
    {0x3u, "GPS_L1Z", "GPS L1Z."},
    {0x4u, "GPS_L2CA", "GPS L2CA."},
    {0x5u, "GPS_L2P", "GPS L2P."},
    {0x6u, "GPS_L2Z", "GPS L2Z."},
    {0x7u, "GPS_L2CL", "GPS L2CL."},
    {0x8u, "GPS_L2CM", "GPS L2CM."},
    {0x9u, "GPS_L2CML", "GPS L2CML."},
    {0xAu, "GPS_L5I", "GPS L5I."},
    {0xBu, "GPS_L5Q", "GPS L5Q."},
    {0xCu, "GPS_L5IQ", "GPS L5IQ."},
    {0xDu, "GPS_L1CD", "GPS L1CD."},
    {0xEu, "GPS_L1CP", "GPS L1CP."},
    {0xFu, "GPS_L1CDP", "GPS L1CDP."},
    {0x20u, "GLONASS_G1CA", "GLONASS G1CA."},
    {0x21u, "GLONASS_G1P", "GLONASS G1P."},
    {0x22u, "GLONASS_G2C", "GLONASS G2C."},
    {0x23u, "GLONASS_G2P", "GLONASS G2P."},
    {0x40u, "GALILEO_E1C", "GALILEO E1C."},
    {0x41u, "GALILEO_E1A", "GALILEO E1A."},
    {0x42u, "GALILEO_E1B", "GALILEO E1B."},
    {0x43u, "GALILEO_E1BC", "GALILEO E1BC."},
    {0x44u, "GALILEO_E1ABC", "GALILEO E1ABC."},
    {0x45u, "GALILEO_E6C", "GALILEO E6C."},
    {0x46u, "GALILEO_E6A", "GALILEO E6A."},
    {0x47u, "GALILEO_E6B", "GALILEO E6B."},
    {0x48u, "GALILEO_E6BC", "GALILEO E6BC."},
    {0x49u, "GALILEO_E6ABC", "GALILEO E6ABC."},
    {0x4Au, "GALILEO_E5BI", "GALILEO E5BI."},
    {0x4Bu, "GALILEO_E5BQ", "GALILEO E5BQ."},
    {0x4Cu, "GALILEO_E5BIQ", "GALILEO E5BIQ."},
    {0x4Du, "GALILEO_E5ABI", "GALILEO E5ABI."},
    {0x4Eu, "GALILEO_E5ABQ", "GALILEO E5ABQ."},
    {0x4Fu, "GALILEO_E5ABIQ", "GALILEO E5ABIQ."},
    {0x50u, "GALILEO_E5AI", "GALILEO E5AI."},
    {0x51u, "GALILEO_E5AQ", "GALILEO E5AQ."},
    {0x52u, "GALILEO_E5AIQ", "GALILEO E5AIQ."},
    {0x60u, "SBAS_L1CA", "SBAS L1CA."},
    {0x61u, "SBAS_L5I", "SBAS L5I."},
    {0x62u, "SBAS_L5Q", "SBAS L5Q."},
    {0x63u, "SBAS_L5IQ", "SBAS L5IQ."},
    {0x80u, "QZSS_L1CA", "QZSS L1CA."},
    {0x81u, "QZSS_LEXS", "QZSS LEXS."},
    {0x82u, "QZSS_LEXL", "QZSS LEXL."},
    {0x83u, "QZSS_LEXSL", "QZSS LEXSL."},
    {0x84u, "QZSS_L2CM", "QZSS L2CM."},
    {0x85u, "QZSS_L2CL", "QZSS L2CL."},
    {0x86u, "QZSS_L2CML", "QZSS L2CML."},
    {0x87u, "QZSS_L5I", "QZSS L5I."},
    {0x88u, "QZSS_L5Q", "QZSS L5Q."},
    {0x89u, "QZSS_L5IQ", "QZSS L5IQ."},
    {0x8Au, "QZSS_L1CD", "QZSS L1CD."},
    {0x8Bu, "QZSS_L1CP", "QZSS L1CP."},
    {0x8Cu, "QZSS_L1CDP", "QZSS L1CDP."},
    {0xA0u, "BEIDOU_B1I", "BEIDOU B1I."},
    {0xA1u, "BEIDOU_B1Q", "BEIDOU B1Q."},
    {0xA2u, "BEIDOU_B1IQ", "BEIDOU B1IQ."},
    {0xA3u, "BEIDOU_B3I", "BEIDOU B3I."},
    {0xA4u, "BEIDOU_B3Q", "BEIDOU B3Q."},
    {0xA5u, "BEIDOU_B3IQ", "BEIDOU B3IQ."},
    {0xA6u, "BEIDOU_B2I", "BEIDOU B2I."},
    {0xA7u, "BEIDOU_B2Q", "BEIDOU B2Q."},
    {0xA8u, "BEIDOU_B2IQ", "BEIDOU B2IQ."},
    {0xA9u, "BEIDOU_B2A", "BEIDOU B2A."},
};
const EnumInfo MetadataFor<data_gnss::GnssSignalId>::value = {"GnssSignalId", "GNSS signal, numbered in blocks by constellation.", 3, {66, entries}};

const ParameterInfo MetadataFor<data_gnss::PosLlh>::parameters[7] = {
    {"latitude", "[degrees]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"longitude", "[degrees]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ellipsoid_height", "[meters]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"msl_height", "[meters]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"horizontal_accuracy", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"vertical_accuracy", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::PosLlh::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::PosLlh>::value = {
    {"data_gnss::PosLlh", "GNSS LLH Position", "GNSS position as latitude, longitude and height.", {7, parameters}},
    {0x81, 0x03}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::PosEcef>::parameters[3] = {
    {"x", "[meters]", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"x_accuracy", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::PosEcef::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::PosEcef>::value = {
    {"data_gnss::PosEcef", "GNSS ECEF Position", "GNSS position in ECEF.", {3, parameters}},
    {0x81, 0x04}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::VelNed>::parameters[7] = {
    {"v", "[meters/second]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"speed", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ground_speed", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading", "[degrees]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"speed_accuracy", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_accuracy", "[degrees]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::VelNed::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::VelNed>::value = {
    {"data_gnss::VelNed", "NED Velocity", "GNSS velocity in the north-east-down frame.", {7, parameters}},
    {0x81, 0x05}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::VelEcef>::parameters[3] = {
    {"v", "[meters/second]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"v_accuracy", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::VelEcef::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::VelEcef>::value = {
    {"data_gnss::VelEcef", "GNSS ECEF Velocity", "GNSS velocity in ECEF.", {3, parameters}},
    {0x81, 0x06}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::Dop>::parameters[8] = {
    {"gdop", "Geometric.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pdop", "Position.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"hdop", "Horizontal.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"vdop", "Vertical.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"tdop", "Time.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ndop", "Northing.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"edop", "Easting.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::Dop::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::Dop>::value = {
    {"data_gnss::Dop", "dop", "Dilution of precision.", {8, parameters}},
    {0x81, 0x07}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::UtcTime>::parameters[8] = {
    {"year", "Year.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"month", "1-12", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"day", "1-31", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"hour", "0-23", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"min", "0-59", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sec", "0-59", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"msec", "0-999", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::UtcTime::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::UtcTime>::value = {
    {"data_gnss::UtcTime", "utc_time", "UTC date and time.", {8, parameters}},
    {0x81, 0x08}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GpsTime>::parameters[3] = {
    {"tow", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks since 1980]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GpsTime::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GpsTime>::value = {
    {"data_gnss::GpsTime", "gps_time", "GPS time.", {3, parameters}},
    {0x81, 0x09}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::ClockInfo>::parameters[4] = {
    {"bias", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"drift", "[seconds/second]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"accuracy_estimate", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::ClockInfo::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::ClockInfo>::value = {
    {"data_gnss::ClockInfo", "clock_info", "Receiver clock.", {4, parameters}},
    {0x81, 0x0A}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::FixInfo>::parameters[4] = {
    {"fix_type", "Kind of fix.", 13, &MetadataFor<data_gnss::FixInfo::FixType>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_sv", "Satellites used.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"fix_flags", "Corrections used.", 14, &MetadataFor<data_gnss::FixInfo::FixFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::FixInfo::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::FixInfo>::value = {
    {"data_gnss::FixInfo", "fix_info", "Kind of fix and satellites used.", {4, parameters}},
    {0x81, 0x0B}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::SvInfo>::parameters[7] = {
    {"channel", "Receiver channel.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sv_id", "Satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"carrier_noise_ratio", "[dBHz]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"azimuth", "[deg]", 6, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"elevation", "[deg]", 6, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sv_flags", "Satellite state.", 14, &MetadataFor<data_gnss::SvInfo::SVFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::SvInfo::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::SvInfo>::value = {
    {"data_gnss::SvInfo", "sv_info", "One satellite seen by the receiver.", {7, parameters}},
    {0x81, 0x0C}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::HwStatus>::parameters[4] = {
    {"receiver_state", "Receiver state.", 13, &MetadataFor<data_gnss::HwStatus::ReceiverState>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"antenna_state", "Antenna state.", 13, &MetadataFor<data_gnss::HwStatus::AntennaState>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"antenna_power", "Antenna power.", 13, &MetadataFor<data_gnss::HwStatus::AntennaPower>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::HwStatus::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::HwStatus>::value = {
    {"data_gnss::HwStatus", "GNSS Hardware Status", "Receiver and antenna state.", {4, parameters}},
    {0x81, 0x0D}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::DgpsInfo>::parameters[5] = {
    {"sv_id", "Satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"age", "[s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"range_correction", "[m]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"range_rate_correction", "[m/s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::DgpsInfo::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::DgpsInfo>::value = {
    {"data_gnss::DgpsInfo", "dgps_info", "Differential GNSS information.", {5, parameters}},
    {0x81, 0x0E}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::DgpsChannel>::parameters[5] = {
    {"sv_id", "Satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"age", "[s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"range_correction", "[m]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"range_rate_correction", "[m/s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::DgpsChannel::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::DgpsChannel>::value = {
    {"data_gnss::DgpsChannel", "dgps_channel", "Differential correction of one satellite.", {5, parameters}},
    {0x81, 0x0F}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::ClockInfo2>::parameters[5] = {
    {"bias", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"drift", "[seconds/second]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bias_accuracy_estimate", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"drift_accuracy_estimate", "[seconds/second]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::ClockInfo2::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::ClockInfo2>::value = {
    {"data_gnss::ClockInfo2", "clock_info_2", "Receiver clock with separate accuracies.", {5, parameters}},
    {0x81, 0x10}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GpsLeapSeconds>::parameters[2] = {
    {"leap_seconds", "[s]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GpsLeapSeconds::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GpsLeapSeconds>::value = {
    {"data_gnss::GpsLeapSeconds", "gps_leap_seconds", "GPS minus UTC.", {2, parameters}},
    {0x81, 0x11}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::SbasInfo>::parameters[7] = {
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sbas_system", "SBAS system.", 13, &MetadataFor<data_gnss::SbasSystem>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sbas_id", "SBAS satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Number of SBAS corrections.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sbas_status", "SBAS state.", 14, &MetadataFor<data_gnss::SbasInfo::SbasStatus>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::SbasInfo::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::SbasInfo>::value = {
    {"data_gnss::SbasInfo", "sbas_info", "State of SBAS.", {7, parameters}},
    {0x81, 0x12}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::SbasCorrection>::parameters[10] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds, when received]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gnss_id", "Constellation.", 13, &MetadataFor<data_gnss::GnssConstellationId>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sv_id", "Satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"udrei", "0-13 usable, 14 not monitored, 15 do not use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pseudorange_correction", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iono_correction", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::SbasCorrection::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::SbasCorrection>::value = {
    {"data_gnss::SbasCorrection", "sbas_correction", "SBAS correction of one satellite.", {10, parameters}},
    {0x81, 0x13}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::RfErrorDetection>::parameters[5] = {
    {"rf_band", "RF band.", 13, &MetadataFor<data_gnss::RfErrorDetection::RFBand>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"jamming_state", "Jamming state.", 13, &MetadataFor<data_gnss::RfErrorDetection::JammingState>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"spoofing_state", "Spoofing state.", 13, &MetadataFor<data_gnss::RfErrorDetection::SpoofingState>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::RfErrorDetection::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::RfErrorDetection>::value = {
    {"data_gnss::RfErrorDetection", "rf_error_detection", "Jamming and spoofing state.", {5, parameters}},
    {0x81, 0x14}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::SatelliteStatus>::parameters[10] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gnss_id", "Constellation.", 13, &MetadataFor<data_gnss::GnssConstellationId>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"satellite_id", "Within the constellation.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"elevation", "[degrees]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"azimuth", "[degrees]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"health", "True when healthy.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::SatelliteStatus::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::SatelliteStatus>::value = {
    {"data_gnss::SatelliteStatus", "satellite_status", "State of one satellite.", {10, parameters}},
    {0x81, 0x20}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::Raw>::parameters[19] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"receiver_id", "Receiver, or the reference station id for RTCM observations.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"tracking_channel", "Tracking channel.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gnss_id", "Constellation.", 13, &MetadataFor<data_gnss::GnssConstellationId>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"satellite_id", "Satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"signal_id", "Signal.", 13, &MetadataFor<data_gnss::GnssSignalId>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"signal_strength", "[dBHz]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"quality", "Tracking quality.", 13, &MetadataFor<data_gnss::Raw::GnssSignalQuality>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pseudorange", "[meters]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"carrier_phase", "[carrier periods]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"doppler", "[Hz]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"range_uncert", "[m]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"phase_uncert", "[carrier periods]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"doppler_uncert", "[Hz]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"lock_time", "[s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::Raw::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::Raw>::value = {
    {"data_gnss::Raw", "raw", "Raw observation of one signal.", {19, parameters}},
    {0x81, 0x22}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::BaseStationInfo>::parameters[7] = {
    {"time_of_week", "[seconds, when received]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ecef_pos", "[m, ECEF]", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"height", "[m, antenna above the survey marker]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"station_id", "0-4095", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"indicators", "Capabilities.", 14, &MetadataFor<data_gnss::BaseStationInfo::IndicatorFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::BaseStationInfo::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::BaseStationInfo>::value = {
    {"data_gnss::BaseStationInfo", "base_station_info", "RTK base station.", {7, parameters}},
    {0x81, 0x30}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::RtkCorrectionsStatus>::parameters[10] = {
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"epoch_status", "Corrections received.", 14, &MetadataFor<data_gnss::RtkCorrectionsStatus::EpochStatus>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dongle_status", "RTK dongle status flags.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gps_correction_latency", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"glonass_correction_latency", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"galileo_correction_latency", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"beidou_correction_latency", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 7, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::RtkCorrectionsStatus::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::RtkCorrectionsStatus>::value = {
    {"data_gnss::RtkCorrectionsStatus", "rtk_corrections_status", "State of the RTK corrections.", {10, parameters}},
    {0x81, 0x31}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GpsEphemeris>::parameters[34] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"satellite_id", "Within the constellation.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"health", "Satellite and signal health.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iodc", "Issue of data, clock.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iode", "Issue of data, ephemeris.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_oc", "Reference time of the clock data.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af0", "Clock bias [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af1", "Clock drift [s/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af2", "Clock drift rate [s/s^2].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_gd", "Group delay [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ISC_L1CA", "Inter-signal correction, L1.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ISC_L2C", "Inter-signal correction, L2 (L5 with isc_l5).", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_oe", "Reference time of the ephemeris [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a", "Semi-major axis [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a_dot", "Semi-major axis rate [m/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mean_anomaly", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_mean_motion", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_mean_motion_dot", "[rad/s]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"eccentricity", "Eccentricity.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"argument_of_perigee", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"omega", "Longitude of the ascending node [rad].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"omega_dot", "Rate of right ascension [rad/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination_dot", "[rad/s]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_ic", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_is", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_uc", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_us", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_rc", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_rs", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GpsEphemeris::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GpsEphemeris>::value = {
    {"data_gnss::GpsEphemeris", "GPS Ephemeris", "Broadcast ephemeris of one GPS satellite.", {34, parameters}},
    {0x81, 0x61}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GloEphemeris>::parameters[25] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"satellite_id", "Satellite.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"freq_number", "GLONASS frequency number, -7 to 24.", 4, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"tk", "[seconds, frame start within the day]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"tb", "[seconds, ephemeris reference time]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sat_type", "0 GLONASS, 1 GLONASS-M.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gamma", "[dimensionless]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"tau_n", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"x", "[m, PE-90 position]", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"v", "[m/s]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a", "[m/s^2]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"health", "Non-zero: malfunction.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"P", "P flag.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"NT", "Day within the four-year period.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_tau_n", "Delta tau n.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"Ft", "Ft.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"En", "[days]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"P1", "[minutes]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"P2", "P2.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"P3", "P3.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"P4", "P4.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GloEphemeris::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GloEphemeris>::value = {
    {"data_gnss::GloEphemeris", "Glonass Ephemeris", "Broadcast ephemeris of one GLONASS satellite.", {25, parameters}},
    {0x81, 0x62}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GalileoEphemeris>::parameters[34] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"satellite_id", "Within the constellation.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"health", "Satellite and signal health.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iodc", "Issue of data, clock.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iode", "Issue of data, ephemeris.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_oc", "Reference time of the clock data.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af0", "Clock bias [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af1", "Clock drift [s/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af2", "Clock drift rate [s/s^2].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_gd", "Group delay [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ISC_L1CA", "Inter-signal correction, L1.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ISC_L2C", "Inter-signal correction, L2 (L5 with isc_l5).", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_oe", "Reference time of the ephemeris [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a", "Semi-major axis [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a_dot", "Semi-major axis rate [m/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mean_anomaly", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_mean_motion", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_mean_motion_dot", "[rad/s]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"eccentricity", "Eccentricity.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"argument_of_perigee", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"omega", "Longitude of the ascending node [rad].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"omega_dot", "Rate of right ascension [rad/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination_dot", "[rad/s]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_ic", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_is", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_uc", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_us", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_rc", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_rs", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GalileoEphemeris::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GalileoEphemeris>::value = {
    {"data_gnss::GalileoEphemeris", "Galileo Ephemeris", "Broadcast ephemeris of one Galileo satellite.", {34, parameters}},
    {0x81, 0x63}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::BeidouEphemeris>::parameters[34] = {
    {"index", "Position of this field within the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Fields of this kind in the epoch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"satellite_id", "Within the constellation.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"health", "Satellite and signal health.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iodc", "Issue of data, clock.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"iode", "Issue of data, ephemeris.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_oc", "Reference time of the clock data.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af0", "Clock bias [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af1", "Clock drift [s/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af2", "Clock drift rate [s/s^2].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_gd", "Group delay [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ISC_L1CA", "Inter-signal correction, L1.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ISC_L2C", "Inter-signal correction, L2 (L5 with isc_l5).", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"t_oe", "Reference time of the ephemeris [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a", "Semi-major axis [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"a_dot", "Semi-major axis rate [m/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mean_anomaly", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_mean_motion", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"delta_mean_motion_dot", "[rad/s]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"eccentricity", "Eccentricity.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"argument_of_perigee", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"omega", "Longitude of the ascending node [rad].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"omega_dot", "Rate of right ascension [rad/s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination", "[rad]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination_dot", "[rad/s]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_ic", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_is", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_uc", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_us", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_rc", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"c_rs", "Harmonic correction.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::BeidouEphemeris::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::BeidouEphemeris>::value = {
    {"data_gnss::BeidouEphemeris", "BeiDou Ephemeris", "Broadcast ephemeris of one BeiDou satellite.", {34, parameters}},
    {0x81, 0x64}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GpsIonoCorr>::parameters[5] = {
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"alpha", "Alpha terms.", 12, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"beta", "Beta terms.", 12, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GpsIonoCorr::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GpsIonoCorr>::value = {
    {"data_gnss::GpsIonoCorr", "GPS Ionospheric Correction", "GPS ionospheric model.", {5, parameters}},
    {0x81, 0x71}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::GalileoIonoCorr>::parameters[5] = {
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"alpha", "Model coefficients.", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"disturbance_flags", "Region disturbance flags, bits 1-5.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::GalileoIonoCorr::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::GalileoIonoCorr>::value = {
    {"data_gnss::GalileoIonoCorr", "Galileo Ionospheric Correction", "Galileo ionospheric model.", {5, parameters}},
    {0x81, 0x73}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_gnss::BeidouIonoCorr>::parameters[6] = {
    {"time_of_week", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"alpha", "Alpha terms.", 12, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"beta", "Beta terms.", 12, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"alpha_corr", "Correction terms.", 12, nullptr, nullptr, 0x01, 9, 0, 0, 0, 0},
    {"valid_flags", "Which members are valid.", 14, &MetadataFor<data_gnss::BeidouIonoCorr::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_gnss::BeidouIonoCorr>::value = {
    {"data_gnss::BeidouIonoCorr", "BeiDou Ionospheric Correction", "BeiDou ionospheric model.", {6, parameters}},
    {0x81, 0x74}, 0x00, nullptr};

static const FieldInfo* const DATA_GNSS_FIELDS[29] = {
    &MetadataFor<data_gnss::PosLlh>::value,
    &MetadataFor<data_gnss::PosEcef>::value,
    &MetadataFor<data_gnss::VelNed>::value,
    &MetadataFor<data_gnss::VelEcef>::value,
    &MetadataFor<data_gnss::Dop>::value,
    &MetadataFor<data_gnss::UtcTime>::value,
    &MetadataFor<data_gnss::GpsTime>::value,
    &MetadataFor<data_gnss::ClockInfo>::value,
    &MetadataFor<data_gnss::FixInfo>::value,
    &MetadataFor<data_gnss::SvInfo>::value,
    &MetadataFor<data_gnss::HwStatus>::value,
    &MetadataFor<data_gnss::DgpsInfo>::value,
    &MetadataFor<data_gnss::DgpsChannel>::value,
    &MetadataFor<data_gnss::ClockInfo2>::value,
    &MetadataFor<data_gnss::GpsLeapSeconds>::value,
    &MetadataFor<data_gnss::SbasInfo>::value,
    &MetadataFor<data_gnss::SbasCorrection>::value,
    &MetadataFor<data_gnss::RfErrorDetection>::value,
    &MetadataFor<data_gnss::SatelliteStatus>::value,
    &MetadataFor<data_gnss::Raw>::value,
    &MetadataFor<data_gnss::BaseStationInfo>::value,
    &MetadataFor<data_gnss::RtkCorrectionsStatus>::value,
    &MetadataFor<data_gnss::GpsEphemeris>::value,
    &MetadataFor<data_gnss::GloEphemeris>::value,
    &MetadataFor<data_gnss::GalileoEphemeris>::value,
    &MetadataFor<data_gnss::BeidouEphemeris>::value,
    &MetadataFor<data_gnss::GpsIonoCorr>::value,
    &MetadataFor<data_gnss::GalileoIonoCorr>::value,
    &MetadataFor<data_gnss::BeidouIonoCorr>::value,
};
const DescriptorSetInfo DATA_GNSS = {0x81, "Gnss Data", {29, DATA_GNSS_FIELDS}};
const DescriptorSetInfo DATA_GNSS1 = {0x91, "Gnss1 Data", {29, DATA_GNSS_FIELDS}};
const DescriptorSetInfo DATA_GNSS2 = {0x92, "Gnss2 Data", {29, DATA_GNSS_FIELDS}};
const DescriptorSetInfo DATA_GNSS3 = {0x93, "Gnss3 Data", {29, DATA_GNSS_FIELDS}};
const DescriptorSetInfo DATA_GNSS4 = {0x94, "Gnss4 Data", {29, DATA_GNSS_FIELDS}};
const DescriptorSetInfo DATA_GNSS5 = {0x95, "Gnss5 Data", {29, DATA_GNSS_FIELDS}};

} // namespace metadata
} // namespace norv
