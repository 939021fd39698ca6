# The padlock in the hicolor theme and the AppStream metainfo of the .deb (included by
# packaging/CMakeLists.txt for the Linux build; `generated` and `program_folder` come from there).

# Launchers and docks ask for 16 to 256 pixels, software centres for 64 or more. The hand-drawn
# 16 and 32 pixel maps are sharper than any rendering at those sizes; the others are rendered
# from the drawing at build time. An SVG on the grid of 32 renders sharp at 64, 128 and 256.
set(icon_folder "${PROJECT_SOURCE_DIR}/resources/icon")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(rendered_icons "")
foreach(size 16 24 32 48 64 128 256)
    if(size EQUAL 16 OR size EQUAL 32)
        set(icon "${icon_folder}/padlock-${size}.png")
    else()
        set(icon "${generated}/icons/padlock-${size}.png")
        add_custom_command(
            OUTPUT "${icon}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${generated}/icons"
            COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --format png
                    --output "${icon}" "${icon_folder}/padlock.svg"
            DEPENDS "${icon_folder}/padlock.svg"
            COMMENT "Rendering the padlock at ${size} pixels"
            VERBATIM)
        list(APPEND rendered_icons "${icon}")
    endif()
    install(FILES "${icon}" DESTINATION usr/share/icons/hicolor/${size}x${size}/apps
            RENAME applylic.png)
endforeach()
add_custom_target(applylic_icons ALL DEPENDS ${rendered_icons})
# The same pictures as the doubled sizes of 64 and 128: software centres take their
# high-resolution icons (up to 256 pixels) from these folders only.
install(FILES "${generated}/icons/padlock-128.png" DESTINATION usr/share/icons/hicolor/64x64@2/apps
        RENAME applylic.png)
install(FILES "${generated}/icons/padlock-256.png"
        DESTINATION usr/share/icons/hicolor/128x128@2/apps RENAME applylic.png)
install(FILES "${icon_folder}/padlock.svg" DESTINATION usr/share/icons/hicolor/scalable/apps
        RENAME applylic.svg)

# The releases of the metainfo come from the Debian changelog, newest first, one
# <release> per entry.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
set(changelog "${CMAKE_CURRENT_SOURCE_DIR}/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
set(APPLYLIC_METAINFO_RELEASES "")
set(changelog_versions "")
set(offset 0)
while(TRUE)
    execute_process(
        COMMAND "${DPKG_PARSECHANGELOG}" --file "${changelog}" --offset ${offset} --count 1
                --show-field Version
        OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(version STREQUAL "")
        break()
    endif()
    execute_process(
        COMMAND "${DPKG_PARSECHANGELOG}" --file "${changelog}" --offset ${offset} --count 1
                --show-field Timestamp
        OUTPUT_VARIABLE timestamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND date --utc --date=@${timestamp} +%Y-%m-%d
        OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND APPLYLIC_METAINFO_RELEASES
           "\n    <release version=\"${version}\" date=\"${date}\"/>")
    list(APPEND changelog_versions "${version}")
    math(EXPR offset "${offset} + 1")
endwhile()
if(NOT PROJECT_VERSION IN_LIST changelog_versions)
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION}")
endif()

configure_file("${PROJECT_SOURCE_DIR}/resources/linux/org.zav.applylic.metainfo.xml.in"
               "${generated}/org.zav.applylic.metainfo.xml" @ONLY)
install(FILES "${generated}/org.zav.applylic.metainfo.xml" DESTINATION usr/share/metainfo)
