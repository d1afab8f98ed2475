# What `cmake --install` puts under its prefix: the stripped DLL and vextor-scan in bin/ with
# their debug information beside them (found through each binary's debuglink), the headers
# with their exported target vextor::vextor, the CMake package that finds them, and the
# toolchain file that a host's build is configured with. Nothing to link against is installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Splits a binary into a stripped copy and its debug file under stripped/, at every build of it.
function(vextor_strip_for_install target file_name)
  set(folder ${CMAKE_BINARY_DIR}/stripped)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(OUTPUT ${folder}/${file_name} ${folder}/${file_name}.debug
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${file_name}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${file_name}.debug
            $<TARGET_FILE:${target}> ${file_name}
    DEPENDS ${target}
    WORKING_DIRECTORY ${folder}
    VERBATIM)
  add_custom_target(${target}_stripped ALL DEPENDS ${folder}/${file_name})
  install(FILES ${folder}/${file_name} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
  install(FILES ${folder}/${file_name}.debug DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT Debug)
endfunction()

vextor_strip_for_install(vextor vextor.dll)
vextor_strip_for_install(vextor-scan vextor-scan.exe)

set(VEXTOR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vextor)
# The include folder is named twice: the file set gives it to hosts on CMake 3.23 and later,
# INCLUDES to those on older ones, which skip file sets.
install(TARGETS vextor_headers EXPORT vextorTargets FILE_SET HEADERS COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT vextorTargets NAMESPACE vextor:: DESTINATION ${VEXTOR_PACKAGE_DIR}
        COMPONENT Development)
# The toolchain file of the package's width, the one its hosts are built with.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(vextor_toolchain mingw-x86_64.cmake)
else()
  set(vextor_toolchain mingw-i686.cmake)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/${vextor_toolchain} DESTINATION ${VEXTOR_PACKAGE_DIR}
        COMPONENT Development)

set(VEXTOR_INSTALL_DLL ${CMAKE_INSTALL_BINDIR}/vextor.dll)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vextorConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/vextorConfig.cmake
  INSTALL_DESTINATION ${VEXTOR_PACKAGE_DIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR VEXTOR_INSTALL_DLL)
# The version file also refuses a package of the other width: a host can load only a DLL of
# its own.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/vextorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/vextorConfig.cmake
              ${CMAKE_BINARY_DIR}/package/vextorConfigVersion.cmake
        DESTINATION ${VEXTOR_PACKAGE_DIR} COMPONENT Development)

# The host guide, the one place the host contract is written down, beside what it describes.
install(FILES ${PROJECT_SOURCE_DIR}/docs/host-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Development)
