/*
 * Renders an audio file offline through FretlumeAudioProcessor from the command line.
 * parseArguments turns the argument list into Options. run then reads the input and, if the
 * requested rate differs, converts it with libsamplerate. It builds a processor with a matching
 * input bus and applies the state file and --set values through configure. Only after configure
 * does prepareAndSettle prepare the processor and wait for the impulse response of those settings,
 * so the render starts from a settled chain. The audio is processed in place, block by block,
 * followed by a silent tail, and written as 32-bit WAV through a temporary file.
 */
#include "RenderJob.h"

#include "PluginProcessor.h"

#include <samplerate.h>

namespace
{
juce::Result fail (const juce::String& message) { return juce::Result::fail (message); }

// strtod must consume the whole trimmed text: "1.5e3" passes, while "12abc" stops at 'a' and
// fails. The nan and inf spellings, which strtod also accepts, are rejected explicitly.
bool isNumber (const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty())
        return false;

    // Digits with an optional sign, point and exponent; nothing else.
    auto s = t.toStdString();
    char* end = nullptr;
    std::strtod (s.c_str(), &end);
    return end != nullptr && *end == 0 && ! t.containsIgnoreCase ("nan") && ! t.containsIgnoreCase ("inf");
}

/** The normalised value for a plain value typed by the user. */
juce::Result normalisedValueFor (juce::RangedAudioParameter& param, const juce::String& text, float& normalised)
{
    // Choice parameters accept a choice name or its index, bool parameters accept on/off words,
    // and all others accept a plain number inside the range. On failure, normalised is left
    // unchanged.
    const auto& range = param.getNormalisableRange();
    const auto id = param.paramID;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param))
    {
        // A name match is tried before an index, so text that is also a choice name is read as
        // that name.
        const auto index = choice->choices.indexOf (text.trim());
        if (index >= 0)
        {
            normalised = range.convertTo0to1 ((float) index);
            return juce::Result::ok();
        }

        // Only unsigned digits may serve as an index; empty text is caught by the check below.
        if (! text.trim().containsOnly ("0123456789"))
            return fail ("value '" + text + "' is not a choice of " + id + " (" + choice->choices.joinIntoString (", ") + ")");

        const auto i = text.trim().getIntValue();
        if (text.trim().isEmpty() || i < 0 || i >= choice->choices.size())
            return fail ("value " + text + " is outside the range of " + id + " (0 to " + juce::String (choice->choices.size() - 1) + ")");

        normalised = range.convertTo0to1 ((float) i);
        return juce::Result::ok();
    }

    if (dynamic_cast<juce::AudioParameterBool*> (&param) != nullptr)
    {
        // Case is ignored, so ON and True are accepted.
        const auto t = text.trim().toLowerCase();
        if (t == "1" || t == "on" || t == "true")
            normalised = 1.0f;
        else if (t == "0" || t == "off" || t == "false")
            normalised = 0.0f;
        else
            return fail ("value '" + text + "' of " + id + " must be on or off");
        return juce::Result::ok();
    }

    if (! isNumber (text))
        return fail ("value '" + text + "' of " + id + " is not a number");

    const auto v = text.trim().getFloatValue();
    // The value is checked in plain units before conversion. For a linear range 0 to 10, text 2.5
    // gives 0.25, while a skewed range maps through its skew.
    if (v < range.start || v > range.end)
        return fail ("value " + text + " is outside the range of " + id + " (" + juce::String (range.start) + " to " + juce::String (range.end) + ")");

    normalised = range.convertTo0to1 (v);
    return juce::Result::ok();
}
} // namespace

//==============================================================================
juce::String RenderJob::getUsage()
{
    return "usage: fretlume-render IN.wav OUT.wav [--state FILE.xml] [--set ID=VALUE]... [--block N] [--tail SECONDS] [--rate HZ]";
}

// Options may appear anywhere around the two positional paths. The first bad argument ends parsing
// with a message, leaving options partly filled.
juce::Result RenderJob::parseArguments (const juce::StringArray& args, Options& options)
{
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Consumes the next argument by advancing the loop index, so a value is never seen again
        // as an option or a path. It fails only at the end of the list.
        const auto needsValue = [&] (juce::String& value) -> bool
        {
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };

        juce::String value;
        if (arg == "--state")
        {
            if (! needsValue (value))
                return fail ("--state needs a file");
            // Relative paths are resolved against the current working directory, here and for IN
            // and OUT.
            options.stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (arg == "--set")
        {
            if (! needsValue (value) || ! value.contains ("="))
                return fail ("--set needs ID=VALUE");
            // The value is split at the first '=', so ID=a=b sets ID to a=b. Settings keep
            // command-line order and configure applies them in that order, so a later --set of the
            // same ID wins.
            options.settings.emplace_back (value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                           value.fromFirstOccurrenceOf ("=", false, false).trim());
        }
        else if (arg == "--block")
        {
            // Digits only: signs, points and empty text are rejected before the 1 to 65536 range
            // check.
            if (! needsValue (value) || ! value.trim().containsOnly ("0123456789") || value.trim().isEmpty()
                || value.getIntValue() < 1 || value.getIntValue() > 65536)
                return fail ("--block needs a block size from 1 to 65536");
            options.blockSize = value.getIntValue();
        }
        else if (arg == "--tail")
        {
            if (! needsValue (value) || ! isNumber (value) || value.getDoubleValue() < 0.0 || value.getDoubleValue() > 600.0)
                return fail ("--tail needs a number of seconds from 0 to 600");
            options.tailSeconds = value.getDoubleValue();
        }
        else if (arg == "--rate")
        {
            if (! needsValue (value) || ! isNumber (value) || value.getDoubleValue() < 8000.0 || value.getDoubleValue() > 384000.0)
                return fail ("--rate needs a sample rate from 8000 to 384000 Hz");
            options.sampleRate = value.getDoubleValue();
        }
        else if (arg.startsWith ("--"))
        {
            return fail ("unknown option " + arg);
        }
        else
        {
            positional.add (arg);
        }
    }

    // Any other count, including none, returns the usage text as the error.
    if (positional.size() != 2)
        return fail (getUsage());

    options.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
    options.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
    return juce::Result::ok();
}

//==============================================================================
juce::Result RenderJob::configure (FretlumeAudioProcessor& processor, const Options& options)
{
    // A default File means no --state was given.
    if (options.stateFile != juce::File())
    {
        if (! options.stateFile.existsAsFile())
            return fail ("cannot read state file " + options.stateFile.getFullPathName());

        auto xml = juce::XmlDocument::parse (options.stateFile);
        if (xml == nullptr)
            return fail ("state file " + options.stateFile.getFullPathName() + " is not an XML document");

        // The root tag must match the plugin identifier, ignoring case.
        if (! xml->getTagName().equalsIgnoreCase (processor.getPluginIdentifier()))
            return fail ("state file " + options.stateFile.getFullPathName() + " is not a " + processor.getPluginIdentifier() + " state document");

        processor.setState (xml.get());
    }

    // Settings are applied after the state, so they override values the state file set. The first
    // unknown ID or bad value stops here, with earlier settings already applied.
    for (const auto& [id, text] : options.settings)
    {
        auto* param = processor.valueTreeState.getParameter (id);
        if (param == nullptr)
            return fail ("unknown parameter ID " + id);

        float normalised = 0.0f;
        const auto result = normalisedValueFor (*param, text, normalised);
        if (result.failed())
            return result;

        param->setValueNotifyingHost (normalised);
    }

    return juce::Result::ok();
}

void RenderJob::prepareAndSettle (FretlumeAudioProcessor& processor, double sampleRate, int blockSize)
{
    auto& micSection = processor.micSection;
    // Counted before preparing, so only a hand-over caused by this preparation counts as loaded.
    const auto handOversBefore = micSection.getNumImpulseHandOvers();

    processor.prepareToPlay (sampleRate, blockSize);

    // The preparation scheduled the response of the current settings on the
    // message thread: let it be built and published.
    auto* messageManager = juce::MessageManager::getInstance();
    // Runs up to 5000 dispatch passes of about 1 ms each, ending early once the response is
    // pending.
    for (int i = 0; i < 5000 && ! micSection.hasPendingImpulseResponse(); ++i)
        messageManager->runDispatchLoopUntil (1);

    // Silent blocks through the chain itself (the power switch may be off)
    // hand the response to the convolution, whose loader builds it in the
    // background; the convolution then cross-fades to it.
    const auto numChannels = juce::jmax (2, processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    // The buffer has at least two channels, or as many as the wider bus.
    juce::AudioBuffer<float> silence (numChannels, blockSize);
    juce::MidiBuffer midi;

    // The buffer is cleared before every pass because processing writes its output into it. Only
    // as many channels as the buses use are passed on.
    const auto processSilence = [&]
    {
        silence.clear();
        juce::dsp::AudioBlock<float> block (silence);
        auto used = block.getSubsetChannelBlock (0, (size_t) juce::jmax (processor.getTotalNumInputChannels(),
                                                                         processor.getTotalNumOutputChannels()));
        processor.processBlockWithPowerProtection (used, midi);
    };

    const auto isLoaded = [&]
    {
        // A response of one sample or less is not taken as loaded.
        return micSection.getNumImpulseHandOvers() > handOversBefore && micSection.getCurrentImpulseResponseSize() > 1;
    };

    // Makes at most 10000 passes with a 1 ms sleep between them, giving the background loader
    // time. If the response never loads, settling still continues.
    for (int i = 0; i < 10000 && ! isLoaded(); ++i)
    {
        processSilence();
        if (! isLoaded())
            juce::Thread::sleep (1);
    }

    // The cross-fade to the new response lasts 0.05 s.
    const auto crossfadeBlocks = (int) std::ceil (0.05 * sampleRate / blockSize) + 1;
    // The extra block covers rounding. At 44100 Hz with 512-sample blocks, 2205 / 512 = 4.3 rounds
    // up to 5, plus 1 gives 6 blocks.
    for (int i = 0; i < crossfadeBlocks; ++i)
        processSilence();

    // Silence left every memory of the chain at zero; the reset ends every
    // ramp and puts the oscillators and meters back at their start, so the
    // render does not depend on how long the loading took.
    processor.reset();
}

juce::Result RenderJob::resample (juce::AudioBuffer<float>& audio, int numSamples, double fromRate, double toRate)
{
    // The output length follows the ratio: 48000 samples taken from 48 kHz to 44.1 kHz gives 44100
    // samples.
    const auto ratio = toRate / fromRate;
    const auto numOut = (int) std::llround ((double) numSamples * ratio);
    const auto numChannels = audio.getNumChannels();

    // libsamplerate works on interleaved frames.
    std::vector<float> in ((size_t) juce::jmax (1, numSamples * numChannels));
    // Both buffers hold at least one value, so an empty input still hands libsamplerate non-null
    // pointers.
    std::vector<float> out ((size_t) juce::jmax (1, numOut * numChannels));
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < numChannels; ++c)
            in[(size_t) (i * numChannels + c)] = audio.getSample (c, i);

    SRC_DATA data {};
    data.data_in = in.data();
    data.data_out = out.data();
    data.input_frames = numSamples;
    data.output_frames = numOut;
    data.src_ratio = ratio;

    // Converts the whole signal in one call with the best-quality sinc converter. A nonzero error
    // code becomes a failed Result with the library's message.
    if (const auto error = src_simple (&data, SRC_SINC_BEST_QUALITY, numChannels); error != 0)
        return fail (juce::String ("cannot convert the sample rate: ") + src_strerror (error));

    // The buffer is resized to the new length and cleared, so any frames libsamplerate did not
    // generate stay silent.
    audio.setSize (numChannels, juce::jmax (1, numOut));
    audio.clear();
    for (int i = 0; i < (int) data.output_frames_gen; ++i)
        for (int c = 0; c < numChannels; ++c)
            audio.setSample (c, i, out[(size_t) (i * numChannels + c)]);

    return juce::Result::ok();
}

//==============================================================================
juce::Result RenderJob::run (const Options& options)
{
    // Every check that can fail cheaply runs before the processor is built or any audio is
    // processed.
    if (! options.input.existsAsFile())
        return fail ("cannot read input " + options.input.getFullPathName());

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (options.input));
    if (reader == nullptr)
        return fail ("input " + options.input.getFullPathName() + " is not a readable audio file");

    const auto numInputChannels = (int) reader->numChannels;
    if (numInputChannels < 1 || numInputChannels > 2)
        return fail ("input " + options.input.getFullPathName() + " has " + juce::String (numInputChannels) + " channels; mono or stereo is needed");

    const auto fileRate = reader->sampleRate;
    // The length is capped at half of INT_MAX, and after rate conversion at a quarter, so all
    // lengths stay within int. A zero or negative file rate is rejected.
    if (fileRate <= 0.0 || reader->lengthInSamples > (juce::int64) std::numeric_limits<int>::max() / 2)
        return fail ("input " + options.input.getFullPathName() + " has no usable sample rate or is too long");

    // A rate of 0 or less in the options keeps the file's rate.
    const auto sampleRate = options.sampleRate > 0.0 ? options.sampleRate : fileRate;
    const auto fileLength = (int) reader->lengthInSamples;
    const auto convertedLength = std::llround ((double) fileLength * sampleRate / fileRate);
    if (convertedLength > (long long) std::numeric_limits<int>::max() / 4)
        return fail ("input " + options.input.getFullPathName() + " is too long at " + juce::String (sampleRate) + " Hz");
    const auto inputLength = (int) convertedLength;

    // The tail of silence after the input is rounded up: 2.5 s at 44100 Hz adds 110250 samples.
    const auto tailLength = (int) std::ceil (options.tailSeconds * sampleRate);
    const auto totalLength = inputLength + tailLength;

    // The output must be writable before any work is done.
    auto outputDir = options.output.getParentDirectory();
    if (! outputDir.isDirectory())
        return fail ("output folder " + outputDir.getFullPathName() + " does not exist");
    if (options.output.isDirectory())
        return fail ("output " + options.output.getFullPathName() + " is a folder");

    FretlumeAudioProcessor processor;

    // Only the main input bus is changed, to mono or stereo to match the file.
    auto layout = processor.getBusesLayout();
    layout.getChannelSet (true, 0) = juce::AudioChannelSet::canonicalChannelSet (numInputChannels);
    if (! processor.setBusesLayout (layout))
        return fail ("the processor does not accept " + juce::String (numInputChannels) + " input channels");

    // Configuring before preparation means the impulse response that prepareAndSettle waits for
    // belongs to the final settings.
    if (auto result = configure (processor, options); result.failed())
        return result;

    const auto numOutputChannels = processor.getTotalNumOutputChannels();
    const auto numChannels = juce::jmax (numInputChannels, numOutputChannels);

    // The buffer is sized for the longer of the file at its own rate and the render, so the read
    // fits even when the rate is lowered.
    juce::AudioBuffer<float> audio (numChannels, juce::jmax (1, totalLength, fileLength));
    audio.clear();
    // The right channel is read only for stereo files.
    if (! reader->read (&audio, 0, fileLength, 0, true, numInputChannels > 1))
        return fail ("cannot read the audio of " + options.input.getFullPathName());

    // Without --rate the two hold the same value, so an exact comparison is enough.
    if (sampleRate != fileRate)
    {
        juce::AudioBuffer<float> input (numInputChannels, juce::jmax (1, fileLength));
        for (int c = 0; c < numInputChannels; ++c)
            input.copyFrom (c, 0, audio, c, 0, fileLength);

        if (auto result = resample (input, fileLength, fileRate, sampleRate); result.failed())
            return result;

        audio.setSize (numChannels, juce::jmax (1, totalLength));
        audio.clear();
        // At most inputLength samples are copied, and the rest of the cleared buffer forms the
        // tail.
        for (int c = 0; c < numInputChannels; ++c)
            audio.copyFrom (c, 0, input, c, 0, juce::jmin (inputLength, input.getNumSamples()));
    }

    prepareAndSettle (processor, sampleRate, options.blockSize);

    juce::MidiBuffer midi;
    // Each block is a view into the audio buffer at offset start, so the processor writes its
    // output in place. The last block is shorter: 1000 samples with 512-sample blocks gives 512,
    // then 488.
    for (int start = 0; start < totalLength; start += options.blockSize)
    {
        const auto length = juce::jmin (options.blockSize, totalLength - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), numChannels, start, length);
        processor.processBlock (block, midi);
        midi.clear();
    }

    processor.releaseResources();

    // The WAV goes to a temporary file first, so the target is replaced only after the whole file
    // is written.
    juce::TemporaryFile temp (options.output);
    {
        std::unique_ptr<juce::OutputStream> stream (temp.getFile().createOutputStream());
        if (stream == nullptr)
            return fail ("cannot write output " + options.output.getFullPathName());

        juce::WavAudioFormat wav;
        // Writes 32-bit WAV with the output bus's channel count, so only that many leading
        // channels of the buffer are saved.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numOutputChannels, 32, {}, 0));
        if (writer == nullptr)
            return fail ("cannot write output " + options.output.getFullPathName());
        stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, totalLength))
            return fail ("cannot write output " + options.output.getFullPathName());
    }

    // The writer was destroyed at the end of the block above, so the file is complete before it
    // replaces the target.
    if (! temp.overwriteTargetFileWithTemporary())
        return fail ("cannot write output " + options.output.getFullPathName());

    return juce::Result::ok();
}
