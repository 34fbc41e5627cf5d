// artgen: draws the interface pictures.
//
//   artgen OUTDIR                       writes every picture as OUTDIR/<name>.png
//   artgen --contact-sheet FILE.png     writes a sheet of key frames for review

#include "Artgen.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    // The output stream writes after any existing content, so an old file is removed first to keep
    // stale bytes out.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    // The initialiser is held for all of main, so the image and PNG calls below run with JUCE set
    // up.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // This mode takes two arguments, so it is checked before the argc check below.
    if (argc == 3 && juce::String (argv[1]) == "--contact-sheet")
    {
        // Relative paths resolve from the working directory; absolute ones stay as given.
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
        file.getParentDirectory().createDirectory();
        if (! writePng (artgen::drawContactSheet (artgen::drawAll()), file))
        {
            std::cerr << "artgen: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        return 0;
    }

    if (argc != 2)
    {
        std::cerr << "usage: artgen OUTDIR | artgen --contact-sheet FILE.png\n";
        return 2;
    }

    const juce::File outDir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // An existing directory counts as success.
    if (! outDir.createDirectory())
    {
        std::cerr << "artgen: cannot create " << outDir.getFullPathName() << "\n";
        return 1;
    }

    // The first failed write ends the run with code 1, leaving earlier files in place.
    for (const auto& art : artgen::drawAll())
    {
        const auto file = outDir.getChildFile (art.name + ".png");
        if (! writePng (art.image, file))
        {
            std::cerr << "artgen: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
