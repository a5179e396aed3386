"""The sound folder: music and jingles from scores, effects from layers, all at an even loudness."""
import subprocess

import numpy as np

from packer.sources import CONTENT, ContentError, read_lines
from synth.effects import read_effects
from synth.instruments import RATE
from synth.loudness import integrated_loudness
from synth.score import Score

SOUND = CONTENT / "sound"
SOUND_COUNT = 26
# In LUFS. A jingle hushes the music and lifts the moment a little above it; effects sit under the music. Four clips
# play at once, and the encoder adds a little, so no peak goes above HIGHEST_PEAK.
LOUDNESS = {"music": -20, "jingle": -18, "effect": -23}
HIGHEST_PEAK = 0.7


def levelled(samples, kind):
    measured = integrated_loudness(samples.reshape(len(samples), -1), RATE, looped=kind == "music")
    gain = 10 ** ((LOUDNESS[kind] - measured) / 20)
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
        output.write_file(f"sound/{name}.ogg", encode(levelled(samples, kind)))
        index.append(f"{name}.ogg")
    if len(index) != SOUND_COUNT:
        raise ContentError(place, f"the game plays {SOUND_COUNT} sounds by their place in this list, not {len(index)}")
    output.write_file("sound/snd.txt", "\n".join(index))
