/*
 * Renders short effects and looping songs from oscillators, noise and one-pole filters, and writes
 * them through libsndfile as mono 16-bit WAV and stereo Ogg Vorbis. Each effect is a function that
 * fills a Wave sample by sample, sets its peak with Normalize and, where its own envelope or loop
 * does not settle the ends, fades them with Edges. Songs are tables of chords that Music turns
 * into a Stereo ring. Effects() and Songs() are the two tables behind both public functions:
 * Catalogue lists their files without rendering, Generate renders and writes them, stopping at the
 * first failure.
 */
#include "tools/soundgen/SoundGen.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace soundgen {

namespace {

// Sample counts, filter coefficients and the written file headers all derive from this rate, so
// pitches and durations hold when it changes.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<float>;

// A fixed noise sequence, so every run writes the same effects.
struct Noise {
  // The state must never be zero: the shifts and xors would keep it zero and next() would return
  // -1 for good. Each sound makes its own Noise, so an extra draw in one leaves the others
  // unchanged.
  uint32_t s = 0x9e3779b9u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state onto -1 to 1; 0x80000000 gives 0.
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

// Rounds to the nearest sample: 0.004 s is 88.2 samples and gives 88. So Tm(Samples(start)) can
// fall up to half a sample before start, and note loops may begin with a slightly negative t.
// Negative durations must not be passed, as the result is unsigned.
size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
double Tm(size_t i) { return static_cast<double>(i) / kRate; }

// Phases are counted in cycles, not radians. The saw is 0 at phase 0, climbs to 1 just before 0.5,
// then jumps to -1.
double Saw(double phase) { return 2.0 * (phase - std::floor(phase + 0.5)); }
double Square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; }
// Starts at its peak: 1 at phase 0, 0 at 0.25, -1 at 0.5.
double Tri(double phase) { return 1.0 - 4.0 * std::abs(phase - std::floor(phase + 0.5)); }
// Equal temperament around note 69 = 440 Hz; 81 gives 880. Fractions are allowed and serve for
// detuning, as with 45.1 in TimeOut.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack, then exponential decay with the given time constant.
double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}
// Linear attack, hold, linear release over a note of `len` seconds.
double Gate(double t, double len, double attack, double release) {
  if (t < 0 || t > len) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (len - t) / release) : 1.0;
  return std::min(a, r);
}

// One-pole filter: each call moves y the fraction a of the way to the input. A cutoff of 900 Hz
// gives a of about 0.23; higher cutoffs bring a closer to 1 and let more through. It carries
// state, so each voice needs its own and must feed it samples in order.
struct LowPass {
  double a, y = 0;
  explicit LowPass(double cutoff) : a(1.0 - std::exp(-2.0 * kPi * cutoff / kRate)) {}
  // Keeps y, so the cutoff can be swept on every sample without a jump in the output.
  void set(double cutoff) { a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); }
  double operator()(double x) { return y += a * (x - y); }
};

// Scales to an absolute peak, so the gains inside an effect matter only relative to each other.
// Silence is left as it is, which avoids dividing by zero.
void Normalize(Wave& w, float peak) {
  float m = 0;
  for (float v : w) m = std::max(m, std::abs(v));
  if (m > 0)
    for (float& v : w) v *= peak / m;
}

// Short fades at both ends so one-shot sounds start and end at rest.
void Edges(Wave& w) {
  // At most 88 samples a side, and never more than half the sound, so the two fades cannot
  // overlap. The first and last samples become exactly 0. Sounds that loop skip this, since the
  // fades would be heard as a dip at each repeat.
  size_t n = std::min(w.size() / 2, Samples(0.004));
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    w[i] *= g;
    w[w.size() - 1 - i] *= g;
  }
}

// ---- effects

// A diesel firing at `fire` Hz: pulses with a few harmonics and a rumble of
// noise. Whole cycles in the second, so it loops.
Wave Engine(double fire, double rough, double brightness) {
  Wave w(Samples(1.0));
  Noise n;
  LowPass lp(brightness);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // The lowest partial runs at half of `fire`, so `fire` has to be an even whole number for
    // every partial to close at one second: 30 gives 15 cycles, while 31 would give 15.5 and break
    // the loop.
    double ph = fire * t;
    // The sixth power narrows the raised cosine into a short thump per firing: 1 at the top of the
    // cycle, about 0.016 a quarter cycle later.
    double pulse = std::pow(0.5 + 0.5 * std::cos(2 * kPi * ph), 6.0);
    double tone = 0.6 * std::sin(2 * kPi * ph * 0.5) + 0.5 * std::sin(2 * kPi * ph) + 0.3 * std::sin(2 * kPi * ph * 2) +
                  0.15 * Saw(ph * 3);
    w[i] = static_cast<float>(lp(tone * (0.4 + 0.6 * pulse) + rough * n.next() * pulse));
  }
  Normalize(w, 0.8f);
  return w;
}

Wave Horn() {
  Wave w(Samples(1.2));
  LowPass lp(1800);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // Two saws about a major third apart, over a square an octave below the first.
    double v = Saw(370.0 * t) + Saw(466.2 * t) + 0.5 * Square(185.0 * t);
    w[i] = static_cast<float>(lp(v) * Gate(t, 1.2, 0.03, 0.12));
  }
  Normalize(w, 0.8f);
  return w;
}

// One wail of a siren, 600 up to 1200 Hz and back in 1.5 s.
Wave Siren() {
  Wave w(Samples(1.5));
  double phase = 0;
  LowPass lp(3000);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    double f = 900.0 - 300.0 * std::cos(2 * kPi * t / 1.5);
    // The pitch moves, so the phase is summed from the momentary frequency; multiplying f by t
    // would bend the pitch further as t grows.
    phase += f / kRate;
    w[i] = static_cast<float>(lp(0.7 * Tri(phase) + 0.3 * Square(phase)) * Gate(t, 1.5, 0.05, 0.2));
  }
  Normalize(w, 0.75f);
  return w;
}

// A pump's hum that rises as the ram moves, with the hiss of oil.
Wave Hydraulics() {
  Wave w(Samples(2.0));
  Noise n;
  LowPass hiss(2500), body(600);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    double f = 95.0 + 25.0 * t;
    phase += f / kRate;
    double v = body(Saw(phase) + 0.4 * Square(phase * 2)) + 0.25 * hiss(n.next());
    w[i] = static_cast<float>(v * Gate(t, 2.0, 0.15, 0.25));
  }
  Normalize(w, 0.7f);
  return w;
}

Wave Click() {
  Wave w(Samples(0.05));
  Noise n;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    w[i] = static_cast<float>((0.6 * std::sin(2 * kPi * 2100 * t) + 0.4 * n.next()) * std::exp(-t / 0.008));
  }
  Normalize(w, 0.7f);
  Edges(w);
  return w;
}

// Bell-like notes: a sine with a few inharmonic partials.
void Bell(Wave& w, double start, double freq, double decay, double gain) {
  // Adds to what is in the buffer, so notes overlap, and rings until the buffer ends; a start past
  // the end adds nothing. The upper partials fade faster than the fundamental, leaving a purer
  // tone. Pluck returns 0 for the slightly negative t that rounding can give.
  for (size_t i = Samples(start); i < w.size(); ++i) {
    double t = Tm(i) - start;
    double v = std::sin(2 * kPi * freq * t) + 0.4 * std::sin(2 * kPi * freq * 2.76 * t) * std::exp(-t / (decay * 0.4)) +
               0.2 * std::sin(2 * kPi * freq * 5.4 * t) * std::exp(-t / (decay * 0.2));
    w[i] += static_cast<float>(gain * v * Pluck(t, 0.003, decay));
  }
}

// Two bells a fifth apart, 90 ms between their starts, both ringing to the end.
Wave Reward() {
  Wave w(Samples(0.6));
  Bell(w, 0.0, Midi(84), 0.2, 1.0);
  Bell(w, 0.09, Midi(91), 0.25, 0.9);
  Normalize(w, 0.75f);
  Edges(w);
  return w;
}

Wave GetReward() {
  Wave w(Samples(1.1));
  // A rising major arpeggio; the starts are 80 ms apart, so the last note enters at 0.32 s.
  const std::array<double, 5> notes = {72, 76, 79, 84, 88};
  for (size_t k = 0; k < notes.size(); ++k) Bell(w, 0.08 * static_cast<double>(k), Midi(notes[k]), 0.35, 1.0);
  Normalize(w, 0.75f);
  Edges(w);
  return w;
}

Wave Coins() {
  Wave w(Samples(0.6));
  Bell(w, 0.0, 2637.0, 0.12, 1.0);
  Bell(w, 0.0, 3951.0, 0.10, 0.6);
  Bell(w, 0.08, 3136.0, 0.15, 0.9);
  Bell(w, 0.08, 4699.0, 0.12, 0.5);
  Normalize(w, 0.7f);
  Edges(w);
  return w;
}

// Brassy notes: a filtered saw pair.
void Brass(Wave& w, double start, double len, double note, double gain) {
  LowPass lp(2200);
  double f = Midi(note);
  for (size_t i = Samples(start); i < std::min(w.size(), Samples(start + len + 0.05)); ++i) {
    double t = Tm(i) - start;
    double v = Saw(f * t) + 0.6 * Saw(f * 1.003 * t) + 0.3 * Square(f * 0.5 * t);
    w[i] += static_cast<float>(gain * lp(v) * Gate(t, len, 0.02, 0.08));
  }
}

Wave Win() {
  Wave w(Samples(2.5));
  Brass(w, 0.00, 0.14, 72, 1.0);
  Brass(w, 0.15, 0.14, 76, 1.0);
  Brass(w, 0.30, 0.14, 79, 1.0);
  // The three short notes lead into this held chord, which lasts until 2.35 s of the 2.5 s buffer.
  for (double n : {72.0, 76.0, 79.0, 84.0}) Brass(w, 0.45, 1.9, n, 0.6);
  Bell(w, 0.45, Midi(96), 0.6, 0.4);
  Normalize(w, 0.75f);
  Edges(w);
  return w;
}

Wave Fail() {
  Wave w(Samples(1.6));
  const std::array<double, 4> notes = {67, 66, 65, 64};
  for (size_t k = 0; k < notes.size(); ++k) {
    // Four notes falling by semitones, the last held longer: it runs from 0.9 to 1.55 s, inside
    // the 1.6 s buffer.
    double start = 0.3 * static_cast<double>(k), len = k + 1 == notes.size() ? 0.65 : 0.26;
    LowPass lp(900);
    for (size_t i = Samples(start); i < std::min(w.size(), Samples(start + len + 0.05)); ++i) {
      double t = Tm(i) - start;
      // The bend multiplies t inside the phase, so the heard frequency falls twice as fast as the
      // factor: by 0.06 a second, about 4% at the end of the 0.65 s note.
      double bend = k + 1 == notes.size() ? 1.0 - 0.03 * t : 1.0;
      // The cutoff opens from 500 to 1200 Hz at mid-note and closes again, for a "wah" on each
      // note.
      double wah = 500 + 700 * std::sin(kPi * std::min(1.0, t / len));
      lp.set(wah);
      w[i] += static_cast<float>(lp(Saw(Midi(notes[k] - 12) * bend * t)) * Gate(t, len, 0.02, 0.08));
    }
  }
  Normalize(w, 0.75f);
  Edges(w);
  return w;
}

// The clock runs out: five quickening ticks, then a low double buzzer.
Wave TimeOut() {
  Wave w(Samples(1.7));
  Noise n;
  double start = 0.0;
  for (int k = 0; k < 5; ++k) {
    const double freq = k % 2 ? 1500.0 : 1900.0;
    for (size_t i = Samples(start); i < std::min(w.size(), Samples(start + 0.06)); ++i) {
      double t = Tm(i) - start;
      w[i] += static_cast<float>((0.7 * std::sin(2 * kPi * freq * t) + 0.3 * n.next()) * std::exp(-t / 0.012) * 0.8);
    }
    // The gaps shrink from 0.17 to 0.09 s and add up to 0.65 s, which is where `start` stands for
    // the buzzers below.
    start += 0.17 - 0.02 * k;
  }
  for (int b = 0; b < 2; ++b) {
    // The buzzes begin at 0.75 and 1.17 s. The second would last until 1.72 s, so the bound on
    // w.size() stops it at 1.7 s and Edges brings the cut to zero.
    const double at = start + 0.1 + 0.42 * b, len = b ? 0.55 : 0.32;
    LowPass lp(1400);
    for (size_t i = Samples(at); i < std::min(w.size(), Samples(at + len)); ++i) {
      double t = Tm(i) - at;
      w[i] += static_cast<float>(lp(0.6 * Square(Midi(45) * t) + 0.4 * Saw(Midi(45.1) * t)) * Gate(t, len, 0.01, 0.06));
    }
  }
  Normalize(w, 0.75f);
  Edges(w);
  return w;
}

// A noise sweep: rising for a window that opens, falling for one that closes.
Wave Whoosh(bool rising) {
  Wave w(Samples(0.3));
  Noise n;
  LowPass lp(500);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i), x = t / 0.3;
    lp.set(rising ? 400 + 4000 * x : 4400 - 4000 * x);
    w[i] = static_cast<float>(lp(n.next()) * std::sin(kPi * x));
  }
  Normalize(w, 0.5f);
  Edges(w);
  return w;
}

Wave Punch() {
  Wave w(Samples(0.3));
  Noise n;
  LowPass lp(1200);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // The pitch drops from 200 Hz towards 60 Hz within a few hundredths of a second, which makes
    // the thud; the phase is summed because of that drop.
    phase += (60.0 + 140.0 * std::exp(-t / 0.03)) / kRate;
    w[i] = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-t / 0.08) + 0.6 * lp(n.next()) * std::exp(-t / 0.02));
  }
  Normalize(w, 0.8f);
  Edges(w);
  return w;
}

// An "oof": a falling voiced tone through a vowel-like filter.
Wave Hurt() {
  Wave w(Samples(0.6));
  LowPass f1(700), f2(700);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    phase += (190.0 - 70.0 * t / 0.6) / kRate;
    f1.set(900 - 500 * t / 0.6);
    // Two filters in series cut the saw's highs more steeply than one; the first closes from 900
    // to 400 Hz as the voice falls from 190 to 120 Hz.
    double v = f2(f1(Saw(phase)));
    w[i] = static_cast<float>(v * Gate(t, 0.55, 0.03, 0.25));
  }
  Normalize(w, 0.7f);
  Edges(w);
  return w;
}

// Hissing spray; `crackle` adds the pops of a sticker peeled off.
Wave Spray(double seconds, double crackle) {
  Wave w(Samples(seconds));
  Noise n;
  LowPass lo(6000), hi(1500);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    double x = n.next();
    // Subtracting the duller copy from the brighter one leaves a band, roughly 1500 to 6000 Hz.
    double v = lo(x) - hi(x);
    // next() spans -1 to 1, so the chance per sample is half of `crackle`: 0.02 gives 1%, some 220
    // pops a second. With 0 the test stops before drawing, so plain spray uses one noise value per
    // sample. The pops are added after the filters and stay sharp.
    if (crackle > 0 && n.next() > 1.0 - crackle) v += 2.0 * n.next();
    w[i] = static_cast<float>(v * Gate(t, seconds, 0.05, 0.2));
  }
  Normalize(w, 0.55f);
  Edges(w);
  return w;
}

// An impact wrench: a burst of ratchet clicks over a motor whine.
Wave Ratchet() {
  Wave w(Samples(0.8));
  Noise n;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // Time since the last click, which restarts the decay 28 times a second.
    double tick = std::fmod(t, 1.0 / 28.0);
    // As t is squared in the phase, the whine climbs by 400 Hz a second, from 700 to 1000 Hz at
    // 0.75 s.
    double v = n.next() * std::exp(-tick / 0.004) + 0.3 * Saw((700 + 200 * t) * t);
    w[i] = static_cast<float>(v * Gate(t, 0.75, 0.01, 0.1));
  }
  Normalize(w, 0.6f);
  Edges(w);
  return w;
}

Wave Upgrade() {
  Wave w(Samples(0.9));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // Sweeps two octaves, 400 to 1600 Hz, in half a second; the bells enter 20 ms before it ends.
    phase += (400.0 * std::pow(4.0, t / 0.5)) / kRate;
    if (t < 0.5) w[i] = static_cast<float>(0.5 * Tri(phase) * Gate(t, 0.5, 0.01, 0.05));
  }
  Bell(w, 0.48, Midi(88), 0.3, 0.8);
  Bell(w, 0.48, Midi(95), 0.3, 0.5);
  Normalize(w, 0.7f);
  Edges(w);
  return w;
}

// Hammer blows and clanks of something being built.
Wave Building() {
  Wave w(Samples(2.0));
  Noise n;
  for (double start : {0.0, 0.45, 0.9, 1.35}) {
    // A new filter for each blow, but one Noise for all, so the blows do not sound identical.
    LowPass lp(900);
    for (size_t i = Samples(start); i < std::min(w.size(), Samples(start + 0.4)); ++i) {
      double t = Tm(i) - start;
      w[i] += static_cast<float>(std::sin(2 * kPi * 110 * t) * std::exp(-t / 0.05) + lp(n.next()) * std::exp(-t / 0.03));
    }
    Bell(w, start + 0.01, 1250.0, 0.09, 0.35);
  }
  Normalize(w, 0.75f);
  Edges(w);
  return w;
}

// The indicator relay: a tick and a tock each 0.4 s (loops).
Wave Indicator() {
  Wave w(Samples(0.8));
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // Time since the current tick or tock. Each starts at a sine's zero and has died away long
    // before the next, so the loop joins without Edges.
    double a = t < 0.4 ? t : t - 0.4;
    double f = t < 0.4 ? 1800.0 : 1400.0;
    w[i] = static_cast<float>(std::sin(2 * kPi * f * a) * std::exp(-a / 0.006));
  }
  Normalize(w, 0.6f);
  return w;
}

Wave Brake() {
  Wave w(Samples(0.8));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    phase += (2300.0 + 60.0 * std::sin(2 * kPi * 7 * t)) / kRate;
    w[i] = static_cast<float>((std::sin(2 * kPi * phase) + 0.3 * std::sin(4 * kPi * phase)) * Gate(t, 0.8, 0.05, 0.3));
  }
  Normalize(w, 0.5f);
  Edges(w);
  return w;
}

// Reversing beep: 0.5 s on, 0.5 s off (loops).
Wave ReverseBeep() {
  Wave w(Samples(1.0));
  for (size_t i = 0; i < w.size(); ++i) {
    double t = Tm(i);
    // Gate is 0 after 0.5 s, which makes the silent half of the loop.
    w[i] = static_cast<float>(0.8 * Square(1000.0 * t) * 0.5 * Gate(t, 0.5, 0.005, 0.005));
  }
  Normalize(w, 0.6f);
  return w;
}

// ---- music: a few bars of drums, bass, chords and an arpeggio, rendered
// into a ring so that the tails wrap to the start and the loop is seamless.

struct Song {
  double bpm;
  int root;                            // midi note of the key
  std::vector<std::array<int, 3>> chords;  // scale offsets from the root, one chord per bar
  bool drums;
  double arpGain;
  double bellGain;
};

// The ring that a song is mixed into. Its length must not be zero when add is called, because the
// index is taken modulo that length.
struct Stereo {
  Wave l, r;
  explicit Stereo(size_t n) : l(n), r(n) {}
  void add(size_t i, double v, double pan) {  // pan -1 left .. 1 right
    size_t k = i % l.size();
    // Equal-power panning: the squared gains add up to 1, so loudness holds as a sound moves; the
    // centre gives 0.71 on each side. A pan outside -1 to 1 would take the root of a negative
    // number.
    l[k] += static_cast<float>(v * std::sqrt(0.5 * (1.0 - pan)));
    r[k] += static_cast<float>(v * std::sqrt(0.5 * (1.0 + pan)));
  }
};

// Mixes one note into the ring. The index runs on past the ring's end and add wraps it, while t
// keeps counting from the note's start, so a tail continues smoothly at the beginning of the song.
// The voice gets the phase in cycles and the time in seconds.
void Note(Stereo& out, double start, double len, double freq, double gain, double pan,
          const std::function<double(double phase, double t)>& voice, double release) {
  size_t from = Samples(start), to = Samples(start + len + release);
  for (size_t i = from; i < to; ++i) {
    double t = Tm(i) - start;
    // A 10 ms rise, full level until `len`, then a straight fall to 0 over `release`, which comes
    // on top of `len`.
    double env = t < len ? std::min(1.0, t / 0.01) : std::max(0.0, 1.0 - (t - len) / release);
    out.add(i, gain * env * voice(freq * t, t), pan);
  }
}

Stereo Music(const Song& s) {
  const double beat = 60.0 / s.bpm;
  const int bars = static_cast<int>(s.chords.size());
  // Four beats to a bar and nothing added for tails: 8 bars at 112 bpm make 378000 samples, about
  // 17.1 s. The last bar's pad sounds 0.25 s beyond that and lands on the first bar.
  Stereo out(Samples(bars * 4 * beat));
  Noise n;
  auto pad = [](double ph, double) { return 0.5 * Saw(ph) + 0.5 * Saw(ph * 1.004); };
  auto bass = [](double ph, double t) { return (0.7 * Tri(ph) + 0.3 * Square(ph)) * std::exp(-t / 0.6); };
  auto arp = [](double ph, double t) { return Tri(ph) * std::exp(-t / 0.25); };
  auto bell = [](double ph, double t) {
    return (std::sin(2 * kPi * ph) + 0.3 * std::sin(2 * kPi * ph * 2.76)) * std::exp(-t / 0.5);
  };
  for (int bar = 0; bar < bars; ++bar) {
    double t0 = bar * 4 * beat;
    const auto& ch = s.chords[static_cast<size_t>(bar)];
    for (int k = 0; k < 3; ++k)
      Note(out, t0, 4 * beat - 0.05, Midi(s.root + ch[static_cast<size_t>(k)]), 0.07, k - 1.0 > 0 ? 0.4 : -0.4, pad,
           0.3);
    for (int b = 0; b < 4; ++b) {
      double note = s.root - 24 + ch[0] + (b == 2 ? 7 : 0);
      Note(out, t0 + b * beat, beat * 0.8, Midi(note), 0.35, 0.0, bass, 0.05);
    }
    for (int e = 0; e < 8; ++e) {
      // Steps of two through three chord notes, shifted by the bar: bar 0 plays 0 2 1 0 2 1 0 2,
      // bar 1 starts from 1. Every fourth eighth goes up an octave.
      int idx = (e * 2 + bar) % 3;
      double note = s.root + 12 + ch[static_cast<size_t>(idx)] + (e % 4 == 3 ? 12 : 0);
      Note(out, t0 + e * beat / 2, beat / 2, Midi(note), s.arpGain, e % 2 ? 0.5 : -0.5, arp, 0.1);
    }
    if (s.bellGain > 0 && bar % 2 == 0)
      Note(out, t0 + 2 * beat, beat, Midi(s.root + 24 + ch[2]), s.bellGain, 0.3, bell, 1.0);
    // Only drums may follow here; a part meant for every song has to come before this line.
    if (!s.drums) continue;
    for (int b = 0; b < 4; ++b) {
      double bt = t0 + b * beat;
      // kick on 1 and 3, snare on 2 and 4, hats on the eighths
      if (b % 2 == 0) {
        double ph = 0;
        for (size_t i = Samples(bt); i < Samples(bt + 0.25); ++i) {
          double t = Tm(i) - bt;
          ph += (50.0 + 90.0 * std::exp(-t / 0.03)) / kRate;
          out.add(i, 0.5 * std::sin(2 * kPi * ph) * std::exp(-t / 0.12), 0.0);
        }
      } else {
        LowPass lp(3500);
        for (size_t i = Samples(bt); i < Samples(bt + 0.2); ++i) {
          double t = Tm(i) - bt;
          out.add(i, (0.25 * lp(n.next()) + 0.1 * std::sin(2 * kPi * 190 * t)) * std::exp(-t / 0.06), 0.1);
        }
      }
      for (int h = 0; h < 2; ++h) {
        double ht = bt + h * beat / 2;
        LowPass lp(7000);
        for (size_t i = Samples(ht); i < Samples(ht + 0.05); ++i) {
          double t = Tm(i) - ht, x = n.next();
          // Taking the filtered noise away from the noise leaves the highs, the hat's sizzle.
          out.add(i, 0.08 * (x - lp(x)) * std::exp(-t / 0.015), -0.3);
        }
      }
    }
  }
  // One peak for both channels, so that scaling keeps the stereo balance. No fades follow, as they
  // would open a gap at the loop point.
  float m = 0;
  for (size_t i = 0; i < out.l.size(); ++i) m = std::max({m, std::abs(out.l[i]), std::abs(out.r[i])});
  if (m > 0)
    for (size_t i = 0; i < out.l.size(); ++i) {
      out.l[i] *= 0.7f / m;
      out.r[i] *= 0.7f / m;
    }
  return out;
}

// Scale offsets of triads.
constexpr std::array<int, 3> I{0, 4, 7}, ii{2, 5, 9}, IV{5, 9, 12}, V{7, 11, 14}, vi{9, 12, 16}, im{0, 3, 7},
    VI{-4, 0, 3}, III{3, 7, 10}, VII{-2, 2, 5}, iv{5, 8, 12};

bool WriteFile(const std::filesystem::path& path, int format, int channels, const std::vector<float>& interleaved,
               std::string& error) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (!f) {
    // No handle exists when opening fails, so the null argument asks libsndfile for the error of
    // the last open.
    error = path.string() + ": cannot be written (" + sf_strerror(nullptr) + ")";
    return false;
  }
  // The quality only applies to the compressed format and has to be set before the first samples
  // are written.
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
    double quality = 0.35;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  // libsndfile counts frames here, one sample per channel: 2000 interleaved stereo values are 1000
  // frames.
  sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels));
  sf_count_t wrote = sf_writef_float(f, interleaved.data(), frames);
  sf_close(f);
  if (wrote != frames) {
    error = path.string() + ": the sound was not fully written";
    return false;
  }
  return true;
}

// `name` becomes the file name, so renaming an entry renames its file. `loops` is only reported by
// Catalogue; it does not change the rendering. `make` is called by Generate alone.
struct Effect {
  const char* name;
  bool loops;
  std::function<Wave()> make;
};

std::vector<Effect> Effects() {
  return {
      {"EngineLow", true, [] { return Engine(30.0, 0.35, 900); }},
      {"EngineHigh", true, [] { return Engine(62.0, 0.5, 1800); }},
      {"Horn", false, Horn},
      {"TruckSiren", false, Siren},
      {"Hydraulics", false, Hydraulics},
      {"Menu_Click01", false, Click},
      {"reward", false, Reward},
      {"GetReward", false, GetReward},
      {"Buy", false, Coins},
      {"LevelComplete", false, Win},
      {"Fail", false, Fail},
      {"TimeOut", false, TimeOut},
      {"UIShow", false, [] { return Whoosh(true); }},
      {"UIHide", false, [] { return Whoosh(false); }},
      {"Punch", false, Punch},
      {"Hurted_Man", false, Hurt},
      {"Paint", false, [] { return Spray(0.8, 0.0); }},
      {"vinyls", false, [] { return Spray(0.8, 0.02); }},
      {"WheelUpdate", false, Ratchet},
      {"upgrade", false, Upgrade},
      {"building", false, Building},
      {"Indicator", true, Indicator},
      {"Brake", false, Brake},
      {"ReverseBeep", true, ReverseBeep},
  };
}

// Each entry gives tempo, key, one chord per bar, drums, arpeggio gain and bell gain. A bell gain
// of 0 leaves the bells out.
std::vector<std::pair<const char*, Song>> Songs() {
  return {
      {"Cover", {112, 60, {I, V, vi, IV, I, V, IV, V}, true, 0.12, 0.0}},
      {"truckCollectGarbage", {124, 67, {I, IV, V, IV, I, ii, IV, V}, true, 0.14, 0.0}},
      {"tuckClearGarbage", {100, 57, {im, VI, III, VII, im, iv, VI, VII}, true, 0.1, 0.0}},
      {"GIFT", {90, 65, {I, vi, IV, V, I, vi, ii, V}, false, 0.1, 0.12}},
  };
}

}  // namespace

// Paths are relative to the folder given to Generate and must be built the same way as there.
// Songs are always listed as looping, since Music wraps their tails.
std::vector<SoundFile> Catalogue() {
  std::vector<SoundFile> out;
  for (auto& e : Effects()) out.push_back({std::string("sfx/") + e.name + ".wav", false, e.loops});
  for (auto& [name, song] : Songs()) out.push_back({std::string("music/") + name + ".ogg", true, true});
  return out;
}

bool Generate(const std::filesystem::path& audioDir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(audioDir / "sfx", ec);
  std::filesystem::create_directories(audioDir / "music", ec);
  if (ec) {
    error = audioDir.string() + ": cannot make the sfx and music folders (" + ec.message() + ")";
    return false;
  }
  for (auto& e : Effects())
    if (!WriteFile(audioDir / "sfx" / (std::string(e.name) + ".wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, e.make(),
                   error))
      return false;
  for (auto& [name, song] : Songs()) {
    Stereo s = Music(song);
    // Left samples go to even places and right ones to odd, the order WriteFile expects for two
    // channels.
    std::vector<float> inter(s.l.size() * 2);
    for (size_t i = 0; i < s.l.size(); ++i) {
      inter[2 * i] = s.l[i];
      inter[2 * i + 1] = s.r[i];
    }
    if (!WriteFile(audioDir / "music" / (std::string(name) + ".ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, inter,
                   error))
      return false;
  }
  return true;
}

}  // namespace soundgen
