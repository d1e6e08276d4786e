# bookmake --dictionary-fixture writes the look-up tests' dictionaries and
# prints each one's title: the English one's naming table names its default
# table "words" (its keys in order), the Japanese one's keys are read back
# from code page 65002, the damaged copy does not open, and an unknown name
# or a second path is refused.
#
#   cmake -DBOOKMAKE=<bookmake> -DINDEXQUERY=<indexquery> -DWORK=<folder> -P bookmake_fixtures.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(make name expected_title)
  execute_process(COMMAND "${BOOKMAKE}" --dictionary-fixture ${name} "${WORK}/${name}.corv"
                  RESULT_VARIABLE made OUTPUT_VARIABLE title ERROR_VARIABLE err)
  if(NOT made EQUAL 0 OR NOT title STREQUAL "${expected_title}\n")
    message(FATAL_ERROR "bookmake --dictionary-fixture ${name}: exit ${made}, title '${title}' ${err}")
  endif()
endfunction()

function(expect_words name expected)
  execute_process(COMMAND "${INDEXQUERY}" "${WORK}/${name}.corv" "select * from words"
                  RESULT_VARIABLE ran OUTPUT_VARIABLE words ERROR_VARIABLE err)
  if(NOT ran EQUAL 0 OR NOT words STREQUAL "${expected}")
    message(FATAL_ERROR "the ${name} dictionary's words: '${words}' (exit ${ran}) ${err}")
  endif()
endfunction()

make(english "Fixture English Dictionary")
make(english-french "Fixture English-French Dictionary")
make(japanese "Fixture Japanese Dictionary")
make(damaged "Fixture English Dictionary")
expect_words(english "pen\nwalk\nwalk\nwent\n")
expect_words(english-french "pen\nwalk\nwent\n")
expect_words(japanese "日\n日本\n日本語\n見る\n食べる\n食事\n")

execute_process(COMMAND "${INDEXQUERY}" "${WORK}/damaged.corv" "select * from words"
                RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
if(NOT ran EQUAL 1)
  message(FATAL_ERROR "the damaged dictionary opened (exit ${ran})")
endif()

foreach(arguments IN ITEMS "--dictionary-fixture;klingon;${WORK}/k.corv"
                           "--dictionary-fixture;english;${WORK}/in.html;${WORK}/out.corv")
  execute_process(COMMAND "${BOOKMAKE}" ${arguments} RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
  if(refused EQUAL 0)
    message(FATAL_ERROR "bookmake accepted ${arguments}")
  endif()
endforeach()
