"""The instruments: each turns a pitch and a length into samples."""
import functools

import numpy as np

RATE = 32000


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def noise(count, low=0.0, high=RATE / 2):
    """Always the same noise of unit strength, with soft edges at the two frequencies."""
    frequencies = np.fft.rfftfreq(count, 1 / RATE) + 1e-6
    band = 1 / (1 + (low / frequencies) ** 4) / (1 + (frequencies / high) ** 4)
    samples = np.fft.irfft(np.fft.rfft(np.random.RandomState(count).standard_normal(count)) * band, count)
    return samples / samples.std()


def gate(t, attack, length, release):
    return np.clip(t / attack, 0, 1) * np.clip((length + release - t) / release, 0, 1) ** 2


def partials(t, pitch, strengths, vibrato=0.0, fading=0.0, ratios=None):
    """Higher partials fade faster, as on a string. The vibrato sets in once the note has settled."""
    wobble = 1 + vibrato * np.sin(2 * np.pi * 5.4 * t) * np.clip((t - 0.18) / 0.3, 0, 1)
    phase = 2 * np.pi * pitch * np.cumsum(wobble) / RATE
    result = np.zeros_like(t)
    for ratio, strength in zip(ratios or range(1, len(strengths) + 1), strengths):
        if ratio * pitch < RATE * 0.45:
            result += strength * np.sin(ratio * phase) * np.exp(-fading * ratio**0.8 * t)
    return result


def flute(pitch, length):
    t = times(length + 0.09)
    breath = noise(len(t), pitch, 3 * pitch) * (0.012 + 0.05 * np.exp(-30 * t))
    return (partials(t, pitch, [1, 0.28, 0.12, 0.04], vibrato=0.005) + breath) * gate(t, 0.035, length - 0.03, 0.12)


def reed(pitch, length):
    t = times(length + 0.06)
    tone = partials(t, pitch, [0.8, 0.15, 0.45, 0.1, 0.22, 0.05, 0.09], vibrato=0.004, fading=0.15)
    return tone * gate(t, 0.025, length - 0.03, 0.09)


def horn(pitch, length):
    t = times(length + 0.06)
    tone = partials(t, pitch, [0.7, 0.55, 0.4, 0.26, 0.16, 0.1, 0.06, 0.03], vibrato=0.003, fading=0.3)
    return tone * gate(t, 0.02, length - 0.04, 0.1)


def strings(pitch, length):
    t = times(length + 0.4)
    saw = [0.5 / n**1.4 for n in range(1, 8)]
    return (partials(t, pitch * 0.998, saw, 0.002) + partials(t, pitch * 1.002, saw)) * gate(t, 0.22, length, 0.4)


def harp(pitch, length):
    t = times(length + 0.7)
    return partials(t, pitch, [1, 0.45, 0.25, 0.12, 0.07, 0.03], fading=3.2) * gate(t, 0.003, length + 0.3, 0.4)


def lute(pitch, length):
    t = times(length + 0.12)
    return partials(t, pitch, [0.8, 0.6, 0.45, 0.2, 0.2, 0.1, 0.06], fading=5) * gate(t, 0.002, length, 0.12)


def bell(pitch, length):
    t = times(length + 0.6)
    return partials(t, pitch, [1, 0.3, 0.16, 0.06], fading=3.5, ratios=[1, 2, 4.02, 5.4]) * gate(t, 0.002, length, 0.6)


def bass(pitch, length):
    t = times(length + 0.05)
    return partials(t, pitch, [1, 0.55, 0.25, 0.1], fading=1.6) * gate(t, 0.006, length - 0.03, 0.08)


def sweep(t, start, end, strengths=(1,)):
    """A tone that glides from one frequency to another."""
    phase = 2 * np.pi * np.cumsum(start * (end / start) ** (t / t[-1])) / RATE
    return sum(strength * np.sin(n * phase) for n, strength in enumerate(strengths, 1))


def struck(t, samples, fading):
    return samples * np.exp(-fading * t) * gate(t, 0.001, t[-1] - 0.02, 0.02)


@functools.cache
def drum(name):
    t = times(0.9 if name == "cymbal" else 0.22)
    return {
        "kick": lambda: struck(t, 1.5 * sweep(t, 120, 38), 16),
        "tom": lambda: struck(t, sweep(t, 190, 110), 15),
        "snare": lambda: struck(t, 0.4 * noise(len(t), 900, 7000) + 0.5 * sweep(t, 210, 160), 24),
        "wood": lambda: struck(t, 0.6 * sweep(t, 880, 850, (1, 0, 0.25)), 60),
        "shake": lambda: struck(t, 0.14 * noise(len(t), 6000), 45),
        "cymbal": lambda: struck(t, 0.2 * noise(len(t), 4500), 5),
    }[name]()


INSTRUMENTS = {voice.__name__: functools.cache(voice) for voice in (flute, reed, horn, strings, harp, lute, bell, bass)}
