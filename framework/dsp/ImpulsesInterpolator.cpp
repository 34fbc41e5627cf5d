/*
 * Decodes a grid of encoded impulse responses held in memory and blends them bilinearly. create()
 * fixes the grid shape and response length and empties everything, and setSource() records where
 * each cell's bytes live. init() decodes each cell through decodeCell() and transposes the results
 * into one sample-major array. get() interpolates that array into the output buffer and returns
 * it, giving silence before init().
 */
#include "ImpulsesInterpolator.h"

namespace VA
{
void ImpulsesInterpolator::create (double newSourceSampleRate, int newLength, int newMode, int newNumX, int newNumY)
{
    jassert (newLength > 0 && newNumX > 0 && newNumY > 0);

    sourceSampleRate = newSourceSampleRate;
    // Release builds clamp each size to at least 1 after the assertion.
    length = juce::jmax (1, newLength);
    mode = newMode;
    numX = juce::jmax (1, newNumX);
    numY = juce::jmax (1, newNumY);

    // Clearing before registering keeps repeated create() calls from registering the formats
    // twice.
    formats.clearFormats();
    formats.registerBasicFormats();

    sources.assign ((size_t) numX, std::vector<Source> ((size_t) numY));
    grid.clear();
    // With grid and output emptied, get() returns silence until init() runs again.
    output.setSize (0, 0);
}

void ImpulsesInterpolator::setSource (int x, int y, const void* data, int numBytes)
{
    if (! juce::isPositiveAndBelow (x, numX) || ! juce::isPositiveAndBelow (y, numY))
    {
        jassertfalse;
        return;
    }

    // Negative sizes become 0 and a null pointer always gets size 0.
    sources[(size_t) x][(size_t) y] = { data, data != nullptr ? juce::jmax (0, numBytes) : 0 };
}

bool ImpulsesInterpolator::decodeCell (const Source& source, std::vector<float>& destination)
{
    // Zero-filled first, so every failure path leaves a silent response of full length.
    destination.assign ((size_t) length, 0.0f);

    if (source.data == nullptr || source.numBytes <= 0)
        return false;

    std::unique_ptr<juce::AudioFormatReader> reader;
    for (auto* format : formats)
    {
        // A fresh non-copying stream for each format: createReaderFor() deletes the stream when
        // opening fails, and the reader owns it on success.
        auto stream = std::make_unique<juce::MemoryInputStream> (source.data, (size_t) source.numBytes, false);
        reader.reset (format->createReaderFor (stream.release(), true));
        if (reader != nullptr)
            break;
    }

    if (reader == nullptr || reader->numChannels == 0)
        return false;

    juce::AudioBuffer<float> scratch ((int) reader->numChannels, length);
    scratch.clear();
    // Reads at most length samples; a 3000-sample file with length 4096 fills 3000, and the
    // cleared scratch supplies zeros for the rest.
    const auto numToRead = (int) juce::jmin ((juce::int64) length, reader->lengthInSamples);
    if (numToRead > 0 && ! reader->read (&scratch, 0, numToRead, 0, true, true))
        return false;

    // Only channel 0 is kept.
    std::copy (scratch.getReadPointer (0), scratch.getReadPointer (0) + length, destination.begin());
    return true;
}

int ImpulsesInterpolator::init()
{
    int numFailed = 0;
    std::vector<std::vector<float>> cells ((size_t) (numX * numY));

    for (int x = 0; x < numX; ++x)
        for (int y = 0; y < numY; ++y)
            if (! decodeCell (sources[(size_t) x][(size_t) y], cells[(size_t) (y * numX + x)]))
                ++numFailed;

    const auto cellsPerSample = (size_t) (numX * numY);
    // Transposes to sample-major; with a 3 x 3 grid, sample n of cell (2, 1) sits at n * 9 + 5.
    grid.assign ((size_t) length * cellsPerSample, 0.0f);
    for (size_t c = 0; c < cellsPerSample; ++c)
        for (size_t n = 0; n < (size_t) length; ++n)
            grid[n * cellsPerSample + c] = cells[c][n];

    output.setSize (1, length);
    output.clear();
    return numFailed;
}

float ImpulsesInterpolator::getGridSample (int n, int x, int y) const noexcept
{
    jassert (juce::isPositiveAndBelow (n, length) && juce::isPositiveAndBelow (x, numX) && juce::isPositiveAndBelow (y, numY));
    return grid[((size_t) n * (size_t) numY + (size_t) y) * (size_t) numX + (size_t) x];
}

juce::AudioBuffer<float> ImpulsesInterpolator::get (float x, float y)
{
    jassert (mode == 0);
    jassert (! grid.empty());

    if (grid.empty())
    {
        output.setSize (1, length);
        output.clear();
        return output;
    }

    // NaN falls to 0 along with everything below the range.
    x = x > 0.0f ? juce::jmin (1.0f, x) : 0.0f;
    y = y > 0.0f ? juce::jmin (1.0f, y) : 0.0f;

    // With numX = 3 and x = 0.75, tx = 1.5 blends columns 1 and 2 at fx = 0.5; x = 1 gives x0 = x1
    // = 2 and fx = 0, exactly the last column.
    const float tx = (float) (numX - 1) * x;
    const int x0 = (int) tx;
    const int x1 = juce::jmin (numX - 1, x0 + 1);
    const float fx = tx - (float) x0;

    const float ty = (float) (numY - 1) * y;
    const int y0 = (int) ty;
    const int y1 = juce::jmin (numY - 1, y0 + 1);
    const float fy = ty - (float) y0;

    const auto stride = (size_t) (numX * numY);
    const auto i00 = (size_t) (y0 * numX + x0);
    const auto i01 = (size_t) (y0 * numX + x1);
    const auto i10 = (size_t) (y1 * numX + x0);
    const auto i11 = (size_t) (y1 * numX + x1);

    auto* out = output.getWritePointer (0);
    const float* g = grid.data();
    // g advances one sample, numX * numY values, per step, so the four neighbour offsets stay
    // fixed.
    for (int n = 0; n < length; ++n, g += stride)
    {
        const float a = g[i00] + (g[i01] - g[i00]) * fx;
        const float b = g[i10] + (g[i11] - g[i10]) * fx;
        out[n] = a + (b - a) * fy;
    }

    // Returns a copy; output keeps the same data.
    return output;
}
} // namespace VA
