#pragma once

// The physical model behind the impulse-response library: guitar bodies as
// sets of radiating patches driven by body modes, an XY microphone pair at a
// 3 x 3 grid of placements, three microphone voicings, two inverted pickups,
// a floor reflection and a short diffuse tail. Everything is deterministic:
// the random parts come from a hand-written generator seeded per file, and the
// maths is plain double precision with our own FFT.

#include <array>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace irsynth
{
constexpr double sampleRate = 44100.0;
constexpr int fftOrder = 15;
constexpr int fftSize = 1 << fftOrder; // 32768 = 8 x 4096
constexpr int numBins = fftSize / 2 + 1;
constexpr double peakLevel = 0.966; // -0.3 dBFS
constexpr int numGuitars = 6;
constexpr int numMics = 3;
constexpr int numPickups = 2;
constexpr int gridSize = 3;

using Complex = std::complex<double>;

struct GuitarModel
{
    const char* resourceName;
    double a0, qA0;     // air resonance
    double t2, qT2;     // top, T(1,1)2
    double t3, qT3;     // back, T(1,1)3
    double t21, t12, t31;
    double scale;       // body size relative to the grand auditorium
    double tiltDbPerOctave; // spectral tilt above 1 kHz (wood, bracing)
    int numSamples;     // samples per file
};

struct MicModel
{
    const char* resourceName;
    double patternB; // D(theta) = (1 - B) + B cos(theta)
};

extern const std::array<GuitarModel, numGuitars> guitars;
extern const std::array<MicModel, numMics> mics;
extern const std::array<const char*, numPickups> pickupCodes;

/** File name of one response, e.g. "MARTIN_0028EC_ADX51_PK_X0Y0_MID.wav". */
std::string fileName (int guitar, int mic, int pickup, int x, int y, bool side);

/** Frequency of FFT bin k in Hz. */
inline double binFrequency (int k) { return (double) k * sampleRate / (double) fftSize; }

/** In-place radix-2 complex FFT of fftSize points; inverse is unscaled. */
void fft (std::vector<Complex>& data, bool inverse);

/** The microphone's own far-field, on-axis response (numBins values). */
std::vector<Complex> micResponse (int mic);

/** The pickup's electrical response that the library inverts (numBins values). */
std::vector<Complex> pickupResponse (int pickup);

/** The regularised inverse of the pickup (numBins values). */
std::vector<Complex> pickupInverse (int pickup);

/** Largest gain the pickup inverse may apply (linear): +12 dB. */
double pickupInverseCap();

/** Body and placement only: MID and SIDE pressure at the XY pair (numBins values each). */
struct Placement
{
    std::vector<Complex> mid, side;
};
Placement placementResponse (int guitar, int mic, int x, int y);

/** One generated response, before encoding. */
struct Response
{
    std::string name; // file name
    int guitar = 0, mic = 0, pickup = 0, x = 0, y = 0;
    bool side = false;
    std::vector<float> samples; // numSamples of the guitar, already at library level
};

/** Generates the whole library: 648 responses, MID/SIDE pairs adjacent. */
std::vector<Response> generateLibrary();

/** Encodes samples as the library's WAV layout (RIFF, fmt, bext 602, junk 74, data). */
std::vector<char> encodeWav (const std::vector<float>& samples);

/** Quantises like encodeWav and decodes back (for measurements). */
float quantise24 (float sample);
} // namespace irsynth
