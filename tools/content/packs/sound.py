"""The sound folder: music and jingles from scores, effects from layers, all at an even loudness."""
import subprocess

import numpy as np

from packer.sources import CONTENT, ContentError, read_lines
from synth.effects import read_effects
from synth.instruments import RATE
from synth.score import Score

SOUND = CONTENT / "sound"
SOUND_COUNT = 26
# In decibels below full scale. Four clips play at once, and the encoder adds a little.
LOUDNESS = {"music": -20, "jingle": -18, "effect": -20}
HIGHEST_PEAK = 0.7


def loudness(samples):
    """Of the loudest quarter of the clip's tenths of a second, so that pauses and tails do not count."""
    power = np.square(samples).reshape(len(samples), -1).mean(axis=1)
    window = RATE // 10
    blocks = np.sort(np.pad(power, (0, -len(power) % window)).reshape(-1, window).mean(axis=1))
    return 10 * np.log10(blocks[len(blocks) * 3 // 4:].mean())


def levelled(samples, target):
    gain = 10 ** ((target - loudness(samples)) / 20)
    return samples * min(gain, HIGHEST_PEAK / np.abs(samples).max())


def encode(samples):
    command = ["oggenc", "--quiet", "--raw", f"--raw-rate={RATE}", f"--raw-chan={samples.ndim}", "--serial=1", "-q", "4", "-"]
    pcm = np.round(samples * 32767).astype("<i2").tobytes()
    return subprocess.run(command, input=pcm, stdout=subprocess.PIPE, check=True).stdout


def build(output):
    effects = read_effects(SOUND / "effects.txt")
    index = []
    for place, line in read_lines(SOUND / "sounds.txt"):
        kind, name = line.split()[:2]
        if kind not in LOUDNESS or (kind == "effect" and name not in effects):
            raise ContentError(place, f'there is no {kind} "{name}"')
        samples = effects[name] if kind == "effect" else Score(SOUND / f"{name}.score").render(loop=kind == "music")
        output.write_file(f"sound/{name}.ogg", encode(levelled(samples, LOUDNESS[kind])))
        index.append(f"{name}.ogg")
    if len(index) != SOUND_COUNT:
        raise ContentError(place, f"the game plays {SOUND_COUNT} sounds by their place in this list, not {len(index)}")
    output.write_file("sound/snd.txt", "\n".join(index))
