# Fails when a source file includes a header from a layer it may not use.
# The layers run one way: model <- ui <- files, link, editors/*, help <- app;
# corvane-cli (cli) uses the model, the link core and the site report only;
# the site report (files/report) and the channel table's text (files/csv) use
# only the model; the channel window and the CLI share the latter.
# A folder of the middle row uses only the model, the window services and
# itself; the model uses nothing but the standard library.
set(rules
    "model|model"
    "ui|model,ui"
    "files|model,ui,files"
    "files/report|model,files/report"
    "files/csv|model,files/csv"
    "link|model,ui,link"
    "editors/common|model,ui,editors/common"
    "editors/channels|model,ui,files/csv,editors/channels"
    "help|model,ui,help"
    "cli|model,link,files/report,files/csv,cli")
set(faults "")
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    string(REPLACE "," ";" parts "${parts}")
    list(GET parts 0 folder)
    list(SUBLIST parts 1 -1 allowed)
    file(GLOB_RECURSE sources ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"([^\"]+)\"")
                set(header ${CMAKE_MATCH_1})
                # A bare name is a header of the same folder.
                if(header MATCHES "/")
                    set(ok FALSE)
                else()
                    set(ok TRUE)
                endif()
                foreach(layer IN LISTS allowed)
                    string(LENGTH "${layer}/" n)
                    string(SUBSTRING "${header}" 0 ${n} head)
                    if(head STREQUAL "${layer}/")
                        set(ok TRUE)
                    endif()
                endforeach()
                if(NOT ok)
                    string(APPEND faults "${source}: ${line}\n")
                endif()
            elseif(folder STREQUAL "model" AND line MATCHES "<Q")
                string(APPEND faults "${source}: ${line} (the model stays free of Qt)\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
message(STATUS "Every include follows the layers")
