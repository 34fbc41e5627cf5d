# Warnings for our own code only; JUCE's sources are compiled without them.
function (fretlume_set_warnings target)
    target_link_libraries (${target} PRIVATE juce::juce_recommended_warning_flags)
    target_compile_options (${target} PRIVATE -Wno-missing-field-initializers)
endfunction()
