"""Builds sound effects from layers. content/sound/effects.txt describes the notation."""
import numpy as np

from packer.sources import ContentError, read_lines

from .instruments import INSTRUMENTS, RATE, gate, noise, sweep, times
from .score import frequency, key_of

WAVES = {"sine": (1,), "square": (0.8, 0, 0.27, 0, 0.16), "saw": (0.7, 0.35, 0.23, 0.17, 0.14)}


def swept_noise(t, start, end):
    """Fades from a band around one frequency to a band around the other."""
    share = t / t[-1]
    return 0.5 * ((1 - share) * noise(len(t), start / 1.6, start * 1.6) + share * noise(len(t), end / 1.6, end * 1.6))


def layer(kind, seconds, *pitches):
    if kind in INSTRUMENTS:
        return INSTRUMENTS[kind](frequency(key_of(pitches[0][:-1], int(pitches[0][-1]))), seconds)
    t = times(seconds)
    start, end = map(float, pitches)
    if kind == "swish":
        return swept_noise(t, start, end) * np.sin(np.pi * t / seconds) ** 2
    samples = swept_noise(t, start, end) if kind == "noise" else sweep(t, start, end, WAVES[kind])
    return samples * gate(t, 0.002, 0, seconds)


def read_effects(path):
    """Mono samples by name."""
    effects = {}
    for place, line in read_lines(path):
        try:
            if line.startswith("="):
                name = line[1:].strip()
                effects[name] = np.zeros(0)
                continue
            at, volume, kind, seconds, *pitches = line.split()
            samples = np.pad(float(volume) * layer(kind, float(seconds), *pitches), (int(float(at) * RATE), 0))
            length = max(len(samples), len(effects[name]))
            effects[name] = sum(np.pad(part, (0, length - len(part))) for part in (effects[name], samples))
        except (LookupError, NameError, ValueError) as error:
            raise ContentError(place, f"cannot read this layer: {error}") from None
    return effects
