# Writes the explorer page: TEMPLATE with the contents of STYLE, MODULE and SCRIPT in
# place of @STYLE@, @MODULE@ and @SCRIPT@, the hashes of those three elements in
# place of @STYLE_HASH@, @MODULE_HASH@ and @SCRIPT_HASH@, and NAME and VERSION, the
# program's, in place of @NAME@ and @VERSION@, to OUTPUT.
#
# usage: cmake -D TEMPLATE=... -D STYLE=... -D MODULE=... -D SCRIPT=... -D NAME=...
#            -D VERSION=... -D OUTPUT=... -P write_page.cmake

# The base64 form of the bytes that `hex` spells, as a Content-Security-Policy's
# hash source writes a digest.
function(base64_of_hex hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(text "")
    # Three bytes at a time make four characters; a last group of one or two bytes
    # is padded with zero bits and the text with "=".
    foreach(position RANGE 0 ${length} 6)
        string(SUBSTRING "${hex}" ${position} 6 group)
        string(LENGTH "${group}" group_length)
        if(group_length EQUAL 0)
            break()
        endif()
        math(EXPR characters "${group_length} / 2 + 1")
        math(EXPR padding_length "6 - ${group_length}")
        string(REPEAT "0" ${padding_length} padding)
        math(EXPR value "0x${group}${padding}")
        foreach(shift IN ITEMS 18 12 6 0)
            if(characters GREATER 0)
                math(EXPR index "(${value} >> ${shift}) & 63")
                string(SUBSTRING "${alphabet}" ${index} 1 character)
                string(APPEND text "${character}")
                math(EXPR characters "${characters} - 1")
            else()
                string(APPEND text "=")
            endif()
        endforeach()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(part IN ITEMS STYLE MODULE SCRIPT)
    file(READ ${${part}} text)
    # The HTML parser ends a <script> or <style> element at the first closing tag in
    # its text, wherever it stands.
    string(TOLOWER "${text}" lower_text)
    foreach(closing_tag IN ITEMS "</script" "</style" "<!--")
        string(FIND "${lower_text}" "${closing_tag}" position)
        if(NOT position EQUAL -1)
            message(FATAL_ERROR "${${part}} holds \"${closing_tag}\", which would end the "
                                "element that the page inlines it in")
        endif()
    endforeach()
    # The element's whole text, which its hash covers to the byte: the template puts
    # nothing between the tags but this.
    set(${part} "\n${text}")
    string(SHA256 digest "${${part}}")
    base64_of_hex(${digest} digest)
    set(${part}_HASH "'sha256-${digest}'")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
