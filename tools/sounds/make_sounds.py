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
}


def engine_loop(firing, cylinders, resonances, seconds=1.0, unevenness=(1.0,), knock=0.0, seed=3):
    """A seamless one-second running engine: `firing` combustions per second
    (whole hertz, a whole number of engine cycles per loop), each one a
    pressure pulse that rings the exhaust's `resonances` ((Hz, decay per
    second, gain), ...). The cylinders fire a little unevenly (`unevenness`,
    one factor per cylinder, plus a small random spread per firing), which
    gives the beat of a real engine rather than a buzz; `knock` adds a diesel's
    sharp rattle. Pulses that ring past the end wrap round to the start, so
    the loop joins without a click; the game raises its pitch with the revs."""
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    firings = int(firing * seconds)
    assert firings % cylinders == 0, "a whole number of engine cycles per loop"
    out = [0.0] * n
    ring = int(RATE * 0.12)  # how long one pulse rings, in samples
    shapes = []
    for i in range(ring):
        t = i / RATE
        v = sum(g * math.exp(-d * t) * math.sin(2 * math.pi * f * t) for f, d, g in resonances)
        if knock:
            v += knock * math.exp(-900 * t) * math.sin(2 * math.pi * 2300 * t) * (1 if i % 3 else -1)
        shapes.append(v)
    period = n / firings
    for k in range(firings):
        strength = unevenness[k % len(unevenness)] * (1 + rnd.uniform(-0.07, 0.07))
        at = int(k * period + rnd.uniform(-0.02, 0.02) * period) % n
        for i, v in enumerate(shapes):
            out[(at + i) % n] += strength * v
    # Mechanical whirr and intake breath: low-passed noise, loudest at each firing.
    noise = [rnd.uniform(-1, 1) for _ in range(n)]
    smooth = 0.0
    for _ in range(2):  # the second pass starts from where the loop ends
        for i in range(n):
            smooth += (noise[i] - smooth) * 0.15
            noise[i] = smooth
    peak = max(abs(v) for v in out)
    mixed = []
    for i in range(n):
        phase = (i % period) / period
        breath = noise[i] * (0.35 + 0.65 * math.exp(-phase * 6))
        mixed.append(math.tanh(1.6 * (out[i] / peak + 0.12 * breath)))
    top = max(abs(v) for v in mixed)
    return [v / top * 0.7 for v in mixed]


LEVEL_CHORDS = [(110.0, 220.0, 277.18, 329.63), (87.31, 174.61, 220.0, 261.63),
                (130.81, 261.63, 329.63, 392.0), (98.0, 196.0, 246.94, 293.66)]  # A, F, C, G
MENU_CHORDS = [(130.81, 261.63, 329.63, 392.0), (98.0, 196.0, 246.94, 293.66),
               (110.0, 220.0, 261.63, 329.63), (87.31, 174.61, 220.0, 261.63)]  # C, G, Am, F


def music(chords=LEVEL_CHORDS, bpm=112, drums=1.0, arpeggio=0.0, seed=11):
    """A loop of one bar per chord: bass, pad chords, kick and hi-hat (`drums`
    scales them) and, with `arpeggio`, a plucked line over the chord."""
    beat = 60.0 / bpm
    bars = len(chords)
    n = int(RATE * beat * 4 * bars)
    out = [0.0] * n

    def add(start, seconds, fn):
        s0 = int(start * RATE)
        for i in range(int(seconds * RATE)):
            out[(s0 + i) % n] += fn(i / RATE)  # a tail past the end rings into the start
    rnd = random.Random(seed)
    for bar, (bass, *chord) in enumerate(chords):
        t0 = bar * 4 * beat
        for b in range(4):
            start = t0 + b * beat
            add(start, 0.18, lambda t: math.sin(2 * math.pi * (60 - 40 * t) * t) * math.exp(-t * 22) * 0.6 * drums)
            add(start + beat / 2, 0.05, lambda t: rnd.uniform(-1, 1) * math.exp(-t * 80) * 0.18 * drums)
            add(start, beat * 0.9, lambda t, f=bass: (2 * ((t * f) % 1) - 1) * 0.16 * math.exp(-t * 2))
        for f in chord:
            add(t0, beat * 4 * 0.98,
                lambda t, f=f: (abs(((t * f) % 1) * 4 - 2) - 1) * 0.06 * min(1, t * 20) * math.exp(-t * 0.5))
        if arpeggio:
            notes = [f * 2 for f in chord]
            for step in range(8):
                f = notes[[0, 1, 2, 1, 0, 2, 1, 2][step]]
                add(t0 + step * beat / 2, beat * 0.45,
                    lambda t, f=f: math.sin(2 * math.pi * f * t) * math.exp(-t * 7) * 0.12 * arpeggio)
    peak = max(abs(v) for v in out)
    return [v / peak * 0.6 for v in out]


# The car: a four-cylinder petrol engine at about 1,400 rpm.
SOUNDS["engine_loop"] = engine_loop(48, 4, [(135, 38, 1.0), (410, 90, 0.45), (1150, 260, 0.15)],
                                    unevenness=(1.0, 0.86, 0.95, 0.8), seed=3)
# The trucks: a six-cylinder diesel at about 850 rpm, deep, with its rattle.
SOUNDS["truck_loop"] = engine_loop(42, 6, [(85, 30, 1.0), (240, 70, 0.5), (700, 180, 0.15)],
                                   unevenness=(1.0, 0.9, 0.97, 0.84, 0.95, 0.88), knock=0.35, seed=4)
# The bike: a single-cylinder four-stroke at about 3,000 rpm, a hard thump.
SOUNDS["bike_loop"] = engine_loop(25, 1, [(110, 22, 1.0), (520, 70, 0.55), (1600, 300, 0.2)], seed=5)
# The level music, and the calmer menu music with a plucked line over it.
SOUNDS["music"] = music()
SOUNDS["menu_music"] = music(MENU_CHORDS, bpm=96, drums=0.45, arpeggio=1.0, seed=12)

if __name__ == "__main__":
    for name, samples in SOUNDS.items():
        write(name, samples)
