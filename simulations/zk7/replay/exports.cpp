// What a ZK7 library exports beside its kernels: the entry points and the
// GNSS processing's process-wide input records. Kept out of the replay
// archive, whose symbols the libraries keep to themselves.
#include <new>

#include "simulations/zk7/replay/zk7_simulation.h"

gnssReceiverInputBus LumarisGnssProcess_input_rcv_1;
gnssReceiverInputBus LumarisGnssProcess_input_rcv_2;
gnssReceiverInputBus LumarisGnssProcess_input_rcv_3;
gpsEphemerisArrayBus LumarisGnssProcess_input_gpsEphemeris;
gpsEphemerisArrayBus LumarisGnssProcess_input_galEphemeris;
gloEphemerisArrayBus LumarisGnssProcess_input_gloEphemeris;
gpsIonoCorrectionBus LumarisGnssProcess_input_gpsIonoCorrections;
navInfoForGnssBus LumarisGnssProcess_input_navInfo;

extern "C" {

NorvSimulation* CreateSim() {
  return new (std::nothrow) Zk7Simulation();
}

void DestroySim(NorvSimulation* simulation) {
  destroy_simulation(simulation);
}
}
