"""Loudness as a listener hears it: the K-weighted, gated measure of broadcast practice, in LUFS."""
import numpy as np


def biquad_response(b, a, count):
    """The filter's complex response at the bins of a real FFT of `count` samples."""
    z = np.exp(-1j * np.pi * np.arange(count // 2 + 1) / (count / 2))
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def k_filters(rate):
    """The two stages of the K-weighting, a shelf that lifts the treble and a high-pass, designed for any rate."""
    k = np.tan(np.pi * 1681.974450955533 / rate)
    q, high = 0.7071752369554196, 10 ** (3.999843853973347 / 20)
    low = high**0.4996667741545416
    shelf = ([high + low * k / q + k * k, 2 * (k * k - high), high - low * k / q + k * k],
             [1 + k / q + k * k, 2 * (k * k - 1), 1 - k / q + k * k])
    k, q = np.tan(np.pi * 38.13547087602444 / rate), 0.5003270373238773
    scale = 1 + k / q + k * k  # the high-pass keeps its numerator 1, -2, 1, as the standard's does
    high_pass = ([scale, -2 * scale, scale], [scale, 2 * (k * k - 1), 1 - k / q + k * k])
    return shelf, high_pass


def k_weighted(samples, rate, looped):
    """Filtered in one FFT: a loop wraps round as it does when played, anything else rings out into silence."""
    padded = samples if looped else np.pad(samples, ((0, rate), (0, 0)))
    response = np.ones(len(padded) // 2 + 1, complex)
    for b, a in k_filters(rate):
        response *= biquad_response(np.divide(b, a[0]), np.divide(a, a[0]), len(padded))
    return np.fft.irfft(np.fft.rfft(padded, axis=0) * response[:, None], len(padded), axis=0)


def integrated_loudness(samples, rate, looped=False):
    """In LUFS: the mean power of 400 ms blocks that overlap by three quarters, without silence and without the
    blocks 10 LU below the rest. A sound shorter than one block counts as one block."""
    power = np.square(k_weighted(samples, rate, looped)[:len(samples)]).sum(axis=1)
    block, hop = int(0.4 * rate), int(0.1 * rate)
    power = np.pad(power, (0, max(0, block - len(power))))
    sums = np.concatenate([[0], np.cumsum(power)])
    starts = np.arange(0, len(power) - block + 1, hop)
    blocks = (sums[starts + block] - sums[starts]) / block
    blocks = blocks[blocks > 10 ** ((-70 + 0.691) / 10)]
    if len(blocks) == 0:
        return -np.inf
    blocks = blocks[blocks > blocks.mean() * 10 ** (-10 / 10)]
    return -0.691 + 10 * np.log10(blocks.mean())
