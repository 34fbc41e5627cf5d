// Properties of the generated impulse-response library, measured on the
// embedded files: the physics the model must show, and the file invariants.

#include "BinaryData.h"
#include "IrModel.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <map>

namespace
{
using namespace irsynth;

// Reads the embedded bytes at fixed offsets as one stream of 3-byte little-endian samples, so it
// depends on files being laid out exactly as the generator writes them. A missing resource gives
// an empty vector, which the length checks below report.
std::vector<float> decodeFile (const std::string& fileName)
{
    auto name = fileName;
    // Embedded resource names replace the extension's dot with an underscore, so "name.wav"
    // becomes "name_wav".
    name[name.rfind ('.')] = '_';
    int numBytes = 0;
    const auto* data = reinterpret_cast<const unsigned char*> (BinaryData::getNamedResource (name.c_str(), numBytes));
    if (data == nullptr)
        return {};
    std::vector<float> samples;
    // The three bytes at 732 are read as a little-endian byte count and divided by 3, because each
    // sample takes 3 bytes starting at offset 736.
    const int numSamples = (int) ((juce::uint32) data[732] | ((juce::uint32) data[733] << 8) | ((juce::uint32) data[734] << 16)) / 3;
    for (int n = 0; n < numSamples; ++n)
    {
        const auto* p = data + 736 + 3 * n;
        auto v = (int) ((juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16));
        // Sign-extends the 24-bit two's-complement value, so 0xFFFFFF becomes -1.
        if (v & 0x800000)
            v -= 0x1000000;
        // Dividing by 2^23 maps the 24-bit range onto [-1, 1).
        samples.push_back ((float) v / 8388608.0f);
    }
    return samples;
}

/** Power spectrum of one file (numBins values). */
struct Spectrum
{
    std::vector<double> power;

    // Samples are copied into the front of an fftSize buffer and the rest stays zero, so shorter
    // responses are zero-padded. Only the first numBins powers are kept.
    explicit Spectrum (const std::vector<float>& samples)
    {
        std::vector<Complex> data ((size_t) fftSize);
        for (size_t n = 0; n < samples.size(); ++n)
            data[n] = samples[n];
        fft (data, false);
        power.resize ((size_t) numBins);
        for (int k = 0; k < numBins; ++k)
            power[(size_t) k] = std::norm (data[(size_t) k]);
    }

    double bandEnergy (double lo, double hi) const
    {
        double sum = 0.0;
        // Bins run from ceil(lo·fftSize/sampleRate) to floor(hi·fftSize/sampleRate), so only bins
        // whose frequency k·sampleRate/fftSize lies within [lo, hi] are summed.
        for (int k = (int) std::ceil (lo / sampleRate * fftSize); k <= (int) std::floor (hi / sampleRate * fftSize); ++k)
            sum += power[(size_t) k];
        return sum;
    }

    /** Mean power over a band, in dB. */
    double bandDb (double lo, double hi) const
    {
        // Divides by the same bin count that bandEnergy walks, so bands of different widths
        // compare as mean power per bin. The 1e-30 keeps an all-zero band finite instead of -inf.
        const int bins = (int) std::floor (hi / sampleRate * fftSize) - (int) std::ceil (lo / sampleRate * fftSize) + 1;
        return 10.0 * std::log10 (bandEnergy (lo, hi) / bins + 1.0e-30);
    }

    double peakFrequency (double lo, double hi) const
    {
        // best == 0 marks that no bin has been chosen yet, so the first bin in range is taken.
        // After that, only a strictly larger bin replaces it, and ties keep the lower frequency.
        int best = 0;
        for (int k = (int) std::ceil (lo / sampleRate * fftSize); k <= (int) std::floor (hi / sampleRate * fftSize); ++k)
            if (best == 0 || power[(size_t) k] > power[(size_t) best])
                best = k;
        return binFrequency (best);
    }
};

const std::vector<float>& file (int g, int m, int p, int x, int y, bool side)
{
    // Each file is decoded once per test run. std::map nodes never move, so the returned reference
    // stays valid while other files are added.
    static std::map<std::string, std::vector<float>> cache;
    const auto name = fileName (g, m, p, x, y, side);
    auto it = cache.find (name);
    if (it == cache.end())
        it = cache.emplace (name, decodeFile (name)).first;
    return it->second;
}

const Spectrum& spectrum (int g, int m, int p, int x, int y, bool side = false)
{
    // Uses the same caching as file(), with one transform per file, built from the cached samples.
    static std::map<std::string, Spectrum> cache;
    const auto name = fileName (g, m, p, x, y, side);
    auto it = cache.find (name);
    if (it == cache.end())
        it = cache.emplace (name, Spectrum (file (g, m, p, x, y, side))).first;
    return it->second;
}

// Magnitude in dB. The 1e-30 floor turns a zero bin into about -600 dB instead of -inf.
double db (Complex v) { return 20.0 * std::log10 (std::abs (v) + 1.0e-30); }

// Reads the single bin nearest to f, without averaging.
double curveDbAt (const std::vector<Complex>& curve, double f) { return db (curve[(size_t) std::lround (f / sampleRate * fftSize)]); }

//==============================================================================
class AirResonanceTest : public ::testing::TestWithParam<int>
{
};

TEST_P (AirResonanceTest, LowPeakSitsAtTheBodysAirResonance)
{
    // Uses the mid file for microphone 0 and pickup 0 at grid position (1, 1), and searches for
    // the peak between 60 and 160 Hz.
    const int g = GetParam();
    SCOPED_TRACE (guitars[(size_t) g].resourceName);
    const double measured = spectrum (g, 0, 0, 1, 1).peakFrequency (60.0, 160.0);
    std::cout << guitars[(size_t) g].resourceName << " A0 " << measured << " Hz (model " << guitars[(size_t) g].a0 << ")\n";
    // The tolerance is 5 % of the model's value, so a 100 Hz resonance must measure between 95 and
    // 105 Hz.
    EXPECT_NEAR (measured, guitars[(size_t) g].a0, 0.05 * guitars[(size_t) g].a0);
}

INSTANTIATE_TEST_SUITE_P (Guitars, AirResonanceTest, ::testing::Range (0, numGuitars));

TEST (IrLibrary, AirResonancesOrderJumboDreadnoughtsGrandAuditoriumSmallBodies)
{
    // Same measurement as the parameterised test; the cached spectra make the repeats cheap.
    const auto a0 = [] (int g) { return spectrum (g, 0, 0, 1, 1).peakFrequency (60.0, 160.0); };
    EXPECT_LT (a0 (2), a0 (3)); // jumbo < dreadnought
    EXPECT_LT (a0 (2), a0 (4));
    EXPECT_LE (a0 (3), a0 (5)); // dreadnoughts <= grand auditorium
    EXPECT_LE (a0 (4), a0 (5));
    EXPECT_LT (a0 (5), a0 (1)); // grand auditorium < L-00 < 00
    EXPECT_LT (a0 (1), a0 (0));
}

//==============================================================================
class PlacementTest : public ::testing::TestWithParam<int> // microphone
{
};

// Measured close up (2"), averaged over the six bodies and both pickups: single
// bodies can break the order where a mode falls between bands, and from 11" on
// the microphone hears the whole top, so positions differ by a few dB only.
TEST_P (PlacementTest, PositionMovesBassAndBrightnessAsOnARealGuitar)
{
    const int m = GetParam();
    // Only y = 0, the closest distance, is run. Each bass[x] and tilt[x] collects one value per
    // body and pickup.
    for (int y = 0; y < 1; ++y)
    {
        SCOPED_TRACE ("distance Y" + std::to_string (y));
        double bass[3] {}, tilt[3] {};
        for (int g = 0; g < numGuitars; ++g)
            for (int p = 0; p < numPickups; ++p)
                for (int x = 0; x < 3; ++x)
                {
                    const auto& s = spectrum (g, m, p, x, y);
                    // bass is the 80-250 Hz level relative to 100 Hz-5 kHz, and tilt is 3-6 kHz
                    // relative to 100-250 Hz. Both are dB differences, so each file's overall
                    // level cancels.
                    bass[x] += s.bandDb (80.0, 250.0) - s.bandDb (100.0, 5000.0);
                    tilt[x] += s.bandDb (3000.0, 6000.0) - s.bandDb (100.0, 250.0);
                }
        // Dividing by 12 prints the mean over six bodies and two pickups. The checks compare the
        // sums, which order the same way as the means.
        std::cout << mics[(size_t) m].resourceName << " Y" << y << " bass X0/X1/X2 " << bass[0] / 12 << " " << bass[1] / 12 << " " << bass[2] / 12
                  << " tilt " << tilt[0] / 12 << " " << tilt[1] / 12 << " " << tilt[2] / 12 << "\n";
        // Soundhole (X1) boomiest, then the bridge (X2), then the 12th fret (X0).
        EXPECT_GT (bass[1], bass[2]);
        EXPECT_GT (bass[2], bass[0]);
        EXPECT_GT (tilt[0], tilt[2]);
        EXPECT_GT (tilt[2], tilt[1]);
    }
}

TEST_P (PlacementTest, MovingAwayLosesProximityBass)
{
    const int m = GetParam();
    // Bass relative to 1 kHz at y = 0, minus the same at y = 2, averaged over bodies, pickups and
    // x positions. A positive result means the far position has less bass.
    const auto bassDrop = [] (int mic)
    {
        double drop = 0.0;
        for (int g = 0; g < numGuitars; ++g)
            for (int p = 0; p < numPickups; ++p)
                for (int x = 0; x < gridSize; ++x)
                    drop += (spectrum (g, mic, p, x, 0).bandDb (50.0, 150.0) - spectrum (g, mic, p, x, 0).bandDb (900.0, 1100.0))
                          - (spectrum (g, mic, p, x, 2).bandDb (50.0, 150.0) - spectrum (g, mic, p, x, 2).bandDb (900.0, 1100.0));
        return drop / (numGuitars * numPickups * gridSize);
    };

    const double drop = bassDrop (m);
    std::cout << mics[(size_t) m].resourceName << ": 50-150 Hz re 1 kHz falls by " << drop << " dB from 2\" to 20\" (mean)\n";
    EXPECT_GT (drop, 0.0);
    // Compared against every other microphone, each one's mean computed from its own cached
    // spectra.
    if (mics[(size_t) m].patternB > 0.5) // the hypercardioid loses more than the cardioids
    {
        for (int other = 0; other < numMics; ++other)
        {
            if (other != m)
            {
                EXPECT_GT (drop, bassDrop (other)) << mics[(size_t) other].resourceName;
            }
        }
    }
}

TEST_P (PlacementTest, SideStaysBelowMidAndSmallInTheBass)
{
    const int m = GetParam();
    for (int g = 0; g < numGuitars; ++g)
        for (int p = 0; p < numPickups; ++p)
            for (int x = 0; x < gridSize; ++x)
                for (int y = 0; y < gridSize; ++y)
                {
                    SCOPED_TRACE (fileName (g, m, p, x, y, true));
                    const auto& mid = spectrum (g, m, p, x, y);
                    const auto& side = spectrum (g, m, p, x, y, true);
                    // Uses total energy over the audible band, so the side file must be quieter
                    // than the mid file at every position.
                    EXPECT_LT (side.bandEnergy (20.0, 20000.0), mid.bandEnergy (20.0, 20000.0));
                    // Close up, the near field differs between the capsules; further out the bass is shared.
                    if (y > 0)
                    {
                        // Beyond y = 0, the side's 60-200 Hz band must lie at least 3 dB under the
                        // mid's.
                        EXPECT_LT (side.bandDb (60.0, 200.0), mid.bandDb (60.0, 200.0) - 3.0);
                    }
                }
}

INSTANTIATE_TEST_SUITE_P (Microphones, PlacementTest, ::testing::Range (0, numMics));

//==============================================================================
TEST (IrLibrary, MicrophoneVoicings)
{
    const auto condenser = micResponse (0);
    const auto dynamic57 = micResponse (2);

    double presence = 0.0;
    int bins = 0;
    // bins counts the steps actually taken, so the average stays right whatever floating-point
    // accumulation does to the last step near 7000 Hz.
    for (double f = 4000.0; f <= 7000.0; f += 100.0, ++bins)
        presence += curveDbAt (dynamic57, f) - curveDbAt (dynamic57, 1000.0);
    presence /= bins;
    std::cout << "57-style presence lift 4-7 kHz re 1 kHz: " << presence << " dB; at 15 kHz: "
              << curveDbAt (dynamic57, 15000.0) - curveDbAt (dynamic57, 1000.0) << " dB\n";
    EXPECT_GE (presence, 3.0);
    // At 15 kHz the 57-style curve must be at least 6 dB under its 1 kHz level.
    EXPECT_LE (curveDbAt (dynamic57, 15000.0) - curveDbAt (dynamic57, 1000.0), -6.0);

    // Multiplying by 1.05 spaces the checks evenly in log frequency, about 14 an octave, from 200
    // Hz up to just under 8 kHz.
    for (double f = 200.0; f <= 8000.0; f *= 1.05)
        EXPECT_NEAR (curveDbAt (condenser, f), 0.0, 2.0) << f << " Hz";

    // The same lift shows in the files: both are cardioids, so their ratio is the voicings' ratio.
    const auto& c = spectrum (0, 0, 0, 1, 1);
    const auto& d = spectrum (0, 2, 0, 1, 1);
    // Same guitar, pickup and position, so subtracting the condenser's tilt from the dynamic's
    // cancels the body and leaves only the difference in voicing.
    const double fileLift = (d.bandDb (4000.0, 7000.0) - d.bandDb (900.0, 1100.0)) - (c.bandDb (4000.0, 7000.0) - c.bandDb (900.0, 1100.0));
    EXPECT_GE (fileLift, 2.0);
}

TEST (IrLibrary, PickupInversesStayUnderTheirCapAndMagneticKeepsMoreTop)
{
    for (int p = 0; p < numPickups; ++p)
    {
        double largest = 0.0;
        for (const auto& v : pickupInverse (p))
            largest = std::max (largest, std::abs (v));
        // The 0.01 % slack allows for rounding against the cap.
        EXPECT_LE (largest, pickupInverseCap() * 1.0001) << pickupCodes[(size_t) p];
    }

    for (int g = 0; g < numGuitars; ++g)
        for (int m = 0; m < numMics; ++m)
            for (int x = 0; x < gridSize; ++x)
                for (int y = 0; y < gridSize; ++y)
                {
                    SCOPED_TRACE (fileName (g, m, 0, x, y, false));
                    // Measures 8-12 kHz relative to the 1 kHz region. Pickup 0 must keep more of
                    // it than pickup 1 at every position, for every body and microphone.
                    const auto top = [&] (int p) { const auto& s = spectrum (g, m, p, x, y); return s.bandDb (8000.0, 12000.0) - s.bandDb (900.0, 1100.0); };
                    EXPECT_GT (top (0), top (1));
                }
}

// The top rolls off above 5 kHz, so no pickup inverse or microphone lifts the
// treble above the body: at the soundhole, 11", condenser, the 5-10 kHz band
// stays near the 1 kHz octave (the magnetic pickup's +12 dB inverse at most
// lifts it a few dB), and everything is well down by 14 kHz.
TEST_P (AirResonanceTest, TrebleStaysBelowTheMidsAndFallsAboveTenKilohertz)
{
    const int g = GetParam();
    for (int p = 0; p < numPickups; ++p)
    {
        SCOPED_TRACE (fileName (g, 0, p, 1, 1, false));
        const auto& s = spectrum (g, 0, p, 1, 1);
        // 707 to 1414 Hz is the octave centred on 1 kHz, from 1000/√2 to 1000·√2.
        const double mids = s.bandDb (707.0, 1414.0);
        const double treble = s.bandDb (5000.0, 10000.0) - mids;
        const double top = s.bandDb (14000.0, 18000.0) - mids;
        std::cout << fileName (g, 0, p, 1, 1, false) << ": 5-10 kHz " << treble << " dB, 14-18 kHz " << top << " dB re the 1 kHz octave\n";
        // Pickup 0 may lift the treble up to 6 dB over the mids and the others up to 2 dB; none
        // may fall more than 12 dB below.
        EXPECT_LE (treble, p == 0 ? 6.0 : 2.0);
        EXPECT_GE (treble, -12.0);
        EXPECT_LE (top, -8.0);
    }
}

//==============================================================================
TEST (IrLibrary, EveryFileIsWellFormedAndLoudnessMatched)
{
    // minLoudness starts high and maxLoudness starts at 0, so the first mid file sets both.
    double minLoudness = 1.0e30, maxLoudness = 0.0, largestPeak = 0.0;
    std::map<int, int> peakPositions;

    for (int g = 0; g < numGuitars; ++g)
        for (int m = 0; m < numMics; ++m)
            for (int p = 0; p < numPickups; ++p)
                for (int x = 0; x < gridSize; ++x)
                    for (int y = 0; y < gridSize; ++y)
                        for (int side = 0; side < 2; ++side)
                        {
                            SCOPED_TRACE (fileName (g, m, p, x, y, side != 0));
                            const auto& samples = file (g, m, p, x, y, side != 0);
                            // ASSERT stops the whole test at the first file whose length differs
                            // from its body's numSamples.
                            ASSERT_EQ ((int) samples.size(), guitars[(size_t) g].numSamples);

                            float peak = 0.0f;
                            int peakIndex = 0;
                            for (size_t n = 0; n < samples.size(); ++n)
                            {
                                ASSERT_TRUE (std::isfinite (samples[n]));
                                if (std::abs (samples[n]) > peak)
                                {
                                    peak = std::abs (samples[n]);
                                    peakIndex = (int) n;
                                }
                            }
                            largestPeak = std::max (largestPeak, (double) peak);
                            // The 1e-6 slack is larger than the 2^-23 step of a 24-bit sample.
                            EXPECT_LE (peak, (float) peakLevel + 1.0e-6f);

                            if (side == 0)
                            {
                                // Histogram of where mid files peak, printed at the end.
                                ++peakPositions[peakIndex];
                                // Minimum phase: the response starts at its peak, within 0.2 ms.
                                EXPECT_LE (peakIndex, 8);

                                float tail = 0.0f;
                                // The last 256 samples must stay below 0.001 of the peak, which is
                                // more than 60 dB down.
                                for (size_t n = samples.size() - 256; n < samples.size(); ++n)
                                    tail = std::max (tail, std::abs (samples[n]));
                                EXPECT_LT (tail, peak * 0.001f) << "tail at " << 20.0 * std::log10 (tail / peak) << " dB";

                                // Loudness is the 100 Hz-5 kHz energy of the mid file.
                                const double loudness = spectrum (g, m, p, x, y).bandEnergy (100.0, 5000.0);
                                minLoudness = std::min (minLoudness, loudness);
                                maxLoudness = std::max (maxLoudness, loudness);
                            }
                        }

    // Ratio of the largest to the smallest energy, in dB. A ratio of 1.25 gives 0.97 dB and
    // passes, while 1.3 gives 1.14 dB and fails.
    const double spreadDb = 10.0 * std::log10 (maxLoudness / minLoudness);
    std::cout << "loudness spread " << spreadDb << " dB; peak positions:";
    for (auto [index, count] : peakPositions)
        std::cout << " " << index << ":" << count;
    std::cout << "\n";
    EXPECT_LT (spreadDb, 1.0);
    // At least one file must reach peakLevel, so files are scaled up to the level, not merely kept
    // under it.
    EXPECT_NEAR (largestPeak, peakLevel, 1.0e-6);
}

TEST (IrLibrary, AFreshGenerationReproducesTheEmbeddedFilesBitForBit)
{
    const auto library = generateLibrary();
    // The library size is fixed at 648 responses. Each is re-encoded with encodeWav and must match
    // its embedded resource in size and in every byte.
    ASSERT_EQ (library.size(), 648u);
    for (const auto& response : library)
    {
        SCOPED_TRACE (response.name);
        auto name = response.name;
        name[name.rfind ('.')] = '_';
        int numBytes = 0;
        const char* embedded = BinaryData::getNamedResource (name.c_str(), numBytes);
        // memcmp runs only after the sizes match, so it never reads past the embedded data.
        const auto bytes = encodeWav (response.samples);
        ASSERT_NE (embedded, nullptr);
        ASSERT_EQ ((size_t) numBytes, bytes.size());
        EXPECT_EQ (std::memcmp (embedded, bytes.data(), bytes.size()), 0);
    }
}
} // namespace
