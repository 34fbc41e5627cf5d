# fretlume_embed_resources (TARGET name NAMESPACE ns FILES ... DEPENDS_TARGETS ...)
#
# Builds a static library `name` holding the given files as the resource
# namespace `ns` (header `ns.h`). The files may be produced at build time by
# the targets in DEPENDS_TARGETS. A changed file re-assembles the data object;
# a changed list of files regenerates the lookup.
function (fretlume_embed_resources)
    cmake_parse_arguments (ARG "" "TARGET;NAMESPACE" "FILES;DEPENDS_TARGETS" ${ARGN})

    set (outDir "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}")
    set (listFile "${outDir}/files.txt")
    list (JOIN ARG_FILES "\n" listText)
    file (CONFIGURE OUTPUT "${listFile}" CONTENT "${listText}\n")

    set (outputs "${outDir}/${ARG_NAMESPACE}.h" "${outDir}/${ARG_NAMESPACE}.cpp" "${outDir}/${ARG_NAMESPACE}_data.S")
    add_custom_command (OUTPUT ${outputs}
        COMMAND fretlume-embed "${ARG_NAMESPACE}" "${outDir}" "${listFile}"
        DEPENDS fretlume-embed "${listFile}" ${ARG_FILES} ${ARG_DEPENDS_TARGETS}
        COMMENT "Embedding ${ARG_NAMESPACE} resources"
        VERBATIM)

    set_source_files_properties ("${outDir}/${ARG_NAMESPACE}_data.S" PROPERTIES
        LANGUAGE ASM
        OBJECT_DEPENDS "${ARG_FILES}")

    add_library (${ARG_TARGET} STATIC ${outputs})
    target_include_directories (${ARG_TARGET} PUBLIC "${outDir}")
    if (ARG_DEPENDS_TARGETS)
        add_dependencies (${ARG_TARGET} ${ARG_DEPENDS_TARGETS})
    endif()
endfunction()
