/*
 * Builds the stand-alone window that shows the processor's editor. The constructor creates the
 * plugin holder, then the content component that asks the holder's processor for its editor, then
 * places the window from the saved position. DecoratorConstrainer makes window resizes obey the
 * editor's own limits, and the content component keeps its size and the editor's in step both
 * ways, with a flag stopping the loop.
 */
#include "StandaloneFilterWindow.h"

//==============================================================================
StandaloneFilterWindow::StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                                                juce::PropertySet* settingsToUse)
    : juce::DocumentWindow (title, backgroundColour, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      settings (settingsToUse)
{
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true);
    // Window resizes pass through the decorator so that the editor's limits apply to the content
    // area.
    setConstrainer (&decoratorConstrainer);

    // Must come before the content component, whose constructor reaches the processor through
    // getPluginHolder().
    pluginHolder = std::make_unique<StandalonePluginHolder> (settings);

    // Resizing to fit the content here makes getWidth() and getHeight() below the editor's size
    // plus the title bar and frame.
    setContentOwned (new MainContentComponent (*this), true);

    // Without settings both fall back to noSavedPosition, which centres the window.
    const auto savedX = settings != nullptr ? settings->getIntValue ("windowX", noSavedPosition) : noSavedPosition;
    const auto savedY = settings != nullptr ? settings->getIntValue ("windowY", noSavedPosition) : noSavedPosition;

    juce::Array<DisplayArea> displays;
    for (const auto& d : juce::Desktop::getInstance().getDisplays().displays)
        displays.add ({ d.totalArea, d.userArea, d.isMain });

    const auto bounds = computeInitialBounds (savedX, savedY, getWidth(), getHeight(), displays);
    setBoundsConstrained (bounds);

    if (auto* processor = pluginHolder->processor.get())
    {
        if (auto* editor = processor->getActiveEditor())
        {
            setResizable (editor->isResizable(), false);
        }
    }
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    if (settings != nullptr)
    {
        settings->setValue ("windowX", getX());
        settings->setValue ("windowY", getY());
    }

    // Detaches the processor from the player before the editor and the holder are destroyed.
    if (pluginHolder != nullptr)
        pluginHolder->player.setProcessor (nullptr);

    // The content goes first: its destructor reaches the processor through the holder to report
    // the editor's deletion.
    clearContentComponent();
    pluginHolder = nullptr;
}

void StandaloneFilterWindow::closeButtonPressed()
{
    if (pluginHolder != nullptr)
        pluginHolder->savePluginState();

    juce::JUCEApplicationBase::quit();
}

juce::Rectangle<int> StandaloneFilterWindow::computeInitialBounds (int savedX, int savedY, int width, int height,
                                                                   const juce::Array<DisplayArea>& displays)
{
    if (displays.isEmpty())
        return { juce::jmax (0, savedX), juce::jmax (0, savedY), width, height };

    if (savedX != noSavedPosition && savedY != noSavedPosition)
    {
        const juce::Rectangle<int> saved (savedX, savedY, width, height);

        // The display overlapping the saved rectangle most; on a tie (none
        // overlapping included) the later display in the list.
        const DisplayArea* best = nullptr;
        juce::int64 bestOverlap = -1;
        for (const auto& d : displays)
        {
            const auto overlap = d.totalArea.getIntersection (saved);
            const auto area = (juce::int64) overlap.getWidth() * overlap.getHeight();
            // Starting at −1 with >= means the first display is always taken, so best is never
            // null here, and a later display wins a tie.
            if (area >= bestOverlap)
            {
                bestOverlap = area;
                best = &d;
            }
        }

        const auto area = best->userArea;
        // The jmax keeps the range valid when the window is wider than the area, pinning it to the
        // left edge; e.g. area 0…1920, width 800, savedX 1500 gives 1120.
        const auto x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - width), savedX);
        const auto y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - height), savedY);
        return { x, y, width, height };
    }

    const auto* primary = &displays.getReference (0);
    for (const auto& d : displays)
        if (d.isMain)
        {
            primary = &d;
            break;
        }

    const auto centre = primary->userArea.getCentre();
    return { centre.x - width / 2, centre.y - height / 2, width, height };
}

//==============================================================================
juce::ComponentBoundsConstrainer* StandaloneFilterWindow::DecoratorConstrainer::getWrappedConstrainer() const
{
    // Null when there is no content, no editor, or an editor without a constrainer.
    if (auto* content = dynamic_cast<MainContentComponent*> (window.getContentComponent()))
        if (auto* editor = content->getEditor())
            return editor->getConstrainer();

    return nullptr;
}

juce::BorderSize<int> StandaloneFilterWindow::DecoratorConstrainer::getAdditionalBorder() const
{
    const auto nativeFrame = [&]() -> juce::BorderSize<int>
    {
        if (auto* peer = window.getPeer())
            if (const auto frameSize = peer->getFrameSizeIfPresent())
                return *frameSize;

        return {};
    }();

    // The window's own border around the content (title bar and frame) plus any native frame the
    // peer reports.
    return nativeFrame.addedTo (window.getContentComponentBorder());
}

void StandaloneFilterWindow::DecoratorConstrainer::checkBounds (juce::Rectangle<int>& bounds,
                                                                const juce::Rectangle<int>& previousBounds,
                                                                const juce::Rectangle<int>& limits,
                                                                bool isStretchingTop, bool isStretchingLeft,
                                                                bool isStretchingBottom, bool isStretchingRight)
{
    auto* wrapped = getWrappedConstrainer();
    if (wrapped == nullptr)
    {
        // Without an editor constrainer the base class limits the whole window.
        ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits,
                                                 isStretchingTop, isStretchingLeft, isStretchingBottom, isStretchingRight);
        return;
    }

    const auto border = getAdditionalBorder();
    // Both rectangles lose the border so that the editor's constrainer works on content sizes; the
    // border is added back to the result.
    auto content = border.subtractedFrom (bounds);
    wrapped->checkBounds (content, border.subtractedFrom (previousBounds), limits,
                          isStretchingTop, isStretchingLeft, isStretchingBottom, isStretchingRight);
    bounds = border.addedTo (content);
}

void StandaloneFilterWindow::DecoratorConstrainer::resizeStart()
{
    if (auto* wrapped = getWrappedConstrainer())
        wrapped->resizeStart();
}

void StandaloneFilterWindow::DecoratorConstrainer::resizeEnd()
{
    if (auto* wrapped = getWrappedConstrainer())
        wrapped->resizeEnd();
}

//==============================================================================
StandaloneFilterWindow::MainContentComponent::MainContentComponent (StandaloneFilterWindow& filterWindow)
    : owner (filterWindow)
{
    if (auto* holder = owner.getPluginHolder())
    {
        if (auto* processor = holder->processor.get())
        {
            // The content owns the editor; the destructor hands it to editorBeingDeleted() before
            // deleting it.
            editor.reset (processor->createEditorIfNeeded());

            if (editor != nullptr)
            {
                // Listening lets a size change made by the editor itself resize the content, and
                // with it the window.
                editor->addComponentListener (this);
                setSize (editor->getWidth(), editor->getHeight());
                addAndMakeVisible (editor.get());
            }
        }
    }

    if (editor == nullptr)
        setSize (400, 300);
}

StandaloneFilterWindow::MainContentComponent::~MainContentComponent()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);
        if (auto* holder = owner.getPluginHolder())
            if (auto* processor = holder->processor.get())
                processor->editorBeingDeleted (editor.get());
        editor = nullptr;
    }
}

void StandaloneFilterWindow::MainContentComponent::resized()
{
    if (editor == nullptr)
        return;

    // The content's origin in the editor's untransformed coordinates, so a scaled editor sits at
    // the content's top left.
    const auto topLeft = juce::Point<float>().transformedBy (editor->getTransform().inverted());

    if (preventResizingEditor)
    {
        // The size change came from the editor, so only its position is corrected, to avoid
        // resizing it back.
        editor->setTopLeftPosition (topLeft.roundToInt());
        return;
    }

    // The content's size in the editor's own units; with a scale of 2, 800×600 of content gives an
    // editor of 400×300.
    const auto editorArea = getLocalBounds().toFloat().transformedBy (editor->getTransform().inverted());
    const auto newBounds = editorArea.withPosition (topLeft).toNearestInt();

    if (auto* constrainer = editor->getConstrainer())
        constrainer->setBoundsForComponent (editor.get(), newBounds, false, false, false, false);
    else
        editor->setBounds (newBounds);
}

void StandaloneFilterWindow::MainContentComponent::componentMovedOrResized (juce::Component&, bool, bool)
{
    // Held for the setSize call so the resized() it triggers leaves the editor alone; the old
    // value comes back at scope exit.
    const juce::ScopedValueSetter<bool> preventing (preventResizingEditor, true);
    const auto rect = getLocalArea (editor.get(), editor->getLocalBounds());
    setSize (rect.getWidth(), rect.getHeight());
}
