// generated from protocol/definitions by protocol/definitions/generate.py — do not edit
// The number of every descriptor set, by the name of its set record.
#pragma once

#include <cstdint>

namespace norv {
namespace sets {

inline constexpr uint8_t COMMANDS_BASE            = 0x01;
inline constexpr uint8_t COMMANDS_TNV             = 0x0C;
inline constexpr uint8_t COMMANDS_FILTER          = 0x0D;
inline constexpr uint8_t COMMANDS_GNSS            = 0x0E;
inline constexpr uint8_t COMMANDS_RTK             = 0x0F;
inline constexpr uint8_t COMMANDS_CAN             = 0x10;
inline constexpr uint8_t COMMANDS_AIDING          = 0x13;
inline constexpr uint8_t COMMANDS_CALIBRATION     = 0x61;
inline constexpr uint8_t COMMANDS_TANDREL         = 0x64;
inline constexpr uint8_t COMMANDS_HIL             = 0x65;
inline constexpr uint8_t COMMANDS_BOOTLOADER      = 0x7E;
inline constexpr uint8_t COMMANDS_SYSTEM          = 0x7F;
inline constexpr uint8_t DATA_SENSOR              = 0x80;
inline constexpr uint8_t DATA_GNSS                = 0x81;
inline constexpr uint8_t DATA_FILTER              = 0x82;
inline constexpr uint8_t DATA_GNSS1               = 0x91;
inline constexpr uint8_t DATA_GNSS2               = 0x92;
inline constexpr uint8_t DATA_GNSS3               = 0x93;
inline constexpr uint8_t DATA_GNSS4               = 0x94;
inline constexpr uint8_t DATA_GNSS5               = 0x95;
inline constexpr uint8_t DATA_SYSTEM              = 0xA0;
inline constexpr uint8_t DATA_DIAGNOSTICS         = 0xE0;
inline constexpr uint8_t DATA_CALIBRATION         = 0xE1;
inline constexpr uint8_t DATA_TANDREL             = 0xE4;
inline constexpr uint8_t COMMANDS_DEBUG           = 0xFD;
inline constexpr uint8_t COMMANDS_PRODUCTION_TEST = 0xFE;
inline constexpr uint8_t DATA_SHARED              = 0xFF;

} // namespace sets
} // namespace norv
