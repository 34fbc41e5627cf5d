#include "TestProcessor.h"

#include <gtest/gtest.h>

namespace
{
float plain (TestProcessor& p, const char* id) { return p.getParamValue (id); }

void setPlain (TestProcessor& p, const char* id, float v)
{
    auto* param = p.valueTreeState.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (v));
}

juce::MemoryBlock blockFromText (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) xmlText.getNumBytesAsUTF8());
    out << xmlText;
    out.writeByte (0);
    return block;
}
} // namespace

TEST (State, NewProcessorHasTheDefaultTree)
{
    TestProcessor p;
    const auto& tree = p.valueTreeState.state;
    EXPECT_EQ (tree.getType().toString(), "Fretlume");
    EXPECT_EQ (tree.getProperty ("version").toString(), "1.0.9");
    EXPECT_FALSE (tree.getChildWithName ("EXPARAM").isValid());
    EXPECT_EQ (tree.getNumChildren(), 4); // three parameters and "power"
    EXPECT_TRUE (p.getParamBoolValue ("power"));
    EXPECT_EQ (p.getParamIntValue ("Mode"), 1); // the index, not the normalised value
    EXPECT_FLOAT_EQ (p.getParam01Value ("Mode"), 0.5f);
    EXPECT_FLOAT_EQ (plain (p, "Gain"), 2.0f);
    EXPECT_EQ (p.getParameters().getLast()->getName (32), "Power");
}

TEST (State, BinaryBlockRoundTrip)
{
    TestProcessor p;
    setPlain (p, "Gain", -7.5f);
    setPlain (p, "Mode", 2.0f);
    setPlain (p, "Switch", 1.0f);
    setPlain (p, "power", 0.0f);

    juce::MemoryBlock block;
    p.getStateInformation (block);

    // The XML-in-binary layout: magic, length, text, zero byte.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (block.getData()), 0x21324356u);
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4), block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);
    const juce::String text (juce::CharPointer_UTF8 (static_cast<const char*> (block.getData()) + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Fretlume version=\"1.0.9\""));

    TestProcessor q;
    q.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (plain (q, "Gain"), -7.5f);
    EXPECT_EQ (q.getParamIntValue ("Mode"), 2);
    EXPECT_TRUE (q.getParamBoolValue ("Switch"));
    EXPECT_FALSE (q.getParamBoolValue ("power"));
}

TEST (State, ValueChangedJustBeforeSavingIsInTheDocument)
{
    TestProcessor p;
    setPlain (p, "Gain", 4.0f);
    auto xml = p.getStateXml(); // no timer tick in between
    ASSERT_NE (xml, nullptr);
    auto* gain = xml->getChildByAttribute ("id", "Gain");
    ASSERT_NE (gain, nullptr);
    EXPECT_FLOAT_EQ ((float) gain->getDoubleAttribute ("value"), 4.0f);
}

TEST (State, MalformedBlocksChangeNothing)
{
    const juce::String goodXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Fretlume><PARAM id=\"Gain\" value=\"-9\"/></Fretlume>";

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };

    auto wrongMagic = blockFromText (goodXml);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = blockFromText (goodXml);
    zeroLength.copyFrom ("\0\0\0\0", 4, 4);
    auto negativeLength = blockFromText (goodXml);
    negativeLength.copyFrom ("\xff\xff\xff\xff", 4, 4);

    const Case cases[] = {
        { "eight bytes", juce::MemoryBlock ("VC2!\x10\0\0\0", 8) },
        { "wrong magic", wrongMagic },
        { "zero length", zeroLength },
        { "negative length", negativeLength },
        { "not xml", blockFromText ("this is not <xml") },
        { "foreign root", blockFromText ("<PARAM id=\"Gain\" value=\"-9\"/>") },
        { "other product", blockFromText ("<Otherproduct><PARAM id=\"Gain\" value=\"-9\"/></Otherproduct>") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestProcessor p;
        setPlain (p, "Gain", 5.0f);
        p.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_FLOAT_EQ (plain (p, "Gain"), 5.0f);
    }

    TestProcessor p;
    p.setStateInformation (nullptr, 100);
    p.setState ((juce::XmlElement*) nullptr);
    EXPECT_FLOAT_EQ (plain (p, "Gain"), 2.0f);
}

TEST (State, LengthFieldLargerThanTheDataReadsToTheEnd)
{
    auto block = blockFromText ("<fretlume><PARAM id=\"Gain\" value=\"-9\"/></fretlume>");
    block.copyFrom ("\xff\xff\x00\x00", 4, 4);
    block.removeSection (block.getSize() - 1, 1); // no terminating zero either

    TestProcessor p;
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (plain (p, "Gain"), -9.0f); // lower-case root accepted
}

TEST (State, DocumentWithoutParametersSetsDefaults)
{
    TestProcessor p;
    setPlain (p, "Gain", 5.0f);
    setPlain (p, "power", 0.0f);

    juce::XmlElement doc ("Fretlume");
    doc.setAttribute ("version", "0.9");
    doc.setAttribute ("CurrentPreset", "Somewhere");
    p.setState (&doc);

    EXPECT_FLOAT_EQ (plain (p, "Gain"), 2.0f);
    EXPECT_TRUE (p.getParamBoolValue ("power"));
    EXPECT_EQ (p.valueTreeState.state.getProperty ("CurrentPreset").toString(), "Somewhere");
    EXPECT_EQ (p.valueTreeState.state.getProperty ("version").toString(), "0.9");
    // Missing children are created.
    EXPECT_TRUE (p.valueTreeState.state.getChildWithProperty ("id", "Gain").isValid());
    // Documents written afterwards still carry the current version.
    EXPECT_EQ (p.getStateXml()->getStringAttribute ("version"), "1.0.9");
}

TEST (State, SetDefaultResetsValuesAndEmptiesTheUndoHistory)
{
    TestProcessor p;
    p.undoManager.beginNewTransaction();
    setPlain (p, "Gain", 5.0f);
    p.getStateXml(); // writes the change into the tree (and the history)
    EXPECT_TRUE (p.undoManager.canUndo());

    p.setDefault();
    EXPECT_FLOAT_EQ (plain (p, "Gain"), 2.0f);
    EXPECT_FALSE (p.undoManager.canUndo());

    // Nothing of the reset reaches the history later either.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
    EXPECT_FALSE (p.undoManager.canUndo());
}

//==============================================================================
namespace
{
struct ExListener : VA::ExtensionValueTreeState::Listener
{
    void parameterExChanged (const juce::String& id, const juce::var& v) override { calls.push_back ({ id, v }); }
    std::vector<std::pair<juce::String, juce::var>> calls;
};
} // namespace

TEST (ExtensionState, ValuesAreUndoableAndReportedOnce)
{
    TestProcessor p;
    auto& ex = p.extensionState;
    ex.addParameter ("Colour", "red");
    ExListener listener;
    ex.addListener (&listener);

    p.setDefault();
    ASSERT_EQ (listener.calls.size(), 1u); // from void (never set) to the default
    EXPECT_EQ (listener.calls[0].second.toString(), "red");
    listener.calls.clear();

    p.setDefault();
    ASSERT_EQ (listener.calls.size(), 2u); // a reset is always heard: through void, then the default
    EXPECT_TRUE (listener.calls[0].second.isVoid());
    EXPECT_EQ (listener.calls[1].second.toString(), "red");
    listener.calls.clear();

    ex.setParameterValue ("Colour", "red");
    EXPECT_TRUE (listener.calls.empty());

    p.undoManager.beginNewTransaction();
    ex.setParameterValue ("Colour", "blue");
    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (listener.calls[0].second.toString(), "blue");

    p.undoManager.undo();
    ASSERT_EQ (listener.calls.size(), 2u);
    EXPECT_EQ (listener.calls[1].second.toString(), "red");

    ex.setParameterValue ("Unknown", 1);
    EXPECT_EQ (listener.calls.size(), 2u);
    EXPECT_FALSE (p.valueTreeState.state.getChildWithProperty ("id", "Unknown").isValid());

    ex.removeListener (&listener);
}

TEST (ExtensionState, NewStateWithoutTheChildCreatesItAndReportsVoid)
{
    TestProcessor p;
    p.extensionState.addParameter ("Colour", "red");
    p.setDefault();
    ExListener listener;
    p.extensionState.addListener (&listener);

    p.setState (juce::ValueTree ("Fretlume"));

    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_TRUE (listener.calls[0].second.isVoid());
    auto child = p.valueTreeState.state.getChildWithProperty ("id", "Colour");
    ASSERT_TRUE (child.isValid());
    EXPECT_EQ (child.getType().toString(), "EXPARAM");
    EXPECT_FALSE (child.hasProperty ("value"));
    p.extensionState.removeListener (&listener);
}
