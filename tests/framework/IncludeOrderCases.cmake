# Runs the include-order check on small trees: each case writes one tree and says whether the
# check must pass or name the offending include.
#   cmake -DCHECK=<CheckIncludeOrder.cmake> -DWORK=<scratch dir> -P IncludeOrderCases.cmake
cmake_minimum_required(VERSION 3.20)
# A folder of this run's own: runs of the suite side by side share WORK.
string(RANDOM LENGTH 12 run)
set(work ${WORK}/${run})
set(failures)
# case name | file | its include | expected: "pass" or the message's line for it
set(cases
  "same folder|low/A.cpp|framework/low/B.h|pass"
  "from below|high/A.cpp|framework/low/B.h|pass"
  "a neighbour without folder|high/A.cpp|B.h|pass"
  "both ways of a tie|tiedb/A.cpp|framework/tieda/B.h|pass"
  "from above|low/A.h|framework/high/B.h|low/A.h: includes framework/high/B.h, but high/ stands above low/"
  "from above, in a source|low/A.cpp|framework/mid/B.h|low/A.cpp: includes framework/mid/B.h, but mid/ stands above low/"
  "outside the framework|mid/A.cpp|res/resource.h|mid/A.cpp: includes res/resource.h, which is not the framework's"
  "from a folder not in the order|low/A.cpp|framework/stray/B.h|low/A.cpp: includes framework/stray/B.h, from a folder the order does not name"
  "a folder not in the order|stray/A.cpp|framework/low/B.h|stray/: a folder the order does not name")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 include)
  list(GET fields 3 expected)
  set(root ${work}/tree)
  file(REMOVE_RECURSE ${root})
  foreach(folder low mid tieda tiedb high)
    file(WRITE ${root}/${folder}/Plain.h "#pragma once\n#include <QString>\n")
  endforeach()
  file(WRITE ${root}/${file} "// A file of the case.\n#include \"${include}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DORDER=low;mid;tieda;tiedb;high" "-DTIES=tieda:tiedb"
                          -DSTAMP=${work}/stamp -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE message)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused, expected to pass:\n${message}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: passed, expected to be refused with \"${expected}\"")
  else()
    string(FIND "${message}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: refused without \"${expected}\":\n${message}")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
