# What the project's own code is compiled with, as one target that each of its targets links
# PRIVATE: warnings (errors by default, so that the build the tests run on stays free of them)
# and, on Windows, the wide-character API and a trimmed <windows.h>. Code that is not ours
# (GoogleTest) and the checks that compile the public headers as a host does link none of it.
option(VEXTOR_WERROR "Stop the build at any compiler warning" ON)

add_library(vextor_build_settings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(vextor_build_settings INTERFACE -Wall -Wextra)
  if(VEXTOR_WERROR)
    target_compile_options(vextor_build_settings INTERFACE -Werror)
  endif()
endif()
if(WIN32)
  target_compile_definitions(vextor_build_settings INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
endif()
