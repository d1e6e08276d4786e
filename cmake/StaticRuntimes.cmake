# Start-up of the optimised programs that are started often or timed as
# whole processes: the dynamic linker's binding of the C++ runtime's own
# symbols was about a sixth of the reader's instructions before its first
# page. Such a program therefore carries the C++ runtime and libgcc itself,
# kept out of its exported symbols, so that a plug-in or SDL loading their
# shared forms still gets one consistent copy of each.
# FreeType, libpng and the libraries they use stay shared. Weighed again on
# the optimised reader, from its start to the first page of a 2 MB book and
# its exit, the same objects linked both ways: linked from their archives
# they saved 0.33M of 43.2M instructions (0.8%) and 22 of 470 page faults;
# the CPU time of a start, alternated in pairs on one core of a machine
# loaded 20-33 deep, was 4-18% higher shared in the medians of per-pair
# ratios of two runs (21 and 31 pairs), its medians -1% to +21%, not
# steady from run to run (CPU time holds the kernel's work, which the
# instruction count leaves out). A program carrying them would miss the
# distribution's security fixes to the libraries that read untrusted fonts
# and pictures, which weighs more than a saving that small and unsteady.
# Programs stay position-independent: a fixed load address saves the
# relocation of their pointers (about 4% of the reader's start) but gives up
# address randomisation in programs that open untrusted books. The
# sanitizer, thread-sanitizer and fuzz builds keep the shared runtimes their
# instrumentation expects.
function(tessalyn_link_runtimes_statically target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR TESSALYN_SANITIZE OR TESSALYN_TSAN OR TESSALYN_FUZZ)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc
                      "LINKER:--exclude-libs,libstdc++.a:libgcc.a:libgcc_eh.a")
endfunction()

# A program that never draws (a look-up or text tool) links neither FreeType
# nor libpng, not even when an object it links names a font call or the PNG
# writer: it carries the platform's stand-ins for both (platform/
# CMakeLists.txt, tessalyn_platform_drawing_absent), and the font and image
# areas leave the libraries off its link line. Its start then loads nothing
# it does not use.
function(tessalyn_draws_nothing target)
  set_property(TARGET ${target} PROPERTY TESSALYN_DRAWS_NOTHING ON)
  target_link_libraries(${target} PRIVATE tessalyn_platform_drawing_absent)
endfunction()
