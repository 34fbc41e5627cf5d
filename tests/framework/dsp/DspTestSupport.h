#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Reproducible test signals for the DSP tests. */
inline std::vector<float> makeNoise (int numValues, juce::int64 seed, float amplitude = 0.5f)
{
    juce::Random random (seed);
    std::vector<float> values ((size_t) numValues);

    for (auto& v : values)
        v = amplitude * (2.0f * random.nextFloat() - 1.0f);

    return values;
}

/** Ways of cutting a run of frames into blocks: whole, one frame at a time, uneven pieces. */
inline std::vector<std::vector<int>> blockSplits (int numFrames)
{
    std::vector<int> uneven;
    const int pieces[] = { 1, 7, 64, 3, 200, 31 };

    for (int done = 0, i = 0; done < numFrames; ++i)
    {
        const auto n = std::min (pieces[i % 6], numFrames - done);
        uneven.push_back (n);
        done += n;
    }

    return { { numFrames }, std::vector<int> ((size_t) numFrames, 1), uneven };
}
