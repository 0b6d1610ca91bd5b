// The name a build of the ZK7 library shows in the simulation selector; the
// two builds differ in nothing else.
#pragma once

const char* zk7_simulation_name();
