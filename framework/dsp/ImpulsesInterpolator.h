#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace VA
{
/** Holds the decoded impulse responses of one grid of microphone placements
    and blends them bilinearly for any point of the unit square.

    Cell (x, y) holds the response measured at position x (columns) and
    distance y (rows). The grid is stored sample-major ([sample][y][x]) so the
    four neighbours of one sample lie close together.

    Usage, all on the message thread: create(), setSource() for every cell,
    init(), then get() as often as needed. Nothing here is real-time safe:
    init() decodes and allocates, get() allocates the returned copy.
*/
class ImpulsesInterpolator
{
public:
    ImpulsesInterpolator() = default;
    ~ImpulsesInterpolator() = default;

    //==============================================================================
    /** Sets the grid's shape and the responses' rate and length, registers the
        basic audio formats and empties every source. Allocates.
        The product uses (44100, 4096, 0, 3, 3); mode 0 is bilinear.
    */
    void create (double newSourceSampleRate, int newLength, int newMode, int newNumX, int newNumY);

    /** Points cell (x, y) at an encoded audio file in memory (not copied: it
        must outlive init()). A null pointer or a size of 0 marks the cell as
        missing. Out-of-range cells are ignored.
    */
    void setSource (int x, int y, const void* data, int numBytes);

    /** Decodes every cell into the grid and sizes the output buffer. Each
        response is read from its start into length samples, zero-padded when
        the file is shorter; only the first channel is kept. A cell that is
        missing or that no format can decode is filled with silence and counted.
        Message thread; allocates.
        @returns the number of cells that could not be decoded (0 for a complete set)
    */
    int init();

    /** Returns the bilinear blend of the grid at position x and distance y,
        each clamped to 0 … 1, as a new one-channel buffer of length samples;
        the same data is left in the output buffer. At a grid point the result
        is exactly that cell's response. Message thread; allocates the copy.
    */
    juce::AudioBuffer<float> get (float x, float y);

    //==============================================================================
    /** The rate of the decoded responses (44100 in the product). */
    double getSourceSampleRate() const noexcept { return sourceSampleRate; }

    /** Samples per response. */
    int getLength() const noexcept { return length; }

    int getNumX() const noexcept { return numX; }
    int getNumY() const noexcept { return numY; }

    /** The result of the last get(). */
    const juce::AudioBuffer<float>& getOutput() const noexcept { return output; }

    /** Sample n of the decoded response of cell (x, y); no range checks beyond jassert. */
    float getGridSample (int n, int x, int y) const noexcept;

private:
    struct Source
    {
        const void* data = nullptr;
        int numBytes = 0;
    };

    bool decodeCell (const Source& source, std::vector<float>& destination);

    int mode = 0;
    int numX = 0;
    int numY = 0;
    std::vector<std::vector<Source>> sources; // [x][y]
    std::vector<float> grid;                  // [sample][y][x]
    double sourceSampleRate = 44100.0;
    int length = 0;
    juce::AudioBuffer<float> output;
    juce::AudioFormatManager formats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImpulsesInterpolator)
};
} // namespace VA
