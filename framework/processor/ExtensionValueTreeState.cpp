/*
 * Keeps non-automatable values as "EXPARAM" children of a shared state tree. A write goes into the
 * tree through the undo manager. The tree's property callback then runs
 * updateParameterConnectionsToChildTrees, which copies each registered value from its child and
 * notifies listeners only when the value really changed. Writes, undo steps and whole new states
 * therefore all reach listeners by the same path. This only works while this object is a listener
 * of the state tree.
 */
#include "ExtensionValueTreeState.h"

namespace VA
{

ExtensionValueTreeState::ExtensionValueTreeState (juce::UndoManager* undoManagerToUse,
                                                  const juce::Identifier& valueTypeToUse,
                                                  const juce::Identifier& valuePropertyToUse,
                                                  const juce::Identifier& idPropertyToUse)
    : undoManager (undoManagerToUse),
      valueType (valueTypeToUse),
      valuePropertyID (valuePropertyToUse),
      idPropertyID (idPropertyToUse)
{
}

ExtensionValueTreeState::~ExtensionValueTreeState() = default;

void ExtensionValueTreeState::addParameter (const juce::String& paramID, const juce::var& defaultValue)
{
    const juce::ScopedLock sl (lock);
    // IDs are not checked for duplicates; two entries with one ID would share one child.
    parameters.add (new ExtensionParameter (paramID, defaultValue));
}

void ExtensionValueTreeState::setParameterValue (juce::String paramID, const juce::var& newValue, bool)
{
    const juce::ScopedLock sl (lock);

    for (auto* p : parameters)
    {
        if (p->paramID == paramID)
        {
            // The entry's own value is taken over by the tree listener, like any
            // other change of the tree (undo, a new state).
            getOrCreateChildValueTree (paramID).setProperty (valuePropertyID, newValue, undoManager);
            return;
        }
    }
}

juce::ValueTree ExtensionValueTreeState::getOrCreateChildValueTree (const juce::String& paramID, bool)
{
    for (auto child : state)
        if (child.getProperty (idPropertyID).toString() == paramID)
            return child;

    // The child is appended without the undo manager, so creating it cannot be undone. Only the
    // later value write is recorded.
    juce::ValueTree child (valueType);
    child.setProperty (idPropertyID, paramID, nullptr);
    state.appendChild (child, nullptr);
    return child;
}

void ExtensionValueTreeState::updateParameterConnectionsToChildTrees()
{
    const juce::ScopedLock sl (lock);

    for (auto* p : parameters)
    {
        // A child created here has a void value. A freshly registered entry also holds void, so it
        // is not reported as changed.
        auto newValue = getOrCreateChildValueTree (p->paramID).getProperty (valuePropertyID);

        if (newValue != p->value)
        {
            p->value = newValue;
            const auto id = p->paramID;
            // Listeners are called while the lock is held.
            listeners.call ([&] (Listener& l) { l.parameterExChanged (id, newValue); });
        }
    }
}

void ExtensionValueTreeState::addListener (Listener* listener) { listeners.add (listener); }
void ExtensionValueTreeState::removeListener (Listener* listener) { listeners.remove (listener); }

void ExtensionValueTreeState::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only the value property of an EXPARAM child directly under the state counts; changes to the
    // parameter store's own children are ignored.
    if (property == valuePropertyID && tree.hasType (valueType) && tree.getParent() == state)
        updateParameterConnectionsToChildTrees();
}

void ExtensionValueTreeState::valueTreeRedirected (juce::ValueTree& tree)
{
    // The whole state was replaced, so every registered value is read again from the new tree.
    if (tree == state)
        updateParameterConnectionsToChildTrees();
}

} // namespace VA
