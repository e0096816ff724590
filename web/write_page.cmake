# Writes the explorer page: TEMPLATE with the contents of STYLE, MODULE and SCRIPT in
# place of @STYLE@, @MODULE@ and @SCRIPT@, to OUTPUT.
#
# usage: cmake -D TEMPLATE=... -D STYLE=... -D MODULE=... -D SCRIPT=... -D OUTPUT=...
#            -P write_page.cmake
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
    set(${part} "${text}")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
