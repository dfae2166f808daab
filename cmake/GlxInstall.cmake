# cmake --install <build> --prefix <P>: the program in the freedesktop
# layout. The executables go to <P>/bin, the FTP library to <P>/lib, and
# what the build tree's program folder holds beside the executables (message
# file, help pages, default template, counter script, transfer-mode list,
# licence page, disc launcher) to <P>/share/glimmerax; a desktop entry and
# the program's icon go where desktops look for them.
#
# The program finds these folders from its own location
# (ProgramContext::LocateFromExecutable), so the paths from the executables'
# folder to the others are compiled in from the same install folders.
# Included after the targets are defined: the rules name them.

include(GNUInstallDirs)

set(GLX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/glimmerax)
file(RELATIVE_PATH glx_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/glimmerax)
file(RELATIVE_PATH glx_library_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
target_compile_definitions(glx_platform PRIVATE
  GLX_DATA_FROM_BIN="${glx_data_from_bin}"
  GLX_LIBRARY_FROM_BIN="${glx_library_from_bin}")

# The programs load the FTP library by its absolute path (never through the
# library search), so no run path is needed.
install(TARGETS glimmerax glimmerax-build RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ferrylink LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(FILES
    ${GLX_PROGRAM_DIR}/messages.cst
    ${GLX_PROGRAM_DIR}/_g~counter.pl
    ${GLX_PROGRAM_DIR}/FtpTextExt.txt
    ${GLX_PROGRAM_DIR}/Glimmerax_License.htm
  DESTINATION ${GLX_INSTALL_DATADIR})
install(FILES ${GLX_PROGRAM_DIR}/templates/_DEFAULT.gpf DESTINATION ${GLX_INSTALL_DATADIR}/templates)
# The build copies the help pages unchanged into the program folder; the
# sources are the list, so a page removed from them is not shipped.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${GLX_INSTALL_DATADIR}/help)
if(TARGET discstart_windows)
  # Data for this program: a disc build copies it onto the disc.
  install(FILES ${GLX_PROGRAM_DIR}/Discstart.exe DESTINATION ${GLX_INSTALL_DATADIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/resources/glimmerax.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon, drawn at build time in the sizes menus and launchers ask for.
set(glx_icons)
foreach(size 48 128 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/glimmerax.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0
            $<TARGET_FILE:glx_draw_pictures> --icon ${size} ${icon}
    DEPENDS glx_draw_pictures
    COMMENT "Drawing the ${size}-pixel icon"
    VERBATIM)
  list(APPEND glx_icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(glx_desktop_icons ALL DEPENDS ${glx_icons})

# Everything the rules above take from the build, as one target: the run
# command of build.sh builds it, so the program it starts can publish and
# an install that follows finds every file.
add_custom_target(glx_program)
add_dependencies(glx_program glimmerax glimmerax-build ferrylink glx_message_file glx_help_pages
  glx_default_template glx_desktop_icons)
if(TARGET discstart_windows)
  add_dependencies(glx_program discstart_windows)
endif()
