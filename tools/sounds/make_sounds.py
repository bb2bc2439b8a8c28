#!/usr/bin/env python3
"""Writes the game's short sound effects to assets/sounds/ as 16-bit mono WAV
files: plain synthesised tones and noise, small enough to ship.

    python3 tools/sounds/make_sounds.py
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parents[2] / "assets" / "sounds"


def tone(freqs, seconds, volume=0.5, decay=6.0, noise=0.0, seed=1):
    """A sum of sine tones (Hz, may glide: (start, end)) with an exponential
    decay and optional noise."""
    rnd = random.Random(seed)
    samples = []
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        value = 0.0
        for f in freqs:
            start, end = f if isinstance(f, tuple) else (f, f)
            freq = start + (end - start) * i / n
            value += math.sin(2 * math.pi * freq * t)
        value /= max(len(freqs), 1)
        value = value * (1 - noise) + (rnd.uniform(-1, 1) * noise)
        samples.append(value * volume * math.exp(-decay * t))
    return samples


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


SOUNDS = {
    "click": tone([1400], 0.06, 0.5, 40),
    "engine_start": tone([(60, 120), (90, 180)], 0.9, 0.6, 2.5, noise=0.25),
    "barrier_down": tone([(300, 120)], 0.35, 0.6, 8, noise=0.15),
    "pump": tone([(220, 260)], 0.18, 0.35, 10, noise=0.4),
    "level_fail": tone([(440, 220), (330, 165)], 0.8, 0.5, 2.5),
    "tick": tone([2000], 0.04, 0.4, 60),
    "pop": tone([(600, 1200)], 0.15, 0.5, 14),
    "good_job": tone([523, 659, 784], 0.6, 0.45, 3),
    "finish": tone([(660, 990), 880], 0.7, 0.45, 3),
    "checkpoint": tone([880, 1320], 0.25, 0.45, 9),
    "hook": tone([(150, 90)], 0.3, 0.5, 9, noise=0.3),
    "portal": tone([(200, 1600)], 0.6, 0.4, 3),
    "music": tone([196, 247, 294], 2.0, 0.12, 0.0),
    # The bike's running engine, looped while it drives: whole-hertz tones over
    # one second, so the loop joins without a click.
    "bike_engine": tone([55, 110, 165], 1.0, 0.35, 0.0, noise=0.12, seed=7),
}

if __name__ == "__main__":
    for name, samples in SOUNDS.items():
        write(name, samples)
