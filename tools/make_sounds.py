#!/usr/bin/env python3
"""Synthesises the game's sounds into 16-bit mono WAV files under assets/sounds/.

Everything here is made from sine waves and seeded noise, so the output is the same bytes on
every run and the sounds are ours to ship. Loops are built to wrap without a click: every tone
in them completes a whole number of cycles over the loop, and their noise is filtered around
the loop (the filter's state at the end is the state it starts with).

    tools/make_sounds.py            # writes assets/sounds/*.wav
    tools/make_sounds.py --check    # fails if a file on disk differs from what it would write
"""
import argparse
import io
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.85  # of full scale, so no sound clips before the mixer's own volume


def seconds(duration):
    return int(round(duration * RATE))


def envelope(n, attack, decay):
    """A fast linear attack, then an exponential fall with time constant `decay` seconds."""
    a = max(1, seconds(attack))
    return [min(1.0, i / a) * math.exp(-max(0, i - a) / (decay * RATE)) for i in range(n)]


def tone(n, freq_start, freq_end=None, harmonics=((1, 1.0),)):
    """A sine (with harmonics) whose pitch glides exponentially from start to end."""
    freq_end = freq_end or freq_start
    out, phase = [], 0.0
    ratio = freq_end / freq_start
    for i in range(n):
        f = freq_start * ratio ** (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        out.append(sum(w * math.sin(k * phase) for k, w in harmonics))
    return out


def bell(duration, freq, decay):
    """A soft mallet note: a fundamental with a quieter octave and twelfth, ringing out."""
    n = seconds(duration)
    body = tone(n, freq, harmonics=((1, 1.0), (2, 0.35), (3, 0.12)))
    env = envelope(n, 0.004, decay)
    return [b * e for b, e in zip(body, env)]


def mix_into(target, source, at, gain=1.0):
    start = seconds(at)
    needed = start + len(source)
    if len(target) < needed:
        target.extend([0.0] * (needed - len(target)))
    for i, s in enumerate(source):
        target[start + i] += gain * s


def fade_tail(samples, duration=0.01):
    """Ends a one-shot at exactly zero, so its last sample never clicks."""
    n = min(len(samples), seconds(duration))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - (i + 1) / n
    return samples


def loop_noise(n, seed, cutoff_low, cutoff_high):
    """Band-limited noise that wraps: two one-pole filters run twice around the buffer, and
    the second lap (whose state entering it is the first lap's end) is the result."""
    rng = random.Random(seed)
    white = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    lp = 1.0 - math.exp(-2 * math.pi * cutoff_high / RATE)
    hp = 1.0 - math.exp(-2 * math.pi * cutoff_low / RATE)
    low = slow = 0.0
    out = [0.0] * n
    for lap in range(3):
        for i, w in enumerate(white):
            low += lp * (w - low)
            slow += hp * (low - slow)
            if lap == 2:
                out[i] = low - slow
    return out


def whole_cycles(freq, n):
    """The nearest frequency that completes a whole number of cycles in n samples."""
    cycles = max(1, round(freq * n / RATE))
    return cycles * RATE / n


def loop(duration, seed, band, hum=None, pulse=None):
    """A tool's running sound: filtered noise, an optional motor hum, an optional pulse of
    its pump; all periodic over the loop."""
    n = seconds(duration)
    noise = loop_noise(n, seed, *band)
    level = max(abs(s) for s in noise) or 1.0
    out = [s / level for s in noise]
    if hum:
        freq, gain = hum
        f = whole_cycles(freq, n)
        for i in range(n):
            phase = 2 * math.pi * f * i / RATE
            out[i] += gain * (math.sin(phase) + 0.3 * math.sin(2 * phase))
    if pulse:
        freq, depth = pulse
        f = whole_cycles(freq, n)
        for i in range(n):
            out[i] *= 1.0 - depth * 0.5 * (1.0 + math.sin(2 * math.pi * f * i / RATE))
    return out


# ---- the sounds ---------------------------------------------------------------------------

def pickup():
    n = seconds(0.11)
    body = tone(n, 520, 1040, harmonics=((1, 1.0), (2, 0.2)))
    return fade_tail([b * e for b, e in zip(body, envelope(n, 0.003, 0.04))])


def drop():
    n = seconds(0.14)
    body = tone(n, 420, 190, harmonics=((1, 1.0), (2, 0.15)))
    return fade_tail([b * e for b, e in zip(body, envelope(n, 0.002, 0.045))])


def build():
    out = []
    n = seconds(0.16)
    thump = tone(n, 150, 70)
    mix_into(out, [t * e for t, e in zip(thump, envelope(n, 0.002, 0.05))], 0.0, 1.0)
    mix_into(out, bell(0.3, 1046.5, 0.09), 0.05, 0.45)  # C6
    mix_into(out, bell(0.3, 1568.0, 0.08), 0.12, 0.4)  # G6
    return fade_tail(out)


def round_start():
    out = []
    mix_into(out, bell(0.25, 659.3, 0.07), 0.0, 0.8)  # E5
    mix_into(out, bell(0.35, 880.0, 0.1), 0.12, 0.8)  # A5
    return fade_tail(out)


def level_completed():
    out = []
    notes = [(523.3, 0.0), (659.3, 0.11), (784.0, 0.22), (1046.5, 0.33)]  # C5 E5 G5 C6
    for freq, at in notes:
        mix_into(out, bell(0.3, freq, 0.09), at, 0.6)
    for freq in (523.3, 659.3, 784.0, 1046.5):  # the closing chord rings longer
        mix_into(out, bell(0.75, freq, 0.22), 0.5, 0.35)
    return fade_tail(out)


def click():
    n = seconds(0.03)
    body = tone(n, 1800, 1200)
    return fade_tail([b * e for b, e in zip(body, envelope(n, 0.001, 0.007))], 0.004)


def blower_loop():
    return loop(0.5, 11, (120.0, 1400.0), hum=(96.0, 0.35), pulse=(8.0, 0.15))


def jet_loop():
    return loop(0.5, 23, (900.0, 6000.0), hum=(60.0, 0.25), pulse=(20.0, 0.25))


def sprayer_loop():
    return loop(0.5, 37, (2500.0, 9000.0), pulse=(6.0, 0.2))


SOUNDS = {
    "pickup": pickup,
    "drop": drop,
    "build": build,
    "round_start": round_start,
    "level_completed": level_completed,
    "click": click,
    "blower_loop": blower_loop,
    "jet_loop": jet_loop,
    "sprayer_loop": sprayer_loop,
}


def to_wav(samples):
    level = max(abs(s) for s in samples) or 1.0
    scale = PEAK * 32767 / level
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    stale = []
    for name, make in SOUNDS.items():
        data = to_wav(make())
        path = args.out / f"{name}.wav"
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
            continue
        path.write_bytes(data)
        print(f"{path.name}: {len(data)} bytes")
    if stale:
        print("make_sounds: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
