#!/usr/bin/env python3
"""Band-choice flags written from the rule, independently of the C++ code.

Prints one line "model gps glonass galileo beidou flags" per combination of
the four enable bytes (0..7 each) for models 6284 and 6292."""
import argparse


BANDS = {6284: {2: 0x3, 3: 0x3}, 6292: {2: 0x1, 3: 0x5}}  # GLONASS, Galileo masks


def flags(model, gps, glo, gal, bei):
    f = 0
    if gps == 0 and gal == 0:
        f |= 0x20
    if gps == 0 and glo == 0 and gal == 0 and bei == 0:
        f |= 0x10
    if gps == 1 and bei == 1:
        f |= 0x40
    if model == 6284:
        return f
    masks = BANDS.get(model, {})
    if gps and not gps & 1:
        f |= 0x01
    if glo and glo != masks.get(2, 0):
        f |= 0x02
    if gal and gal != masks.get(3, 0):
        f |= 0x04
    if bei and not bei & 1:
        f |= 0x08
    return f


def main():
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    for model in (6284, 6292):
        for gps in range(8):
            for glo in range(8):
                for gal in range(8):
                    for bei in range(8):
                        print(model, gps, glo, gal, bei, flags(model, gps, glo, gal, bei))


if __name__ == "__main__":
    main()
