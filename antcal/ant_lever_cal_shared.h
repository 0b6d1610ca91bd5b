// How the worker and the caller share a settings block without changing its
// layout: flags, status and quality are read and written atomically in
// place; the texts, statistics and results are written and copied under one
// process-wide lock, so a reader never sees half of an update.
#pragma once

#include <cstring>
#include <mutex>
#include <string>

#include "antcal/ant_lever_cal.h"

namespace AntCal {

std::mutex& antcal_block_mutex();

template<class T>
T antcal_load(const T& field)
{
    T value;
    __atomic_load(&field, &value, __ATOMIC_ACQUIRE);
    return value;
}

template<class T>
void antcal_store(T& field, T value)
{
    __atomic_store(&field, &value, __ATOMIC_RELEASE);
}

// Copies at most 127 characters and zeroes the rest; caller holds the lock.
inline void antcal_copy_text(char (&field)[128], const std::string& text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), text.size() < sizeof field - 1 ? text.size() : sizeof field - 1);
}

// The outcome text of a run that ended without error but not with every arm
// in use estimated and observed; "" when it did.
std::string antcal_incomplete_text(const AntLeverCal::Settings& settings, bool stop_seen);

} // namespace AntCal
