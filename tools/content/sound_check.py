"""Measures the packed sounds as a player hears them: decodes each OGG and reports its peak, its loudness and, for
music, how smoothly its end runs into its beginning. Fails when a sound clips, when its loudness strays from that of
its kind, or when a piece of music clicks where it loops.

    sound_check.py DATA/sound [content/sound/sounds.txt]
"""
import io
import subprocess
import sys
import wave
from pathlib import Path

import numpy as np

from synth.loudness import integrated_loudness

SOUNDS = Path(__file__).resolve().parents[2] / "content/sound/sounds.txt"
# How far, in loudness units, a sound may lie from the median of its kind.
TOLERANCE = 3.0
# A jump at the seam that is larger than this many times the piece's typical step (or change of step) is a click.
SEAM_LIMIT = 4.0
# Two effects whose spectra and envelopes both lie closer than this, in decibels on average, are near-copies.
LIKENESS = 3.0


def decode(path):
    """Samples from -1 to 1, one column a channel, and the rate."""
    data = subprocess.run(["oggdec", "--quiet", "-o", "-", str(path)], stdout=subprocess.PIPE, check=True).stdout
    with wave.open(io.BytesIO(data)) as file:
        frames = file.readframes(file.getnframes())
        shape = (-1, file.getnchannels())
        rate = file.getframerate()
    return np.frombuffer(frames, "<i2").reshape(shape) / 32768.0, rate


def decibels(value):
    return 20 * np.log10(max(value, 1e-9))


def seam(samples):
    """The jump from the last sample to the first, and the change of slope there, each as a multiple of the
    loudest channel's typical step and change of step elsewhere in the piece."""
    joined = np.concatenate([samples[-2:], samples[:2]])
    steps, bends = np.diff(samples, axis=0), np.diff(samples, 2, axis=0)
    jump = np.abs(joined[2] - joined[1]) / np.sqrt(np.square(steps).mean(axis=0))
    bend = np.abs(joined[3] - 2 * joined[2] + joined[1]) / np.sqrt(np.square(bends).mean(axis=0))
    bend = np.maximum(bend, np.abs(joined[2] - 2 * joined[1] + joined[0]) / np.sqrt(np.square(bends).mean(axis=0)))
    return float(jump.max()), float(bend.max())


def fingerprint(samples, rate):
    """The share of each third of an octave from 50 Hz up, and the level of each hundredth of a second, in dB."""
    mono = samples.mean(axis=1)
    power = np.square(np.abs(np.fft.rfft(mono, 1 << 16)))
    frequencies = np.fft.rfftfreq(1 << 16, 1 / rate)
    edges = 50 * 2 ** (np.arange(26) / 3)
    bands = np.array([power[(frequencies >= low) & (frequencies < high)].sum() for low, high in zip(edges, edges[1:])])
    frame = rate // 100
    envelope = np.sqrt(np.square(np.pad(mono, (0, -len(mono) % frame))).reshape(-1, frame).mean(axis=1))
    return 10 * np.log10(bands / bands.sum() + 1e-9), np.maximum(20 * np.log10(envelope / envelope.max() + 1e-9), -40)


def likeness(one, other):
    """How far apart two fingerprints are: the spectra's and the envelopes' mean distance in dB."""
    length = min(len(one[1]), len(other[1]))
    spectra = np.sqrt(np.mean(np.square(one[0] - other[0])))
    return float(spectra), float(np.sqrt(np.mean(np.square(one[1][:length] - other[1][:length]))))


def measure(folder, sounds=SOUNDS):
    """A row for each sound listed: name, kind, seconds, peak dBFS, RMS dBFS, LUFS, and the seam of a loop."""
    rows = []
    for line in Path(sounds).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        kind, name = line.split()[:2]
        samples, rate = decode(Path(folder, f"{name}.ogg"))
        looped = kind == "music"
        rows.append({
            "name": name, "kind": kind, "seconds": len(samples) / rate,
            "peak": decibels(np.abs(samples).max()),
            "rms": decibels(np.sqrt(np.square(samples).mean())),
            "lufs": integrated_loudness(samples, rate, looped),
            "seam": seam(samples) if looped else None,
            "fingerprint": fingerprint(samples, rate),
        })
    return rows


def faults(rows):
    """What a listener would notice, one line each."""
    found = []
    for kind in {row["kind"] for row in rows}:
        group = [row for row in rows if row["kind"] == kind]
        level = float(np.median([row["lufs"] for row in group]))
        for row in group:
            if abs(row["lufs"] - level) > TOLERANCE:
                found.append(f'{row["name"]}: {row["lufs"]:.1f} LUFS, but the {kind} is at {level:.1f}')
    for row in rows:
        # The decoder gives 32767 at most: a sample there or beyond has been cut off.
        if row["peak"] >= decibels(32767 / 32768):
            found.append(f'{row["name"]}: clips, its peak is {row["peak"]:.2f} dBFS')
        if row["seam"] and max(row["seam"]) > SEAM_LIMIT:
            found.append(f'{row["name"]}: clicks where it loops (jump {row["seam"][0]:.1f}, bend {row["seam"][1]:.1f})')
    effects = [row for row in rows if row["kind"] == "effect"]
    for number, one in enumerate(effects):
        for other in effects[number + 1:]:
            if max(likeness(one["fingerprint"], other["fingerprint"])) < LIKENESS:
                found.append(f'{one["name"]} and {other["name"]} sound nearly the same')
    return found


def main(folder, sounds=SOUNDS):
    rows = measure(folder, sounds)
    print(f'{"sound":<12} {"kind":<7} {"seconds":>7} {"peak dBFS":>9} {"RMS dBFS":>8} {"LUFS":>6}  seam jump, bend')
    for row in rows:
        seam_text = "  %.2f, %.2f" % row["seam"] if row["seam"] else ""
        print(f'{row["name"]:<12} {row["kind"]:<7} {row["seconds"]:7.2f} {row["peak"]:9.2f} {row["rms"]:8.2f} '
              f'{row["lufs"]:6.1f}{seam_text}')
    effects = [row for row in rows if row["kind"] == "effect"]
    pairs = [(likeness(one["fingerprint"], other["fingerprint"]), one["name"], other["name"])
             for number, one in enumerate(effects) for other in effects[number + 1:]]
    if pairs:
        (spectra, envelopes), one, other = min(pairs, key=lambda pair: max(pair[0]))
        print(f"The most alike effects are {one} and {other}: spectra {spectra:.1f} dB, envelopes {envelopes:.1f} dB apart.")
    found = faults(rows)
    print("\n".join(found) or "Nothing clips, the loudness is even and the music loops smoothly.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
