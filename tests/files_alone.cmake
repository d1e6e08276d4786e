# Each batched file (of the tests and of the libraries) and each test header
# compiled by itself (syntax only), in shares that ctest runs side by side:
# the batches of this build and of CI's release build would hide a file that
# forgets an include, which a build configured by hand (file by file) then
# fails on. The check's own test plants such files in a small
# tree of its own and must see them named.
if(TESSALYN_UNITY)
  set(files_alone_shares 6)
  math(EXPR files_alone_last "${files_alone_shares} - 1")
  foreach(share RANGE ${files_alone_last})
    add_test(NAME FilesAlone.CompileByThemselves.${share}
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-files-alone.py
                     ${CMAKE_BINARY_DIR} ${share} ${files_alone_shares})
  endforeach()
  add_test(NAME FilesAlone.CheckNamesPlantedFiles
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/files_alone_check_test.py
                   ${PROJECT_SOURCE_DIR}/tools/check-files-alone.py ${CMAKE_CXX_COMPILER})
endif()
