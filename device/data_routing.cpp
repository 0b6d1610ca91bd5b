#include "device/data_routing.h"

#include "protocol/data_diagnostics.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/data_system.h"
#include "protocol/generated/set_numbers.h"

#define TL_ROUTE(SET, FIELD, NS, RECORD, INDEX)                                                          \
    DataRoute{DataRouteSet::SET, FIELD, DataIndexKind::INDEX, "norv::" #NS "::" #RECORD,                 \
              dataRouteStore<norv::NS::RECORD, DataIndexKind::INDEX, FIELD>(),                           \
              &Utility::recordSlotType<norv::NS::RECORD>},

namespace Device {

const std::array<DataRoute, DATA_ROUTE_COUNT> DATA_ROUTES = {{
    TL_ROUTE(Sensor, 0x01, data_sensor, RawAccel, None)
    TL_ROUTE(Sensor, 0x02, data_sensor, RawGyro, None)
    TL_ROUTE(Sensor, 0x03, data_sensor, RawMag, None)
    TL_ROUTE(Sensor, 0x04, data_sensor, ScaledAccel, None)
    TL_ROUTE(Sensor, 0x05, data_sensor, ScaledGyro, None)
    TL_ROUTE(Sensor, 0x06, data_sensor, ScaledMag, None)
    TL_ROUTE(Sensor, 0x07, data_sensor, DeltaTheta, None)
    TL_ROUTE(Sensor, 0x08, data_sensor, DeltaVelocity, None)
    TL_ROUTE(Sensor, 0x09, data_sensor, CompOrientationMatrix, None)
    TL_ROUTE(Sensor, 0x0A, data_sensor, CompQuaternion, None)
    TL_ROUTE(Sensor, 0x0B, data_sensor, CompOrientationUpdateMatrix, None)
    TL_ROUTE(Sensor, 0x0C, data_sensor, CompEulerAngles, None)
    TL_ROUTE(Sensor, 0x0D, data_sensor, OrientationRawTemp, None)
    TL_ROUTE(Sensor, 0x0E, data_sensor, InternalTimestamp, None)
    TL_ROUTE(Sensor, 0x0F, data_sensor, PpsTimestamp, None)
    TL_ROUTE(Sensor, 0x10, data_sensor, NorthVector, None)
    TL_ROUTE(Sensor, 0x11, data_sensor, UpVector, None)
    TL_ROUTE(Sensor, 0x12, data_sensor, GpsTimestamp, None)
    TL_ROUTE(Sensor, 0x14, data_sensor, TemperatureAbs, None)
    TL_ROUTE(Sensor, 0x16, data_sensor, RawPressure, None)
    TL_ROUTE(Sensor, 0x17, data_sensor, ScaledPressure, None)
    TL_ROUTE(Sensor, 0x18, data_sensor, OverrangeStatus, None)
    TL_ROUTE(Sensor, 0x40, data_sensor, OdometerData, None)

    TL_ROUTE(Gnss, 0x03, data_gnss, PosLlh, None)
    TL_ROUTE(Gnss, 0x04, data_gnss, PosEcef, None)
    TL_ROUTE(Gnss, 0x05, data_gnss, VelNed, None)
    TL_ROUTE(Gnss, 0x06, data_gnss, VelEcef, None)
    TL_ROUTE(Gnss, 0x07, data_gnss, Dop, None)
    TL_ROUTE(Gnss, 0x08, data_gnss, UtcTime, None)
    TL_ROUTE(Gnss, 0x09, data_gnss, GpsTime, None)
    TL_ROUTE(Gnss, 0x0A, data_gnss, ClockInfo, None)
    TL_ROUTE(Gnss, 0x0B, data_gnss, FixInfo, None)
    TL_ROUTE(Gnss, 0x0C, data_gnss, SvInfo, None)
    TL_ROUTE(Gnss, 0x0D, data_gnss, HwStatus, None)
    TL_ROUTE(Gnss, 0x0E, data_gnss, DgpsInfo, None)
    TL_ROUTE(Gnss, 0x0F, data_gnss, DgpsChannel, None)
    TL_ROUTE(Gnss, 0x10, data_gnss, ClockInfo2, None)
    TL_ROUTE(Gnss, 0x11, data_gnss, GpsLeapSeconds, None)
    TL_ROUTE(Gnss, 0x12, data_gnss, SbasInfo, None)
    TL_ROUTE(Gnss, 0x13, data_gnss, SbasCorrection, None)
    TL_ROUTE(Gnss, 0x14, data_gnss, RfErrorDetection, None)
    TL_ROUTE(Gnss, 0x20, data_gnss, SatelliteStatus, Satellite)
    TL_ROUTE(Gnss, 0x22, data_gnss, Raw, Satellite)
    TL_ROUTE(Gnss, 0x30, data_gnss, BaseStationInfo, None)
    TL_ROUTE(Gnss, 0x31, data_gnss, RtkCorrectionsStatus, None)
    TL_ROUTE(Gnss, 0x61, data_gnss, GpsEphemeris, None)
    TL_ROUTE(Gnss, 0x62, data_gnss, GloEphemeris, None)
    TL_ROUTE(Gnss, 0x63, data_gnss, GalileoEphemeris, None)
    TL_ROUTE(Gnss, 0x71, data_gnss, GpsIonoCorr, None)
    TL_ROUTE(Gnss, 0x73, data_gnss, GalileoIonoCorr, None)
    TL_ROUTE(Gnss, 0x74, data_gnss, BeidouIonoCorr, None)

    TL_ROUTE(Filter, 0x01, data_filter, PositionLlh, None)
    TL_ROUTE(Filter, 0x02, data_filter, VelocityNed, None)
    TL_ROUTE(Filter, 0x03, data_filter, AttitudeQuaternion, None)
    TL_ROUTE(Filter, 0x04, data_filter, AttitudeDcm, None)
    TL_ROUTE(Filter, 0x05, data_filter, EulerAngles, None)
    TL_ROUTE(Filter, 0x06, data_filter, GyroBias, None)
    TL_ROUTE(Filter, 0x07, data_filter, AccelBias, None)
    TL_ROUTE(Filter, 0x08, data_filter, PositionLlhUncertainty, None)
    TL_ROUTE(Filter, 0x09, data_filter, VelocityNedUncertainty, None)
    TL_ROUTE(Filter, 0x0A, data_filter, EulerAnglesUncertainty, None)
    TL_ROUTE(Filter, 0x0B, data_filter, GyroBiasUncertainty, None)
    TL_ROUTE(Filter, 0x0C, data_filter, AccelBiasUncertainty, None)
    TL_ROUTE(Filter, 0x0D, data_filter, LinearAccel, None)
    TL_ROUTE(Filter, 0x0E, data_filter, CompAngularRate, None)
    TL_ROUTE(Filter, 0x0F, data_filter, Wgs84GravityMag, None)
    TL_ROUTE(Filter, 0x10, data_filter, Status, None)
    TL_ROUTE(Filter, 0x11, data_filter, Timestamp, None)
    TL_ROUTE(Filter, 0x12, data_filter, QuaternionAttitudeUncertainty, None)
    TL_ROUTE(Filter, 0x13, data_filter, GravityVector, None)
    TL_ROUTE(Filter, 0x14, data_filter, HeadingUpdateState, None)
    TL_ROUTE(Filter, 0x15, data_filter, MagneticModel, None)
    TL_ROUTE(Filter, 0x16, data_filter, GyroScaleFactor, None)
    TL_ROUTE(Filter, 0x17, data_filter, AccelScaleFactor, None)
    TL_ROUTE(Filter, 0x18, data_filter, GyroScaleFactorUncertainty, None)
    TL_ROUTE(Filter, 0x19, data_filter, AccelScaleFactorUncertainty, None)
    TL_ROUTE(Filter, 0x1A, data_filter, MagBias, None)
    TL_ROUTE(Filter, 0x1B, data_filter, MagBiasUncertainty, None)
    TL_ROUTE(Filter, 0x1C, data_filter, CompAccel, None)
    TL_ROUTE(Filter, 0x20, data_filter, StandardAtmosphere, None)
    TL_ROUTE(Filter, 0x21, data_filter, PressureAltitude, None)
    TL_ROUTE(Filter, 0x22, data_filter, DensityAltitude, None)
    TL_ROUTE(Filter, 0x25, data_filter, MagnetometerOffset, None)
    TL_ROUTE(Filter, 0x26, data_filter, MagnetometerMatrix, None)
    TL_ROUTE(Filter, 0x28, data_filter, MagnetometerOffsetUncertainty, None)
    TL_ROUTE(Filter, 0x29, data_filter, MagnetometerMatrixUncertainty, None)
    TL_ROUTE(Filter, 0x2A, data_filter, MagnetometerCovarianceMatrix, None)
    TL_ROUTE(Filter, 0x2C, data_filter, MagnetometerResidualVector, None)
    TL_ROUTE(Filter, 0x30, data_filter, AntennaOffsetCorrection, None)
    TL_ROUTE(Filter, 0x31, data_filter, AntennaOffsetCorrectionUncertainty, None)
    TL_ROUTE(Filter, 0x32, data_filter, ClockCorrection, Receiver)
    TL_ROUTE(Filter, 0x33, data_filter, ClockCorrectionUncertainty, Receiver)
    TL_ROUTE(Filter, 0x34, data_filter, MultiAntennaOffsetCorrection, Receiver)
    TL_ROUTE(Filter, 0x35, data_filter, MultiAntennaOffsetCorrectionUncertainty, Receiver)
    TL_ROUTE(Filter, 0x36, data_filter, EcefPosUncertainty, None)
    TL_ROUTE(Filter, 0x37, data_filter, EcefVelUncertainty, None)
    TL_ROUTE(Filter, 0x40, data_filter, EcefPos, None)
    TL_ROUTE(Filter, 0x41, data_filter, EcefVel, None)
    TL_ROUTE(Filter, 0x42, data_filter, RelPosNed, None)
    TL_ROUTE(Filter, 0x43, data_filter, GnssPosAidStatus, Receiver)
    TL_ROUTE(Filter, 0x44, data_filter, GnssAttAidStatus, None)
    TL_ROUTE(Filter, 0x45, data_filter, HeadAidStatus, None)
    TL_ROUTE(Filter, 0x46, data_filter, AidingMeasurementSummary, MeasurementType)
    TL_ROUTE(Filter, 0x47, data_filter, OdometerScaleFactorError, None)
    TL_ROUTE(Filter, 0x48, data_filter, OdometerScaleFactorErrorUncertainty, None)
    TL_ROUTE(Filter, 0x49, data_filter, GnssDualAntennaStatus, None)
    TL_ROUTE(Filter, 0x50, data_filter, AidingFrameConfigError, AidingFrame)
    TL_ROUTE(Filter, 0x51, data_filter, AidingFrameConfigErrorUncertainty, AidingFrame)

    TL_ROUTE(System, 0x01, data_system, BuiltInTest, None)
    TL_ROUTE(System, 0x02, data_system, TimeSyncStatus, None)
    TL_ROUTE(System, 0x03, data_system, GpioState, None)
    TL_ROUTE(System, 0x04, data_system, GpioAnalogValue, None)

    TL_ROUTE(Diagnostics, 0x02, data_diagnostics, BufferStats, None)
    TL_ROUTE(Diagnostics, 0x03, data_diagnostics, TimingStats, None)
    TL_ROUTE(Diagnostics, 0x04, data_diagnostics, ParserStats, None)

    TL_ROUTE(Shared, 0xD0, data_shared, EventSource, None)
    TL_ROUTE(Shared, 0xD1, data_shared, Ticks, None)
    TL_ROUTE(Shared, 0xD2, data_shared, DeltaTicks, None)
    TL_ROUTE(Shared, 0xD3, data_shared, GpsTimestamp, None)
    TL_ROUTE(Shared, 0xD4, data_shared, DeltaTime, None)
    TL_ROUTE(Shared, 0xD5, data_shared, ReferenceTimestamp, None)
    TL_ROUTE(Shared, 0xD6, data_shared, ReferenceTimeDelta, None)
    TL_ROUTE(Shared, 0xD7, data_shared, ExternalTimestamp, None)
    TL_ROUTE(Shared, 0xD8, data_shared, ExternalTimeDelta, None)
}};

bool dataRouteSetOf(uint8_t descriptorSet, DataRouteSet& set)
{
    if(descriptorSet == norv::sets::DATA_SENSOR)
        set = DataRouteSet::Sensor;
    else if(norv_is_gnss_data_descriptor_set(descriptorSet))
        set = DataRouteSet::Gnss;
    else if(descriptorSet == norv::sets::DATA_FILTER)
        set = DataRouteSet::Filter;
    else if(descriptorSet == norv::sets::DATA_SYSTEM)
        set = DataRouteSet::System;
    else if(descriptorSet == 0xE0)
        set = DataRouteSet::Diagnostics;
    else
        return false;
    return true;
}

DataRouter::DataRouter(const DataRoute* routes, size_t count)
{
    for(size_t i = 0; i < count; ++i)
    {
        m_store[size_t(routes[i].set)][routes[i].field] = routes[i].store;
        m_slotType[size_t(routes[i].set)][routes[i].field] = routes[i].slotType;
    }
}

const Utility::RecordSlotType* DataRouter::recordSlotType(norv::DescriptorId key) const
{
    DataRouteSet set;
    if(!dataRouteSetOf(key.descriptorSet(), set))
        return nullptr;
    // As handleSet: a field without a row of its own is a shared one.
    DataRoute::SlotTypeFn type = m_slotType[size_t(set)][key.fieldDescriptor()];
    if(!type)
        type = m_slotType[size_t(DataRouteSet::Shared)][key.fieldDescriptor()];
    return type ? &type() : nullptr;
}

void DataRouter::handleField(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp) const
{
    DataRouteSet set;
    if(dataRouteSetOf(field.descriptorSet(), set))
        handleSet(set, buffer, field, timestamp);
}

void DataRouter::handleSet(DataRouteSet set, DataBuffer& buffer, const norv::FieldView& field,
                           uint64_t timestamp) const
{
    if(set == DataRouteSet::Shared)
    {
        handleShared(buffer, field, timestamp);
        return;
    }
    DataRouteSet own;
    if(!dataRouteSetOf(field.descriptorSet(), own) || own != set)
        return;
    if(DataFieldStoreFn store = m_store[size_t(set)][field.fieldDescriptor()])
        store(buffer, field, timestamp);
    else
        handleShared(buffer, field, timestamp);
}

void DataRouter::handleShared(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp) const
{
    // Only the shared descriptors have rows in the shared table.
    if(DataFieldStoreFn store = m_store[size_t(DataRouteSet::Shared)][field.fieldDescriptor()])
        store(buffer, field, timestamp);
}

const DataRouter& dataRouter()
{
    static const DataRouter router(DATA_ROUTES.data(), DATA_ROUTES.size());
    return router;
}

void routeDataField(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleField(buffer, field, timestamp);
}
void extractAndStoreSensorData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleSet(DataRouteSet::Sensor, buffer, field, timestamp);
}
void extractAndStoreGnssData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleSet(DataRouteSet::Gnss, buffer, field, timestamp);
}
void extractAndStoreFilterData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleSet(DataRouteSet::Filter, buffer, field, timestamp);
}
void extractAndStoreSystemData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleSet(DataRouteSet::System, buffer, field, timestamp);
}
void extractAndStoreDiagnosticData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleSet(DataRouteSet::Diagnostics, buffer, field, timestamp);
}
void extractAndStoreSharedData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    dataRouter().handleShared(buffer, field, timestamp);
}

} // namespace Device
