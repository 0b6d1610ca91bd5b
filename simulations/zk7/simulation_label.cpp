/*
 * Hands out the label ZK7_SIM_NAME, fixed when the library is compiled.
 */
#include "simulations/zk7/simulation_label.h"

#ifndef ZK7_SIM_NAME
#error "Each ZK7 library build defines its label ZK7_SIM_NAME"
#endif

const char* zk7_simulation_name()
{
    return ZK7_SIM_NAME;
}
