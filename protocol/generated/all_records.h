// generated from protocol/definitions by protocol/definitions/generate.py — do not edit
// Every generated set of message records.
#pragma once

#include "protocol/generated/commands_base.h"
#include "protocol/generated/commands_tnv.h"
#include "protocol/generated/commands_filter.h"
#include "protocol/generated/commands_gnss.h"
#include "protocol/generated/commands_aiding.h"
#include "protocol/generated/commands_system.h"
