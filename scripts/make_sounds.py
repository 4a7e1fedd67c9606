#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/*.wav (16-bit mono, 44.1 kHz).

Standard library only and a fixed seed, so running it again writes the same files byte for byte.
Every sound has a short fade-in and ends on a fade-out, so none starts or stops with a click.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
PEAK = 0.8  # headroom below full scale
FADE_SECONDS = 0.004

rng = random.Random(20240611)


def samples(seconds):
    return range(int(seconds * RATE))


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** (semitone / 12 + octave - 4)


def sine(phase):
    return math.sin(2 * math.pi * phase)


def triangle(phase):
    return 4 * abs((phase % 1.0) - 0.5) - 1


def soft_square(phase):
    """A square wave with its upper harmonics rounded off: bright but not harsh."""
    return math.tanh(3 * sine(phase))


def decay(t, seconds):
    """Exponential decay that falls to about 1/1000 after `seconds`."""
    return math.exp(-6.9 * t / seconds)


def tone(frequency, seconds, wave_shape=sine, decay_seconds=None, vibrato=0.0):
    out = []
    phase = 0.0
    for i in samples(seconds):
        t = i / RATE
        phase += frequency * (1 + vibrato * sine(6 * t)) / RATE
        level = decay(t, decay_seconds) if decay_seconds else 1.0
        out.append(wave_shape(phase) * level)
    return out


def sweep(start, end, seconds, wave_shape=sine, decay_seconds=None):
    """A tone gliding exponentially from `start` to `end` Hz."""
    out = []
    phase = 0.0
    for i in samples(seconds):
        t = i / RATE
        frequency = start * (end / start) ** (t / seconds)
        phase += frequency / RATE
        level = decay(t, decay_seconds) if decay_seconds else 1.0
        out.append(wave_shape(phase) * level)
    return out


def noise(seconds, smoothing, decay_seconds):
    """White noise through a one-pole low-pass: smaller `smoothing` is darker."""
    out = []
    filtered = 0.0
    for i in samples(seconds):
        filtered += smoothing * (rng.uniform(-1, 1) - filtered)
        out.append(filtered * decay(i / RATE, decay_seconds))
    return out


def faded(track):
    """The track with both ends faded over a few milliseconds, so a cut-off tone does not click."""
    fade = int(FADE_SECONDS * RATE)
    return [v * min(1.0, i / fade, (len(track) - 1 - i) / fade) for i, v in enumerate(track)]


def mix(*layers):
    """Sums (offset_seconds, gain, samples) layers into one track, each layer faded at its ends."""
    length = max(int(offset * RATE) + len(track) for offset, _, track in layers)
    out = [0.0] * length
    for offset, gain, track in layers:
        start = int(offset * RATE)
        for i, value in enumerate(faded(track)):
            out[start + i] += gain * value
    return out


def sequence(notes, wave_shape, step_seconds, ring_seconds, decay_seconds):
    """Notes one after another, each ringing on under the next."""
    layers = [
        (index * step_seconds, 1.0, tone(note(name), ring_seconds, wave_shape, decay_seconds))
        for index, name in enumerate(notes)
    ]
    return mix(*layers)


def finish(track):
    """Normalises to the peak level and fades both ends so the sound starts and stops silently."""
    loudest = max(abs(v) for v in track) or 1.0
    return faded([v / loudest * PEAK for v in track])


def button_click():
    return mix((0, 1.0, tone(1800, 0.05, sine, 0.03)), (0, 0.3, noise(0.02, 0.5, 0.008)))


def coin():
    return mix(
        (0, 1.0, tone(note("B5"), 0.08, soft_square, 0.5)),
        (0.07, 1.0, tone(note("E6"), 0.35, soft_square, 0.3)),
    )


def gem():
    bell = lambda phase: sine(phase) + 0.4 * sine(2.76 * phase) + 0.2 * sine(5.4 * phase)
    return sequence(["E6", "G#6", "B6", "E7"], bell, 0.06, 0.35, 0.3)


def hero_level_up():
    return sequence(["C5", "E5", "G5", "C6"], triangle, 0.09, 0.35, 0.35)


def laser():
    return sweep(1800, 280, 0.28, soft_square, 0.35)


def shell_launch():
    return mix((0, 1.0, sweep(160, 45, 0.35, sine, 0.3)), (0, 0.6, noise(0.15, 0.25, 0.08)))


def explosion():
    rumble = sweep(90, 35, 0.65, sine, 0.5)
    return mix((0, 1.0, noise(0.65, 0.06, 0.45)), (0, 0.7, rumble), (0, 0.5, noise(0.06, 0.6, 0.03)))


def thunder():
    """A bright crack, then a rolling rumble whose loudness wanders."""
    crack = noise(0.08, 0.7, 0.05)
    rumble = noise(0.62, 0.03, 0.5)
    rolling = [v * (0.6 + 0.4 * sine(7 * i / RATE) * sine(2.3 * i / RATE)) for i, v in enumerate(rumble)]
    return mix((0, 0.8, crack), (0.03, 1.0, rolling))


def enemy_hit():
    return mix((0, 1.0, sweep(320, 110, 0.09, triangle, 0.07)), (0, 0.5, noise(0.05, 0.4, 0.02)))


def victory_jingle():
    return sequence(["G5", "C6", "E6", "G6"], soft_square, 0.1, 0.33, 0.4)


def defeat():
    return sequence(["G4", "F#4", "F4", "E4"], triangle, 0.13, 0.26, 0.5)


def enemy_death():
    """A soft pop, then a squelch falling away: smaller and darker than a hit."""
    return mix((0, 1.0, sweep(520, 70, 0.22, triangle, 0.16)), (0, 0.6, noise(0.08, 0.3, 0.04)))


def leak():
    """A low warning: two falling soft square notes, the second held, so a lost life is noticed."""
    return mix(
        (0, 1.0, tone(note("A3"), 0.16, soft_square, 0.4)),
        (0.14, 1.0, tone(note("D3"), 0.36, soft_square, 0.45, vibrato=0.02)),
    )


SOUNDS = {
    "button_click": button_click,
    "coin": coin,
    "gem": gem,
    "hero_level_up": hero_level_up,
    "laser": laser,
    "shell_launch": shell_launch,
    "explosion": explosion,
    "thunder": thunder,
    "enemy_hit": enemy_hit,
    "victory": victory_jingle,
    "defeat": defeat,
    # New sounds go last: they draw on the shared noise generator after the others.
    "enemy_death": enemy_death,
    "leak": leak,
}


def write_wav(path, track):
    frames = b"".join(struct.pack("<h", round(v * 32767)) for v in track)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        track = finish(make())
        write_wav(folder / f"{name}.wav", track)
        print(f"{name}.wav: {len(track) / RATE:.2f} s")


if __name__ == "__main__":
    main()
