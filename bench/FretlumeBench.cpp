// fretlume-bench: real-time factors of the whole processor, of its convolution
// stage and of a bare zita-convolver on the same stereo response, plus the
// start-up and impulse-response rebuild times. Run by hand; prints a table,
// or CSV with --csv.

#include "PluginProcessor.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <zita-convolver.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

namespace
{
/** CPU seconds used by the calling thread. */
double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + 1.0e-9 * (double) ts.tv_nsec;
}

double wallMilliseconds()
{
    return 1.0e-6 * (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

void pump (int milliseconds = 1)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void setPlain (FretlumeAudioProcessor& processor, const char* id, float plain)
{
    auto* param = processor.valueTreeState.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plain));
}

/** Every effect on, at settings that make each stage work. */
void everyEffectOn (FretlumeAudioProcessor& processor)
{
    setPlain (processor, "Comp", 60.0f);
    setPlain (processor, "Grit", 40.0f);
    setPlain (processor, "ModPower", 1.0f);
    setPlain (processor, "DelayPower", 1.0f);
    setPlain (processor, "ReverbPower", 1.0f);
    setPlain (processor, "DelayMix", 30.0f);
    setPlain (processor, "ReverbMix", 30.0f);
}

/** Prepares and waits until the convolution runs the current response. */
void prepareAndSettle (FretlumeAudioProcessor& processor, double sampleRate, int blockSize)
{
    auto& mic = processor.micSection;
    const auto before = mic.getNumImpulseHandOvers();
    processor.prepareToPlay (sampleRate, blockSize);

    for (int i = 0; i < 5000 && ! mic.hasPendingImpulseResponse(); ++i)
        pump();

    juce::AudioBuffer<float> silence (2, blockSize);
    juce::MidiBuffer midi;
    const auto loaded = [&] { return mic.getNumImpulseHandOvers() > before && mic.getCurrentImpulseResponseSize() > 1; };
    for (int i = 0; i < 10000 && ! loaded(); ++i)
    {
        silence.clear();
        juce::dsp::AudioBlock<float> block (silence);
        processor.processBlockWithPowerProtection (block, midi);
        juce::Thread::sleep (1);
    }
    for (int i = 0, n = (int) std::ceil (0.06 * sampleRate / blockSize) + 1; i < n; ++i)
    {
        silence.clear();
        juce::dsp::AudioBlock<float> block (silence);
        processor.processBlockWithPowerProtection (block, midi);
    }
    processor.reset();
}

juce::AudioBuffer<float> makeNoise (int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    std::mt19937 rng (5u);
    std::uniform_real_distribution<float> dist (-0.3f, 0.3f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (c, i, dist (rng));
    return audio;
}

/** Runs process over blocks of noise for about audioSeconds, in ten equal
    runs; returns the best run's audio seconds per CPU second. The best run is
    the one least disturbed by other work on the machine. */
template <typename Process>
double measureRealTimeFactor (double sampleRate, int blockSize, double audioSeconds, Process&& process)
{
    constexpr int numRuns = 10;
    auto noise = makeNoise (8192);
    juce::AudioBuffer<float> work (2, blockSize);
    const auto blocksPerRun = juce::jmax (1, (int) (audioSeconds * sampleRate / blockSize / numRuns));

    const auto runBlock = [&] (int b)
    {
        for (int c = 0; c < 2; ++c)
            work.copyFrom (c, 0, noise, c, (b * blockSize) % (8192 - blockSize), blockSize);
        process (work);
    };

    // Warm up caches and branch predictors.
    for (int b = 0; b < 64; ++b)
        runBlock (b);

    double best = 0.0;
    for (int run = 0, b = 0; run < numRuns; ++run)
    {
        const auto start = threadCpuSeconds();
        for (int i = 0; i < blocksPerRun; ++i)
            runBlock (b++);
        const auto cpu = juce::jmax (1.0e-9, threadCpuSeconds() - start);
        best = juce::jmax (best, (double) blocksPerRun * blockSize / sampleRate / cpu);
    }
    return best;
}

/** The stereo response as the convolution runs it at a rate: resampled from
    44100 Hz by linear interpolation to the same length and scaled alike. */
juce::AudioBuffer<float> responseAtRate (const juce::AudioBuffer<float>& response, double sampleRate, int length)
{
    juce::AudioBuffer<float> out (2, length);
    const auto ratio = MicSection::impulseSampleRate / sampleRate;
    const auto gain = (float) ratio;
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < length; ++i)
        {
            const auto p = i * ratio;
            const auto i0 = juce::jmin ((int) p, response.getNumSamples() - 1);
            const auto i1 = juce::jmin (i0 + 1, response.getNumSamples() - 1);
            const auto f = (float) (p - i0);
            out.setSample (c, i, gain * (response.getSample (c, i0) + f * (response.getSample (c, i1) - response.getSample (c, i0))));
        }
    }
    return out;
}

/** A bare zita-convolver, uniform partition, zero latency, on the stereo response. */
double measureZita (const juce::AudioBuffer<float>& response, double sampleRate, int blockSize, double audioSeconds)
{
    // zita-convolver's smallest partition is 64 frames: smaller blocks run at 64.
    const auto quantum = (uint32_t) juce::jmax (64, blockSize);
    Convproc convolver;
    // Its fastest set-up: measured FFT plans and the vectorised multiply-add.
    convolver.set_options (Convproc::OPT_FFTW_MEASURE | Convproc::OPT_VECTOR_MODE);
    if (convolver.configure (2, 2, (uint32_t) response.getNumSamples(), quantum, quantum, quantum, 0.0f) != 0)
        return 0.0;

    for (int c = 0; c < 2; ++c)
        convolver.impdata_create ((uint32_t) c, (uint32_t) c, 1, const_cast<float*> (response.getReadPointer (c)), 0, response.getNumSamples());

    convolver.start_process (0, 0);

    const auto rtf = measureRealTimeFactor (sampleRate, (int) quantum, audioSeconds, [&] (juce::AudioBuffer<float>& work)
    {
        for (int c = 0; c < 2; ++c)
            std::copy (work.getReadPointer (c), work.getReadPointer (c) + quantum, convolver.inpdata ((uint32_t) c));
        convolver.process (false);
        for (int c = 0; c < 2; ++c)
            std::copy (convolver.outdata ((uint32_t) c), convolver.outdata ((uint32_t) c) + quantum, work.getWritePointer (c));
    });

    convolver.stop_process();
    convolver.cleanup();
    return rtf;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

/** Milliseconds from a "MicPos" change on the message thread to the first
    convolution output that uses the new response, with an audio thread
    running the convolution stage at the real block rate. The input repeats
    every block, so with a steady response every output block is the same
    and the first different block marks the new response.
*/
double measureMicPosLatency (FretlumeAudioProcessor& processor, double sampleRate, int blockSize, float newPosition)
{
    auto noise = makeNoise (blockSize);
    std::atomic<bool> running { true }, changed { false };
    std::atomic<double> changeTime { 0.0 }, audibleTime { 0.0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> work (2, blockSize), previous (2, blockSize);
        previous.clear();
        const auto period = std::chrono::duration<double> ((double) blockSize / sampleRate);
        auto next = std::chrono::steady_clock::now();
        int steadyBlocks = 0;

        while (running)
        {
            work.makeCopyOf (noise, true);
            juce::dsp::AudioBlock<float> block (work);
            processor.micSection.process (juce::dsp::ProcessContextReplacing<float> (block));

            bool same = true;
            for (int c = 0; c < 2 && same; ++c)
                for (int i = 0; i < blockSize && same; ++i)
                    same = work.getSample (c, i) == previous.getSample (c, i);

            if (same)
                ++steadyBlocks;
            else if (changed && audibleTime.load() == 0.0 && steadyBlocks > 4)
                audibleTime = wallMilliseconds();
            else
                steadyBlocks = 0;

            previous.makeCopyOf (work, true);
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    });

    // Wait for a steady output, then move the microphone.
    for (int i = 0; i < 200; ++i)
        pump (2);

    changeTime = wallMilliseconds();
    changed = true;
    setPlain (processor, "MicPos", newPosition);

    for (int i = 0; i < 2000 && audibleTime.load() == 0.0; ++i)
        pump (1);

    running = false;
    audio.join();
    return audibleTime.load() > 0.0 ? audibleTime.load() - changeTime.load() : -1.0;
}

struct Row
{
    double rate;
    int block;
    double chain, conv, zita;
};
} // namespace

int main (int argc, char** argv)
{
    // --csv for CSV; --rate HZ and --block N restrict the table to one
    // setting and --chain-only to the whole processor (for profiling);
    // --seconds S sets the audio length per figure.
    bool csv = false, chainOnly = false;
    double onlyRate = 0.0, audioSeconds = 20.0;
    int onlyBlock = 0;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto next = [&] { return i + 1 < argc ? juce::String (argv[++i]) : juce::String(); };
        if (arg == "--csv")
            csv = true;
        else if (arg == "--rate")
            onlyRate = next().getDoubleValue();
        else if (arg == "--block")
            onlyBlock = next().getIntValue();
        else if (arg == "--chain-only")
            chainOnly = true;
        else if (arg == "--seconds")
            audioSeconds = juce::jmax (0.1, next().getDoubleValue());
        else
        {
            std::fprintf (stderr, "usage: fretlume-bench [--csv] [--rate HZ] [--block N] [--seconds S] [--chain-only]\n");
            return 2;
        }
    }

    juce::ScopedJuceInitialiser_GUI juceInit;

    std::vector<double> rates { 44100.0, 48000.0, 96000.0 };
    std::vector<int> blocks { 32, 64, 128, 256, 512 };
    if (onlyRate > 0.0)
        rates = { onlyRate };
    if (onlyBlock > 0)
        blocks = { onlyBlock };

    // Start-up: construction decodes the 648 responses.
    std::vector<double> constructionTimes;
    for (int i = 0; i < 5; ++i)
    {
        const auto start = wallMilliseconds();
        FretlumeAudioProcessor p;
        constructionTimes.push_back (wallMilliseconds() - start);
    }

    std::vector<Row> rows;
    double rebuildMs = 0.0, micPosMs = 0.0, micPosMinMs = 0.0, micPosMaxMs = 0.0;

    for (const auto rate : rates)
    {
        for (const auto block : blocks)
        {
            FretlumeAudioProcessor processor;
            everyEffectOn (processor);
            prepareAndSettle (processor, rate, block);

            juce::MidiBuffer midi;
            Row row { rate, block, 0.0, 0.0, 0.0 };
            row.chain = measureRealTimeFactor (rate, block, audioSeconds, [&] (juce::AudioBuffer<float>& work)
            {
                processor.processBlock (work, midi);
            });
            if (chainOnly)
            {
                rows.push_back (row);
                continue;
            }

            row.conv = measureRealTimeFactor (rate, block, audioSeconds, [&] (juce::AudioBuffer<float>& work)
            {
                juce::dsp::AudioBlock<float> audioBlock (work);
                processor.micSection.process (juce::dsp::ProcessContextReplacing<float> (audioBlock));
            });

            const auto response = responseAtRate (processor.micSection.makeImpulseResponse(), rate,
                                                  processor.micSection.getCurrentImpulseResponseSize());
            row.zita = measureZita (response, rate, block, audioSeconds);
            rows.push_back (row);

            if (rate == 48000.0 && block == 128)
            {
                std::vector<double> rebuilds;
                for (int i = 0; i < 21; ++i)
                {
                    const auto start = wallMilliseconds();
                    processor.micSection.handleAsyncUpdate();
                    rebuilds.push_back (wallMilliseconds() - start);
                }
                rebuildMs = median (rebuilds);
                prepareAndSettle (processor, rate, block);
                std::vector<double> latencies;
                for (int i = 0; i < 7; ++i)
                    latencies.push_back (measureMicPosLatency (processor, rate, block, i % 2 == 0 ? 0.5f : -0.5f));
                micPosMs = median (latencies);
                micPosMinMs = *std::min_element (latencies.begin(), latencies.end());
                micPosMaxMs = *std::max_element (latencies.begin(), latencies.end());
            }
        }
    }

    const auto constructionMs = median (constructionTimes);

    if (csv)
    {
        std::printf ("rate,block,chain_rtf,conv_rtf,zita_rtf\n");
        for (const auto& r : rows)
            std::printf ("%.0f,%d,%.2f,%.2f,%.2f\n", r.rate, r.block, r.chain, r.conv, r.zita);
        std::printf ("name,value_ms\n");
        std::printf ("construction,%.2f\n", constructionMs);
        std::printf ("ir_rebuild,%.3f\n", rebuildMs);
        std::printf ("micpos_to_audible,%.2f\n", micPosMs);
        std::printf ("micpos_to_audible_min,%.2f\n", micPosMinMs);
        std::printf ("micpos_to_audible_max,%.2f\n", micPosMaxMs);
        return 0;
    }

    std::printf ("Real-time factors (audio seconds per CPU second of the processing thread, best of 10 runs)\n");
    std::printf ("%8s %6s %10s %10s %10s %8s %8s\n", "rate", "block", "chain (a)", "conv (b)", "zita (c)", "a/c", "b/c");
    for (const auto& r : rows)
        std::printf ("%8.0f %6d %10.1f %10.1f %10.1f %8.3f %8.3f%s\n", r.rate, r.block, r.chain, r.conv, r.zita,
                     r.chain / r.zita, r.conv / r.zita, r.block < 64 ? "  (zita at 64)" : "");

    std::printf ("\nConstruction (648 responses decoded): %8.2f ms (median of 5)\n", constructionMs);
    std::printf ("Impulse-response rebuild (message thread): %8.3f ms (median of 21)\n", rebuildMs);
    std::printf ("\"MicPos\" change to new response audible (48 kHz/128): %8.2f ms (median of 7, %.2f to %.2f)\n",
                 micPosMs, micPosMinMs, micPosMaxMs);
    return 0;
}
