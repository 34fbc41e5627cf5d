# Compiles the JUCE modules once into one static library shared by the
# application, the tests, the tools and the benchmarks. Consumers get JUCE's
# include paths as SYSTEM includes so our warning flags do not fire on them.

pkg_check_modules (FRETLUME_CODECS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)

add_library (juce_modules STATIC)

target_link_libraries (juce_modules
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::FRETLUME_CODECS)

target_compile_definitions (juce_modules
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_ALSA=1
        JUCE_JACK=1
        JUCE_USE_MP3AUDIOFORMAT=0
        # Tests and the renderer pump the message loop with runDispatchLoopUntil;
        # the application itself runs no modal loop.
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Re-export what the module targets gave us, as SYSTEM includes.
get_target_property (_juce_includes juce_modules INCLUDE_DIRECTORIES)
target_include_directories (juce_modules SYSTEM INTERFACE
    $<TARGET_PROPERTY:juce_modules,INCLUDE_DIRECTORIES>)
target_compile_definitions (juce_modules INTERFACE
    $<TARGET_PROPERTY:juce_modules,COMPILE_DEFINITIONS>)

set_target_properties (juce_modules PROPERTIES
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# JUCE's FFT on Linux is its own slow fallback; linked against FFTW (GPL, as
# the product is) the convolution of the mic section runs about three times
# faster. Only the DSP module's source needs the switch, so the rest of JUCE
# and every consumer keep their compiled objects.
# FRETLUME_USE_FFTW=OFF builds JUCE's own FFT, for comparison benchmarks.
option (FRETLUME_USE_FFTW "Build JUCE's FFT on FFTW" ON)
if (FRETLUME_USE_FFTW)
    pkg_check_modules (FRETLUME_FFTW REQUIRED IMPORTED_TARGET fftw3f)
    target_link_libraries (juce_modules PRIVATE PkgConfig::FRETLUME_FFTW)
    set_source_files_properties ("${JUCE_MODULES_DIR}/juce_dsp/juce_dsp.cpp"
        TARGET_DIRECTORY juce_modules
        PROPERTIES COMPILE_DEFINITIONS JUCE_DSP_USE_STATIC_FFTW=1)
endif()
