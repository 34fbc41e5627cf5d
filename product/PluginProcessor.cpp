#include "PluginProcessor.h"

namespace
{
using Range = juce::NormalisableRange<float>;
using TextFunction = std::function<juce::String (float, int)>;

/** A text function from one of the value-text rules. */
TextFunction textFrom (juce::String (*rule) (float))
{
    return [rule] (float v, int) { return rule (v); };
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::String& id, const juce::String& name, Range range,
                                                      float defaultValue, const juce::String& label = {},
                                                      TextFunction text = nullptr)
{
    auto attributes = juce::AudioParameterFloatAttributes().withLabel (label);
    if (text != nullptr)
        attributes = attributes.withStringFromValueFunction (std::move (text));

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
    guitarNames = { "MART 0028", "GIB 00", "LAND 80", "GUI 140", "AY DSR", "TAY 814" };
    guitarResourceNames = { "MARTIN_0028EC", "GIBSON_L00", "LANDOLA_J80E", "GUILD_D140CE", "AYERS_DSR", "TAYLOR_814CEDLX" };
    micNames = { "COND 51", "DYN 201", "DYN 57" };
    micResourceNames = { "ADX51", "M201", "SM57" };

    powerRampSeconds = rampSeconds;
    tailLengthSeconds = maxDelaySeconds;

    addParameters();
    init (true);
    setDefault();
}

FretlumeAudioProcessor::~FretlumeAudioProcessor()
{
    cancelPendingUpdate();
}

void FretlumeAudioProcessor::addParameters()
{
    using namespace ParameterText;

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    params.push_back (makeFloat ("InLevel", "Input Level", Range (-120.0f, 12.0f, 0.1f, levelSkew), 0.0f, {}, textFrom (level)));
    params.push_back (makeFloat ("OutLevel", "Output Level", Range (-120.0f, 12.0f, 0.1f, levelSkew), 0.0f, {}, textFrom (level)));
    params.push_back (makeChoice ("InputMode", "Input Mode", INPUTMODES, 1));
    params.push_back (makeChoice ("GtType", "Guitar Type", guitarNames, 0));
    params.push_back (makeChoice ("MicType", "Mic Type", micNames, 1));
    params.push_back (makeFloat ("MicPos", "Mic Position", Range (-1.0f, 1.0f, 0.001f, 1.0f), -0.83f, {}, textFrom (position)));
    params.push_back (makeFloat ("MicDist", "Mic Distance", Range (2.0f, 20.0f, 0.1f, 1.0f), 5.5f, "Inch"));
    params.push_back (makeFloat ("Comp", "Comp", Range (0.0f, 100.0f, 1.0f, 1.0f), 30.0f, "%"));
    params.push_back (makeFloat ("Grit", "Grit", Range (0.0f, 100.0f, 1.0f, 1.0f), 10.0f, "%"));
    params.push_back (makeFloat ("Wide", "Wide", Range (0.0f, 100.0f, 1.0f, 1.0f), 82.0f, "%"));
    params.push_back (makeFloat ("pan", "Pan", Range (-1.0f, 1.0f, 0.001f, 1.0f), 0.164f, {}, textFrom (balance)));
    params.push_back (makeFloat ("Blend", "Blend", Range (0.0f, 100.0f, 1.0f, 1.0f), 100.0f, "%"));
    params.push_back (makeFloat ("DILowCut", "DI Low Cut", Range (10.0f, 2000.0f, 1.0f, frequencySkew), 55.0f, {}, textFrom (lowCut)));
    params.push_back (makeFloat ("DIHighCut", "DI High Cut", Range (120.0f, 22000.0f, 1.0f, frequencySkew), 9600.0f, {}, textFrom (highCut)));
    params.push_back (makeFloat ("DILow", "DI Low", Range (-10.0f, 10.0f, 0.1f, 1.0f), 1.8f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DIMid", "DI Mid", Range (-10.0f, 10.0f, 0.1f, 1.0f), 0.0f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DIMidFreq", "DI Mid Freq", Range (400.0f, 1600.0f, 1.0f, 1.0f), 1550.0f, "Hz", textFrom (noDecimals)));
    params.push_back (makeFloat ("DITreble", "DI Treble", Range (-10.0f, 10.0f, 0.1f, 1.0f), 0.0f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DIPresence", "DI Presence", Range (-18.0f, 18.0f, 0.1f, 1.0f), 0.0f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DINotch", "DI Notch", Range (-10.0f, 10.0f, 0.1f, 1.0f), -2.7f, "dB", textFrom (oneDecimal)));
    params.push_back (makeFloat ("DINotchQ", "DI Notch Q", Range (0.3f, 15.0f, 0.1f, 1.0f), 15.0f, {}, textFrom (notchQ)));
    params.push_back (makeFloat ("DINotchFreq", "DI Notch Freq", Range (40.0f, 5000.0f, 1.0f, frequencySkew), 156.0f, "Hz"));
    params.push_back (makeBool ("ModPower", "Modulation Power", false));
    params.push_back (makeBool ("ModSync", "Modulation Sync", true));
    params.push_back (makeChoice ("ModMode", "Modulation Mode", MODMODES, 0));
    params.push_back (makeFloat ("ModRate", "Modulation Rate", Range (minModRate, maxModRate, 0.1f, 1.0f), 5.1f, "Hz"));
    params.push_back (makeChoice ("ModRateNote", "Modulation Note", MODNOTES, 13));
    params.push_back (makeFloat ("ModDepth", "Modulation Depth", Range (0.0f, 10.0f, 0.1f, 1.0f), 2.0f));
    params.push_back (makeBool ("DelayPower", "Delay Power", false));
    params.push_back (makeBool ("DelaySync", "Delay Sync", true));
    params.push_back (makeFloat ("DelayTime", "Delay Time", Range (minDelaySeconds * 1000.0f, maxDelaySeconds * 1000.0f, 1.0f, 0.6f), 400.0f, "mS"));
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

void FretlumeAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    VA::PluginProcessor::prepareToPlay (sampleRate, maximumExpectedSamplesPerBlock);
}

void FretlumeAudioProcessor::reset()
{
    VA::PluginProcessor::reset();
}

void FretlumeAudioProcessor::processBlockWithPowerProtection (juce::dsp::AudioBlock<float>&, juce::MidiBuffer&)
{
}

void FretlumeAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    VA::PluginProcessor::parameterChanged (parameterID, newValue);
}

void FretlumeAudioProcessor::handleAsyncUpdate()
{
    parameterChanged ("DelaySync", 0.0f);
    parameterChanged ("ModSync", 0.0f);
}
