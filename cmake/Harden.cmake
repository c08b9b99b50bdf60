# The hardening Debian gives its own packages (dpkg-buildflags with hardening=+all), applied here
# so that a build needs no environment to get it and scripts/package can check every binary.
# Included by the top-level list before any target exists, since targets copy the PIE setting
# when they are made.
#
# The sanitizer builds leave it out: their instrumentation does its own checking, and
# _FORTIFY_SOURCE's checked copies of C library calls would go past AddressSanitizer's own.
if(HAW_SANITIZE)
  set(haw_harden_default OFF)
else()
  set(haw_harden_default ON)
endif()
option(HAW_HARDEN
       "Build with stack protector, fortify, stack-clash and control-flow protection, PIE and RELRO"
       ${haw_harden_default})
if(NOT HAW_HARDEN)
  return()
endif()
if(HAW_SANITIZE)
  message(FATAL_ERROR
    "HAW_HARDEN and HAW_SANITIZE do not go together; configure with -DHAW_HARDEN=OFF")
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Executables link with -pie only under policy CMP0083 (NEW, as cmake_minimum_required is past
# 3.14) and when the toolchain can; a silent non-PIE binary would defeat address randomisation.
check_pie_supported(OUTPUT_VARIABLE haw_pie_output LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "HAW_HARDEN: the toolchain cannot link PIE executables:\n${haw_pie_output}")
endif()
# Qt's targets add -fPIC to what uses them (its reduce-relocations build needs it), which
# overrides -fPIE and still links into a PIE executable.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# -fcf-protection is x86's alone and stack-clash probing exists on a few targets; elsewhere the
# compiler refuses them.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "HAW_HAS${flag}" haw_flag_var)
  check_cxx_compiler_flag(${flag} ${haw_flag_var})
  if(${haw_flag_var})
    add_compile_options(${flag})
  endif()
endforeach()
# Fortify works only when optimising. -U first: a definition already in CXXFLAGS (a Debian build
# adds one from CPPFLAGS) would otherwise be redefined, which the compiler warns about.
add_compile_options(
  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
