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
    # A bump into something solid: a low thud with a rattle.
    "crash": tone([(160, 55), (90, 40)], 0.45, 0.7, 7, noise=0.55, seed=11),
    # The bike's running engine, looped while it drives: whole-hertz tones over
    # one second, so the loop joins without a click.
    "bike_engine": tone([55, 110, 165], 1.0, 0.35, 0.0, noise=0.12, seed=7),
}


def engine_loop(seconds=1.0, firing=36, seed=3):
    """A seamless one-second engine hum: a firing pulse at `firing` Hz with
    its harmonics and a little rumble. Every part repeats a whole number of
    times per loop, so the end meets the start; the game raises its pitch
    with the speed."""
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    rumble = [rnd.uniform(-1, 1) for _ in range(n)]
    out = []
    smooth = 0.0
    for i in range(n):
        t = i / RATE
        phase = (t * firing) % 1.0
        pulse = math.exp(-phase * 9) * 2 - 0.45           # each cylinder's bang
        tone_part = sum(math.sin(2 * math.pi * firing * k * t) / k for k in (1, 2, 3, 5))
        smooth += (rumble[i] - smooth) * 0.08              # low-passed noise
        out.append(0.32 * pulse + 0.22 * tone_part + 0.35 * smooth)
    peak = max(abs(v) for v in out)
    return [v / peak * 0.7 for v in out]


def music(bars=4, bpm=112):
    """The level music: a four-bar loop of bass, chords, kick and hi-hat."""
    beat = 60.0 / bpm
    n = int(RATE * beat * 4 * bars)
    out = [0.0] * n
    chords = [(110.0, 220.0, 277.18, 329.63), (87.31, 174.61, 220.0, 261.63),
              (130.81, 261.63, 329.63, 392.0), (98.0, 196.0, 246.94, 293.66)]  # A, F, C, G

    def add(start, seconds, fn):
        s0 = int(start * RATE)
        for i in range(int(seconds * RATE)):
            if s0 + i < n:
                out[s0 + i] += fn(i / RATE)
    rnd = random.Random(11)
    for bar, (bass, *chord) in enumerate(chords[:bars]):
        t0 = bar * 4 * beat
        for b in range(4):
            start = t0 + b * beat
            add(start, 0.18, lambda t: math.sin(2 * math.pi * (60 - 40 * t) * t) * math.exp(-t * 22) * 0.6)  # kick
            add(start + beat / 2, 0.05, lambda t: rnd.uniform(-1, 1) * math.exp(-t * 80) * 0.18)            # hat
            add(start, beat * 0.9, lambda t, f=bass: (2 * ((t * f) % 1) - 1) * 0.16 * math.exp(-t * 2))     # bass
        for f in chord:
            add(t0, beat * 4 * 0.98,
                lambda t, f=f: (abs(((t * f) % 1) * 4 - 2) - 1) * 0.06 * min(1, t * 20) * math.exp(-t * 0.5))
    peak = max(abs(v) for v in out)
    return [v / peak * 0.6 for v in out]


SOUNDS["engine_loop"] = engine_loop()
# The transport bike's running engine: a faster, thinner single-cylinder beat
# on the same seamless loop; its pitch follows the bike's speed.
SOUNDS["bike_loop"] = engine_loop(firing=58, seed=5)
SOUNDS["music"] = music()

if __name__ == "__main__":
    for name, samples in SOUNDS.items():
        write(name, samples)
