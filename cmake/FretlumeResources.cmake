# Generated assets (impulse responses, pictures) are produced by our own
# generators in tools/ and embedded into the product's BinaryData. A generator
# declares its outputs here; product/CMakeLists.txt embeds them all.
#
#   fretlume_add_resources (GENERATOR_TARGET target FILES file1 file2 ...)
#
# FILES are absolute paths of files produced by an add_custom_command whose
# OUTPUT lists them, in the same directory as the call.

define_property (GLOBAL PROPERTY FRETLUME_RESOURCE_FILES
    BRIEF_DOCS "Files embedded into the product's BinaryData"
    FULL_DOCS "Absolute paths, appended by fretlume_add_resources")
define_property (GLOBAL PROPERTY FRETLUME_RESOURCE_TARGETS
    BRIEF_DOCS "Custom targets that produce embedded files"
    FULL_DOCS "Targets the BinaryData target depends on")

function (fretlume_add_resources)
    cmake_parse_arguments (ARG "" "GENERATOR_TARGET" "FILES" ${ARGN})
    set_property (GLOBAL APPEND PROPERTY FRETLUME_RESOURCE_FILES ${ARG_FILES})
    if (ARG_GENERATOR_TARGET)
        set_property (GLOBAL APPEND PROPERTY FRETLUME_RESOURCE_TARGETS ${ARG_GENERATOR_TARGET})
    endif()
endfunction()
