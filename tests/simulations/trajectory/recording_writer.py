"""Norv recordings of a synthetic trajectory, for replay tests.

Writes what a device would have streamed: sensor packets (set 0x80) at the
IMU rate with a shared GPS timestamp, delta angle (rad) and delta velocity
(g*s); receiver packets (set 0x81) at the GNSS rate with a shared GPS
timestamp, geodetic position, NED velocity and fix information. Packets are
framed by the emulator's codec; the field layouts are written here from the
wire format (big-endian). A truth file holds rows of little-endian doubles:
time of week, latitude and longitude (deg), height (m), heading (rad), at
the GNSS epochs. --states FILE writes fuller rows at the same epochs: time of
week, latitude and longitude (deg), height (m), roll, pitch and heading (rad)
of the body in the local NED frame, and the NED velocity (m/s).

parse_filter_output() reads the filter records (set 0x82) of a saved
recording back: shared timestamp, geodetic position, Euler angles, status.

With --raw the fixes come from two receivers (sets 0x91 and 0x92) at the
antennas of LEVER_ARMS, and each sends, every 0.5 s (--raw-rate HZ), its
raw observations, satellite status and clock, and every 30 s the broadcast
ephemerides and ionosphere terms (raw_observations.py). A ZR7 replay pairs
the raws of the two antennas only on its 0.2 s GNSS grid, so raws at the
half seconds between two grid times reach its heading estimator not at all;
--raw-rate 5 puts every raw epoch on that grid.

With --time-back STREAM AT SECONDS the clock of one stream (imu or gnss)
steps back by SECONDS at AT s into the drive and is set right again once
its true time has caught up with the time it had shown: the packets of that
stretch carry times SECONDS early, each arriving after packets of later
times. Their data stay those of their true time. With --stays as well the
clock is never set right: every packet from AT on carries its time SECONDS
early.

With --turn DEG_S the vehicle stands still (heading 30 deg) for half of the
time and then turns on the spot at DEG_S for the rest; --gps-only keeps the
raws to the GPS satellites.

Command line: recording_writer.py --out FILE --truth FILE [--seconds S]
[--imu-rate HZ] [--raw] [--raw-rate HZ] [--gps-only] [--turn DEG_S] [--seed N]
[--time-back STREAM AT SECONDS [--stays]] [--stated-accuracy POSITION VELOCITY]
[--imu-rate-change AT RATE] [--imu-errors ACCEL_MG GYRO_DEG_H] [--states FILE].
"""
import argparse
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "emulator"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "zk7"))

import norv_codec  # noqa: E402
import trajectory  # noqa: E402

G = 9.80665
WEEK = 2300
TOW0 = 200000.0
SENSOR_SET, GNSS_SET, FILTER_SET = 0x80, 0x81, 0x82
RECEIVER_SETS = (0x91, 0x92)
# Antennas 1 m apart along the body x axis, 0.8 m above the IMU (body x, y, z down).
LEVER_ARMS = ((0.5, 0.0, -0.8), (-0.5, 0.0, -0.8))
# Raw epochs every half second unless asked otherwise: the ZK7 replay's GNSS
# steps are half a second apart, and at 1 Hz every other step has no ranges or
# range rates, the clock drift's uncertainty then swings between steps and the
# filter never reports a stable condition, which the dual-antenna stage waits for.
RAW_RATE = 2.0
FIX_3D = 0


def stamp(tow):
    return 0xD3, struct.pack(">dHH", tow, WEEK, 3)


def segments(seconds):
    """A still start, an acceleration, then turns and straights to fill the time."""
    plan = [("static", 30.0, 0.0), ("accel", 10.0, 1.0)]
    left = seconds - 40.0
    pattern = [("turn", 20.0, 0.05), ("straight", 30.0, 0.0), ("turn", 20.0, -0.05), ("straight", 30.0, 0.0)]
    i = 0
    while left > 1e-9:
        kind, duration, value = pattern[i % len(pattern)]
        duration = min(duration, left)
        plan.append((kind, duration, value))
        left -= duration
        i += 1
    return plan


def long_turn_plan(seconds):
    """Still for a minute, up to 10 m/s in 5 s, 300 s of turning at 0.1 rad/s, then straight."""
    return [("static", 60.0, 0.0), ("accel", 5.0, 2.0), ("turn", 300.0, 0.1), ("straight", seconds - 365.0, 0.0)]


def shape_plan(shape, seconds):
    """A named drive after a still start of 30 s, its last segment stretched to the length."""
    moving = {
        "still": [],
        "straight": [("accel", 10.0, 1.0), ("straight", 1.0, 0.0)],
        # Stops of 10 s between runs at 10 m/s.
        "stop-and-go": [("accel", 10.0, 1.0), ("straight", 15.0, 0.0), ("accel", 5.0, -2.0),
                        ("static", 10.0, 0.0), ("accel", 10.0, 1.0), ("straight", 15.0, 0.0),
                        ("accel", 5.0, -2.0), ("static", 10.0, 0.0), ("accel", 10.0, 1.0), ("straight", 1.0, 0.0)],
        "eight": [("accel", 10.0, 1.0), ("eight", 1.0, 40.0)],
        # Forward at 8 m/s, braking through zero into reverse at 4 m/s, then forward again.
        "reversing": [("accel", 8.0, 1.0), ("straight", 12.0, 0.0), ("accel", 12.0, -1.0), ("straight", 15.0, 0.0),
                      ("accel", 12.0, 1.0), ("straight", 1.0, 0.0)],
    }[shape]
    plan = [("static", 30.0, 0.0)] + moving
    kind, length, value = plan[-1]
    plan[-1] = (kind, length + seconds - sum(seg[1] for seg in plan), value)
    return plan


def changes_plan(seconds):
    """Changes of motion at set times: up to 10 m/s by 40 s, a turn at
    0.15 rad/s that ends at 55 s, braking to 5 m/s from 65 s to 70 s, a
    figure eight from 75 s whose turn reverses at 95 s, then straight."""
    return [("static", 30.0, 0.0), ("accel", 10.0, 1.0), ("straight", 5.0, 0.0), ("turn", 10.0, 0.15),
            ("straight", 10.0, 0.0), ("accel", 5.0, -1.0), ("straight", 5.0, 0.0), ("eight", 40.0, 40.0),
            ("straight", seconds - 115.0, 0.0)]


def write_recording(path, truth_path, seconds=300.0, imu_rate=1000.0, gnss_rate=5.0, seed=7,
                    position_sigma=0.5, velocity_sigma=0.05, raw=False, gps_only=False, turn=None,
                    raw_rate=RAW_RATE, long_turn=False, states_path=None, shape=None, changes=False,
                    time_back=None, stated=None, rate_change=None, imu_errors=None):
    """stated: the (position, velocity) accuracies the receiver states, when
    not those of its noise; rate_change: (at, rate), the IMU's rate from at
    s into the drive on; imu_errors: (accelerometer bias mg, gyro bias
    deg/h) of an IMU as sold, with MEMS noise."""
    stated_position, stated_velocity = stated if stated else (position_sigma, velocity_sigma)
    if shape:
        plan = shape_plan(shape, seconds)
    elif changes:
        plan = changes_plan(seconds)
    elif long_turn:
        plan = long_turn_plan(seconds)
    elif turn is None:
        plan = segments(seconds)
    else:
        plan = [("static", seconds / 2, 0.0), ("turn", seconds / 2, np.radians(turn))]
    traj = trajectory.Trajectory(plan, lat_deg=45.0, lon_deg=10.0, height=100.0, heading_deg=30.0)
    n = int(round(seconds * imu_rate))
    times = np.arange(n + 1) / imu_rate
    if rate_change:
        # The samples up to the change at the first rate, then at the second.
        at, rate = rate_change
        first = int(round(at * imu_rate))
        times = np.concatenate([np.arange(first + 1) / imu_rate,
                                at + np.arange(1, int(round((seconds - at) * rate)) + 1) / rate])
        n = len(times) - 1
    dtheta, dv = traj.increments(times)
    rng = np.random.default_rng(seed)
    root_dt = np.sqrt(np.diff(times))[:, None] if rate_change else np.sqrt(1.0 / imu_rate)
    if imu_errors:
        # An IMU as sold: constant biases of the given sizes along directions
        # of their own, and a MEMS unit's random walks (0.2 deg/sqrt(h) of
        # angle, 0.06 m/s/sqrt(h) of velocity).
        accel_mg, gyro_deg_h = imu_errors
        errors = np.random.default_rng(seed + 1000)
        unit = lambda v: v / np.linalg.norm(v)
        accel_bias = accel_mg * 1e-3 * G * unit(errors.standard_normal(3))
        gyro_bias = np.radians(gyro_deg_h) / 3600.0 * unit(errors.standard_normal(3))
        dt = np.diff(times)[:, None]
        dtheta = dtheta + gyro_bias * dt + np.radians(0.2) / 60.0 * np.sqrt(dt) * errors.standard_normal(dtheta.shape)
        dv = dv + accel_bias * dt + 0.06 / 60.0 * np.sqrt(dt) * errors.standard_normal(dv.shape)
    dtheta = dtheta + 1e-5 * root_dt * rng.standard_normal(dtheta.shape)
    dv = dv + 1e-4 * root_dt * rng.standard_normal(dv.shape)

    gnss_t = np.arange(0.0, seconds + 1e-9, 1.0 / gnss_rate)
    p, v, _, C = traj.state(gnss_t)
    lat, lon, h = trajectory.ecef_to_llh(p)
    ned = np.einsum("nji,nj->ni", np.stack([trajectory.ned_to_ecef_matrix(a, b) for a, b in zip(lat, lon)]), v)
    north_m = position_sigma * rng.standard_normal(len(gnss_t))
    east_m = position_sigma * rng.standard_normal(len(gnss_t))
    radius = trajectory.A
    lat_meas = lat + north_m / radius
    lon_meas = lon + east_m / (radius * np.cos(lat))
    ned_meas = ned + velocity_sigma * rng.standard_normal(ned.shape)
    # Heading of the body x axis in the local NED frame.
    to_ned = np.stack([trajectory.ned_to_ecef_matrix(a, b) for a, b in zip(lat, lon)])
    forward = np.einsum("nji,nj->ni", to_ned, C[:, :, 0])
    yaw = np.arctan2(forward[:, 1], forward[:, 0])

    def shown(stream, t):
        """The time a stream's clock shows at true time t s into the drive."""
        if time_back and time_back[0] == stream and time_back[1] <= t < time_back[1] + time_back[3]:
            return TOW0 + t - time_back[2]
        return TOW0 + t

    gnss_every = int(round(imu_rate / gnss_rate))
    if raw:
        fixes, observations = raw_receivers(traj, gnss_t, seconds, position_sigma, velocity_sigma, rng, gps_only,
                                            seed)
        raw_every = int(round(imu_rate / raw_rate))
    # The sensor packets all at once (one per sample, all of one layout);
    # per-sample Python made up most of a long drive's time.
    sensor = sensor_packets(times[1:], dtheta, dv / G,
                            time_back if time_back and time_back[0] == "imu" else None)
    out_chunks = []
    written = 0
    # The samples after which receiver packets follow their sensor packet.
    events = range(gnss_every, n + 1, gnss_every)
    # With a change of rate: the sample at each fix time (both rates are
    # multiples of the fix rate).
    fix_at = None
    if rate_change:
        ks = np.searchsorted(times, gnss_t[1:] - 1e-9)
        ks = ks[ks < len(times)]
        if not np.allclose(times[ks], gnss_t[1:len(ks) + 1], atol=1e-9):
            raise ValueError("--imu-rate-change: the fix times are not sample times")
        fix_at = {int(k): j + 1 for j, k in enumerate(ks)}
        events = sorted(fix_at)
    if raw:
        events = sorted(set(events) | set(range(raw_every, n + 1, raw_every)))
    for k in events:
        out_chunks.append(sensor[written * SENSOR_PACKET:k * SENSOR_PACKET])
        written = k
        tow = TOW0 + times[k]
        if raw:
            if k % gnss_every == 0:
                out_chunks.extend(fixes(k // gnss_every, tow))
            if k % raw_every == 0:
                # Broadcast terms with the first observations and then with the
                # first epoch of every 30 s, at any raw rate.
                out_chunks.extend(observations(tow, k == raw_every or k // int(30 * imu_rate) != (k - raw_every) // int(30 * imu_rate)))
        elif fix_at is not None or k % gnss_every == 0:
            j = fix_at[k] if fix_at is not None else k // gnss_every
            out_chunks.append(gnss_packet(shown("gnss", times[k]), lat_meas[j], lon_meas[j], h[j], ned_meas[j],
                                          stated_position, stated_velocity))
    out_chunks.append(sensor[written * SENSOR_PACKET:])
    with open(path, "wb") as out:
        out.write(b"".join(out_chunks))
    truth = np.column_stack([TOW0 + gnss_t, np.degrees(lat), np.degrees(lon), h, yaw])
    truth.astype("<f8").tofile(truth_path)
    if states_path:
        # On the 0.2 s grid whatever the fix rate.
        gnss_t = np.arange(0.0, seconds + 1e-9, 0.2)
        p, v, _, C = traj.state(gnss_t)
        lat, lon, h = trajectory.ecef_to_llh(p)
        to_ned = np.stack([trajectory.ned_to_ecef_matrix(a, b) for a, b in zip(lat, lon)])
        ned = np.einsum("nji,nj->ni", to_ned, v)
        forward = np.einsum("nji,nj->ni", to_ned, C[:, :, 0])
        yaw = np.arctan2(forward[:, 1], forward[:, 0])
        body = np.einsum("nji,njk->nik", to_ned, C)  # body to local NED
        roll = np.arctan2(body[:, 2, 1], body[:, 2, 2])
        pitch = -np.arcsin(np.clip(body[:, 2, 0], -1.0, 1.0))
        states = np.column_stack([TOW0 + gnss_t, np.degrees(lat), np.degrees(lon), h, roll, pitch, yaw, ned])
        states.astype("<f8").tofile(states_path)
    return truth


# A sensor packet: header, the stamp, delta angle and delta velocity fields, checksum.
SENSOR_PACKET = 4 + 3 * 14 + 2
SENSOR_LAYOUT = np.dtype([("head", "u1", 4), ("stamp_head", "u1", 2), ("tow", ">f8"), ("week", ">u2"),
                          ("flags", ">u2"), ("angle_head", "u1", 2), ("angle", ">f4", 3), ("velocity_head", "u1", 2),
                          ("velocity", ">f4", 3), ("check", "u1", 2)])


def sensor_packets(t, dtheta, dv_g, time_back):
    """The sensor packets of samples at t s into the drive, as bytes, framed
    as norv_codec frames them; time_back (stream, at, seconds) moves the
    stamps of its stretch (time_back[3] s long) that many seconds early."""
    tow = TOW0 + t
    if time_back:
        stretch = (time_back[1] <= t) & (t < time_back[1] + time_back[3])
        tow = np.where(stretch, TOW0 + t - time_back[2], tow)
    rows = np.zeros(len(t), SENSOR_LAYOUT)
    rows["head"] = (norv_codec.SYNC1, norv_codec.SYNC2, SENSOR_SET, SENSOR_PACKET - 6)
    rows["stamp_head"] = (14, 0xD3)
    rows["tow"], rows["week"], rows["flags"] = tow, WEEK, 3
    rows["angle_head"], rows["angle"] = (14, 0x07), dtheta
    rows["velocity_head"], rows["velocity"] = (14, 0x08), dv_g
    data = rows.view("u1").reshape(len(t), SENSOR_PACKET)[:, :-2].astype(np.int64)
    # Running sums A += byte, B += A: A is the byte sum, B weighs each byte by
    # the count of sums it is in.
    weights = np.arange(SENSOR_PACKET - 2, 0, -1)
    rows["check"][:, 0] = data.sum(axis=1) & 0xFF
    rows["check"][:, 1] = (data @ weights) & 0xFF
    return rows.tobytes()


def raw_receivers(traj, gnss_t, seconds, position_sigma, velocity_sigma, rng, gps_only=False, seed=7):
    """Packet makers of receivers 1 and 2: fixes at their antennas at GNSS
    epoch j, and raw observations with status and clock at a time of week
    (with the broadcast terms when asked)."""
    import raw_observations

    # The sky, ambiguities and phase noise follow the seed too (seed 7: the sky of 54, as before).
    source = raw_observations.RawSource(traj, TOW0, seconds, WEEK, LEVER_ARMS, seed + 47)
    if gps_only:
        source.sats = [s for s in source.sats if s[0] == 1]
    antennas = []
    for lever in LEVER_ARMS:
        lever = np.array(lever)
        p, _, _, C = traj.state(gnss_t)
        pa, _, _, Ca = traj.state(gnss_t + 0.005)
        pb, _, _, Cb = traj.state(gnss_t - 0.005)
        at = p + C @ lever
        vel = ((pa + Ca @ lever) - (pb + Cb @ lever)) / 0.01
        lat, lon, h = trajectory.ecef_to_llh(at)
        to_ned = np.stack([trajectory.ned_to_ecef_matrix(a, b) for a, b in zip(lat, lon)])
        ned = np.einsum("nji,nj->ni", to_ned, vel)
        lat = lat + position_sigma * rng.standard_normal(len(lat)) / trajectory.A
        lon = lon + position_sigma * rng.standard_normal(len(lon)) / (trajectory.A * np.cos(lat))
        antennas.append((lat, lon, h, ned + velocity_sigma * rng.standard_normal(ned.shape)))
    def fixes(j, tow):
        return [gnss_packet(tow, lat[j], lon[j], h[j], ned[j], position_sigma, velocity_sigma, RECEIVER_SETS[r])
                for r, (lat, lon, h, ned) in enumerate(antennas)]

    def observations(tow, broadcast):
        out = []
        epoch = source.epoch(tow, (0.3, 0.003, 0.02))
        for r in range(2):
            for fields in source.fields(tow, r + 1, epoch[r], broadcast):
                out.append(norv_codec.encode_packet(RECEIVER_SETS[r], [stamp(tow)] + fields))
        return out
    return fixes, observations


def gnss_packet(tow, lat, lon, h, ned, position_sigma, velocity_sigma, gnss_set=GNSS_SET):
    speed = float(np.linalg.norm(ned))
    ground = float(np.hypot(ned[0], ned[1]))
    return norv_codec.encode_packet(gnss_set, [
        stamp(tow),
        (0x03, struct.pack(">ddddffH", np.degrees(lat), np.degrees(lon), h, h, position_sigma, position_sigma, 0x1F)),
        (0x05, struct.pack(">ffffffffH", ned[0], ned[1], ned[2], speed, ground,
                           np.degrees(np.arctan2(ned[1], ned[0])), velocity_sigma, 1.0, 0x3F)),
        (0x0B, struct.pack(">BBHH", FIX_3D, 10, 0, 0x07)),
    ])


def parse_filter_output(path):
    """Filter records of a recording: lists of (tow, values) per record kind."""
    parser = norv_codec.StreamParser()
    out = {"llh": [], "euler": [], "status": []}
    packets = []
    with open(path, "rb") as recording:
        for chunk in iter(lambda: recording.read(65536), b""):
            packets.extend(parser.feed(chunk))
    for packet in packets:
        if packet.descriptor_set != FILTER_SET:
            continue
        tow = None
        fields, _ = packet.fields()
        for descriptor, payload in fields:
            if descriptor == 0xD3:
                tow = struct.unpack(">dHH", payload)[0]
            elif descriptor == 0x01:
                out["llh"].append((tow,) + struct.unpack(">dddH", payload))
            elif descriptor == 0x05:
                out["euler"].append((tow,) + struct.unpack(">fffH", payload))
            elif descriptor == 0x10:
                out["status"].append((tow,) + struct.unpack(">HHH", payload))
    return out


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--truth")
    parser.add_argument("--seconds", type=float, default=300.0)
    parser.add_argument("--imu-rate", type=float, default=1000.0)
    parser.add_argument("--raw", action="store_true",
                        help="two receivers with raw observations, status, clock and broadcast terms")
    parser.add_argument("--raw-rate", type=float, default=RAW_RATE, help="raw epochs per second")
    parser.add_argument("--gps-only", action="store_true", help="raws of the GPS satellites only")
    parser.add_argument("--turn", type=float, help="still, then turning on the spot at this rate (deg/s)")
    parser.add_argument("--seed", type=int, default=7, help="seed of the sensor and GNSS noise")
    parser.add_argument("--long-turn", action="store_true",
                        help="still for 60 s, 300 s turning at 0.1 rad/s at 10 m/s, then straight")
    parser.add_argument("--changes", action="store_true",
                        help="a turn ending at 55 s, braking from 65 s, a figure eight reversing at 95 s (120 s or more)")
    parser.add_argument("--gnss-sigma", type=float, nargs=2, default=(0.5, 0.05), metavar=("POSITION", "VELOCITY"))
    parser.add_argument("--imu-rate-change", type=float, nargs=2, metavar=("AT", "RATE"),
                        help="the IMU's rate from AT s on (not with --raw)")
    parser.add_argument("--imu-errors", type=float, nargs=2, metavar=("ACCEL_MG", "GYRO_DEG_H"),
                        help="an IMU as sold: these biases and a MEMS unit's noise")
    parser.add_argument("--stated-accuracy", type=float, nargs=2, metavar=("POSITION", "VELOCITY"),
                        help="the accuracies the receiver states (m, m/s), whatever its noise")
    parser.add_argument("--gnss-rate", type=float, default=5.0, help="receiver fixes per second")
    parser.add_argument("--shape", choices=("still", "straight", "stop-and-go", "eight", "reversing"),
                        help="a named drive after 30 s still instead of the turns and straights")
    parser.add_argument("--time-back", nargs=3, metavar=("STREAM", "AT", "SECONDS"),
                        help="imu or gnss: that clock steps back by SECONDS at AT s for SECONDS")
    parser.add_argument("--stays", action="store_true", help="with --time-back: the clock stays back to the end")
    parser.add_argument("--states", help="also write the truth's attitude and velocity rows to this file")
    parser.add_argument("--parse", help="print the filter records of this recording as CSV rows instead")
    args = parser.parse_args(argv)
    if args.parse:
        for kind, rows in parse_filter_output(args.parse).items():
            for row in rows:
                print(",".join([kind] + [repr(float(x)) for x in row]))
        return 0
    if not args.out or not args.truth:
        parser.error("--out and --truth are required")
    if args.raw and args.imu_rate_change:
        parser.error("--imu-rate-change: not with --raw")
    time_back = None
    if args.time_back:
        if args.time_back[0] not in ("imu", "gnss"):
            parser.error("--time-back: the stream is imu or gnss")
        if args.raw and args.time_back[0] == "gnss":
            parser.error("--time-back gnss: not with --raw")
        back = float(args.time_back[2])
        time_back = (args.time_back[0], float(args.time_back[1]), back, float("inf") if args.stays else back)
    write_recording(args.out, args.truth, args.seconds, args.imu_rate, raw=args.raw, gps_only=args.gps_only,
                    turn=args.turn, raw_rate=args.raw_rate, seed=args.seed, long_turn=args.long_turn,
                    changes=args.changes,
                    position_sigma=args.gnss_sigma[0], velocity_sigma=args.gnss_sigma[1], states_path=args.states,
                    gnss_rate=args.gnss_rate, shape=args.shape, time_back=time_back,
                    stated=args.stated_accuracy, rate_change=args.imu_rate_change, imu_errors=args.imu_errors)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
