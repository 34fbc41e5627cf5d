#pragma once

#include "StandaloneFilterWindow.h"

//==============================================================================
/**
    The stand-alone application: owns the host's settings file and the one
    window. Quitting saves the processor state, closes any open modal
    component first, and writes the settings file last.
*/
class StandaloneFilterApp : public juce::JUCEApplication
{
public:
    StandaloneFilterApp();

    const juce::String getApplicationName() override { return applicationName; }
    const juce::String getApplicationVersion() override { return "1.0.9"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    virtual StandaloneFilterWindow* createWindow();

    /** Options of the host's settings file. */
    static juce::PropertiesFile::Options getSettingsOptions();

protected:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<StandaloneFilterWindow> mainWindow;
    const juce::String applicationName { "Velmora Audio Fretlume" };
};
