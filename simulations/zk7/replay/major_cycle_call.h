// Calls into the major cycle through whatever form of its step the filter
// offers: the time argument as a pointer or as a value. Without a step the
// driver still runs (free inertial), which keeps the replay testable on its
// own.
#pragma once

#include <type_traits>
#include <utility>

#include "simulations/zk7/filter/filter_buses.h"

namespace zk7_major {

// True when the call in the specialization below would compile for M with this type of time
// argument. Any other mismatch in the list also gives false without an error, and step then does
// nothing, so a changed filter signature has to be changed here too.
template<class M, class Time, class = void>
struct has_step : std::false_type {};
template<class M, class Time>
struct has_step<M, Time,
                std::void_t<decltype(std::declval<M&>().step(
                    static_cast<unsigned char>(0), std::declval<const navigationSolutionBus*>(),
                    std::declval<const aidingMeasurementBus*>(), std::declval<solutionErrorBus*>(),
                    std::declval<instrumentCompensationBus*>(), std::declval<autoInitBus*>(),
                    std::declval<worldModelBus*>(), std::declval<const configurationBus*>(),
                    std::declval<aidingMeasurementBus*>(), std::declval<measInfoBus*>(),
                    std::declval<sensorOutputBus*>(), std::declval<Time>(), std::declval<filterStatusBus*>(),
                    std::declval<stateInfoBus*>()))>> : std::true_type {};

// The same test for an optional initialize without arguments.
template<class M, class = void>
struct has_initialize : std::false_type {};
template<class M>
struct has_initialize<M, std::void_t<decltype(std::declval<M&>().initialize())>> : std::true_type {};

// Lets a caller find out at compile time whether step will reach the filter at all.
template<class M>
constexpr bool available = has_step<M, const double*>::value || has_step<M, double>::value;

template<class M>
void initialize(M& m) {
  // The branch not taken is never instantiated, so a type without the method still compiles.
  if constexpr (has_initialize<M>::value) m.initialize();
}

template<class M>
void step(M& m, const navigationSolutionBus* buffer, const aidingMeasurementBus* aiding, solutionErrorBus* error,
          instrumentCompensationBus* compensation, autoInitBus* autoInit, worldModelBus* world,
          const configurationBus* configuration, aidingMeasurementBus* aidingOut, measInfoBus* measInfo,
          sensorOutputBus* sensorOutput, const double* time, filterStatusBus* status, stateInfoBus* stateInfo) {
  // The pointer form is preferred when both would compile. The value form reads *time, so time
  // must not be null there. With neither, the output records keep what they held.
  if constexpr (has_step<M, const double*>::value)
    m.step(0, buffer, aiding, error, compensation, autoInit, world, configuration, aidingOut, measInfo, sensorOutput,
           time, status, stateInfo);
  else if constexpr (has_step<M, double>::value)
    m.step(0, buffer, aiding, error, compensation, autoInit, world, configuration, aidingOut, measInfo, sensorOutput,
           *time, status, stateInfo);
}

}  // namespace zk7_major
