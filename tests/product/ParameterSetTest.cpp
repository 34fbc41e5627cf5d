/*
 * Checks the plugin's published parameter set against one reference table: identity, order, type,
 * range and default of every parameter, plus the texts shown for chosen values. Each test builds a
 * fresh processor through the fixture, so values set in one test never reach another. Further
 * tests pin the choice lists, the note-division multiplier tables, the resource name lists and the
 * processor's fixed properties such as bus names and tail length.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
enum class Kind { Float, Choice, Bool };

// One expected parameter. For a choice, max is the last index, so the choice count is max + 1; for
// example, GtType with max 5 must have six choices.
struct Row
{
    const char* id;
    const char* name;
    Kind kind;
    // Compared with EXPECT_EQ, not with a tolerance, so these must be the exact float literals the
    // processor uses.
    float min, max, step, skew; // floats only
    float defaultValue;         // plain value; choices: index; bools: 0/1
    const char* label;
};

// The whole parameter table, in host index order.
const Row table[] = {
    { "InLevel", "Input Level", Kind::Float, -120, 12, 0.1f, 7.272543f, 0, "" },
    { "OutLevel", "Output Level", Kind::Float, -120, 12, 0.1f, 7.272543f, 0, "" },
    { "InputMode", "Input Mode", Kind::Choice, 0, 1, 1, 1, 1, "" },
    { "GtType", "Guitar Type", Kind::Choice, 0, 5, 1, 1, 0, "" },
    { "MicType", "Mic Type", Kind::Choice, 0, 2, 1, 1, 1, "" },
    { "MicPos", "Mic Position", Kind::Float, -1, 1, 0.001f, 1, -0.83f, "" },
    { "MicDist", "Mic Distance", Kind::Float, 2, 20, 0.1f, 1, 5.5f, "Inch" },
    { "Comp", "Comp", Kind::Float, 0, 100, 1, 1, 30, "%" },
    { "Grit", "Grit", Kind::Float, 0, 100, 1, 1, 10, "%" },
    { "Wide", "Wide", Kind::Float, 0, 100, 1, 1, 82, "%" },
    { "pan", "Pan", Kind::Float, -1, 1, 0.001f, 1, 0.164f, "" },
    { "Blend", "Blend", Kind::Float, 0, 100, 1, 1, 100, "%" },
    { "DILowCut", "DI Low Cut", Kind::Float, 10, 2000, 1, 0.4f, 55, "" },
    { "DIHighCut", "DI High Cut", Kind::Float, 120, 22000, 1, 0.4f, 9600, "" },
    { "DILow", "DI Low", Kind::Float, -10, 10, 0.1f, 1, 1.8f, "dB" },
    { "DIMid", "DI Mid", Kind::Float, -10, 10, 0.1f, 1, 0, "dB" },
    { "DIMidFreq", "DI Mid Freq", Kind::Float, 400, 1600, 1, 1, 1550, "Hz" },
    { "DITreble", "DI Treble", Kind::Float, -10, 10, 0.1f, 1, 0, "dB" },
    { "DIPresence", "DI Presence", Kind::Float, -18, 18, 0.1f, 1, 0, "dB" },
    { "DINotch", "DI Notch", Kind::Float, -10, 10, 0.1f, 1, -2.7f, "dB" },
    { "DINotchQ", "DI Notch Q", Kind::Float, 0.3f, 15, 0.1f, 1, 15, "" },
    { "DINotchFreq", "DI Notch Freq", Kind::Float, 40, 5000, 1, 0.4f, 156, "Hz" },
    { "ModPower", "Modulation Power", Kind::Bool, 0, 1, 1, 1, 0, "" },
    { "ModSync", "Modulation Sync", Kind::Bool, 0, 1, 1, 1, 1, "" },
    { "ModMode", "Modulation Mode", Kind::Choice, 0, 1, 1, 1, 0, "" },
    { "ModRate", "Modulation Rate", Kind::Float, 0.3f, 6, 0.1f, 1, 5.1f, "Hz" },
    { "ModRateNote", "Modulation Note", Kind::Choice, 0, 33, 1, 1, 13, "" },
    { "ModDepth", "Modulation Depth", Kind::Float, 0, 10, 0.1f, 1, 2, "" },
    { "DelayPower", "Delay Power", Kind::Bool, 0, 1, 1, 1, 0, "" },
    { "DelaySync", "Delay Sync", Kind::Bool, 0, 1, 1, 1, 1, "" },
    { "DelayTime", "Delay Time", Kind::Float, 10, 3000, 1, 0.6f, 400, "mS" },
    { "DelayNote", "Delay Note", Kind::Choice, 0, 10, 1, 1, 5, "" },
    { "DelayFeedback", "Delay Feedback", Kind::Float, 0, 100, 1, 1, 12, "%" },
    { "DelayFilter", "Delay Filter", Kind::Float, 0, 100, 1, 1, 34, "%" },
    { "DelayMix", "Delay Mix", Kind::Float, 0, 100, 1, 1, 15, "%" },
    { "ReverbPower", "Reverb Power", Kind::Bool, 0, 1, 1, 1, 1, "" },
    { "ReverbDecay", "Reverb Decay", Kind::Float, 0, 100, 1, 1, 72, "%" },
    { "ReverbLowCut", "Reverb Low Cut", Kind::Float, 10, 2000, 1, 0.4f, 237, "" },
    { "ReverbHighCut", "Reverb High Cut", Kind::Float, 120, 22000, 1, 0.4f, 11600, "" },
    { "ReverbMix", "Reverb Mix", Kind::Float, 0, 100, 1, 1, 17, "%" },
    { "power", "Power", Kind::Bool, 0, 1, 1, 1, 1, "" },
};

// Fixture whose processor is built anew for each test, so every test starts at the defaults with
// an empty undo history.
class ParameterSet : public ::testing::Test
{
protected:
    FretlumeAudioProcessor processor;

    // Converts the plain value to the normalised form that getText takes, then reads the text back
    // with a 64-character limit. The id must name an existing parameter, because the pointer is
    // used unchecked.
    juce::String textFor (const char* id, float plainValue)
    {
        auto* p = processor.valueTreeState.getParameter (id);
        return p->getText (p->convertTo0to1 (plainValue), 64);
    }
};
} // namespace

TEST_F (ParameterSet, TableInHostOrder)
{
    const auto& params = processor.getParameters();
    // ASSERT rather than EXPECT: a size mismatch stops the test here, so the loop below never
    // reads past the end of table.
    ASSERT_EQ (params.size(), (int) std::size (table));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = table[i];
        // Labels each failure with the parameter id, because the loop reports every parameter
        // under the same test.
        SCOPED_TRACE (row.id);
        // Only RangedAudioParameter exposes paramID and the range. A null result aborts the test
        // before those members are read.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->paramID, row.id);
        EXPECT_EQ (p->getName (64), row.name);
        EXPECT_EQ (p->getLabel(), row.label);
        // The position in getParameters() must equal the index the parameter reports, which keeps
        // host automation indices stable.
        EXPECT_EQ (p->getParameterIndex(), i);
        EXPECT_EQ (p->getVersionHint(), 0);
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = p->getNormalisableRange();
        switch (row.kind)
        {
            case Kind::Float:
                // The cast proves the concrete type. The range fields are then compared exactly;
                // the skew must be asymmetric.
                ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (p), nullptr);
                EXPECT_EQ (range.start, row.min);
                EXPECT_EQ (range.end, row.max);
                EXPECT_EQ (range.interval, row.step);
                EXPECT_EQ (range.skew, row.skew);
                EXPECT_FALSE (range.symmetricSkew);
                break;
            case Kind::Choice:
            {
                auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p);
                ASSERT_NE (choice, nullptr);
                // The count is derived from the table's max. Example: ModRateNote has max 33, so
                // it needs 34 choices.
                EXPECT_EQ (choice->choices.size(), (int) row.max + 1);
                break;
            }
            case Kind::Bool:
                ASSERT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
                break;
        }

        // The default is stored normalised, so it is converted back to a plain value before
        // comparison. For a bool this gives 0 or 1; for a choice, the index.
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), row.defaultValue, 1e-4f);
        EXPECT_NEAR (processor.getParamValue (row.id), row.defaultValue, 1e-4f); // a new processor stands at the defaults
    }
}

TEST_F (ParameterSet, ValueTexts)
{
    // One expected display text for a plain value.
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // Covers the special texts at range ends ("-oo" at -120 dB, "Off" at either end of a cut,
    // "Notch" at Q 15) and the number of decimals each parameter shows. The MicPos and pan cases
    // near 0 check that small offsets still display as the centre text.
    const Case cases[] = {
        { "InLevel", -120.0f, "-oo" },
        { "InLevel", -119.0f, "-119.0 dB" },
        { "InLevel", 0.0f, "0.0 dB" },
        { "OutLevel", -6.0f, "-6.0 dB" },
        { "MicPos", -0.83f, "N83 H17" },
        { "MicPos", 0.3f, "H70 B30" },
        { "MicPos", 0.0f, "Hole" },
        { "MicPos", 0.005f, "Hole" },
        { "MicPos", -1.0f, "N100 H0" },
        { "MicPos", 1.0f, "H0 B100" },
        { "MicPos", 0.125f, "H88 B12" }, // halves go to the even neighbour
        { "pan", 0.164f, "16 R" },
        { "pan", -0.5f, "L 50" },
        { "pan", 0.004f, "<0>" },
        { "DILowCut", 10.0f, "Off" },
        { "DILowCut", 11.0f, "11.0 Hz" },
        { "DIHighCut", 22000.0f, "Off" },
        { "DIHighCut", 21000.0f, "21000.0 Hz" },
        { "ReverbLowCut", 237.0f, "237.0 Hz" },
        { "DINotchQ", 15.0f, "Notch" },
        { "DINotchQ", 2.5f, "2.5" },
        { "DILow", 1.8f, "1.8" },
        { "DIPresence", -18.0f, "-18.0" },
        { "DIMidFreq", 1550.0f, "1550" },
        { "MicDist", 5.5f, "5.5" },
        { "Comp", 30.0f, "30" },
        { "DelayTime", 400.0f, "400" },
        { "ModRate", 5.1f, "5.1" },
        { "ModDepth", 2.0f, "2.0" },
        { "DINotchFreq", 156.0f, "156" },
    };

    for (const auto& c : cases)
    {
        // The same id appears in several cases, so the value is added to the trace to tell the
        // failures apart.
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        EXPECT_EQ (textFor (c.id, c.value), c.text);
    }
}

TEST_F (ParameterSet, LevelMidpointIsZeroDecibels)
{
    auto* p = processor.valueTreeState.getParameter ("InLevel");
    // The level skew must put the normalised midpoint at about 0 dB, within 0.05 dB.
    EXPECT_NEAR (p->convertFrom0to1 (0.5f), 0.0f, 0.05f);
    // Together with the line above, this places the 0 dB default at the middle of the control.
    EXPECT_NEAR (p->getDefaultValue(), 0.5f, 1e-4f);
}

TEST_F (ParameterSet, ChoiceListsAndDivisionTables)
{
    // Returns the choice list for an id by value. The id must name a choice parameter, because the
    // cast result is dereferenced unchecked.
    auto choices = [this] (const char* id) { return dynamic_cast<juce::AudioParameterChoice*> (processor.valueTreeState.getParameter (id))->choices; };

    EXPECT_EQ (choices ("InputMode"), juce::StringArray ({ "Magnetic", "Piezo" }));
    EXPECT_EQ (choices ("GtType"), juce::StringArray ({ "MART 0028", "GIB 00", "LAND 80", "GUI 140", "AY DSR", "TAY 814" }));
    EXPECT_EQ (choices ("MicType"), juce::StringArray ({ "COND 51", "DYN 201", "DYN 57" }));
    EXPECT_EQ (choices ("ModMode"), juce::StringArray ({ "Chorus", "Tremolo" }));
    // The resource name lists are checked with the same length as the GtType and MicType choice
    // lists: six and three entries.
    EXPECT_EQ (processor.guitarResourceNames, juce::StringArray ({ "MARTIN_0028EC", "GIBSON_L00", "LANDOLA_J80E", "GUILD_D140CE", "AYERS_DSR", "TAYLOR_814CEDLX" }));
    EXPECT_EQ (processor.micResourceNames, juce::StringArray ({ "ADX51", "M201", "SM57" }));

    // Every division text p/q has the multiplier p / q (single precision).
    const auto delayNotes = choices ("DelayNote");
    // The DelayNote table has max 10, so there are 11 choices, and delayFractions holds 11 entries
    // to match.
    ASSERT_EQ (delayNotes.size(), (int) DELAYSUBMULTS.size());
    const float delayFractions[] = { 0.0625f, 1.0f / 12.0f, 0.125f, 0.1875f, 1.0f / 6.0f, 0.25f, 0.375f, 1.0f / 3.0f, 0.5f, 0.75f, 1.0f };
    for (size_t i = 0; i < DELAYSUBMULTS.size(); ++i)
        EXPECT_EQ (DELAYSUBMULTS[i], delayFractions[i]) << delayNotes[(int) i];
    // Anchors one entry by hand: choice 5 reads "1/4" and its multiplier is 0.25.
    EXPECT_EQ (delayNotes[5], "1/4");
    EXPECT_EQ (DELAYSUBMULTS[5], 0.25f);

    const auto modNotes = choices ("ModRateNote");
    ASSERT_EQ (modNotes.size(), (int) MODSUBMULTS.size());
    for (size_t i = 0; i < MODSUBMULTS.size(); ++i)
    {
        const auto text = modNotes[(int) i];
        // Splits a text such as "3/8" at the slash into p = 3 and q = 8, so the multiplier
        // expected is 0.375 computed in float.
        const auto p = (float) text.upToFirstOccurrenceOf ("/", false, false).getIntValue();
        const auto q = (float) text.fromFirstOccurrenceOf ("/", false, false).getIntValue();
        EXPECT_EQ (MODSUBMULTS[i], p / q) << text;
    }
    EXPECT_EQ (modNotes[13], "1/2");
    // 0.33333334f is 1/3 in single precision, and 0.041666668f on the next line is 1/24; these pin
    // two entries independently of the parsed texts.
    EXPECT_EQ (MODSUBMULTS[12], 0.33333334f);
    EXPECT_EQ (MODSUBMULTS[1], 0.041666668f);
}

TEST_F (ParameterSet, ProcessorIdentity)
{
    EXPECT_EQ (processor.getName(), "VA Fretlume");
    EXPECT_EQ (processor.getPluginIdentifier(), "Fretlume");
    // Compared exactly as a double, so the processor must report exactly 3.0 seconds.
    EXPECT_EQ (processor.getTailLengthSeconds(), 3.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    // Building the processor and its parameters must leave nothing in the undo history.
    EXPECT_FALSE (processor.undoManager.canUndo());
}
