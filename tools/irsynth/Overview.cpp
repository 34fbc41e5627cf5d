/*
 * Renders an overview image of the generated library. drawOverview picks single responses out of
 * the library by their indices and groups them into six panels. drawPanel draws each panel on a
 * log-frequency, dB axis. Each curve's level comes from magnitudeDb, which takes one FFT of a
 * response and averages bin power over a band around each plotted frequency. Every curve is
 * shifted by one reference level, taken from a single response at 1 kHz, so all panels share the
 * same 0 dB.
 */
#include "Overview.h"

#include <cmath>

namespace irsynth
{
namespace
{
// Searches every response for the one with exactly these indices. If none matches, the first
// response in the library is returned, so the caller gets a reference into the library instead of
// an error.
const Response& find (const std::vector<Response>& library, int g, int m, int p, int x, int y, bool side)
{
    for (const auto& r : library)
        if (r.guitar == g && r.mic == m && r.pickup == p && r.x == x && r.y == y && r.side == side)
            return r;
    return library.front();
}

struct Curve
{
    // Points into the library vector, which must outlive the drawing.
    const Response* response;
    juce::String label;
};

// These are the plot limits. Frequencies map logarithmically across the width and levels map
// linearly down the height, both in dB after the reference level is subtracted.
constexpr double minHz = 20.0, maxHz = 20000.0, minDb = -40.0, maxDb = 30.0;

void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title,
                const std::vector<Curve>& curves, const std::vector<double>& frequencies, double referenceDb)
{
    const juce::Colour colours[] = { juce::Colour (0xffe6194b), juce::Colour (0xff3cb44b), juce::Colour (0xff4363d8),
                                     juce::Colour (0xfff58231), juce::Colour (0xff911eb4), juce::Colour (0xff42d4f4) };

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawText (title, area.removeFromTop (28.0f), juce::Justification::centredLeft);

    auto plot = area.withTrimmedLeft (48.0f).withTrimmedBottom (26.0f).withTrimmedRight (8.0f);
    g.setColour (juce::Colour (0xfff4f4f4));
    g.fillRect (plot);

    // 20 Hz lands on the left edge and 20 kHz on the right; 200 Hz sits one third across, since
    // log(10)/log(1000) = 1/3. yFor puts 30 dB at the top and -40 dB at the bottom, so 0 dB sits
    // 3/7 of the way down.
    const auto xFor = [&] (double f) { return plot.getX() + plot.getWidth() * (float) (std::log (f / minHz) / std::log (maxHz / minHz)); };
    const auto yFor = [&] (double db) { return plot.getY() + plot.getHeight() * (float) ((maxDb - db) / (maxDb - minDb)); };

    g.setFont (juce::Font (14.0f));
    for (double f : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        g.setColour (juce::Colour (0xffcccccc));
        g.drawVerticalLine ((int) xFor (f), plot.getY(), plot.getBottom());
        g.setColour (juce::Colours::black);
        // Values from 1 kHz up are written in kHz, so 2000 becomes 2k.
        const auto text = f >= 1000.0 ? juce::String (f / 1000.0) + "k" : juce::String ((int) f);
        g.drawText (text, juce::Rectangle<float> (xFor (f) - 30.0f, plot.getBottom() + 2.0f, 60.0f, 20.0f), juce::Justification::centred);
    }
    for (double db = minDb; db <= maxDb; db += 10.0)
    {
        g.setColour (juce::Colour (0xffcccccc));
        g.drawHorizontalLine ((int) yFor (db), plot.getX(), plot.getRight());
        g.setColour (juce::Colours::black);
        g.drawText (juce::String ((int) db) + " dB", juce::Rectangle<float> (area.getX(), yFor (db) - 10.0f, 46.0f, 20.0f), juce::Justification::centredRight);
    }

    for (size_t i = 0; i < curves.size(); ++i)
    {
        const auto db = magnitudeDb (curves[i].response->samples, frequencies);
        juce::Path path;
        for (size_t k = 0; k < frequencies.size(); ++k)
        {
            // Levels are clamped to 5 dB beyond the plot limits, so an empty band at -200 dB is
            // drawn at -45 dB instead of far off the image. The clip region below hides whatever
            // falls outside the plot.
            const auto point = juce::Point<float> (xFor (frequencies[k]), yFor (juce::jlimit (minDb - 5.0, maxDb + 5.0, db[k] - referenceDb)));
            if (k == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }
        // Colours repeat after six curves. The clip to the plot area is saved and restored around
        // the stroke only. The label is then drawn unclipped in a column at the top right, 20 px
        // lower for each curve.
        g.setColour (colours[i % 6]);
        g.saveState();
        g.reduceClipRegion (plot.toNearestInt());
        g.strokePath (path, juce::PathStrokeType (2.0f));
        g.restoreState();
        g.drawText (curves[i].label, juce::Rectangle<float> (plot.getRight() - 260.0f, plot.getY() + 6.0f + 20.0f * (float) i, 250.0f, 20.0f),
                    juce::Justification::centredRight);
    }
}
} // namespace

std::vector<double> magnitudeDb (const std::vector<float>& samples, const std::vector<double>& frequencies)
{
    // The response is zero-padded into one fftSize buffer, with each sample as a real input.
    std::vector<Complex> spectrum ((size_t) fftSize);
    for (size_t n = 0; n < samples.size(); ++n)
        spectrum[n] = samples[n];
    fft (spectrum, false);

    // This is a running sum of bin power, so the power of any bin range lo..hi is prefix[hi + 1] -
    // prefix[lo] in constant time.
    std::vector<double> prefix ((size_t) numBins + 1, 0.0);
    for (int k = 0; k < numBins; ++k)
        prefix[(size_t) k + 1] = prefix[(size_t) k] + std::norm (spectrum[(size_t) k]);

    std::vector<double> result;
    result.reserve (frequencies.size());
    // A semitone ratio on each side of f gives a band two semitones wide, which is 1/6 octave.
    const double halfWidth = std::pow (2.0, 1.0 / 12.0);
    for (auto f : frequencies)
    {
        // Bin 0 is excluded, and hi is kept at or above lo, so every band holds at least one bin.
        // At 1 kHz, 1000 / 1.0595 x 32768 / 44100 = 701.3 gives lo = 701, and 1059.5 x 0.743 =
        // 787.2 gives hi = 788, so the mean of 88 bins is taken.
        const int lo = juce::jlimit (1, numBins - 1, (int) std::floor (f / halfWidth * fftSize / sampleRate));
        const int hi = juce::jlimit (lo, numBins - 1, (int) std::ceil (f * halfWidth * fftSize / sampleRate));
        const double power = (prefix[(size_t) hi + 1] - prefix[(size_t) lo]) / (double) (hi - lo + 1);
        // The floor of 1e-20 makes an empty band give -200 dB instead of minus infinity.
        result.push_back (10.0 * std::log10 (std::max (power, 1.0e-20)));
    }
    return result;
}

juce::Image drawOverview (const std::vector<Response>& library)
{
    std::vector<double> frequencies;
    // Takes 24 points per octave from 20 Hz up to the last step not above 20 kHz, about 240 points
    // in all.
    for (double f = minHz; f <= maxHz; f *= std::pow (2.0, 1.0 / 24.0))
        frequencies.push_back (f);

    // 0 dB: the condenser at the soundhole, 11", MID of the first guitar, at 1 kHz.
    const auto& reference = find (library, 0, 0, 0, 1, 1, false);
    // Every curve is drawn relative to this value, so the reference curve crosses 0 dB at 1 kHz.
    const double referenceDb = magnitudeDb (reference.samples, { 1000.0 })[0];

    // A software image lets the drawing run without a display.
    juce::Image image (juce::Image::ARGB, 1800, 1560, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (26.0f, juce::Font::bold));
    g.drawText ("Impulse-response library: magnitude (1/6 octave), 0 dB = guitar 0, COND, soundhole, 11\", MID at 1 kHz",
                juce::Rectangle<float> (20.0f, 8.0f, 1760.0f, 36.0f), juce::Justification::centredLeft);

    const char* micNames[] = { "ADX51 (cardioid condenser)", "M201 (hypercardioid dynamic)", "SM57 (cardioid dynamic)" };
    const char* positions[] = { "X0 12th fret", "X1 soundhole", "X2 bridge" };
    const char* distances[] = { "Y0 2\"", "Y1 11\"", "Y2 20\"" };

    std::vector<std::pair<juce::String, std::vector<Curve>>> panels;
    {
        // Each panel varies one index and holds the others at the reference's values. The
        // distances panel is the exception: it uses mic 1.
        std::vector<Curve> c;
        for (int i = 0; i < numGuitars; ++i)
            c.push_back ({ &find (library, i, 0, 0, 1, 1, false), guitars[(size_t) i].resourceName });
        panels.push_back ({ "Six bodies (ADX51, PK, soundhole, 11\", MID)", c });
    }
    {
        std::vector<Curve> c;
        for (int i = 0; i < numMics; ++i)
            c.push_back ({ &find (library, 0, i, 0, 1, 1, false), micNames[i] });
        panels.push_back ({ "Three microphones (MARTIN, PK, soundhole, 11\", MID)", c });
    }
    {
        std::vector<Curve> c;
        for (int i = 0; i < gridSize; ++i)
            c.push_back ({ &find (library, 0, 0, 0, i, 1, false), positions[i] });
        panels.push_back ({ "Three positions (MARTIN, ADX51, PK, 11\", MID)", c });
    }
    {
        std::vector<Curve> c;
        for (int i = 0; i < gridSize; ++i)
            c.push_back ({ &find (library, 0, 1, 0, 1, i, false), distances[i] });
        panels.push_back ({ "Three distances (MARTIN, M201, PK, soundhole, MID)", c });
    }
    {
        std::vector<Curve> c;
        c.push_back ({ &find (library, 0, 0, 0, 1, 1, false), "PK magnetic" });
        c.push_back ({ &find (library, 0, 0, 1, 1, 1, false), "PZ piezo" });
        panels.push_back ({ "Pickups (MARTIN, ADX51, soundhole, 11\", MID)", c });
    }
    {
        std::vector<Curve> c;
        c.push_back ({ &find (library, 0, 0, 0, 1, 2, false), "MID" });
        c.push_back ({ &find (library, 0, 0, 0, 1, 2, true), "SIDE" });
        panels.push_back ({ "MID against SIDE (MARTIN, ADX51, PK, soundhole, 20\")", c });
    }

    // Panels fill two columns and three rows: i % 2 picks the column and i / 2 the row.
    const float panelWidth = 880.0f, panelHeight = 500.0f;
    for (size_t i = 0; i < panels.size(); ++i)
    {
        const auto area = juce::Rectangle<float> (20.0f + (float) (i % 2) * (panelWidth + 20.0f), 50.0f + (float) (i / 2) * (panelHeight + 8.0f), panelWidth, panelHeight);
        drawPanel (g, area, panels[i].first, panels[i].second, frequencies, referenceDb);
    }
    return image;
}
} // namespace irsynth
