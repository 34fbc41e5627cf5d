// irsynth: synthesises the impulse-response library into a folder.
//
//   irsynth OUTDIR
//
// Writes the 648 WAV files and ir-overview.png. Deterministic: two runs write
// identical files. Files whose bytes are unchanged are left untouched.

#include "IrModel.h"
#include "Overview.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <iostream>

namespace
{
// A file that already holds exactly these bytes is left untouched, so unchanged outputs keep their
// timestamps. The size is checked first, so a file of a different size is never read. Returns
// false only when the replace fails.
bool writeIfChanged (const juce::File& file, const void* data, size_t numBytes)
{
    if (file.getSize() == (juce::int64) numBytes)
    {
        juce::MemoryBlock existing;
        if (file.loadFileAsData (existing) && existing.getSize() == numBytes && std::memcmp (existing.getData(), data, numBytes) == 0)
            return true;
    }
    return file.replaceWithData (data, numBytes);
}
} // namespace

int main (int argc, char** argv)
{
    // The exit code is 2 for wrong usage and 1 for any failure to create or write.
    if (argc != 2)
    {
        std::cerr << "usage: irsynth OUTDIR\n";
        return 2;
    }

    // JUCE globals stay initialised for the whole run, including the font and image work in
    // drawOverview.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto outDir = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    if (! outDir.createDirectory())
    {
        std::cerr << "irsynth: cannot create " << outDir.getFullPathName() << "\n";
        return 1;
    }

    // The first response that cannot be written stops the run, before any image is written.
    const auto library = irsynth::generateLibrary();
    for (const auto& response : library)
    {
        const auto bytes = irsynth::encodeWav (response.samples);
        if (! writeIfChanged (outDir.getChildFile (response.name), bytes.data(), bytes.size()))
        {
            std::cerr << "irsynth: cannot write " << response.name << "\n";
            return 1;
        }
    }

    // The PNG is encoded into memory so that writeIfChanged can compare its bytes with the
    // existing file.
    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;
    if (! format.writeImageToStream (irsynth::drawOverview (library), png)
        || ! writeIfChanged (outDir.getChildFile ("ir-overview.png"), png.getData(), png.getDataSize()))
    {
        std::cerr << "irsynth: cannot write ir-overview.png\n";
        return 1;
    }
    return 0;
}
