# A test program whose tests cannot share a process, run by hand over several tests: each runs in a child process of
# its own, whose output, failures and time stay its own, and the run sums them up as one. A test that fails or crashes
# fails the run, which names it; one test alone, as ctest asks for it, runs in the program itself.
function(run out status)
  execute_process(COMMAND ${PLANTED} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out} "${output}" PARENT_SCOPE)
  set(${status} "${result}" PARENT_SCOPE)
endfunction()

# One pattern a call: brackets in a list would hold its items together.
function(expect output line)
  if(NOT output MATCHES "${line}")
    message(FATAL_ERROR "the run lacks '${line}':\n${output}")
  endif()
endfunction()

# Two games, one after the other, and repeated.
run(out status --gtest_filter=PlantedRun.AGame*)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "two games did not pass together (${status}):\n${out}")
endif()
expect("${out}" "Running 2 tests from 1 test suite, each in a process of its own")
expect("${out}" "RUN      \\] PlantedRun.AGameOnTheTitle\nthe first game reached its title\n\\[       OK \\] PlantedRun.AGameOnTheTitle \\([0-9]+ ms\\)")
expect("${out}" "the second game reached its village\n\\[       OK \\] PlantedRun.AGameInTheVillage")
expect("${out}" "\\[  PASSED  \\] 2 tests\\.")
run(out status --gtest_filter=PlantedRun.AGameInTheVillage --gtest_repeat=2)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a game did not pass twice (${status}):\n${out}")
endif()
expect("${out}" "iteration 2\\).*\\[       OK \\] PlantedRun.AGameInTheVillage.*\\[  PASSED  \\] 1 test\\.")

# Every way of ending, together.
run(out status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "a run with a failed and a crashed test ended with ${status}:\n${out}")
endif()
expect("${out}" "said by the failed test\n[^\n]*Failure\n[^\n]*\nas planted\n\\[  FAILED  \\] PlantedRun.AFailedTest \\([0-9]+ ms\\)")
expect("${out}" "said by the test that crashes\n\\[  FAILED  \\] PlantedRun.ATestThatCrashes: its process ended by signal 6")
expect("${out}" "\\[  PASSED  \\] 2 tests\\.\n\\[  SKIPPED \\] 1 test, listed below:\n\\[  SKIPPED \\] PlantedRun.ASkippedTest\n")
expect("${out}" "\\[  FAILED  \\] 2 tests, listed below:\n\\[  FAILED  \\] PlantedRun.AFailedTest\n\\[  FAILED  \\] PlantedRun.ATestThatCrashes\n")

# One test, as ctest runs it, is the program's own run.
run(out status --gtest_filter=PlantedRun.AGameOnTheTitle)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a test alone did not pass (${status}):\n${out}")
endif()
expect("${out}" "Running 1 test from 1 test suite\\.")
if(out MATCHES "process of its own")
  message(FATAL_ERROR "a test alone was given a child process:\n${out}")
endif()
