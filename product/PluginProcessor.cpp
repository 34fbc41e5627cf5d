/*
 * Registers the plug-in's parameters and turns every change into targets for the signal chain's
 * members, through parameterChanged and the update functions. processBlockWithPowerProtection cuts
 * blocks into pieces that fit the work buffers. processPiece then runs each piece through this
 * chain: input gain, microphone convolution, mid/side width decode, DI blend and pan, then grit,
 * compressor and equaliser, modulation, delay and reverb sends, and output gain. Values read on
 * the audio thread pass through atomics (blendMix, panPosition, modulationRate, hostBpm). A tempo
 * change is flagged on the audio thread and replayed on the timer thread through
 * handleAsyncUpdate. prepareToPlay must run before audio, because it allocates the work buffers
 * and gives the filter designs their sample rate.
 */
#include "PluginProcessor.h"

#include "SendFilters.h"

#include <cmath>

namespace
{
using Range = juce::NormalisableRange<float>;
using TextFunction = std::function<juce::String (float, int)>;

/** A text function from one of the value-text rules. */
TextFunction textFrom (juce::String (*rule) (float))
{
    // The int argument, a maximum text length, is ignored; the rule always returns its full text.
    return [rule] (float v, int) { return rule (v); };
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::String& id, const juce::String& name, Range range,
                                                      float defaultValue, const juce::String& label = {},
                                                      TextFunction text = nullptr)
{
    auto attributes = juce::AudioParameterFloatAttributes().withLabel (label);
    // Without a text function, the parameter keeps JUCE's default numeric text plus the label.
    if (text != nullptr)
        attributes = attributes.withStringFromValueFunction (std::move (text));

    // Every parameter is created with version hint 0.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 0 }, name, range, defaultValue, attributes);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const juce::String& id, const juce::String& name,
                                                        const juce::StringArray& choices, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 0 }, name, choices, defaultIndex);
}

std::unique_ptr<juce::AudioParameterBool> makeBool (const juce::String& id, const juce::String& name, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, defaultValue);
}

// Puts 0 dB at the middle of the level controls' normalised range: ln 0.5 / ln (120/132).
constexpr float levelSkew = 7.272543f;
// Cut-off and notch-frequency controls spread the low end.
constexpr float frequencySkew = 0.4f;
} // namespace

//==============================================================================
FretlumeAudioProcessor::FretlumeAudioProcessor()
    : VA::PluginProcessor (BusesProperties()
                               .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Display names and resource names run in parallel: the same count and order, so a "GtType" or
    // "MicType" index selects the matching entry in both lists.
    guitarNames = { "MART 0028", "GIB 00", "LAND 80", "GUI 140", "AY DSR", "TAY 814" };
    guitarResourceNames = { "MARTIN_0028EC", "GIBSON_L00", "LANDOLA_J80E", "GUILD_D140CE", "AYERS_DSR", "TAYLOR_814CEDLX" };
    micNames = { "COND 51", "DYN 201", "DYN 57" };
    micResourceNames = { "ADX51", "M201", "SM57" };

    powerRampSeconds = rampSeconds;
    // The reported tail equals the longest delay time.
    tailLengthSeconds = maxDelaySeconds;

    micSection.loadImpulseResponses();
    // Synced rates and delay times have a tempo of 120 BPM until the host reports one.
    hostBpm.store (120.0);

    // DSP members in their default state, at an assumed rate where they need one.
    reverb.setParameters (VA::InterleaveReverb::Parameters());
    reverb.setSampleRate (44100.0);
    panner.setRule (juce::dsp::PannerRule::balanced);
    blendMixer.setMixingRule (juce::dsp::DryWetMixingRule::balanced);

    // Triangle from −1 to 1, and a raised cosine from 0 to 2.
    chorusOscillator.initialise ([] (float x) { return 1.0f - (2.0f / juce::MathConstants<float>::pi) * std::abs (x); });
    tremoloOscillator.initialise ([] (float x) { return std::cos (x) + 1.0f; });

    addParameters();
    init (true);
    setDefault();

    // The timer polls the tempoChanged flag that the audio thread raises.
    startTimer (tempoPollMilliseconds);
}

FretlumeAudioProcessor::~FretlumeAudioProcessor()
{
    // The timer stops first, so no tick can start a tempo follow-up while pending updates are
    // being cancelled.
    stopTimer();
    cancelPendingUpdate();
}

void FretlumeAudioProcessor::timerCallback()
{
    VA::PluginProcessor::timerCallback();

    // exchange clears the flag in the same step as reading it. Several tempo changes between two
    // ticks therefore lead to one follow-up, run directly on the timer's thread rather than
    // posted.
    if (tempoChanged.exchange (false))
        handleAsyncUpdate();
}

void FretlumeAudioProcessor::addParameters()
{
    using namespace ParameterText;

    // Parameters are collected first and moved into the value tree one by one below.
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    params.push_back (makeFloat ("InLevel", "Input Level", Range (-120.0f, 12.0f, 0.1f, levelSkew), 0.0f, {}, textFrom (level)));
    params.push_back (makeFloat ("OutLevel", "Output Level", Range (-120.0f, 12.0f, 0.1f, levelSkew), 0.0f, {}, textFrom (level)));
    // Default index 1 is "Piezo".
    params.push_back (makeChoice ("InputMode", "Input Mode", INPUTMODES, 1));
    params.push_back (makeChoice ("GtType", "Guitar Type", guitarNames, 0));
    params.push_back (makeChoice ("MicType", "Mic Type", micNames, 1));
    // The default −0.83 shows as "N83 H17".
    params.push_back (makeFloat ("MicPos", "Mic Position", Range (-1.0f, 1.0f, 0.001f, 1.0f), -0.83f, {}, textFrom (position)));
    params.push_back (makeFloat ("MicDist", "Mic Distance", Range (2.0f, 20.0f, 0.1f, 1.0f), 5.5f, "Inch"));
    params.push_back (makeFloat ("Comp", "Comp", Range (0.0f, 100.0f, 1.0f, 1.0f), 30.0f, "%"));
    params.push_back (makeFloat ("Grit", "Grit", Range (0.0f, 100.0f, 1.0f, 1.0f), 10.0f, "%"));
    params.push_back (makeFloat ("Wide", "Wide", Range (0.0f, 100.0f, 1.0f, 1.0f), 82.0f, "%"));
    // The default 0.164 shows as "16 R".
    params.push_back (makeFloat ("pan", "Pan", Range (-1.0f, 1.0f, 0.001f, 1.0f), 0.164f, {}, textFrom (balance)));
    params.push_back (makeFloat ("Blend", "Blend", Range (0.0f, 100.0f, 1.0f, 1.0f), 100.0f, "%"));
    // The minimum of 10 is below the 11 Hz threshold of lowCut, so the lowest setting reads "Off".
    params.push_back (makeFloat ("DILowCut", "DI Low Cut", Range (10.0f, 2000.0f, 1.0f, frequencySkew), 55.0f, {}, textFrom (lowCut)));
    // Settings above 21000 read "Off", so the top of the range disables the cut in the display.
    params.push_back (makeFloat ("DIHighCut", "DI High Cut", Range (120.0f, 22000.0f, 1.0f, frequencySkew), 9600.0f, {}, textFrom (highCut)));
    params.push_back (makeFloat ("DILow", "DI Low", Range (-10.0f, 10.0f, 0.1f, 1.0f), 1.8f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DIMid", "DI Mid", Range (-10.0f, 10.0f, 0.1f, 1.0f), 0.0f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DIMidFreq", "DI Mid Freq", Range (400.0f, 1600.0f, 1.0f, 1.0f), 1550.0f, "Hz", textFrom (noDecimals)));
    params.push_back (makeFloat ("DITreble", "DI Treble", Range (-10.0f, 10.0f, 0.1f, 1.0f), 0.0f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DIPresence", "DI Presence", Range (-18.0f, 18.0f, 0.1f, 1.0f), 0.0f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DINotch", "DI Notch", Range (-10.0f, 10.0f, 0.1f, 1.0f), -2.7f, "dB", textFrom (oneDecimal)));
    // The default 15 is above 14.9, so it shows "Notch".
    params.push_back (makeFloat ("DINotchQ", "DI Notch Q", Range (0.3f, 15.0f, 0.1f, 1.0f), 15.0f, {}, textFrom (notchQ)));
    params.push_back (makeFloat ("DINotchFreq", "DI Notch Freq", Range (40.0f, 5000.0f, 1.0f, frequencySkew), 156.0f, "Hz"));
    params.push_back (makeBool ("ModPower", "Modulation Power", false));
    params.push_back (makeBool ("ModSync", "Modulation Sync", true));
    params.push_back (makeChoice ("ModMode", "Modulation Mode", MODMODES, 0));
    params.push_back (makeFloat ("ModRate", "Modulation Rate", Range (minModRate, maxModRate, 0.1f, 1.0f), 5.1f, "Hz"));
    // Default index 13 is "1/2" in MODNOTES.
    params.push_back (makeChoice ("ModRateNote", "Modulation Note", MODNOTES, 13));
    params.push_back (makeFloat ("ModDepth", "Modulation Depth", Range (0.0f, 10.0f, 0.1f, 1.0f), 2.0f));
    params.push_back (makeBool ("DelayPower", "Delay Power", false));
    params.push_back (makeBool ("DelaySync", "Delay Sync", true));
    // The range is the delay limits, which are in seconds, converted to milliseconds. Skew 0.6
    // gives short times more of the travel.
    params.push_back (makeFloat ("DelayTime", "Delay Time", Range (minDelaySeconds * 1000.0f, maxDelaySeconds * 1000.0f, 1.0f, 0.6f), 400.0f, "mS"));
    // Default index 5 is "1/4" in DELAYNOTES.
    params.push_back (makeChoice ("DelayNote", "Delay Note", DELAYNOTES, 5));
    params.push_back (makeFloat ("DelayFeedback", "Delay Feedback", Range (0.0f, 100.0f, 1.0f, 1.0f), 12.0f, "%"));
    params.push_back (makeFloat ("DelayFilter", "Delay Filter", Range (0.0f, 100.0f, 1.0f, 1.0f), 34.0f, "%"));
    params.push_back (makeFloat ("DelayMix", "Delay Mix", Range (0.0f, 100.0f, 1.0f, 1.0f), 15.0f, "%"));
    params.push_back (makeBool ("ReverbPower", "Reverb Power", true));
    params.push_back (makeFloat ("ReverbDecay", "Reverb Decay", Range (0.0f, 100.0f, 1.0f, 1.0f), 72.0f, "%"));
    params.push_back (makeFloat ("ReverbLowCut", "Reverb Low Cut", Range (10.0f, 2000.0f, 1.0f, frequencySkew), 237.0f, {}, textFrom (lowCut)));
    params.push_back (makeFloat ("ReverbHighCut", "Reverb High Cut", Range (120.0f, 22000.0f, 1.0f, frequencySkew), 11600.0f, {}, textFrom (highCut)));
    params.push_back (makeFloat ("ReverbMix", "Reverb Mix", Range (0.0f, 100.0f, 1.0f, 1.0f), 17.0f, "%"));

    for (auto& param : params)
    {
        // The id is copied before the move, because param is empty afterwards. Each registered
        // parameter then reports its changes to parameterChanged.
        const auto id = param->paramID;
        valueTreeState.createAndAddParameter (std::move (param));
        valueTreeState.addParameterListener (id, this);
    }
}

//==============================================================================
juce::AudioProcessorEditor* FretlumeAudioProcessor::createEditor()
{
    // Temporary: a plain editor listing every parameter, until the product's
    // image-based editor replaces it.
    return new juce::GenericAudioProcessorEditor (*this);
}

//==============================================================================
void FretlumeAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A zero or negative block size is raised to 1. The buffers are then never empty, and
    // preparedBlockSize stays positive, which processBlockWithPowerProtection requires before it
    // processes anything.
    const auto numFrames = juce::jmax (1, maximumExpectedSamplesPerBlock);
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) numFrames, 2 };

    preparedBlockSize = numFrames;
    powerRampSeconds = rampSeconds;

    inputMeter.setDecaySeconds (1.0);
    outputMeter.setDecaySeconds (1.0);
    inputMeter.prepare (spec);
    outputMeter.prepare (spec);

    // These are interleaved stereo buffers: two floats per frame, zeroed by calloc.
    for (auto* buffer : { &mainBuffer, &modulationBuffer, &delayBuffer, &reverbBuffer })
        buffer->calloc ((size_t) (2 * numFrames));

    for (auto* gain : { &inputGain, &outputGain })
    {
        gain->setRampDurationSeconds (rampSeconds);
        gain->prepare (spec);
    }

    compressor.setRampDurationSeconds (rampSeconds);
    compressor.prepare (spec);
    diEqualiser.prepare (sampleRate, rampSeconds);

    for (auto* filter : { &delayFilter, &reverbLowCut, &reverbHighCut })
    {
        filter->setRampDurationSeconds (rampSeconds);
        filter->prepare (sampleRate);
    }

    for (auto* mixer : { &delayMixer, &reverbMixer })
    {
        mixer->setRule (5);
        mixer->setRampDurationSeconds (rampSeconds);
        mixer->prepare (spec);
    }

    // diBuffer and micBuffer, by contrast, are planar with two channels.
    diBuffer.setSize (2, numFrames);
    micBuffer.setSize (2, numFrames);

    blendMixer.setMixingRule (juce::dsp::DryWetMixingRule::balanced);
    blendMixer.prepare (spec);
    // The mixer starts at the current blend and is reset, so it does not glide from an old
    // proportion.
    blendMixer.setWetMixProportion (blendMix.load());
    blendMixer.reset();

    // Preparation switches the pan rule to sin3dB; the constructor's balanced rule holds only
    // until then.
    panner.setRule (juce::dsp::PannerRule::sin3dB);
    panner.prepare (spec);

    for (auto* oscillator : { &chorusOscillator, &tremoloOscillator })
        oscillator->prepare (spec);

    // The chorus line holds chorusLineSeconds of audio plus one block. At 48000 Hz with blocks of
    // 512, that is 48000·chorusLineSeconds + 512 frames.
    chorusLineFrames = (int) (chorusLineSeconds * sampleRate) + numFrames;
    chorusLine.calloc ((size_t) (2 * chorusLineFrames));

    // The chorus depth is a number of samples: restate it at the new rate
    // before the reset ends its ramp. Gliding from the old rate's depth would
    // sweep further back than the new line reaches after a rate decrease.
    chorusDepth.setTargetValue (getChorusDepthSamples (sampleRate));

    delay.setCrossfadeSeconds (rampSeconds);
    delay.prepare (spec);

    auto reverbParameters = reverb.getParameters();
    reverb.setSampleRate (sampleRate);
    reverbParameters.damping = 0.73f;
    // The reverb gives only its wet signal; reverbMixer later adds it to the main signal.
    reverbParameters.wetLevel = 1.0f;
    reverbParameters.dryLevel = 0.0f;
    reverbParameters.width = 1.0f;
    reverb.setParameters (reverbParameters);

    micSection.prepare (spec);
    fixedFilters.prepare (sampleRate);
    grit.prepare (sampleRate, numFrames, rampSeconds);

    // The base class receives the clamped block size, not the host's value.
    VA::PluginProcessor::prepareToPlay (sampleRate, numFrames);
}

void FretlumeAudioProcessor::reset()
{
    // Before the first preparation this rate is 0, which selects the step-count reset below and a
    // chorus base delay of 0.
    const auto sampleRate = getSampleRate();

    inputMeter.reset();
    outputMeter.reset();
    compressor.reset();

    for (auto* oscillator : { &chorusOscillator, &tremoloOscillator })
    {
        // With force set, each oscillator jumps to the current rate instead of gliding to it.
        oscillator->setFrequency (modulationRate.load(), true);
        oscillator->reset();
    }

    // The line and the work buffers are null until prepareToPlay allocates them, so they are
    // cleared only when present.
    if (chorusLine != nullptr)
        juce::FloatVectorOperations::clear (chorusLine.get(), 2 * chorusLineFrames);
    chorusWriteIndex = 0;

    for (auto* ramp : { &chorusDepth, &tremoloDepth, &modModeMix, &modPowerGain, &stereoWidth, &rightGain })
    {
        if (sampleRate > 0.0)
            ramp->reset (sampleRate, rampSeconds);
        else
            ramp->reset (0);
    }
    chorusBaseDelay = (int) (chorusBaseSeconds * sampleRate);

    diEqualiser.reset();
    for (auto* filter : { &delayFilter, &reverbLowCut, &reverbHighCut })
        filter->reset();

    for (auto* buffer : { &mainBuffer, &modulationBuffer, &delayBuffer, &reverbBuffer })
        if (*buffer != nullptr)
            juce::FloatVectorOperations::clear (buffer->get(), 2 * preparedBlockSize);
    diBuffer.clear();
    micBuffer.clear();
    inputGain.reset();
    outputGain.reset();

    fixedFilters.reset();
    delay.reset();
    reverb.reset();

    // The applied blend and pan are latched to the stored values, so the next piece sees no change
    // to apply.
    appliedBlendMix = blendMix.load();
    blendMixer.setWetMixProportion (appliedBlendMix);
    blendMixer.reset();
    appliedPan = panPosition.load();
    panner.setPan (appliedPan);
    panner.reset();

    grit.reset();
    delayMixer.reset();
    reverbMixer.reset();

    VA::PluginProcessor::reset();
}

//==============================================================================
void FretlumeAudioProcessor::processBlockWithPowerProtection (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    const auto numSamples = (int) block.getNumSamples();

    // When the processor is unprepared or the block is empty, the block passes through untouched.
    if (numSamples <= 0 || block.getNumChannels() == 0 || preparedBlockSize <= 0)
        return;

    // Tempo: a new tempo is followed up on the message thread. Posting a
    // message would lock and may allocate, so the audio thread only raises a
    // flag that the processor's timer picks up.
    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            // A tempo that is not a finite number is ignored: it would turn
            // every synchronised rate and time into NaN.
            if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm != hostBpm.load (std::memory_order_relaxed))
            {
                hostBpm.store (*bpm);
                tempoChanged.store (true);
            }
        }
    }

    // A block longer than prepared (a host error) is processed in pieces the
    // work buffers hold, rather than overrunning them.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        auto piece = block.getSubBlock ((size_t) start, (size_t) juce::jmin (preparedBlockSize, numSamples - start));
        processPiece (piece);
    }
}

void FretlumeAudioProcessor::processPiece (juce::dsp::AudioBlock<float>& io) noexcept
{
    const auto numChannels = io.getNumChannels();
    const auto numFrames = (int) io.getNumSamples();
    // Stereo processing needs both a stereo output bus and a block with at least two channels.
    const auto stereoOut = getTotalNumOutputChannels() > 1 && numChannels > 1;

    // Input gain and meter.
    inputGain.processPlanar (io);
    inputMeter.process (juce::dsp::ProcessContextReplacing<float> (io));

    // Keep the input for the blend.
    const auto numKept = juce::jmin (numChannels, (size_t) 2);
    for (size_t c = 0; c < numKept; ++c)
        diBuffer.copyFrom ((int) c, 0, io.getChannelPointer (c), numFrames);

    // Microphone: channel 0 with MID, channel 1 with SIDE.
    auto convolved = io.getSubsetChannelBlock (0, numKept);
    micSection.process (juce::dsp::ProcessContextReplacing<float> (convolved));

    // Mid/side decode with width.
    stereoWidth.takeTarget();
    rightGain.takeTarget();

    if (! stereoOut)
    {
        // Without stereo output there is no width decode: micBuffer receives the microphone
        // channel 0 as it is.
        micBuffer.copyFrom (0, 0, io.getChannelPointer (0), numFrames);
    }
    else
    {
        const auto* mid = io.getChannelPointer (0);
        const auto* side = io.getChannelPointer (1);
        auto* left = micBuffer.getWritePointer (0);
        auto* right = micBuffer.getWritePointer (1);

        // The per-sample path runs only while either ramp is moving. Otherwise the targets are
        // read once for the whole piece.
        if (stereoWidth.isSmoothing() || rightGain.isSmoothing())
        {
            for (int i = 0; i < numFrames; ++i)
            {
                const auto w = stereoWidth.getNextValue();
                const auto r = rightGain.getNextValue();
                // Width w scales the side signal: w = 0 makes left and right both equal to mid.
                // Only the right lane is scaled by r, the width-compensation gain.
                left[i] = mid[i] + w * side[i];
                right[i] = (mid[i] - w * side[i]) * r;
            }
        }
        else
        {
            const auto w = stereoWidth.getRampTarget();
            const auto r = rightGain.getRampTarget();
            for (int i = 0; i < numFrames; ++i)
            {
                left[i] = mid[i] + w * side[i];
                right[i] = (mid[i] - w * side[i]) * r;
            }
        }
    }

    // Blend the microphone with the input, back into the block.
    const auto numMixed = stereoOut ? (size_t) 2 : (size_t) 1;
    // The mixer proportion is set only when the stored blend differs from the one last applied.
    if (const auto mix = blendMix.load (std::memory_order_relaxed); mix != appliedBlendMix)
    {
        appliedBlendMix = mix;
        blendMixer.setWetMixProportion (mix);
    }
    // The DI input is the dry signal and the decoded microphone is the wet signal. The result
    // lands in micBuffer.
    blendMixer.pushDrySamples (juce::dsp::AudioBlock<float> (diBuffer).getSubsetChannelBlock (0, numMixed).getSubBlock (0, (size_t) numFrames));
    auto micBlock = juce::dsp::AudioBlock<float> (micBuffer).getSubsetChannelBlock (0, numMixed).getSubBlock (0, (size_t) numFrames);
    blendMixer.mixWetSamples (micBlock);

    // Only as many channels as the block has are copied back.
    const auto numBack = juce::jmin (numChannels, numMixed);
    io.getSubsetChannelBlock (0, numBack).copyFrom (micBlock.getSubsetChannelBlock (0, numBack));

    // Pan.
    if (numChannels == 2)
    {
        // Pan is applied only for exactly two channels, and is re-set only when it has changed.
        if (const auto pan = panPosition.load (std::memory_order_relaxed); pan != appliedPan)
        {
            appliedPan = pan;
            panner.setPan (pan);
        }
        panner.process (juce::dsp::ProcessContextReplacing<float> (io));
    }

    // Interleave; a mono output feeds both lanes from channel 0.
    auto* main = mainBuffer.get();
    {
        const auto* left = io.getChannelPointer (0);
        // With mono output, both interleaved lanes read channel 0.
        const auto* right = io.getChannelPointer (stereoOut ? 1 : 0);
        for (int i = 0; i < numFrames; ++i)
        {
            main[2 * i] = left[i];
            main[2 * i + 1] = right[i];
        }
    }

    // Grit, compressor, DI equaliser.
    grit.process (main, numFrames, fixedFilters);
    compressor.process (main, numFrames);
    diEqualiser.process (main, numFrames);

    // Modulation.
    processModulation (main, numFrames);

    // Delay send.
    auto* delayed = delayBuffer.get();
    // The delay writes into its own buffer, which is filtered in place and then mixed into the
    // main signal.
    delay.process (main, delayed, numFrames);
    delayFilter.process (delayed, delayed, numFrames);
    delayMixer.mixInto (main, delayed, numFrames);

    // Reverb send.
    auto* reverberated = reverbBuffer.get();
    // The reverb send is copied after the delay mix, so the echoes also reach the reverb.
    juce::FloatVectorOperations::copy (reverberated, main, 2 * numFrames);
    reverb.process (reverberated, numFrames);
    VA::FilterSmoothLattice<float, float, 2>* reverbCuts[] = { &reverbLowCut, &reverbHighCut };
    // The low cut and high cut run as one cascade, in that order.
    VA::FilterSmoothLattice<float, float, 2>::processCascade (reverbCuts, 2, reverberated, numFrames);
    fixedFilters.process (VA::FixedFilterBank::reverbHighShelf, VA::FixedFilterBank::reverbPeak, reverberated, numFrames);
    reverbMixer.mixInto (main, reverberated, numFrames);

    // Output gain and meter.
    outputGain.process (main, numFrames);
    // The meter reads the signal after the output gain.
    outputMeter.pushInterleaved (main, numFrames);

    // De-interleave; a mono output carries the right lane.
    if (stereoOut)
    {
        auto* left = io.getChannelPointer (0);
        auto* right = io.getChannelPointer (1);
        for (int i = 0; i < numFrames; ++i)
        {
            left[i] = main[2 * i];
            right[i] = main[2 * i + 1];
        }
    }
    else
    {
        auto* out = io.getChannelPointer (0);
        for (int i = 0; i < numFrames; ++i)
            out[i] = main[2 * i + 1];

        // Mono output with a stereo block (mono in, mono out never has one):
        // a second channel would carry the same.
        for (size_t c = 1; c < numChannels; ++c)
            juce::FloatVectorOperations::copy (io.getChannelPointer (c), out, numFrames);
    }
}

void FretlumeAudioProcessor::processModulation (float* frames, int numFrames) noexcept
{
    auto* source = modulationBuffer.get();
    // The chorus line is fed from a filtered copy. The dry samples in frames stay unfiltered.
    juce::FloatVectorOperations::copy (source, frames, 2 * numFrames);
    fixedFilters.process (VA::FixedFilterBank::modHighPass, VA::FixedFilterBank::modPeak, source, numFrames);

    // Both oscillators run at the same rate, whether free or synced.
    const auto rate = modulationRate.load (std::memory_order_relaxed);
    chorusOscillator.setFrequency (rate);
    tremoloOscillator.setFrequency (rate);

    for (auto* ramp : { &modPowerGain, &modModeMix, &chorusDepth, &tremoloDepth })
        ramp->takeTarget();

    auto* line = chorusLine.get();
    const auto length = chorusLineFrames;
    const auto baseDelay = (float) chorusBaseDelay;
    auto writeIndex = chorusWriteIndex;

    for (int i = 0; i < numFrames; ++i)
    {
        const auto on = modPowerGain.getNextValue();
        const auto mode = modModeMix.getNextValue();

        const auto o1 = chorusOscillator.processSample (0.0f);
        const auto depth = chorusDepth.getNextValue();
        // The read point trails the write point by the base delay plus o1·depth. The triangle o1
        // runs from −1 to 1, so the tap sweeps baseDelay ± depth samples. One wrap by length
        // handles a negative position.
        auto p = (float) writeIndex - (o1 * depth + baseDelay);
        if (p < 0.0f)
            p += (float) length;
        const auto i0 = (int) p;
        // At the last frame, i1 is clamped instead of wrapping to 0, so that step reads a single
        // sample.
        const auto i1 = juce::jmin (length - 1, i0 + 1);
        // The tap is linearly interpolated. For p = 100.25, i0 = 100, i1 = 101 and f = 0.25, so d
        // = 0.75·line[100] + 0.25·line[101].
        const auto f = p - (float) i0;

        const auto t = tremoloDepth.getNextValue();
        const auto o2 = tremoloOscillator.processSample (0.0f);
        // The raised cosine o2 runs from 0 to 2. With the default ModDepth of 2 out of 10, t = 0.4
        // and gain = (o2 + 1)·0.2 + 0.6, which swings from 0.8 to 1.2. With t = 0, gain is 1.
        const auto gain = (o2 + 1.0f) * t * 0.5f + (1.0f - t);

        for (int lane = 0; lane < 2; ++lane)
        {
            // The incoming sample is stored before the taps are read, so a zero delay reads the
            // sample just written.
            line[2 * writeIndex + lane] = source[2 * i + lane];
            const auto a = line[2 * i0 + lane];
            const auto d = a + (line[2 * i1 + lane] - a) * f;
            const auto x = frames[2 * i + lane];
            const auto chorus = x + d;
            // With on = 0 the sample stays x. With on = 1, mode 0 gives chorus (x + d) and mode 1
            // gives gain·x. Ramps in between cross-fade the cases.
            frames[2 * i + lane] = x + on * ((1.0f - mode) * chorus + mode * gain * x - x);
        }

        if (++writeIndex >= length)
            writeIndex = 0;
    }

    // The write position carries over to the next piece.
    chorusWriteIndex = writeIndex;
}

//==============================================================================
float FretlumeAudioProcessor::lookupTable (const std::array<float, 5>& table, float u) noexcept
{
    // u is clamped to 0..1 and scaled across the four segments between five entries.
    const auto t = 4.0f * juce::jlimit (0.0f, 1.0f, u);
    const auto i = (int) t;
    // For u = 0.82, t = 3.28, i = 3 and j = 4, giving table[3] + 0.28·(table[4] − table[3]). For u
    // = 1, i = 4 and j = 4, so table[4] is returned exactly and the index stays in range.
    const auto j = juce::jmin (i, 3) + 1;
    return table[(size_t) i] + (table[(size_t) j] - table[(size_t) i]) * (t - (float) i);
}

float FretlumeAudioProcessor::decibelsToGain (float decibels) noexcept
{
    // Levels at or below −100 dB give silence. Above that, for example, −6 dB gives about 0.501.
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

double FretlumeAudioProcessor::getModulationCycleSeconds (int noteIndex, double bpm) noexcept
{
    const auto n = juce::jlimit (0, (int) MODSUBMULTS.size() - 1, noteIndex);
    // A division lasts its multiplier times four beats of 60/bpm seconds. For "1/2" (index 13) at
    // 120 BPM: 0.5·240/120 = 1 s.
    return (double) MODSUBMULTS[(size_t) n] * 60.0 * 4.0 / bpm;
}

float FretlumeAudioProcessor::getSyncedModulationRate (int noteIndex, double bpm) noexcept
{
    // The cycle is clamped to the span matching minModRate..maxModRate before it is inverted, so
    // the returned rate stays within that range.
    const auto cycle = juce::jlimit (1.0 / (double) maxModRate, 1.0 / (double) minModRate, getModulationCycleSeconds (noteIndex, bpm));
    return (float) (1.0 / cycle);
}

float FretlumeAudioProcessor::getSyncedDelayMilliseconds (int noteIndex, double bpm) noexcept
{
    const auto n = juce::jlimit (0, (int) DELAYSUBMULTS.size() - 1, noteIndex);
    const auto seconds = (double) DELAYSUBMULTS[(size_t) n] * 60.0 * 4.0 / bpm;
    // For "1/4" (index 5) at 120 BPM: 0.25·240/120 = 0.5 s, giving 500 ms. Longer times are capped
    // at maxDelaySeconds, and negative times become 0.
    return seconds < 0.0 ? 0.0f : (float) (juce::jmin ((double) maxDelaySeconds, seconds) * 1000.0);
}

//==============================================================================
void FretlumeAudioProcessor::parameterChanged (const juce::String& id, float newValue)
{
    // Each branch reads the stored parameter values rather than newValue. Functions that combine
    // several parameters recompute from all of them whichever one changed.
    if (id == "InLevel")
        inputGain.setGainDecibels (getParamValue ("InLevel"));
    else if (id == "OutLevel")
        outputGain.setGainDecibels (getParamValue ("OutLevel"));
    else if (id == "InputMode" || id == "GtType" || id == "MicType" || id == "MicPos" || id == "MicDist")
        updateGuitarMic();
    else if (id == "Comp")
        updateCompressor();
    else if (id == "Grit")
        grit.setMix (juce::jlimit (0.0f, 1.0f, getParam01Value ("Grit")));
    else if (id == "Wide")
        updateWidth();
    else if (id == "pan")
        panPosition.store (juce::jlimit (-1.0f, 1.0f, getParamValue ("pan")));
    else if (id == "Blend")
        blendMix.store (juce::jlimit (0.0f, 1.0f, getParam01Value ("Blend")));
    else if (id == "DILowCut")
        updateDILowCut();
    else if (id == "DIHighCut")
        updateDIHighCut();
    else if (id == "DILow")
        updateDILow();
    else if (id == "DIMid" || id == "DIMidFreq")
        updateDIMid();
    else if (id == "DITreble")
        updateDITreble();
    else if (id == "DINotch" || id == "DINotchQ" || id == "DINotchFreq")
        updateDINotch();
    else if (id == "DIPresence")
        updateDIPresence();
    else if (id == "ModPower" || id == "ModSync" || id == "ModRateNote" || id == "ModRate" || id == "ModDepth" || id == "ModMode")
        updateModulation();
    else if (id == "DelayTime" || id == "DelaySync" || id == "DelayNote")
        updateDelayTime();
    else if (id == "DelayFeedback")
    {
        const auto u = getParam01Value ("DelayFeedback");
        // Both channels receive the same normalised feedback, from 0 to 1.
        delay.setFeedback (0, u);
        delay.setFeedback (1, u);
    }
    else if (id == "DelayFilter")
        updateDelayFilter();
    else if (id == "DelayMix" || id == "DelayPower")
        updateDelayMix();
    else if (id == "ReverbDecay")
        updateReverbDecay();
    else if (id == "ReverbLowCut")
        updateReverbLowCut();
    else if (id == "ReverbHighCut")
        updateReverbHighCut();
    else if (id == "ReverbMix" || id == "ReverbPower")
        updateReverbMix();

    // The base class is notified for every id, after the local update.
    VA::PluginProcessor::parameterChanged (id, newValue);
}

void FretlumeAudioProcessor::handleAsyncUpdate()
{
    numTempoUpdates.fetch_add (1);
    // Replaying the sync switches makes updateDelayTime and updateModulation recompute from the
    // new hostBpm. Those branches do not read the 0 that is passed.
    parameterChanged ("DelaySync", 0.0f);
    parameterChanged ("ModSync", 0.0f);
}

void FretlumeAudioProcessor::updateGuitarMic()
{
    // The types and input mode go in as choice indices; position and distance go in as normalised
    // 0..1 values.
    micSection.setSelection (getParamIntValue ("GtType"), getParamIntValue ("MicType"), getParamIntValue ("InputMode"),
                             getParam01Value ("MicPos"), getParam01Value ("MicDist"));
}

void FretlumeAudioProcessor::updateCompressor()
{
    // On above 1 %, threshold −40·u dB, makeup from the table at u.
    compressor.setAmount (getParam01Value ("Comp"));
}

void FretlumeAudioProcessor::updateWidth()
{
    const auto u = getParam01Value ("Wide");
    stereoWidth.setTargetValue (u);
    // For example, with the default Wide of 82 %, u = 0.82: the width target is 0.82, and the
    // right lane's gain comes from the table at 0.82.
    rightGain.setTargetValue (decibelsToGain (lookupTable (widthCompensationTableDb, u)));
}

void FretlumeAudioProcessor::updateModulation()
{
    const auto d = juce::jlimit (0.0f, 1.0f, getParam01Value ("ModDepth"));

    float rate = getParamValue ("ModRate");
    if (getParamBoolValue ("ModSync"))
    {
        auto bpm = hostBpm.load();
        // The negated test also catches NaN. The 120 BPM fallback is stored, so later reads agree
        // with it.
        if (! (bpm >= 0.1)) // below 0.1 BPM, or no number at all
        {
            bpm = 120.0;
            hostBpm.store (bpm);
        }
        rate = getSyncedModulationRate (getParamIntValue ("ModRateNote"), bpm);
    }

    modulationRate.store (rate);
    modPowerGain.setTargetValue (getParamBoolValue ("ModPower") ? 1.0f : 0.0f);
    // Index 0 (Chorus) gives mode 0 and index 1 (Tremolo) gives mode 1. processModulation
    // cross-fades between them while the ramp moves.
    modModeMix.setTargetValue ((float) getParamIntValue ("ModMode"));
    // Before preparation the sample rate is 0, so the depth target is 0 samples.
    chorusDepth.setTargetValue (getChorusDepthSamples (getSampleRate()));
    // At full depth t = 2, and gain = (o2 + 1) − 1 = o2, which swings from 0 to 2.
    tremoloDepth.setTargetValue (2.0f * d);
}

float FretlumeAudioProcessor::getChorusDepthSamples (double sampleRate) const
{
    // At 48000 Hz with the ModDepth default of 2 out of 10, the depth is
    // 0.2·48000·chorusDepthSeconds samples.
    return (float) sampleRate * chorusDepthSeconds * juce::jlimit (0.0f, 1.0f, getParam01Value ("ModDepth"));
}

void FretlumeAudioProcessor::updateDelayTime()
{
    if (getParamBoolValue ("DelaySync"))
    {
        auto bpm = hostBpm.load();
        if (! (bpm >= 0.1)) // below 0.1 BPM, or no number at all
        {
            bpm = 120.0;
            hostBpm.store (bpm);
        }
        // In sync mode, the note division and tempo replace the "DelayTime" value entirely.
        setDelayTime (getSyncedDelayMilliseconds (getParamIntValue ("DelayNote"), bpm));
    }
    else
    {
        setDelayTime (getParamValue ("DelayTime"));
    }
}

void FretlumeAudioProcessor::setDelayTime (float milliseconds)
{
    delay.setDelayTime (milliseconds);
}

void FretlumeAudioProcessor::updateDelayMix()
{
    // With power off the mix is 0, whatever "DelayMix" says.
    const auto mix = getParamBoolValue ("DelayPower") ? juce::jlimit (0.0f, 1.0f, getParam01Value ("DelayMix")) : 0.0f;
    delayMixer.setMix (mix);
}

void FretlumeAudioProcessor::updateReverbMix()
{
    // With power off the mix is 0, whatever "ReverbMix" says.
    const auto mix = getParamBoolValue ("ReverbPower") ? juce::jlimit (0.0f, 1.0f, getParam01Value ("ReverbMix")) : 0.0f;
    reverbMixer.setMix (mix);
}

void FretlumeAudioProcessor::updateReverbDecay()
{
    auto parameters = reverb.getParameters();
    // The normalised decay is used directly as the reverb's room size.
    parameters.roomSize = getParam01Value ("ReverbDecay");
    reverb.setParameters (parameters);
}

//==============================================================================
// Filter designs need a sample rate; before the first preparation they are
// skipped, and the replay after preparation designs them all.
void FretlumeAudioProcessor::updateDILowCut()
{
    if (getSampleRate() > 0.0)
        diEqualiser.updateLowCut (getSampleRate(), getParamValue ("DILowCut"));
}

void FretlumeAudioProcessor::updateDIHighCut()
{
    if (getSampleRate() > 0.0)
        diEqualiser.updateHighCut (getSampleRate(), getParamValue ("DIHighCut"));
}

void FretlumeAudioProcessor::updateDILow()
{
    // The equaliser receives both the gain in dB and its normalised position.
    if (getSampleRate() > 0.0)
        diEqualiser.updateLow (getSampleRate(), getParamValue ("DILow"), getParam01Value ("DILow"));
}

void FretlumeAudioProcessor::updateDIMid()
{
    if (getSampleRate() > 0.0)
        diEqualiser.updateMid (getSampleRate(), getParamValue ("DIMid"), getParam01Value ("DIMid"),
                               getParamValue ("DIMidFreq"), getParam01Value ("DIMidFreq"));
}

void FretlumeAudioProcessor::updateDITreble()
{
    if (getSampleRate() > 0.0)
        diEqualiser.updateTreble (getSampleRate(), getParamValue ("DITreble"), getParam01Value ("DITreble"));
}

void FretlumeAudioProcessor::updateDINotch()
{
    // The notch receives plain values only: gain, frequency and Q.
    if (getSampleRate() > 0.0)
        diEqualiser.updateNotch (getSampleRate(), getParamValue ("DINotch"), getParamValue ("DINotchFreq"), getParamValue ("DINotchQ"));
}

void FretlumeAudioProcessor::updateDIPresence()
{
    if (getSampleRate() > 0.0)
        diEqualiser.updatePresence (getSampleRate(), getParamValue ("DIPresence"), getParam01Value ("DIPresence"));
}

void FretlumeAudioProcessor::updateDelayFilter()
{
    if (getSampleRate() > 0.0)
        delayFilter.setCoefficients (*SendFilters::designDelayFilter (getSampleRate(), getParam01Value ("DelayFilter")));
}

void FretlumeAudioProcessor::updateReverbLowCut()
{
    if (getSampleRate() > 0.0)
        reverbLowCut.setCoefficients (*SendFilters::designReverbLowCut (getSampleRate(), getParamValue ("ReverbLowCut")));
}

void FretlumeAudioProcessor::updateReverbHighCut()
{
    if (getSampleRate() > 0.0)
        reverbHighCut.setCoefficients (*SendFilters::designReverbHighCut (getSampleRate(), getParamValue ("ReverbHighCut")));
}
