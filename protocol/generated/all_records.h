// generated from protocol/definitions by protocol/definitions/generate.py — do not edit
// Every generated set of message records.
#pragma once

#include "protocol/generated/commands_base.h"
#include "protocol/generated/commands_tnv.h"
#include "protocol/generated/commands_filter.h"
#include "protocol/generated/commands_gnss.h"
#include "protocol/generated/commands_aiding.h"
#include "protocol/generated/commands_calibration.h"
#include "protocol/generated/commands_bootloader.h"
#include "protocol/generated/commands_system.h"
#include "protocol/generated/data_sensor.h"
#include "protocol/generated/data_gnss.h"
#include "protocol/generated/data_filter.h"
#include "protocol/generated/data_system.h"
#include "protocol/generated/data_diagnostics.h"
#include "protocol/generated/commands_production_test.h"
#include "protocol/generated/data_shared.h"
