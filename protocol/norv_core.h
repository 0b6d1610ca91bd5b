// Everything of the protocol core in one include.
#pragma once

#include "protocol/norv_cmdqueue.h"
#include "protocol/norv_descriptors.h"
#include "protocol/norv_dispatch.h"
#include "protocol/norv_field.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_parser.h"
#include "protocol/norv_result.h"
#include "protocol/serialization.h"
