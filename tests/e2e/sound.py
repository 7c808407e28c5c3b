"""Reading and analysing the game's captured sound (harness.SoundCapture).

Times are seconds from the start of a capture. The effects are found by a
matched filter with their own samples; the music is found by lining up the
capture with the decoded game.ogg, looped, and taking what is left over.
"""

import os
import subprocess
import tempfile
from dataclasses import dataclass

import numpy as np

import harness

# What the player cannot hear: every screen without sound stays below this.
SILENT_DB = -60.0
# Normalised matched-filter scores: the music alone scores below 0.2 against
# the jump and below 0.05 against the ring; an effect over the music scores
# 0.45 and more.
ONSET_SCORE = 0.35
# The capture device mixes in periods of this many frames (its configuration
# sets it): when a busy machine starves the output, whole periods go silent.
UPDATE = harness.SoundCapture.PERIOD
# Where the music plays, the capture minus the lined-up music is this far
# below the music (about 50 dB in practice), or below the floor.
RESIDUAL_BELOW_MUSIC_DB = 30.0
RESIDUAL_FLOOR_DB = -60.0
# Digital silence this long, up to the end of what is followed, is the music
# having stopped rather than the output going dry for a moment.
STOPPED = 1.0
# A block this far above the floor tells the music at one lag from another.
TELLING_DB = 10.0
# The music's level from block to block, against its usual level in a game.
GAIN_SPREAD_DB = 1.0
# An effect's sounding part ends where it has died away by this much.
SOUNDING_RANGE_DB = 20.0
# ITU-R BS.1770's K-weighting, as the head and the ear weigh what they hear:
# a high shelf of about +4 dB over 1.7 kHz, then a high pass at 38 Hz. The
# filters are the standard's, designed anew for the capture's rate.
SHELF_DB, SHELF_HZ, SHELF_Q = 3.99984385397, 1681.9744509555319, 0.7071752369554193
SHELF_BAND_EXPONENT = 0.4996667741545416
HIGH_PASS_HZ, HIGH_PASS_Q = 38.13547087613982, 0.5003270373253953
# Its gated measure: 400 ms blocks every 100 ms, those below -70 LUFS left
# out, then those 10 LU below the loudness of the rest.
LOUDNESS_BLOCK, LOUDNESS_HOP = 0.4, 0.1
ABSOLUTE_GATE, RELATIVE_GATE = -70.0, -10.0
# Its true peak: the signal between the samples too, upsampled four times.
TRUE_PEAK_OVERSAMPLING = 4


@dataclass
class Sound:
    rate: int
    samples: np.ndarray  # float, frames x channels, full scale 1.0

    @property
    def duration(self):
        return len(self.samples) / self.rate

    def index(self, seconds):
        return int(round(seconds * self.rate))

    def mono(self):
        return self.samples.mean(axis=1)

    def between(self, start, end):
        return self.samples[max(0, self.index(start)) : max(0, self.index(end))]


def read_wav(path):
    """16-bit PCM WAV, plain or extensible; the data chunk may be unfinished."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is not a WAV file")
    position = 12
    channels = rate = None
    while position + 8 <= len(data):
        chunk, size = data[position : position + 4], int.from_bytes(data[position + 4 : position + 8], "little")
        body = data[position + 8 :]
        if chunk == b"fmt ":
            channels = int.from_bytes(body[2:4], "little")
            rate = int.from_bytes(body[4:8], "little")
            if int.from_bytes(body[14:16], "little") != 16:
                raise ValueError(f"{path} is not 16-bit")
        elif chunk == b"data":
            if 0 < size <= len(body):
                body = body[:size]
            frames = len(body) // (2 * channels)
            pcm = np.frombuffer(body[: frames * 2 * channels], "<i2").reshape(frames, channels)
            return Sound(rate, pcm.astype(np.float64) / 32768)
        position += 8 + size + (size & 1)
    raise ValueError(f"{path} has no data chunk")


def decode_ogg(path):
    """Decodes an Ogg Vorbis file with oggdec (vorbis-tools), as 16-bit PCM."""
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "--output", wav, path], check=True, timeout=60)
        return read_wav(wav)


def level_db(samples):
    """RMS level in dB below full scale; silence is -inf."""
    if len(samples) == 0:
        return float("-inf")
    power = float(np.mean(np.square(samples)))
    return 10 * np.log10(power) if power > 0 else float("-inf")


def assert_silent(sound, start, end, what):
    level = level_db(sound.between(start, end))
    if level >= SILENT_DB:
        raise AssertionError(
            f"{what} is not silent: {level:.1f} dBFS from {start:.2f} s to {end:.2f} s"
        )


def _correlate(signal, template):
    """Cross-correlation of signal with template at every lag where it fits."""
    size = 1 << (len(signal) + len(template) - 1).bit_length()
    spectrum = np.fft.rfft(signal, size) * np.conj(np.fft.rfft(template, size))
    return np.fft.irfft(spectrum, size)[: len(signal) - len(template) + 1]


def find_onsets(sound, template):
    """Start times of the template in the capture, by normalised matched filter:
    the score is 1 where the capture is the template alone, and falls as other
    sound is mixed in."""
    # Stretches of digital silence are left out, so that an effect which the
    # output's going dry cut in two is found whole; positions map back.
    kept = np.flatnonzero(_outside_silences(sound.samples))
    signal = sound.mono()[kept]
    if len(signal) < len(template):
        return []
    energy = np.concatenate([[0.0], np.cumsum(np.square(signal))])
    local = np.sqrt(np.maximum(energy[len(template) :] - energy[: -len(template)], 1e-18))
    score = _correlate(signal, template) / (np.linalg.norm(template) * local)
    above = np.flatnonzero(score > ONSET_SCORE)
    onsets = []
    for group in np.split(above, np.flatnonzero(np.diff(above) > len(template) // 2) + 1):
        if len(group):
            onsets.append(int(kept[group[np.argmax(score[group])]]) / sound.rate)
    return onsets


def _outside_silences(samples, shortest=64):
    """Which frames lie outside runs of at least `shortest` all-zero frames."""
    silent = ~np.any(samples, axis=1)
    edges = np.diff(np.concatenate([[0], silent.astype(np.int8), [0]]))
    keep = np.ones(len(samples), bool)
    for begin, end in zip(np.flatnonzero(edges == 1), np.flatnonzero(edges == -1)):
        if end - begin >= shortest:
            keep[begin:end] = False
    return keep


def effect_template(sample):
    """An effect's samples as the game's mixer plays them: one channel."""
    return sample.mono()


def sounding_length(sample):
    """How long an effect sounds before it has died away by SOUNDING_RANGE_DB."""
    block = int(0.01 * sample.rate)
    mono = sample.mono()
    levels = [level_db(mono[i : i + block]) for i in range(0, len(mono) - block + 1, block)]
    loudest = max(levels)
    last = max(i for i, level in enumerate(levels) if level > loudest - SOUNDING_RANGE_DB)
    return (last + 1) * block / sample.rate


def first_sound(sound, after):
    """The time of the first sample that is not digital silence after a time.
    The music starts in a silent capture (the menu's) and does not start with
    silence, so a game's music starts exactly there."""
    heard = np.flatnonzero(np.any(sound.samples[sound.index(after) :], axis=1))
    if len(heard) == 0:
        raise AssertionError(f"nothing is heard after {after:.2f} s")
    return (sound.index(after) + int(heard[0])) / sound.rate


@dataclass
class MusicTrack:
    """The capture from one time to another, followed against the looped music."""

    rate: int
    begin: float  # capture time of played[0] and residual[0]
    played: np.ndarray  # the music as lined up with the capture, mono
    residual: np.ndarray  # the capture minus the lined-up music, mono
    gaps: list  # (capture time, seconds) by which the music went on later after a dry stretch
    dropouts: list  # (capture time, seconds) of every stretch the output went dry
    faults: list  # (capture time, music dB, residual dB) of every block that is not the music

    def part(self, signal, start, end):
        first = max(0, int(round((start - self.begin) * self.rate)))
        return signal[first : max(first, int(round((end - self.begin) * self.rate)))]


class _Follower:
    """Walks the capture block by block along the mixer's buffers.

    The game's mixer starts the music at the start of one of its buffers, and
    when a busy machine does not feed the output in time, whole buffers come
    out as digital silence and the music resumes where it stopped. So every
    block, counted in buffers from the music's start, is either all zeros or
    the music at the current lag, give or take the effects. Anything else,
    a zero stretch that breaks into a buffer among them, is a fault.
    """

    def __init__(self, sound, music, start, effects):
        self.rate = sound.rate
        self.lag = sound.index(start)  # capture index of the music's first sample
        self.phase = self.lag % UPDATE
        self.capture = sound.samples.mean(axis=1)
        whole = (len(sound.samples) - self.phase) // UPDATE
        stereo = sound.samples[self.phase : self.phase + whole * UPDATE].reshape(whole, -1)
        self.dry_blocks = ~np.any(stereo, axis=1)
        self.music = music.mono()
        self.effects = [[sound.index(onset), sound.index(onset + length)] for onset, length in effects]

    def hold_effects(self, block, run):
        """An effect that the output's going dry cut in two ends that much later."""
        first = self.phase + block * UPDATE
        for effect in self.effects:
            if effect[0] <= first < effect[1]:
                effect[1] += run * UPDATE

    def block_at(self, seconds):
        return (int(round(seconds * self.rate)) - self.phase) // UPDATE

    def time_of(self, block):
        return (self.phase + block * UPDATE) / self.rate

    def dry(self, block):
        return self.dry_blocks[block]

    def under_effect(self, block):
        first = self.phase + block * UPDATE
        return any(onset < first + UPDATE and first < end for onset, end in self.effects)

    def levels(self, block):
        """The lined-up music, scaled to the capture, and what is left, in one block."""
        first = self.phase + block * UPDATE
        position = np.arange(first, first + UPDATE) - self.lag
        reference = np.where(position >= 0, self.music[position % len(self.music)], 0.0)
        captured = self.capture[first : first + UPDATE]
        gain = float(reference @ captured) / max(float(reference @ reference), 1e-18)
        return gain * reference, captured - gain * reference, gain

    def fits(self, block):
        played, residual, _ = self.levels(block)
        return level_db(residual) <= max(level_db(played) - RESIDUAL_BELOW_MUSIC_DB, RESIDUAL_FLOOR_DB)

    def telling(self, block):
        """A block loud enough to tell the music at one lag from another."""
        if self.dry(block) or self.under_effect(block):
            return False
        first = self.phase + block * UPDATE
        return level_db(self.capture[first : first + UPDATE]) > RESIDUAL_FLOOR_DB + TELLING_DB

    def resume_shift(self, block, last):
        """By how many blocks the music resumes later after the dry blocks from
        block on: the smallest shift, no more than the dry blocks before the
        next telling one, at which the next telling blocks fit. None if none."""
        ahead = next((b for b in range(block, last) if self.telling(b)), None)
        if ahead is None:
            # Nothing telling follows: all of it counts as lost, and a long
            # silence to the end is the music having stopped.
            dry = int(np.count_nonzero(self.dry_blocks[block:last]))
            return dry if dry * UPDATE < STOPPED * self.rate else None
        dry = int(np.count_nonzero(self.dry_blocks[block:ahead]))
        judged = []
        for b in range(ahead, last):
            if self.dry(b) or len(judged) == 4:
                break
            if self.telling(b):
                judged.append(b)
        lag = self.lag
        for shift in range(dry + 1):
            self.lag = lag + shift * UPDATE
            if all(self.fits(b) for b in judged):
                self.lag = lag
                return shift
        self.lag = lag
        return None


def track_music(sound, music, start, end, effects):
    """Follows the looped music from its first sample, at start, to end of the
    capture; effects (onset, length) are left out of the judgement."""
    follow = _Follower(sound, music, start, effects)
    first, last = follow.block_at(start), min(follow.block_at(end), len(follow.dry_blocks))
    if last - first < 2 * sound.rate // UPDATE:
        raise AssertionError("less than two seconds of music to follow")
    played, residual, gaps, dropouts, faults, gains = [], [], [], [], [], []
    block = first
    while block < last:
        if follow.dry(block):
            run = next((b for b in range(block, last) if not follow.dry(b)), last) - block
            dropouts.append((follow.time_of(block), run * UPDATE / sound.rate))
            follow.hold_effects(block, run)
            shift = follow.resume_shift(block, last)
            if shift is None:
                faults.append((follow.time_of(block), float("-inf"), float("-inf")))
            elif shift:
                follow.lag += shift * UPDATE
                gaps.append((follow.time_of(block), shift * UPDATE / sound.rate))
            silent = np.zeros(run * UPDATE)
            played.append(silent)
            residual.append(silent)
            block += run
            continue
        music_part, rest, gain = follow.levels(block)
        played.append(music_part)
        residual.append(rest)
        if not follow.under_effect(block):
            gains.append((follow.time_of(block), gain, level_db(music_part)))
            if not follow.fits(block):
                faults.append((follow.time_of(block), level_db(music_part), level_db(rest)))
        block += 1
    faults += _uneven_gains(gains)
    return MusicTrack(
        sound.rate, follow.time_of(first), np.concatenate(played), np.concatenate(residual), gaps, dropouts,
        faults,
    )


def _uneven_gains(gains):
    """Blocks where the music is heard louder or softer than in the rest: a
    music that fits in shape but not in level is not the music played."""
    audible = [(at, gain, level) for at, gain, level in gains if level > RESIDUAL_FLOOR_DB]
    if not audible:
        return [(0.0, float("-inf"), float("-inf"))]
    usual = float(np.median([gain for _, gain, _ in audible]))
    return [
        (at, level, float("nan"))
        for at, gain, level in audible
        if abs(20 * np.log10(max(gain, 1e-9) / usual)) > GAIN_SPREAD_DB
    ]


def assert_music_plays(track, what):
    """Every block is the music and nothing else, but where an effect sounds
    or the output went dry: a skip, a silence, a click or a drift all fail."""
    if track.faults:
        listed = ", ".join(f"{t:.2f} s (music {m:.1f} dB, rest {r:.1f} dB)" for t, m, r in track.faults[:8])
        raise AssertionError(f"{what}: the capture is not the music in {len(track.faults)} blocks: {listed}")


def effect_figures(track, onset, length):
    """An effect's level over its sounding part and the music's under it, in dBFS."""
    end = onset + length
    return level_db(track.part(track.residual, onset, end)), level_db(track.part(track.played, onset, end))


def _biquad(b, a, frequencies, rate):
    """The response of a two-pole filter at these frequencies."""
    z = np.exp(-2j * np.pi * frequencies / rate)  # one sample's delay
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def _k_weighting(frequencies, rate):
    """BS.1770's two filters at this rate, in the form whose coefficients at
    48 kHz are the standard's own."""
    k = np.tan(np.pi * SHELF_HZ / rate)
    high, band = 10 ** (SHELF_DB / 20), 10 ** (SHELF_DB / 20 * SHELF_BAND_EXPONENT)
    shelf = _biquad(
        [high + band * k / SHELF_Q + k * k, 2 * (k * k - high), high - band * k / SHELF_Q + k * k],
        [1 + k / SHELF_Q + k * k, 2 * (k * k - 1), 1 - k / SHELF_Q + k * k],
        frequencies, rate,
    )
    k = np.tan(np.pi * HIGH_PASS_HZ / rate)
    high_pass = _biquad([1, -2, 1], [1 + k / HIGH_PASS_Q + k * k, 2 * (k * k - 1), 1 - k / HIGH_PASS_Q + k * k],
                        frequencies, rate)
    # The standard's high pass keeps its numerator 1, -2, 1 over a normalised denominator.
    return shelf * high_pass * (1 + k / HIGH_PASS_Q + k * k)


def _k_weighted(sound):
    """Each channel through the K-weighting, in the frequency domain, with a
    second of room for the filters to ring out instead of wrapping round."""
    size = 1 << (len(sound.samples) + sound.rate).bit_length()
    spectrum = np.fft.rfft(sound.samples, size, axis=0)
    response = _k_weighting(np.fft.rfftfreq(size, 1 / sound.rate), sound.rate)
    return np.fft.irfft(spectrum * response[:, None], size, axis=0)[: len(sound.samples)]


def integrated_loudness(sound):
    """The integrated loudness in LUFS, as ITU-R BS.1770-4 measures it (the
    left and right channels weighted alike); -inf when all of it is gated out."""
    power = np.square(_k_weighted(sound)).sum(axis=1)
    block, hop = int(LOUDNESS_BLOCK * sound.rate), int(LOUDNESS_HOP * sound.rate)
    if len(power) < block:
        raise ValueError("less than one block to measure the loudness of")
    summed = np.concatenate([[0.0], np.cumsum(power)])
    starts = np.arange(0, len(power) - block + 1, hop)
    blocks = (summed[starts + block] - summed[starts]) / block

    def loudness(powers):
        return -0.691 + 10 * np.log10(np.mean(powers)) if len(powers) else float("-inf")

    with np.errstate(divide="ignore"):
        levels = -0.691 + 10 * np.log10(blocks)
    loud = blocks[levels > ABSOLUTE_GATE]
    return loudness(loud[levels[levels > ABSOLUTE_GATE] > loudness(loud) + RELATIVE_GATE])


def true_peak_db(sound):
    """The true peak in dBTP: the largest magnitude of any channel between its
    samples too (BS.1770-4's Annex 2), from the signal upsampled in the
    frequency domain."""
    peak = 0.0
    for channel in sound.samples.T:
        size = TRUE_PEAK_OVERSAMPLING * len(channel)
        upsampled = np.fft.irfft(np.fft.rfft(channel), size) * TRUE_PEAK_OVERSAMPLING
        peak = max(peak, float(np.max(np.abs(upsampled))), float(np.max(np.abs(channel))))
    return 20 * np.log10(peak) if peak > 0 else float("-inf")


def __getattr__(name):
    """FRAME, one step of the game's timer, read from the game's code when
    first asked for."""
    if name == "FRAME":
        return 1 / harness.TICKS_PER_SECOND
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
