#pragma once

#include "StandalonePluginHolder.h"

//==============================================================================
/**
    The application's one window: owns the plugin holder and shows the
    processor's editor as its content. Remembers its position ("windowX",
    "windowY") in the application's settings.
*/
class StandaloneFilterWindow : public juce::DocumentWindow
{
public:
    StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour, juce::PropertySet* settingsToUse);
    ~StandaloneFilterWindow() override;

    /** Saves the processor's state, then asks the application to quit. */
    void closeButtonPressed() override;

    virtual StandalonePluginHolder* getPluginHolder() { return pluginHolder.get(); }

    /** Where a window of the given size goes, given the saved position (or
        (−100, −100) for none) and the displays' total and usable areas. The
        rectangle is kept inside the usable area of the display it overlaps
        most; with no saved position it is centred on the primary display.
    */
    struct DisplayArea
    {
        juce::Rectangle<int> totalArea, userArea;
        bool isMain = false;
    };
    static juce::Rectangle<int> computeInitialBounds (int savedX, int savedY, int width, int height,
                                                      const juce::Array<DisplayArea>& displays);

    static constexpr int noSavedPosition = -100;

private:
    //==============================================================================
    /** Applies the editor's own size limits to the window's content area:
        the window's bounds less the title bar and frame go through the
        editor's constrainer, and the frame is added back.
    */
    class DecoratorConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        explicit DecoratorConstrainer (StandaloneFilterWindow& windowIn) : window (windowIn) {}

        juce::ComponentBoundsConstrainer* getWrappedConstrainer() const;
        juce::BorderSize<int> getAdditionalBorder() const;

        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;
        void resizeStart() override;
        void resizeEnd() override;

    private:
        StandaloneFilterWindow& window;
    };

    //==============================================================================
    class MainContentComponent : public juce::Component,
                                 private juce::ComponentListener
    {
    public:
        explicit MainContentComponent (StandaloneFilterWindow& filterWindow);
        ~MainContentComponent() override;

        void resized() override;

        juce::AudioProcessorEditor* getEditor() const { return editor.get(); }

    private:
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

        StandaloneFilterWindow& owner;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        bool preventResizingEditor = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
    };

    //==============================================================================
    juce::PropertySet* settings = nullptr;
    std::unique_ptr<StandalonePluginHolder> pluginHolder;
    DecoratorConstrainer decoratorConstrainer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneFilterWindow)
};
