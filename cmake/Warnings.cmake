# applylic_warnings(<target>): the project's warning set, errors when APPLYLIC_WERROR is on.
function(applylic_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(APPLYLIC_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wsign-conversion
                                                 $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
        if(APPLYLIC_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
