"""Listens to the packed sounds by measuring them, and checks that the measuring tells faults apart.

    test_sound.py DATA/sound
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools/content"))

import sound_check
from synth.loudness import integrated_loudness

RATE = 32000
PACKED = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else ROOT / "build/release/Data/sound"


def write_ogg(path, samples):
    pcm = np.round(np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    command = ["oggenc", "--quiet", "--raw", f"--raw-rate={RATE}", f"--raw-chan={samples.ndim}", "-q", "4", "-o", path, "-"]
    subprocess.run(command, input=pcm, check=True)


def tone(frequency, seconds, level=0.25):
    return level * np.sin(2 * np.pi * frequency * np.arange(int(seconds * RATE)) / RATE)


def burst(seconds):
    t = np.arange(int(seconds * RATE)) / RATE
    return np.random.RandomState(7).standard_normal(len(t)) * np.exp(-12 * t)


def tune(seconds, frequency):
    """Stereo, with a hiss that repeats after exactly `seconds`, so that it loops as well as its tone does."""
    count = int(seconds * RATE)
    hiss = np.fft.irfft(np.fft.rfft(np.random.RandomState(3).standard_normal((count, 2)), axis=0), count, axis=0)
    return 0.015 * hiss + np.stack([tone(frequency, seconds), tone(frequency * 1.5, seconds)], axis=1)


def at(samples, lufs):
    return samples * 10 ** ((lufs - integrated_loudness(samples.reshape(len(samples), -1), RATE)) / 20)


class SoundTest(unittest.TestCase):
    def test_the_packed_sounds_clip_nowhere_are_even_and_loop_smoothly(self):
        rows = sound_check.measure(PACKED)
        report = "\n".join(f'{row["name"]}: peak {row["peak"]:.2f} dBFS, {row["lufs"]:.1f} LUFS' for row in rows)
        self.assertEqual(sound_check.faults(rows), [], report)
        kinds = [row["kind"] for row in rows]
        self.assertEqual([kinds.count(kind) for kind in ("music", "jingle", "effect")], [4, 3, 19])
        village = next(row for row in rows if row["name"] == "village")
        self.assertGreaterEqual(village["seconds"], 90)

    def test_a_clip_an_uneven_level_a_click_and_a_copy_are_each_found(self):
        sounds = {
            # Whole cycles: the end runs on into the beginning.
            "music calm": tune(2, 220),
            "music hum": tune(3, 110),
            # Stops part-way through a cycle, so it jumps back where it loops.
            "music clicky": tune(2, 220)[:-36],
            "effect beep": at(tone(880, 0.3), -20),
            "effect beep_again": at(tone(880, 0.3), -20),
            "effect thud": at(burst(0.3), -20),
            "effect rustle": at(burst(0.4)[::-1], -20),
            "effect whisper": at(tone(2500, 0.5), -32),
            "effect blare": np.sign(tone(440, 0.3)),
        }
        with tempfile.TemporaryDirectory() as folder:
            for line, samples in sounds.items():
                write_ogg(Path(folder, f"{line.split()[1]}.ogg"), samples)
            listing = Path(folder, "sounds.txt")
            listing.write_text("# a made-up pack\n" + "\n".join(sounds), encoding="utf-8")
            found = "\n".join(sound_check.faults(sound_check.measure(folder, listing)))
        self.assertRegex(found, r"clicky: clicks where it loops")
        self.assertRegex(found, r"blare: clips")
        self.assertRegex(found, r"whisper: -\d+\.\d LUFS, but the effect is at")
        self.assertRegex(found, r"beep and beep_again sound nearly the same")
        for sound in ("calm", "hum", "thud", "rustle"):
            self.assertNotRegex(found, rf"\b{sound}\b")


if __name__ == "__main__":
    unittest.main()
