#include "IrModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace irsynth
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double speedOfSound = 343.0;

//==============================================================================
// SplitMix64: small, fast and identical on every platform.
class Random
{
public:
    explicit Random (std::uint64_t seed) : state (seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    /** Uniform in [0, 1). */
    double uniform() { return (double) (next() >> 11) * (1.0 / 9007199254740992.0); }

    double uniform (double lo, double hi) { return lo + (hi - lo) * uniform(); }

    /** Standard normal (Box-Muller). */
    double normal()
    {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return std::sqrt (-2.0 * std::log (u1)) * std::cos (2.0 * pi * u2);
    }

private:
    std::uint64_t state;
};

std::uint64_t seedFor (std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0, std::uint64_t d = 0)
{
    Random r (0x46524554ull ^ (a << 48) ^ (b << 32) ^ (c << 16) ^ d);
    r.next();
    return r.next();
}

double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

//==============================================================================
// Analogue second-order sections evaluated at s = j 2 pi f.
Complex jw (double f) { return Complex (0.0, 2.0 * pi * f); }

Complex highPass2 (double f, double fc, double q)
{
    const auto s = jw (f) / (2.0 * pi * fc);
    return s * s / (s * s + s / q + 1.0);
}

Complex lowPass2 (double f, double fc, double q)
{
    const auto s = jw (f) / (2.0 * pi * fc);
    return 1.0 / (s * s + s / q + 1.0);
}

Complex highPass1 (double f, double fc)
{
    const auto s = jw (f) / (2.0 * pi * fc);
    return s / (s + 1.0);
}

Complex peak (double f, double fc, double q, double gainDb)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const auto s = jw (f) / (2.0 * pi * fc);
    return (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
}

/** Velocity resonance of one mode: 1 at its frequency. */
Complex resonance (double f, double f0, double q)
{
    const double r = f / f0;
    const Complex damping (0.0, r / q);
    return damping / (Complex (1.0 - r * r, 0.0) + damping);
}

/** Raised-cosine step from 0 (at f <= lo) to 1 (at f >= hi), in log frequency. */
double logStep (double f, double lo, double hi)
{
    if (f <= lo)
        return 0.0;
    if (f >= hi)
        return 1.0;
    const double t = std::log (f / lo) / std::log (hi / lo);
    return 0.5 - 0.5 * std::cos (pi * t);
}

//==============================================================================
// Radiating patches on the top. Coordinates in metres for the grand
// auditorium, origin at the bridge, +x toward the neck; scaled per body.
enum SourceIndex
{
    hole,
    bridge,
    wingUpper, // lower-bout wing at +y
    wingLower, // lower-bout wing at -y
    boutUpper, // upper bout at +y
    boutLower, // upper bout at -y
    fret,
    numSources
};

struct Point
{
    double x, y;
};

constexpr std::array<Point, numSources> sourcePositions { {
    { 0.13, 0.0 },
    { -0.03, 0.0 },
    { -0.12, 0.13 },
    { -0.12, -0.13 },
    { 0.22, 0.08 },
    { 0.22, -0.08 },
    { 0.32, 0.0 },
} };

constexpr double patchRadius = 0.04; // effective size of a radiating patch
constexpr std::array<double, gridSize> micX { 0.32, 0.13, -0.07 };          // 12th fret, soundhole, bridge / lower bout
constexpr std::array<double, gridSize> micDistance { 0.0508, 0.2794, 0.508 }; // 2, 11 and 20 inches

struct Mode
{
    double f, q, level;
    std::array<double, numSources> shape;
};

/** Statistical level of the dense modes (dB re the air resonance). Above
    5 kHz it stays put: the top's roll-off (topRollOff) makes the fall there. */
double denseModeLevelDb (double f)
{
    if (f < 2000.0)
        return -6.0;
    if (f < 5000.0)
        return -6.0 - 3.0 * std::log2 (f / 2000.0) / std::log2 (2.5);
    return -9.0;
}

/** Corner frequencies of the top's high-frequency roll-off: a first-order fall
    from the first corner and a second-order one from the second. */
constexpr double rollOffCorner1 = 7000.0, rollOffCorner2 = 14000.0, rollOffQ2 = 0.6;

/** The top's velocity falls above 5 kHz (the bridge's mass and the wood's
    losses rising with frequency): about -7 dB/octave from 5 to 10 kHz, steeper
    above. It applies to every patch, so that the mass-controlled tails of the
    low modes, which would otherwise radiate a flat floor to 20 kHz, fall too. */
double topRollOff (double f)
{
    const double r1 = f / rollOffCorner1;
    const double r2 = f / rollOffCorner2;
    const double second = 1.0 / std::sqrt ((1.0 - r2 * r2) * (1.0 - r2 * r2) + r2 * r2 / (rollOffQ2 * rollOffQ2));
    return second / std::sqrt (1.0 + r1 * r1);
}

std::vector<Mode> bodyModes (int guitarIndex)
{
    const auto& g = guitars[(size_t) guitarIndex];
    std::vector<Mode> modes;

    //                                   hole  bridge wing+ wing-  bout+ bout-  fret
    modes.push_back ({ g.a0, g.qA0, 0.0, { 1.0, 0.12, 0.08, 0.08, 0.1, 0.1, 0.0 } });
    modes.push_back ({ g.t2, g.qT2, 1.0, { 0.0, 0.8, 0.5, 0.5, 0.4, 0.4, 0.0 } });
    modes.push_back ({ g.t3, g.qT3, -6.0, { 0.7, 0.25, 0.2, 0.2, 0.15, 0.15, 0.0 } });
    modes.push_back ({ g.t21, 25.0, -1.0, { 0.0, 0.0, 1.0, -1.0, 0.4, -0.4, 0.0 } });
    modes.push_back ({ g.t12, 25.0, -5.0, { -0.2, 0.6, 0.5, 0.5, -0.8, -0.8, 0.0 } });
    modes.push_back ({ g.t31, 28.0, -4.0, { 0.0, 1.0, -0.45, -0.45, 0.4, 0.4, 0.0 } });

    // Dense statistical modes above 600 Hz, seeded per body.
    Random random (seedFor (1, (std::uint64_t) guitarIndex));
    double f = 600.0 + random.uniform (0.0, 30.0);
    while (f < 18000.0)
    {
        const double q = random.uniform (20.0, 40.0);
        const double spacing = std::max (random.uniform (20.0, 40.0), f / 60.0 * random.uniform (0.7, 1.3));
        // Expected power of overlapping modes: sum |R|^2 ~ (pi f / (2 Q)) / spacing.
        const double overlap = std::max (1.0, pi * f / (2.0 * q) / spacing);
        const double level = denseModeLevelDb (f) + 20.0 * std::log10 (std::sqrt (1.0 / overlap)) - 6.0;

        Mode m { f, q, level, {} };
        m.shape[hole] = 0.25 * random.normal();
        for (int s = bridge; s <= boutLower; ++s)
            m.shape[(size_t) s] = random.normal() * (s >= boutUpper ? 0.6 : 1.0); // the upper bout is stiffer
        m.shape[fret] = 0.0;
        modes.push_back (m);
        f += spacing;
    }
    return modes;
}

/** Volume velocity of every patch (numSources x numBins), scaled so that a
    mode radiates its level at its own frequency. */
std::vector<std::vector<Complex>> sourceVelocities (int guitarIndex)
{
    const auto& g = guitars[(size_t) guitarIndex];
    std::vector<std::vector<Complex>> u ((size_t) numSources, std::vector<Complex> ((size_t) numBins));

    for (const auto& m : bodyModes (guitarIndex))
    {
        const double gain = dbToGain (m.level) * g.a0 / m.f;
        for (int k = 1; k < numBins; ++k)
        {
            const auto r = gain * resonance (binFrequency (k), m.f, m.q);
            for (size_t s = 0; s < (size_t) numSources; ++s)
                if (m.shape[s] != 0.0)
                    u[s][(size_t) k] += m.shape[s] * r;
        }
    }

    for (int k = 1; k < numBins; ++k)
    {
        const double f = binFrequency (k);

        // The air in the hole answers the top's volume velocity: below the
        // Helmholtz frequency it moves against the top (cancelling the bass),
        // above it moves with the top at a share falling as (fH / f)^2.
        Complex top = 0.0;
        for (int s = bridge; s <= boutLower; ++s)
            top += u[(size_t) s][(size_t) k];
        u[hole][(size_t) k] -= top * lowPass2 (f, g.a0, 0.7);

        // Body tilt above 1 kHz, then the top's roll-off above 5 kHz.
        const double rollOff = topRollOff (f);
        const double tilt = (f > 1000.0 ? dbToGain (g.tiltDbPerOctave * std::log2 (f / 1000.0)) : 1.0) * rollOff;
        for (int s = hole; s <= boutLower; ++s)
            u[(size_t) s][(size_t) k] *= tilt;

        // Strings and fretboard: weak, rising 6 dB/octave from 2 kHz; the rise
        // levels off at 5 kHz, where the neck falls with the top.
        const double rise = std::sqrt ((1.0 + (f / 2000.0) * (f / 2000.0)) / (1.0 + (f / 5000.0) * (f / 5000.0)));
        const double fretLevel = dbToGain (-20.0) * (g.a0 / f) * rise * rollOff;
        u[fret][(size_t) k] = fretLevel * highPass2 (f, 300.0, 0.7);
    }
    return u;
}

//==============================================================================
/** Power smoothing over 1/6 octave above 1 kHz (prefix sums over bins). */
std::vector<double> smoothPower (const std::vector<double>& power)
{
    std::vector<double> prefix ((size_t) numBins + 1, 0.0);
    for (int k = 0; k < numBins; ++k)
        prefix[(size_t) k + 1] = prefix[(size_t) k] + power[(size_t) k];

    std::vector<double> result (power);
    const double halfWidth = std::pow (2.0, 1.0 / 12.0) - 1.0;
    for (int k = 0; k < numBins; ++k)
    {
        const double f = binFrequency (k);
        if (f <= 1000.0)
            continue;
        const double fade = std::min (1.0, std::log2 (f / 1000.0) * 2.0); // widen over half an octave
        const int w = (int) (k * halfWidth * fade);
        if (w < 1)
            continue;
        const int lo = std::max (0, k - w);
        const int hi = std::min (numBins - 1, k + w);
        result[(size_t) k] = (prefix[(size_t) hi + 1] - prefix[(size_t) lo]) / (double) (hi - lo + 1);
    }
    return result;
}

/** Full-length minimum-phase spectra for two power spectra (real cepstrum).
    Both cepstra are real, so they share every transform: the first rides in
    the real part, the second in the imaginary part. */
std::array<std::vector<Complex>, 2> minimumPhaseSpectra (const std::vector<double>& powerA, const std::vector<double>& powerB)
{
    const auto floorOf = [] (const std::vector<double>& power)
    {
        double maxPower = 0.0;
        for (auto p : power)
            maxPower = std::max (maxPower, p);
        return maxPower * 1.0e-10; // -100 dB
    };
    const double floorA = floorOf (powerA), floorB = floorOf (powerB);

    std::vector<Complex> c ((size_t) fftSize);
    for (int k = 0; k < numBins; ++k)
    {
        const Complex logMag (0.5 * std::log (std::max (powerA[(size_t) k], floorA)), 0.5 * std::log (std::max (powerB[(size_t) k], floorB)));
        c[(size_t) k] = logMag;
        if (k > 0 && k < fftSize / 2)
            c[(size_t) (fftSize - k)] = logMag;
    }
    fft (c, true);

    // Fold: w = [1, 2 ... 2, 1, 0 ... 0].
    const double norm = 1.0 / fftSize;
    c[0] *= norm;
    for (int n = 1; n < fftSize / 2; ++n)
        c[(size_t) n] *= 2.0 * norm;
    c[fftSize / 2] *= norm;
    for (int n = fftSize / 2 + 1; n < fftSize; ++n)
        c[(size_t) n] = 0.0;

    fft (c, false);

    // Separate the two transforms, exponentiate the non-negative bins and
    // mirror them: both responses are real.
    std::array<std::vector<Complex>, 2> result { std::vector<Complex> ((size_t) fftSize), std::vector<Complex> ((size_t) fftSize) };
    for (int k = 0; k <= fftSize / 2; ++k)
    {
        const auto z = c[(size_t) k];
        const auto mirror = std::conj (c[(size_t) ((fftSize - k) % fftSize)]);
        const auto a = 0.5 * (z + mirror);
        const auto bTimesJ = 0.5 * (z - mirror);
        const Complex b (bTimesJ.imag(), -bTimesJ.real());
        result[0][(size_t) k] = std::exp (a);
        result[1][(size_t) k] = std::exp (b);
        if (k > 0 && k < fftSize / 2)
        {
            result[0][(size_t) (fftSize - k)] = std::conj (result[0][(size_t) k]);
            result[1][(size_t) (fftSize - k)] = std::conj (result[1][(size_t) k]);
        }
    }
    return result;
}

/** Spectrum of a seeded, decaying noise tail (full length). */
std::vector<Complex> diffuseTailSpectrum (std::uint64_t seed, double levelDb)
{
    Random random (seed);
    std::vector<Complex> noise ((size_t) fftSize);
    const int onset = (int) (0.004 * sampleRate);
    const double tau = 0.015 * sampleRate;
    const int length = 4096 - 512;
    double lp = 0.0;
    const double lpCoeff = std::exp (-2.0 * pi * 5000.0 / sampleRate);
    double energy = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const double white = random.normal();
        lp = (1.0 - lpCoeff) * white + lpCoeff * lp;
        if (n < onset)
            continue;
        const double rise = std::min (1.0, (n - onset) / (0.006 * sampleRate));
        const double v = lp * rise * std::exp (-(n - onset) / tau);
        noise[(size_t) n] = v;
        energy += v * v;
    }
    const double gain = dbToGain (levelDb) / std::sqrt (std::max (energy, 1.0e-30));
    for (auto& v : noise)
        v *= gain;
    fft (noise, false);
    return noise;
}

void writeLe (std::vector<char>& out, std::uint32_t value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        out.push_back ((char) ((value >> (8 * i)) & 0xff));
}

void writeTag (std::vector<char>& out, const char* tag)
{
    out.insert (out.end(), tag, tag + 4);
}

int quantiseToInt (float sample)
{
    const double scaled = std::round ((double) sample * 8388607.0);
    return (int) std::clamp (scaled, -8388608.0, 8388607.0);
}
} // namespace

//==============================================================================
const std::array<GuitarModel, numGuitars> guitars { {
    //  name               A0   Q    T2   Q   T3   Q    T21  T12  T31  scale tilt  samples
    { "MARTIN_0028EC",   116, 10, 218, 20, 252, 20, 290, 400, 500, 0.90, 0.6, 4095 },
    { "GIBSON_L00",      112, 9, 210, 18, 244, 20, 280, 390, 480, 0.88, -0.8, 4095 },
    { "LANDOLA_J80E",    96, 9, 182, 18, 214, 20, 260, 350, 430, 1.10, -0.4, 4096 },
    { "GUILD_D140CE",    100, 10, 192, 20, 224, 22, 270, 370, 440, 1.05, 0.0, 4096 },
    { "AYERS_DSR",       103, 11, 198, 22, 230, 22, 280, 380, 455, 1.04, 0.3, 4096 },
    { "TAYLOR_814CEDLX", 105, 10, 202, 20, 236, 22, 290, 395, 470, 1.00, 1.0, 4095 },
} };

const std::array<MicModel, numMics> mics { {
    { "ADX51", 0.5 },
    { "M201", 0.7 },
    { "SM57", 0.5 },
} };

const std::array<const char*, numPickups> pickupCodes { { "PK", "PZ" } };

std::string fileName (int guitar, int mic, int pickup, int x, int y, bool side)
{
    return std::string (guitars[(size_t) guitar].resourceName) + "_" + mics[(size_t) mic].resourceName + "_"
         + pickupCodes[(size_t) pickup] + "_X" + std::to_string (x) + "Y" + std::to_string (y)
         + (side ? "_SIDE.wav" : "_MID.wav");
}

void fft (std::vector<Complex>& data, bool inverse)
{
    const size_t n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (data[i], data[j]);
    }

    static std::vector<double> twiddleRe, twiddleIm;
    if (twiddleRe.size() != n / 2)
    {
        twiddleRe.resize (n / 2);
        twiddleIm.resize (n / 2);
        for (size_t i = 0; i < n / 2; ++i)
        {
            const auto w = std::polar (1.0, -2.0 * pi * (double) i / (double) n);
            twiddleRe[i] = w.real();
            twiddleIm[i] = w.imag();
        }
    }

    // Complex arithmetic spelled out on the interleaved doubles: the same
    // products and sums as std::complex, without its slow special-value path.
    auto* d = reinterpret_cast<double*> (data.data());
    const double sign = inverse ? -1.0 : 1.0;
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const size_t half = len / 2;
        const size_t step = n / len;
        for (size_t j = 0; j < half; ++j)
        {
            const double wr = twiddleRe[j * step];
            const double wi = sign * twiddleIm[j * step];
            for (size_t i = j; i < n; i += len)
            {
                double* a = d + 2 * i;
                double* b = d + 2 * (i + half);
                const double vr = b[0] * wr - b[1] * wi;
                const double vi = b[0] * wi + b[1] * wr;
                const double ur = a[0], ui = a[1];
                a[0] = ur + vr;
                a[1] = ui + vi;
                b[0] = ur - vr;
                b[1] = ui - vi;
            }
        }
    }
}

std::vector<Complex> micResponse (int mic)
{
    std::vector<Complex> h ((size_t) numBins, 0.0);
    for (int k = 1; k < numBins; ++k)
    {
        const double f = binFrequency (k);
        Complex v;
        switch (mic)
        {
            case 0: // small-diaphragm condenser
                v = highPass2 (f, 35.0, 0.7) * peak (f, 10000.0, 1.2, 2.5) * lowPass2 (f, 20000.0, 0.707);
                break;
            case 1: // dynamic hypercardioid
                v = highPass2 (f, 90.0, 0.6) * peak (f, 4500.0, 0.8, 3.0) * peak (f, 9000.0, 2.0, 2.0)
                  * lowPass2 (f, 15000.0, 0.707);
                break;
            default: // dynamic cardioid with the presence peak; its top end falls steeply
                v = highPass2 (f, 160.0, 0.7) * peak (f, 5500.0, 1.2, 5.0) * peak (f, 8000.0, 4.0, -3.0)
                  * peak (f, 9500.0, 3.0, 3.0) * lowPass2 (f, 12500.0, 0.541) * lowPass2 (f, 12500.0, 1.307);
                break;
        }
        h[(size_t) k] = v;
    }
    return h;
}

std::vector<Complex> pickupResponse (int pickup)
{
    std::vector<Complex> h ((size_t) numBins, 0.0);
    for (int k = 1; k < numBins; ++k)
    {
        const double f = binFrequency (k);
        if (pickup == 0) // magnetic: coil resonance, then -12 dB/octave
            h[(size_t) k] = highPass1 (f, 30.0) * lowPass2 (f, 4500.0, 1.58);
        else // piezo: preamp high-pass, "quack" peaks
            h[(size_t) k] = highPass2 (f, 20.0, 0.7) * peak (f, 1500.0, 1.0, 4.0) * peak (f, 7000.0, 1.5, 5.0);
    }
    return h;
}

double pickupInverseCap() { return dbToGain (12.0); }

std::vector<Complex> pickupInverse (int pickup)
{
    const auto u = pickupResponse (pickup);
    const double cap = pickupInverseCap();
    const double epsilonInBand = 1.0 / (4.0 * cap * cap);

    // Usable band of the pickup; outside it the inverse fades to nothing. The
    // upper edge is a raised cosine centred on bandHi, and the regularisation
    // moves between its in-band value and 1 geometrically, so the boost lets
    // go evenly across the edge instead of collapsing at its start. The
    // magnetic pickup's usable band ends near 9 kHz: its boost holds to there
    // and is gone by 11 kHz, where the coil's -12 dB/octave fall is left in
    // place, not boosted back. Its edge spans an octave; a half-octave edge
    // behind that much boost rings and moves the response's peak late.
    const double bandLo = pickup == 0 ? 40.0 : 25.0;
    const double bandHi = pickup == 0 ? 10000.0 : 16000.0;
    const double halfEdge = pickup == 0 ? std::sqrt (2.0) : std::pow (2.0, 0.25);

    std::vector<Complex> c ((size_t) numBins, 0.0);
    for (int k = 1; k < numBins; ++k)
    {
        const double f = binFrequency (k);
        const double inBand = logStep (f, bandLo / std::sqrt (2.0), bandLo) * (1.0 - logStep (f, bandHi / halfEdge, bandHi * halfEdge));
        const double epsilon = std::pow (epsilonInBand, inBand);
        const auto uk = u[(size_t) k];
        c[(size_t) k] = std::conj (uk) / (std::norm (uk) + epsilon);
    }
    return c;
}

Placement placementResponse (int guitarIndex, int micIndex, int x, int y)
{
    static thread_local int cachedGuitar = -1;
    static thread_local std::vector<std::vector<Complex>> u;
    if (cachedGuitar != guitarIndex)
    {
        u = sourceVelocities (guitarIndex);
        cachedGuitar = guitarIndex;
    }

    const auto& g = guitars[(size_t) guitarIndex];
    const double b = mics[(size_t) micIndex].patternB;
    const double a = 1.0 - b;
    const double mx = micX[(size_t) x] * g.scale;
    const double d = micDistance[(size_t) y];
    const double c45 = std::sqrt (0.5);
    const double radius = patchRadius * g.scale;

    Placement p;
    p.mid.assign ((size_t) numBins, 0.0);
    p.side.assign ((size_t) numBins, 0.0);

    for (size_t s = 0; s < (size_t) numSources; ++s)
    {
        const double vx = sourcePositions[s].x * g.scale - mx;
        const double vy = sourcePositions[s].y * g.scale;
        const double vz = -d;
        const double geometric = std::sqrt (vx * vx + vy * vy + vz * vz);
        const double r = std::sqrt (geometric * geometric + radius * radius);
        // Capsules at +-45 degrees along the body: left toward the neck, right toward the lower bout.
        const double cosLeft = (vx * c45 + (-vz) * c45) / geometric;
        const double cosRight = (-vx * c45 + (-vz) * c45) / geometric;

        // The propagation phase e^(-jkr) advances by a fixed rotation per bin;
        // it is stepped with one complex product and re-anchored every 256 bins.
        const double phasePerBin = 2.0 * pi * binFrequency (1) / speedOfSound * r;
        const double stepRe = std::cos (phasePerBin), stepIm = -std::sin (phasePerBin);
        const double sumCos = cosLeft + cosRight, diffCos = cosLeft - cosRight;
        const auto& us = u[s];
        double rotRe = 1.0, rotIm = 0.0;
        for (int k = 1; k < numBins; ++k)
        {
            if ((k & 255) == 0)
            {
                rotRe = std::cos (phasePerBin * k);
                rotIm = -std::sin (phasePerBin * k);
            }
            else
            {
                const double re = rotRe * stepRe - rotIm * stepIm;
                rotIm = rotRe * stepIm + rotIm * stepRe;
                rotRe = re;
            }

            const double f = binFrequency (k);
            const double kr = phasePerBin * k;
            // Pressure-gradient part with proximity: 1 + 1/(jkr), capped at +20 dB.
            const double prox = std::min (1.0 / kr, 10.0);

            // pressure = j (f / A0) U e^(-jkr) / r
            const double ur = us[(size_t) k].real(), ui = us[(size_t) k].imag();
            const double tr = (ur * rotRe - ui * rotIm) / r, ti = (ur * rotIm + ui * rotRe) / r;
            const double scale = f / g.a0;
            const double pr = -scale * ti, pi_ = scale * tr;

            // (L + R) / 2 = a + (B / 2) (cosL + cosR) (1 - j prox); (L - R) / 2 = (B / 2) (cosL - cosR) (1 - j prox)
            const double sumRe = a + 0.5 * b * sumCos, sumIm = -0.5 * b * sumCos * prox;
            const double diffRe = 0.5 * b * diffCos, diffIm = -0.5 * b * diffCos * prox;
            p.mid[(size_t) k] += Complex (pr * sumRe - pi_ * sumIm, pr * sumIm + pi_ * sumRe);
            p.side[(size_t) k] += Complex (pr * diffRe - pi_ * diffIm, pr * diffIm + pi_ * diffRe);
        }
    }
    return p;
}

float quantise24 (float sample) { return (float) quantiseToInt (sample) / 8388608.0f; }

std::vector<char> encodeWav (const std::vector<float>& samples)
{
    const auto numSamples = (std::uint32_t) samples.size();
    const std::uint32_t dataBytes = numSamples * 3;
    const std::uint32_t pad = dataBytes & 1;
    const std::uint32_t total = 12 + (8 + 16) + (8 + 602) + (8 + 74) + (8 + dataBytes + pad);

    std::vector<char> out;
    out.reserve (total);
    writeTag (out, "RIFF");
    writeLe (out, total - 8, 4);
    writeTag (out, "WAVE");

    writeTag (out, "fmt ");
    writeLe (out, 16, 4);
    writeLe (out, 1, 2);      // integer PCM
    writeLe (out, 1, 2);      // mono
    writeLe (out, 44100, 4);
    writeLe (out, 132300, 4); // bytes per second
    writeLe (out, 3, 2);      // block align
    writeLe (out, 24, 2);

    writeTag (out, "bext");
    writeLe (out, 602, 4);
    out.insert (out.end(), 602, 0);

    writeTag (out, "junk");
    writeLe (out, 74, 4);
    out.insert (out.end(), 74, 0);

    writeTag (out, "data");
    writeLe (out, dataBytes, 4);
    for (auto s : samples)
        writeLe (out, (std::uint32_t) quantiseToInt (s), 3);
    if (pad != 0)
        out.push_back (0);
    return out;
}

std::vector<Response> generateLibrary()
{
    std::vector<Response> library;
    library.reserve ((size_t) (numGuitars * numMics * numPickups * gridSize * gridSize * 2));

    std::array<std::vector<Complex>, numMics> micCurves;
    for (int m = 0; m < numMics; ++m)
        micCurves[(size_t) m] = micResponse (m);
    std::array<std::vector<Complex>, numPickups> inverses;
    for (int p = 0; p < numPickups; ++p)
        inverses[(size_t) p] = pickupInverse (p);

    std::vector<double> loudness; // per MID, in library order

    for (int g = 0; g < numGuitars; ++g)
    {
        const auto& guitar = guitars[(size_t) g];
        for (int m = 0; m < numMics; ++m)
        {
            const double b = mics[(size_t) m].patternB;
            for (int y = 0; y < gridSize; ++y)
            {
                // Floor reflection: source and microphone 0.7 m above a hard floor.
                const double d = micDistance[(size_t) y];
                const double reflected = std::sqrt (d * d + 1.4 * 1.4);
                const double cosReflected = d / reflected;
                const double floorGain = 0.9 * d / reflected * ((1.0 - b) + b * cosReflected);
                const double floorDelay = (reflected - d) / speedOfSound * sampleRate;

                for (int x = 0; x < gridSize; ++x)
                {
                    const auto placement = placementResponse (g, m, x, y);

                    // The diffuse tail grows with distance and sits mostly in SIDE.
                    const auto cellSeed = (std::uint64_t) ((g * numMics + m) * 9 + y * 3 + x);
                    const auto midTail = diffuseTailSpectrum (seedFor (2, cellSeed, 0), -34.0 + 5.0 * y);
                    const auto sideTail = diffuseTailSpectrum (seedFor (2, cellSeed, 1), -27.0 + 5.0 * y);

                    // The room: floor reflection plus the diffuse tail, per component.
                    std::array<std::vector<Complex>, 2> room { std::vector<Complex> ((size_t) fftSize), std::vector<Complex> ((size_t) fftSize) };
                    for (int k = 0; k < fftSize; ++k)
                    {
                        // Signed bin index keeps the spectrum of a real signal for a fractional delay.
                        const int signedK = k <= fftSize / 2 ? k : k - fftSize;
                        const double w = 2.0 * pi * (double) signedK / fftSize * floorDelay;
                        const Complex comb = 1.0 + floorGain * std::polar (1.0, -w);
                        room[0][(size_t) k] = comb + midTail[(size_t) k];
                        room[1][(size_t) k] = comb + sideTail[(size_t) k];
                    }

                    for (int p = 0; p < numPickups; ++p)
                    {
                        std::array<std::vector<double>, 2> power;
                        for (int component = 0; component < 2; ++component)
                        {
                            const auto& body = component == 0 ? placement.mid : placement.side;
                            std::vector<double> raw ((size_t) numBins);
                            for (int k = 0; k < numBins; ++k)
                                raw[(size_t) k] = std::norm (body[(size_t) k]) * std::norm (micCurves[(size_t) m][(size_t) k]) * std::norm (inverses[(size_t) p][(size_t) k]);
                            raw[0] = 0.0;
                            power[(size_t) component] = smoothPower (raw);
                        }

                        auto spectra = minimumPhaseSpectra (power[0], power[1]);
                        for (int component = 0; component < 2; ++component)
                            for (int k = 0; k < fftSize; ++k)
                                spectra[(size_t) component][(size_t) k] *= room[(size_t) component][(size_t) k];

                        // Loudness: energy of the MID over 100 Hz - 5 kHz.
                        double energy = 0.0;
                        for (int k = 0; k < numBins; ++k)
                        {
                            const double f = binFrequency (k);
                            if (f >= 100.0 && f <= 5000.0)
                                energy += std::norm (spectra[0][(size_t) k]);
                        }

                        // Both components in one inverse transform: MID real, SIDE imaginary.
                        std::vector<Complex> both ((size_t) fftSize);
                        for (int k = 0; k < fftSize; ++k)
                            both[(size_t) k] = spectra[0][(size_t) k] + Complex (0.0, 1.0) * spectra[1][(size_t) k];
                        fft (both, true);

                        // No samples are dropped to move the peak forward: the response
                        // is minimum phase, so it already starts at (or within a few
                        // samples of) its peak, and cutting its first samples would add
                        // a broadband error that swamps the bass.
                        const int length = guitar.numSamples;
                        // The last 1024 taps fade out with a squared half-Hann: the bass
                        // modes still ring there, and the squared shape puts the final 256
                        // taps more than 30 dB under the unfaded ringing.
                        const int fadeLength = 1024;
                        Response mid, side;
                        mid.samples.resize ((size_t) length);
                        side.samples.resize ((size_t) length);
                        for (int n = 0; n < length; ++n)
                        {
                            const int fadeIndex = n - (length - fadeLength);
                            const double halfHann = fadeIndex < 0 ? 1.0 : 0.5 + 0.5 * std::cos (pi * (fadeIndex + 1) / fadeLength);
                            const double fade = halfHann * halfHann;
                            const auto v = both[(size_t) n] * (fade / fftSize);
                            mid.samples[(size_t) n] = (float) v.real();
                            side.samples[(size_t) n] = (float) v.imag();
                        }

                        for (int component = 0; component < 2; ++component)
                        {
                            auto& r = component == 0 ? mid : side;
                            r.guitar = g;
                            r.mic = m;
                            r.pickup = p;
                            r.x = x;
                            r.y = y;
                            r.side = component == 1;
                            r.name = fileName (g, m, p, x, y, r.side);
                        }
                        library.push_back (std::move (mid));
                        library.push_back (std::move (side));
                        loudness.push_back (energy / ((double) fftSize * fftSize));
                    }
                }
            }
        }
    }

    // Equal loudness for every MID (SIDE follows its MID), then one library
    // gain that puts the largest peak at -0.3 dBFS.
    std::vector<double> gains (loudness.size());
    double largest = 0.0;
    for (size_t i = 0; i < loudness.size(); ++i)
    {
        gains[i] = 1.0 / std::sqrt (loudness[i]);
        for (size_t c = 0; c < 2; ++c)
            for (auto s : library[2 * i + c].samples)
                largest = std::max (largest, std::abs ((double) s) * gains[i]);
    }
    for (size_t i = 0; i < loudness.size(); ++i)
    {
        const double gain = gains[i] * peakLevel / largest;
        for (size_t c = 0; c < 2; ++c)
            for (auto& s : library[2 * i + c].samples)
                s = (float) ((double) s * gain);
    }
    return library;
}
} // namespace irsynth
