#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace VA
{

//==============================================================================
/**
    A store of named, non-automatable values that lives in the same state tree
    as the processor's parameters.

    Each registered value is one child of the tree (type "EXPARAM", properties
    "id" and "value"). Values are written through the undo manager, and every
    change of a child's value, from whatever source (a write, an undo, a whole
    new state), reaches the listeners once.

    Message thread only.
*/
class ExtensionValueTreeState : public juce::ValueTree::Listener
{
public:
    //==============================================================================
    /** Receives every change of a registered value. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called on the message thread with the value the tree now holds. */
        virtual void parameterExChanged (const juce::String& paramID, const juce::var& newValue) = 0;
    };

    //==============================================================================
    /** One registered value. */
    struct ExtensionParameter
    {
        ExtensionParameter (const juce::String& id, const juce::var& defaultVal)
            : paramID (id), defaultValue (defaultVal) {}

        virtual ~ExtensionParameter() = default;

        juce::String paramID;
        juce::var value;        // last value taken over from the tree
        juce::var defaultValue; // restored by the processor's setDefault
    };

    //==============================================================================
    ExtensionValueTreeState (juce::UndoManager* undoManagerToUse,
                             const juce::Identifier& valueTypeToUse = "EXPARAM",
                             const juce::Identifier& valuePropertyToUse = "value",
                             const juce::Identifier& idPropertyToUse = "id");

    ~ExtensionValueTreeState() override;

    //==============================================================================
    /** Registers a value. Its ID must differ from every parameter ID, because
        children are found by their "id" property alone.
    */
    void addParameter (const juce::String& paramID, const juce::var& defaultValue);

    /** Writes a registered value into the tree through the undo manager.
        An unregistered ID changes nothing. The flag is accepted for
        compatibility and has no effect.
    */
    void setParameterValue (juce::String paramID, const juce::var& newValue, bool notify = true);

    /** Returns the tree child whose "id" is paramID, appending a new "EXPARAM"
        child when there is none.
    */
    juce::ValueTree getOrCreateChildValueTree (const juce::String& paramID, bool create = true);

    /** Takes the value of every registered entry over from the tree and tells
        the listeners about each one that changed.
    */
    void updateParameterConnectionsToChildTrees();

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The registered values, in registration order. */
    const juce::OwnedArray<ExtensionParameter>& getParameters() const noexcept { return parameters; }

    //==============================================================================
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree& tree) override;

    //==============================================================================
    /** The shared state tree. */
    juce::ValueTree state;
    juce::UndoManager* undoManager = nullptr;
    const juce::Identifier valueType, valuePropertyID, idPropertyID;

private:
    juce::CriticalSection lock;
    juce::ListenerList<Listener> listeners;
    juce::OwnedArray<ExtensionParameter> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExtensionValueTreeState)
};

} // namespace VA
