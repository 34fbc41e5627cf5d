#include "FilterDF2.h"

#include "InterleavedBlock.h"

namespace VA
{

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::prepare()
{
    stateBlock.calloc ((size_t) (2 * NumChannels));
    state = stateBlock.get();
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::setCoefficients (const juce::dsp::IIR::Coefficients<CoeffType>& newCoefficients)
{
    coefficients.coefficients = newCoefficients.coefficients;
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::reset() noexcept
{
    if (state != nullptr)
        std::fill (state, state + 2 * NumChannels, SampleType());
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
{
    auto* frames = InterleavedBlock::output (context);
    const auto* input = InterleavedBlock::input (context);
    const auto numFrames = InterleavedBlock::numFrames (context);

    if (input != frames)
        std::copy (input, input + NumChannels * numFrames, frames);

    process (frames, numFrames);
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::process (SampleType* frames, int numFrames) noexcept
{
    if (state == nullptr)
        return;

    const auto numCoefficients = coefficients.coefficients.size();

    if (numCoefficients == 5)
        processOrder<2> (frames, numFrames);
    else if (numCoefficients == 3)
        processOrder<1> (frames, numFrames);
}

template <typename SampleType, typename CoeffType, int NumChannels>
template <int Order>
void FilterDF2<SampleType, CoeffType, NumChannels>::processOrder (SampleType* frames, int numFrames) noexcept
{
    const auto* c = coefficients.getRawCoefficients();
    const auto b0 = c[0], b1 = c[1];
    const auto b2 = Order == 2 ? c[2] : CoeffType();
    const auto a1 = Order == 2 ? c[3] : c[2];
    const auto a2 = Order == 2 ? c[4] : CoeffType();
    juce::ignoreUnused (b2, a2);

    SampleType s1[(size_t) NumChannels], s2[(size_t) NumChannels];

    for (int ch = 0; ch < NumChannels; ++ch)
    {
        s1[ch] = state[ch];
        s2[ch] = state[NumChannels + ch];
    }

    for (int i = 0; i < numFrames; ++i)
    {
        auto* frame = frames + NumChannels * i;

        for (int ch = 0; ch < NumChannels; ++ch)
        {
            const auto x = frame[ch];
            const auto y = b0 * x + s1[ch];

            if constexpr (Order == 2)
            {
                s1[ch] = b1 * x - a1 * y + s2[ch];
                s2[ch] = b2 * x - a2 * y;
            }
            else
            {
                s1[ch] = b1 * x - a1 * y;
            }

            frame[ch] = y;
        }
    }

    for (int ch = 0; ch < NumChannels; ++ch)
    {
        state[ch] = s1[ch];
        state[NumChannels + ch] = s2[ch];
    }
}

template class FilterDF2<float, float, 2>;

} // namespace VA
