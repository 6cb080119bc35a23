# Builds files into the executable. The assembler reads them itself, which is far quicker than
# compiling their bytes as arrays.

# Adds to `target` a source that defines EmbeddedFiles() (platform/kernel/EmbeddedFiles.h) with the files
# under resources/ that match the given patterns.
function(tarno_embed_resources target)
    set(folder ${PROJECT_SOURCE_DIR}/resources)
    list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE patterns)
    file(GLOB paths CONFIGURE_DEPENDS ${patterns})

    set(count 0)
    foreach(path IN LISTS paths)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${folder} OUTPUT_VARIABLE name)
        string(APPEND definitions "EMBED(resource${count}, \"${path}\");\n")
        string(APPEND entries "        EmbeddedFile{\"${name}\", {resource${count}, resource${count}End}},\n")
        math(EXPR count "${count} + 1")
    endforeach()

    set(source ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedFiles.cpp)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbeddedFiles.cpp.in ${source} @ONLY)
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${paths}" SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE ${source})
endfunction()
