# How the project is compiled and linked, apart from what each target needs:
# shared precompiled headers, the linker and the amount of debug information.
# Most of a source's compile time here is spent parsing Qt and GoogleTest
# headers; compiling them once per kind of target instead of once per source
# is what keeps a clean build short on a small machine.

include(CheckLinkerFlag)

option(ROR_PCH "Precompile the Qt and GoogleTest headers once per kind of target" ON)
set(ROR_DEBUG_INFO "reduced" CACHE STRING
  "Debug information: reduced (-g1: functions and lines, enough for backtraces), split (full, kept beside the objects in .dwo files), full (in the objects)")
set_property(CACHE ROR_DEBUG_INFO PROPERTY STRINGS split full reduced)
set(ROR_LINKER "auto" CACHE STRING "Linker: auto (lld when the compiler can use it), lld, default")
set_property(CACHE ROR_LINKER PROPERTY STRINGS auto lld default)

# --- Linker ---------------------------------------------------------------
# Every test program links the whole stack; lld links it several times
# faster than the default linker.
if(ROR_LINKER STREQUAL "auto" OR ROR_LINKER STREQUAL "lld")
  check_linker_flag(CXX "-fuse-ld=lld" ROR_TEM_LLD)
  if(ROR_TEM_LLD)
    add_link_options(-fuse-ld=lld)
  elseif(ROR_LINKER STREQUAL "lld")
    message(FATAL_ERROR "ROR_LINKER=lld, but the compiler cannot link with lld")
  endif()
endif()

# --- Debug information ----------------------------------------------------
# Build types that ask for debug information get it in the form chosen above.
if(ROR_DEBUG_INFO STREQUAL "split")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
elseif(ROR_DEBUG_INFO STREQUAL "reduced")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()

# --- Test programs ---------------------------------------------------------
# The tests' own sources (assertions, fixtures, tables of cases) are compiled
# for debugging (-Og): they take half the time of -O2 to compile, and what
# they exercise, the program's libraries, keeps the build type's
# optimisation. Empty ROR_TESTE_OTIMIZACAO compiles them as the libraries.
set(ROR_TESTE_OTIMIZACAO "-Og" CACHE STRING "Optimisation flag of the test programs' own sources (empty: the build type's)")
add_library(ror_teste_opcoes INTERFACE)
if(ROR_TESTE_OTIMIZACAO)
  target_compile_options(ror_teste_opcoes INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${ROR_TESTE_OTIMIZACAO}>)
endif()

# --- Precompiled headers ----------------------------------------------------
# One small target per kind hosts its header; the targets of that kind reuse
# it. Reuse needs the same compile flags, which the hosts get by linking what
# the targets of their kind link.
set(ROR_PCH_TIPOS core gui teste teste_gui)
if(ROR_PCH)
  set(_ror_pch_libs_core Qt6::Core ror_options)
  set(_ror_pch_libs_gui Qt6::Widgets Qt6::PrintSupport ror_options)
  set(_ror_pch_libs_teste Qt6::Core GTest::gtest ror_teste_opcoes ror_options)
  set(_ror_pch_libs_teste_gui Qt6::Widgets Qt6::PrintSupport GTest::gtest ror_teste_opcoes ror_options)
endif()

# ror_pch(<core|gui|teste|teste_gui> <targets...>)
function(ror_pch tipo)
  if(NOT ROR_PCH)
    return()
  endif()
  if(NOT tipo IN_LIST ROR_PCH_TIPOS)
    message(FATAL_ERROR "ror_pch: unknown kind ${tipo}")
  endif()
  set(host ror_pch_${tipo})
  if(NOT TARGET ${host})
    if(tipo MATCHES "^teste")
      find_package(GTest REQUIRED)
    endif()
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_vazio.cpp)
    target_link_libraries(${host} PRIVATE ${_ror_pch_libs_${tipo}})
    target_precompile_headers(${host} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_${tipo}.h)
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
  endif()
  foreach(alvo IN LISTS ARGN)
    target_precompile_headers(${alvo} REUSE_FROM ${host})
  endforeach()
endfunction()
