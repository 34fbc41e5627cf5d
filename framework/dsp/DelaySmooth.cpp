/*
 * Runs a stereo feedback delay over interleaved frames whose tap moves by cross-fade. prepare()
 * sizes the line from the rate and maximum time, then calls reset(). Control threads publish
 * delays through one atomic word, which the audio thread takes over only at a block's end and only
 * once the previous fade is done. Each block runs a ramping path frame by frame while any
 * cross-fade or feedback ramp moves, then a steady path with constant taps for the frames left.
 */
#include "DelaySmooth.h"

#include "InterleavedBlock.h"

#include <cmath>

namespace VA
{

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // One frame more than the longest delay, so a tap of getMaxDelayFrames() reads the oldest slot
    // instead of the one just written: at 48 kHz and 3 s the line holds 144001 frames.
    lengthFrames = getMaxDelayFrames() + 1;
    line.calloc ((size_t) (NumChannels * lengthFrames));
    reset();
}

template <typename SampleType, int NumChannels>
int DelaySmooth<SampleType, NumChannels>::getMaxDelayFrames() const noexcept
{
    return sampleRate > 0.0 ? (int) std::floor (sampleRate * maxDelaySeconds) : 0;
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::reset()
{
    if (sampleRate > 0.0)
    {
        // At 48 kHz and 0.01 s this is 480 steps, a cross-fade step of 1/480; a time of zero still
        // gives one step, so a fade then ends in one frame.
        const auto steps = (int) std::floor (sampleRate * crossfadeSeconds);
        crossfadeStep = (SampleType) 1 / (SampleType) juce::jmax (1, steps);

        for (auto& ramp : feedback)
            ramp.reset (steps);
    }

    // A cross-fade of 1 means none is running, which is what lets takePendingDelay() start the
    // next one.
    crossfade.fill ((SampleType) 1);

    if (line != nullptr)
        std::fill (line.get(), line.get() + NumChannels * lengthFrames, SampleType());

    writeIndex.fill (0);
    lastOutput.fill (SampleType());
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::setFeedback (int channel, double value) noexcept
{
    if (sampleRate > 0.0)
        feedback[(size_t) channel].setTargetValue ((float) value);
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::setDelayTime (float milliseconds) noexcept
{
    int frames = 0;

    if (sampleRate > 0.0)
    {
        // 250 ms at 48 kHz gives 12000 frames; a negative or NaN time fails the test and becomes
        // 0, and the cast truncates any fraction.
        const auto exact = (double) milliseconds / 1000.0 * sampleRate;
        frames = exact > 0.0 ? (int) juce::jmin (exact, (double) getMaxDelayFrames()) : 0;
    }

    setPendingDelay (frames, frames);
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::setPendingDelay (int leftFrames, int rightFrames) noexcept
{
    // Bit 63 is the pending flag, bits 0–30 the left delay and bits 31–61 the right one; negative
    // frames become 0 before masking.
    const auto word = pendingFlag
                    | ((std::uint64_t) juce::jmax (0, leftFrames) & delayMask)
                    | (((std::uint64_t) juce::jmax (0, rightFrames) & delayMask) << 31);

    pendingDelayWord.store (word, std::memory_order_release);
}

template <typename SampleType, int NumChannels>
bool DelaySmooth<SampleType, NumChannels>::hasPendingDelay() const noexcept
{
    return (pendingDelayWord.load (std::memory_order_acquire) & pendingFlag) != 0;
}

template <typename SampleType, int NumChannels>
int DelaySmooth<SampleType, NumChannels>::getPendingDelay (int channel) const noexcept
{
    const auto word = pendingDelayWord.load (std::memory_order_acquire);
    return (int) ((channel == 0 ? word : word >> 31) & delayMask);
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::takePendingDelay() noexcept
{
    // Only channel 0 is tested because both channels' fades start together and advance by the same
    // step. The relaxed read is only a cheap early exit; the exchange below decides.
    if (crossfade[0] < (SampleType) 1 || (pendingDelayWord.load (std::memory_order_relaxed) & pendingFlag) == 0)
        return;

    // Taking and clearing in one step means a word stored after this point keeps its flag for the
    // next block.
    const auto word = pendingDelayWord.exchange (0, std::memory_order_acq_rel);

    if ((word & pendingFlag) == 0)
        return;

    const int pending[2] = { (int) (word & delayMask), (int) ((word >> 31) & delayMask) };

    for (size_t c = 0; c < (size_t) NumChannels; ++c)
    {
        previousDelay[c] = currentDelay[c];
        // Limited to the current line, since a word published before a prepare() at a lower rate
        // can hold a longer delay.
        currentDelay[c] = juce::jlimit (0, juce::jmax (0, lengthFrames - 1), pending[c]);
        crossfade[c] = 0;
    }
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    process (InterleavedBlock::input (context), InterleavedBlock::output (context), InterleavedBlock::numFrames (context));
}

template <typename SampleType, int NumChannels>
void DelaySmooth<SampleType, NumChannels>::process (const SampleType* input, SampleType* output, int numFrames) noexcept
{
    if (line == nullptr || lengthFrames <= 0)
        return;

    for (auto& ramp : feedback)
        ramp.takeTarget();

    // The ramping path returns how many frames it handled and the steady path takes the rest, so a
    // ramp that ends mid-block switches paths there.
    const auto done = processFrames<false> (input, output, numFrames);
    processFrames<true> (input + NumChannels * done, output + NumChannels * done, numFrames - done);

    // Taken after the block so a new fade starts at the next block's first frame.
    takePendingDelay();
}

template <typename SampleType, int NumChannels>
template <bool Steady>
int DelaySmooth<SampleType, NumChannels>::processFrames (const SampleType* input, SampleType* output, int numFrames) noexcept
{
    auto* mem = line.get();
    const auto length = lengthFrames;
    const auto step = crossfadeStep;

    int i = 0;

    if constexpr (! Steady)
    {
        // Cross-fade or feedback ramp running: every frame advances both.
        for (; i < numFrames; ++i)
        {
            bool moving = false;

            for (size_t c = 0; c < (size_t) NumChannels; ++c)
                moving = moving || crossfade[c] < (SampleType) 1 || feedback[c].isSmoothing();

            if (! moving)
                break;

            for (size_t c = 0; c < (size_t) NumChannels; ++c)
            {
                const auto fb = feedback[c].getNextValue();
                const auto w = writeIndex[c];

                // Written before the read, so a delay of 0 returns this frame's own input plus
                // feedback.
                mem[NumChannels * w + (int) c] = input[NumChannels * i + (int) c] + fb * lastOutput[c];

                auto ka = w - previousDelay[c];
                auto kb = w - currentDelay[c];
                // Wrapping once covers delays within the line; the limit keeps an over-long delay
                // inside it.
                ka = ka >= 0 ? ka : juce::jlimit (0, length - 1, ka + length);
                kb = kb >= 0 ? kb : juce::jlimit (0, length - 1, kb + length);

                const auto a = mem[NumChannels * ka + (int) c];
                const auto b = mem[NumChannels * kb + (int) c];
                // With a = 1, b = 0 and a cross-fade of 0.25 the output is 0.75; at 1 it is the
                // new tap alone.
                const auto y = a + (b - a) * crossfade[c];

                output[NumChannels * i + (int) c] = y;
                lastOutput[c] = y;
                // Capped at 1 so the moving test above ends exactly when the fade does.
                crossfade[c] = juce::jmin ((SampleType) 1, crossfade[c] + step);
                writeIndex[c] = w + 1 == length ? 0 : w + 1;
            }
        }
    }
    else
    {
        // Steady: constant taps and feedback, state in locals.
        for (size_t c = 0; c < (size_t) NumChannels; ++c)
        {
            const auto fb = feedback[c].getRampTarget();
            const auto delay = currentDelay[c];
            auto w = writeIndex[c];
            auto last = lastOutput[c];

            if (delay < length)
            {
                auto r = w - delay;
                // One wrap is enough because delay < length; read and write heads then advance
                // together.
                r = r >= 0 ? r : r + length;

                for (int n = 0; n < numFrames; ++n)
                {
                    mem[NumChannels * w + (int) c] = input[NumChannels * n + (int) c] + fb * last;
                    last = mem[NumChannels * r + (int) c];
                    output[NumChannels * n + (int) c] = last;
                    w = w + 1 == length ? 0 : w + 1;
                    r = r + 1 == length ? 0 : r + 1;
                }
            }
            else
            {
                // A delay left from a preparation at a higher rate can be
                // longer than the new line until the next take-over: every
                // read position is then limited to the line, frame by frame.
                for (int n = 0; n < numFrames; ++n)
                {
                    mem[NumChannels * w + (int) c] = input[NumChannels * n + (int) c] + fb * last;
                    auto r = w - delay;
                    r = r >= 0 ? r : juce::jlimit (0, length - 1, r + length);
                    last = mem[NumChannels * r + (int) c];
                    output[NumChannels * n + (int) c] = last;
                    w = w + 1 == length ? 0 : w + 1;
                }
            }

            writeIndex[c] = w;
            lastOutput[c] = last;
        }

        i = numFrames;
    }

    return i;
}

template class DelaySmooth<float, 2>;

} // namespace VA
