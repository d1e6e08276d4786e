# Start-up of the optimised programs that are started often or timed as
# whole processes: the dynamic linker's binding of the C++ runtime's own
# symbols was about a sixth of the reader's instructions before its first
# page. Such a program therefore carries the C++ runtime and libgcc itself,
# and FreeType and libpng with the libraries they use when their static
# archives are installed (five shared objects fewer to open, map and
# relocate), all kept out of its exported symbols, so that a plug-in or SDL
# loading their shared forms still gets one consistent copy of each.
# Programs stay position-independent: a fixed load address saves the
# relocation of their pointers (about 4% of the reader's start) but gives up
# address randomisation in programs that open untrusted books. The
# sanitizer, thread-sanitizer and fuzz builds keep the shared runtimes their
# instrumentation expects.
function(tessalyn_link_runtimes_statically target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR TESSALYN_SANITIZE OR TESSALYN_TSAN OR TESSALYN_FUZZ)
    return()
  endif()
  set(hidden_archives libstdc++.a libgcc.a libgcc_eh.a)
  set(image_archives)
  foreach(name freetype png16 z brotlidec brotlicommon)
    find_library(TESSALYN_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT TESSALYN_ARCHIVE_${name})
      set(image_archives)
      break()
    endif()
    list(APPEND image_archives ${TESSALYN_ARCHIVE_${name}})
    list(APPEND hidden_archives lib${name}.a)
  endforeach()
  if(image_archives)
    # Leaves out the shared FreeType and libpng the platform's image and
    # font areas link (platform/CMakeLists.txt); the archives replace them.
    set_property(TARGET ${target} PROPERTY TESSALYN_STATIC_PROGRAM ON)
    target_link_libraries(${target} PRIVATE ${image_archives} m)
  else()
    set(hidden_archives libstdc++.a libgcc.a libgcc_eh.a)
  endif()
  list(JOIN hidden_archives ":" hidden_archives)
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc "LINKER:--exclude-libs,${hidden_archives}")
endfunction()
