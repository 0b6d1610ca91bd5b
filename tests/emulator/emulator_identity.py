"""Identity strings written in calibration mode.

WriteDeviceIdString (0x61/0x06): a string number and 16 characters,
accepted only while the profile's calibration mode is on; the new text is
what GetDeviceInfo (0x01/0x03) returns from then on.
"""

import emulator_device

CAL_SET = 0x61
WRITE_DEVICE_ID_STRING = 0x06

# String number -> index into Profile.texts
# (model_name, model_number, serial_number, lot_number, options).
TEXT_INDEX = {0: 1, 1: 2, 2: 0, 3: 4, 4: 3}


def install(emulator, profile):
    def write_id_string(d, s, f, payload):
        if not profile.cal_mode:
            return emulator_device.NACK_COMMAND_FAILED, None
        if len(payload) != 17 or payload[0] not in TEXT_INDEX:
            return emulator_device.NACK_INVALID_PARAM, None
        try:
            text = bytes(payload[1:]).decode("ascii").strip(" \0")
        except UnicodeDecodeError:
            return emulator_device.NACK_INVALID_PARAM, None
        profile.texts[TEXT_INDEX[payload[0]]] = text
        return emulator_device.ACK, None

    emulator.device.register(CAL_SET, WRITE_DEVICE_ID_STRING, write_id_string)
