// The interface every simulation library offers the Analysis plug-in. The
// plug-in finds CreateSim in each library of data/Filters, holds the object
// it returns as a NorvSimulation and reaches everything else through the
// virtual table, so the order of the virtual operations below is part of the
// interface and must not change.
#pragma once

#include <cstdint>
#include <functional>

class NORV_Data;

// Marks a symbol that a simulation library exports; the libraries are built
// with hidden visibility, so nothing else leaves them.
#define NORV_SIM_EXPORT __attribute__((visibility("default")))

class NorvSimulation
{
public:
    virtual ~NorvSimulation();

    // settings points to the caller's nlohmann::json document.
    virtual bool init_settings(const void* settings) = 0;
    virtual bool initialize();
    virtual bool reset();
    // input is only read, though passed by non-const reference; progress may
    // be empty and is given percentages in [0, 100).
    virtual bool run(NORV_Data& input, NORV_Data& output, const std::function<void(double)>& progress);
    virtual uint16_t sim_type();
    // A static string owned by the library.
    virtual const char* sim_name();
    virtual bool is_data_sufficient(NORV_Data& data);
};

// The C entry points each library defines.
extern "C" {
typedef NorvSimulation* (*CreateSimFunction)();
typedef void (*DestroySimFunction)(NorvSimulation*);
}
