/*
 * Runs the stand-alone application around one window: the constructor points the settings file at
 * the host options, initialise creates and shows the window, and shutdown destroys it before
 * saving the settings, so the position the window's destructor writes reaches the file.
 */
#include "StandaloneFilterApp.h"

#include <framework/processor/PluginProcessor.h>

StandaloneFilterApp::StandaloneFilterApp()
{
    appProperties.setStorageParameters (getSettingsOptions());
}

juce::PropertiesFile::Options StandaloneFilterApp::getSettingsOptions()
{
    return VA::PluginProcessor::makeSettingsOptions (juce::String ("Fretlume") + " Standalone");
}

StandaloneFilterWindow* StandaloneFilterApp::createWindow()
{
    return new StandaloneFilterWindow (getApplicationName(),
                                       juce::Colours::black.withBrightness (0.07f),
                                       appProperties.getUserSettings());
}

void StandaloneFilterApp::initialise (const juce::String&)
{
    mainWindow.reset (createWindow());
    mainWindow->setVisible (true);
}

void StandaloneFilterApp::shutdown()
{
    mainWindow = nullptr;
    appProperties.saveIfNeeded();
}

void StandaloneFilterApp::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        if (auto* holder = mainWindow->getPluginHolder())
            holder->savePluginState();

    // While modal components are being dismissed, quitting is retried after 100 ms through the
    // application instance, and each try saves the processor state again.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }

    quit();
}
