"""Plays a text score. docs/content.md describes the notation."""
import re
from typing import NamedTuple

import numpy as np

from packer.sources import ContentError, read_lines

from .instruments import INSTRUMENTS, RATE, drum, noise, times

SEMITONES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
ROOM_SECONDS = 1.1


class Voice(NamedTuple):
    instrument: str
    volume: float
    pan: float
    octave: int  # of a chord's root


def key_of(name, octave):
    """Semitones above the lowest C."""
    return SEMITONES[name[0].lower()] + ACCIDENTALS[name[1:]] + 12 * octave


def frequency(key):
    return 440 * 2 ** ((key - key_of("a", 4)) / 12)


def chord_key(chord, degree, octave):
    root, minor = re.fullmatch(r"([A-G][#b]?)(m?)", chord).groups()
    third = 3 if minor else 4
    return key_of(root, octave) + {"1": 0, "3": third, "5": 7, "8": 12, "10": 12 + third, "12": 19}[degree]


class Score:
    def __init__(self, path):
        self.voices, self.sections, self.order = {}, {}, []
        self.step_seconds, self.bar_steps = 0.25, 8
        for place, line in read_lines(path):
            try:
                self.read(place, *line.split(" #")[0].split())
            except (LookupError, TypeError, ValueError) as error:
                raise ContentError(place, f"cannot read this line: {error}") from None

    def read(self, place, word, *rest):
        if word == "time":
            self.bar_steps, self.step_seconds = int(rest[0]), 60 / float(rest[1])
        elif word == "voice":
            self.voices[rest[0]] = Voice(rest[1], float(rest[2]), float(rest[3]), int(rest[4]) if rest[4:] else 3)
        elif word == "section":
            self.section = self.sections[rest[0]] = {"chords": rest[1:], "parts": {}}
        elif word == "play":
            self.order += [self.sections[name] for name in rest]
        elif word not in self.voices:
            raise LookupError(f'there is no voice "{word}"')
        else:
            for bar in " ".join(rest).split("|"):
                if len(bar.split()) != self.bar_steps:
                    raise ValueError(f'the bar "{bar.strip()}" does not have {self.bar_steps} steps')
                self.section["parts"].setdefault(word, []).extend((place, step) for step in bar.split())

    def sound_of(self, voice, name, chord, seconds):
        if voice.instrument == "drums":
            return drum(name)
        note = re.fullmatch(r"([a-g][#b]?)(\d)", name)
        key = key_of(note[1], int(note[2])) if note else chord_key(chord, name, voice.octave)
        return INSTRUMENTS[voice.instrument](frequency(key), seconds)

    def notes(self, section):
        """Yields step, voice and samples. A part that is shorter than its section repeats."""
        count = len(section["chords"]) * self.bar_steps
        for name, part in section["parts"].items():
            steps = [part[i % len(part)] for i in range(count)]
            for i, (place, step) in enumerate(steps):
                if step in ".-":
                    continue
                held = next((n for n in range(1, count - i) if steps[i + n][1] != "-"), count - i)
                # A bar may change its chord half-way: "C/G".
                chords = section["chords"][i // self.bar_steps].split("/")
                chord = chords[i % self.bar_steps * len(chords) // self.bar_steps]
                accent = 1 if i % self.bar_steps == 0 else 0.85
                for note in step.split("+"):
                    try:
                        yield i, self.voices[name], accent * self.sound_of(self.voices[name], note, chord, held * self.step_seconds)
                    except (LookupError, TypeError, AttributeError):
                        raise ContentError(place, f'cannot play "{note}" over the chord "{chord}"') from None

    def render(self, loop):
        """Stereo samples. In a loop, what rings on past the end sounds at the beginning."""
        length = round(sum(len(section["chords"]) for section in self.order) * self.bar_steps * self.step_seconds * RATE)
        mix = np.zeros((length + 4 * RATE, 2), np.float32)
        first_step = 0
        for section in self.order:
            for step, voice, samples in self.notes(section):
                start = round((first_step + step) * self.step_seconds * RATE)
                for side, share in enumerate([(1 - voice.pan) / 2, (1 + voice.pan) / 2]):
                    mix[start:start + len(samples), side] += voice.volume * share**0.5 * samples
            first_step += len(section["chords"]) * self.bar_steps
        mix += room(mix)
        if loop:
            mix[:len(mix) - length] += mix[length:]
            return mix[:length]
        tail = int(0.6 * RATE)
        mix[length:length + tail] *= np.linspace(1, 0, tail)[:, None]
        return mix[:length + tail]


def room(mix):
    """The echo of a small hall, a little different on each side. Long pieces are convolved block by block."""
    size, block = 1 << 17, 1 << 16
    echo = np.zeros((len(mix) + size, 2), mix.dtype)
    for side in range(2):
        t = times(ROOM_SECONDS + 0.01 * side)
        response = noise(len(t), 250, 4000) * np.exp(-5.5 * t) * (t > 0.02)
        spectrum = np.fft.rfft(0.3 * response / np.sqrt(np.square(response).sum()), size)
        for start in range(0, len(mix), block):
            echo[start:start + size, side] += np.fft.irfft(np.fft.rfft(mix[start:start + block, side], size) * spectrum)
    return echo[:len(mix)]
