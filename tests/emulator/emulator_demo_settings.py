"""Stored settings of the demo device that a zero record would make
implausible: the navigation filter's initialization names a reference frame
(1, ECEF) as a real unit does, with automatic position, velocity and
attitude and no heading alignment method."""

# 0x0D/0x52 after the function selector: wait for run (1), source (1),
# alignment selector (1), heading, pitch, roll (3 floats), position and
# velocity (3 floats each), reference frame (1).
INITIALIZATION = bytes(3 + 12 + 24) + bytes([0x01])


def install(emulator):
    emulator.settings.set_stored(0x0D, 0x52, INITIALIZATION)
