/*
 * Starts the stand-alone application with StandaloneFilterApp as its class.
 */
#include "StandaloneFilterApp.h"

START_JUCE_APPLICATION (StandaloneFilterApp)
