"""Reads the GPIO pin diagram with the standard XML reader and checks that
every key the GPIO page addresses is the id or one of the class names of
some element. Prints the missing keys and exits 1 when any is missing.

Usage: gpio_svg_keys.py path/to/gpio.svg
"""

import argparse
import sys
import xml.etree.ElementTree as ET

FEATURES = ["none", "gpio", "pps", "odom", "event", "uart"]
BEHAVIORS = ["gpio-in", "gpio-out", "pps-in", "pps-out", "odom-a", "odom-b",
             "timestamp-rising", "timestamp-falling",
             "uart2-tx", "uart2-rx", "uart3-tx", "uart3-rx"]

KEYS = (["select-pin"] + ["pin%d" % n for n in range(1, 5)]
        + ["select-feature-" + f for f in FEATURES] + ["feature-" + f for f in FEATURES]
        + ["select-behavior-" + b for b in BEHAVIORS] + ["behavior-" + b for b in BEHAVIORS]
        + ["select-behavior-gpio-out-high", "BehaviorGpioOutputHigh", "behavior-timestamp"]
        + ["select-pps-%d" % n for n in range(5)] + ["pps-%d" % n for n in range(5)]
        + ["odom-box", "select-odom-mode", "select-odom-scale", "select-odom-uncert"])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("svg", help="the GPIO pin diagram")
    root = ET.parse(parser.parse_args().svg).getroot()
    if not root.tag.endswith("svg"):
        print("root element is %s, not svg" % root.tag)
        return 1
    names = set()
    for element in root.iter():
        if element.get("id"):
            names.add(element.get("id"))
        names.update((element.get("class") or "").split())
    missing = [k for k in KEYS if k not in names]
    for k in missing:
        print("missing:", k)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
