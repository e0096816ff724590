# Writes the explorer page: TEMPLATE with the contents of STYLE, MODULE and SCRIPT in
# place of @STYLE@, @MODULE@ and @SCRIPT@, the hashes of those three elements in
# place of @STYLE_HASH@, @MODULE_HASH@ and @SCRIPT_HASH@, and NAME and VERSION, the
# program's, in place of @NAME@ and @VERSION@, to OUTPUT. NODE, Node.js, computes the
# hashes.
#
# SCRIPT is a JavaScript module whose imports are modules beside it, each imported on
# one line as `import { ... } from './name.mjs';`. The page holds them all in one
# script: each module once, after those it imports, without its import lines and
# with `export ` taken from the start of its lines, so their top-level names must
# differ.
#
# usage: cmake -D TEMPLATE=... -D STYLE=... -D MODULE=... -D SCRIPT=... -D NAME=...
#            -D VERSION=... -D NODE=... -D OUTPUT=... -P write_page.cmake
cmake_minimum_required(VERSION 3.25)

# Appends to the variable `script` the modules that `file` imports, then `file`
# itself, each once: `inlined` lists those already appended.
function(inline_module file)
    if(file IN_LIST inlined)
        return()
    endif()
    file(READ ${file} text)
    get_filename_component(folder ${file} DIRECTORY)
    # Up to the line's semicolon, which would part a CMake list.
    string(REGEX MATCHALL "(^|\n)import [^\n;]*" imports "${text}")
    foreach(import IN LISTS imports)
        if(NOT import MATCHES "^\n?import {[^}]*} from '\\./([A-Za-z0-9_]+\\.mjs)'$")
            message(FATAL_ERROR "${file}: the page cannot take \"${import}\": import by name "
                                "from a module beside it, on one line")
        endif()
        inline_module(${folder}/${CMAKE_MATCH_1})
    endforeach()
    string(REGEX REPLACE "(^|\n)import [^\n]*\n" "\\1" text "${text}")
    string(REGEX REPLACE "(^|\n)export " "\\1" text "${text}")
    list(APPEND inlined ${file})
    set(inlined "${inlined}" PARENT_SCOPE)
    set(script "${script}${text}" PARENT_SCOPE)
endfunction()

set(inlined "")
set(script "")
inline_module(${SCRIPT})

# The SHA-256 digest of `text` in base64, as a Content-Security-Policy's hash source
# writes it.
function(hash_of text out)
    set(file ${OUTPUT}.part)
    file(WRITE ${file} "${text}")
    execute_process(
        COMMAND ${NODE} -e "process.stdout.write(require('node:crypto').createHash('sha256').update(require('node:fs').readFileSync(process.argv[1])).digest('base64'))" ${file}
        OUTPUT_VARIABLE digest
        RESULT_VARIABLE status)
    file(REMOVE ${file})
    if(NOT status EQUAL 0 OR digest STREQUAL "")
        message(FATAL_ERROR "Node.js (${NODE}) computed no hash: ${status}")
    endif()
    set(${out} "${digest}" PARENT_SCOPE)
endfunction()

foreach(part IN ITEMS STYLE MODULE SCRIPT)
    if(part STREQUAL "SCRIPT")
        set(text "${script}")
        set(source "${SCRIPT} and the modules it imports")
    else()
        file(READ ${${part}} text)
        set(source "${${part}}")
    endif()
    # The HTML parser ends a <script> or <style> element at the first closing tag in
    # its text, wherever it stands.
    string(TOLOWER "${text}" lower_text)
    foreach(closing_tag IN ITEMS "</script" "</style" "<!--")
        string(FIND "${lower_text}" "${closing_tag}" position)
        if(NOT position EQUAL -1)
            message(FATAL_ERROR "${source} holds \"${closing_tag}\", which would end the "
                                "element that the page inlines it in")
        endif()
    endforeach()
    # The element's whole text, which its hash covers to the byte: the template puts
    # nothing between the tags but this.
    set(${part} "\n${text}")
    hash_of("${${part}}" digest)
    set(${part}_HASH "'sha256-${digest}'")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
